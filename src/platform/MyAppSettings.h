#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "core/MyUtils.h"
#include "platform/MyBrowser.h"
#include "platform/MyPlatform.h"
#include "platform/MyPreferences.h"

namespace curavia {

// Configuration values of the deployment, read from the preferences store with a built-in default.
class MyAppSettings {
  public:
    static constexpr const char* kAssociationWebAddressKey = "CURAVIA_ASSOCIATION_WEB_ADDRESS";
    static constexpr const char* kDefaultAssociationWebAddress = "https://www.curavia.example";

    // The association's web site (privacy policy, profile logo). Only an https address is taken from
    // the settings; anything else falls back to the default, so no page opens over plain http.
    static std::string associationWebAddress() {
        const auto preferences = MyPlatform::preferences();
        const auto stored = preferences ? preferences->text(kAssociationWebAddressKey) : std::nullopt;
        if (stored && stored->size() > 8 && stored->compare(0, 8, "https://") == 0) return *stored;
        return kDefaultAssociationWebAddress;
    }

    static constexpr const char* kExportRecipientKey = "CURAVIA_EXPORT_RECIPIENT";
    static constexpr const char* kDefaultExportRecipient = "export@curavia.example";

    // The address the administrator's exports are mailed to: the CURAVIA_EXPORT_RECIPIENT variable of
    // the environment, else the setting of that name, else the reserved default. Only a plain single
    // address is taken.
    static std::string exportRecipient() {
        if (const char* variable = std::getenv(kExportRecipientKey); variable && isPlainAddress(variable))
            return variable;
        const auto preferences = MyPlatform::preferences();
        const auto stored = preferences ? preferences->text(kExportRecipientKey) : std::nullopt;
        if (stored && isPlainAddress(*stored)) return *stored;
        return kDefaultExportRecipient;
    }

    // One address: a name, one "@" and a domain, with no space, list separator or angle bracket.
    static bool isPlainAddress(std::string_view text) {
        const auto at = text.find('@');
        if (at == 0 || at == std::string_view::npos || at + 1 >= text.size()) return false;
        if (text.find('@', at + 1) != std::string_view::npos) return false;
        for (const unsigned char c : text)
            if (c <= ' ' || c == ',' || c == ';' || c == '<' || c == '>' || c == '"' || c == 0x7f)
                return false;
        return true;
    }

    // Opens the association's web site through the browser port (every screen's logo and link);
    // nothing happens without a browser.
    static void openWebSite() {
        MyUtils::logCurrentMethod("MyAppSettings:openWebSite");
        if (const auto browser = MyPlatform::browser()) browser->openUrl(associationWebAddress());
    }
};

}  // namespace curavia
