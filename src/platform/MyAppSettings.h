#pragma once

#include <memory>
#include <string>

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

    // Opens the association's web site through the browser port (every screen's logo and link);
    // nothing happens without a browser.
    static void openWebSite() {
        MyUtils::logCurrentMethod("MyAppSettings:openWebSite");
        if (const auto browser = MyPlatform::browser()) browser->openUrl(associationWebAddress());
    }
};

}  // namespace curavia
