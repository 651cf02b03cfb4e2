/*
 * Opens web addresses and local files through QDesktopServices after checking each one, and logs
 * and returns false when the check or the hand-off fails.
 */
#include "platform/desktop/MyDesktopBrowser.h"

#include <QDesktopServices>
#include <QUrl>
#include <system_error>

#include "core/MyUtils.h"

namespace curavia {

bool MyDesktopBrowser::openUrl(const std::string& url) {
    const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    // StrictMode parsing together with the scheme and host checks turns away, for example, file:
    // addresses or "mailto:x", which has no host.
    if (!address.isValid() || (scheme != "https" && scheme != "http") || address.host().isEmpty()) {
        MyUtils::log("Error: not a web address: " + url);
        return false;
    }
    if (QDesktopServices::openUrl(address)) return true;
    MyUtils::log("Error: no browser opened " + url);
    return false;
}

bool MyDesktopBrowser::openFile(const std::filesystem::path& file) {
    std::error_code error;
    // With the error_code overload a missing or unreadable path does not throw; it simply counts
    // as not a regular file.
    if (!std::filesystem::is_regular_file(file, error)) {
        MyUtils::log("Error: no such file to open: " + file.string());
        return false;
    }
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())))) return true;
    MyUtils::log("Error: no viewer opened " + file.string());
    return false;
}

}  // namespace curavia
