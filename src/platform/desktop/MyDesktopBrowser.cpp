#include "platform/desktop/MyDesktopBrowser.h"

#include <QDesktopServices>
#include <QUrl>

#include "core/MyUtils.h"

namespace curavia {

bool MyDesktopBrowser::openUrl(const std::string& url) {
    const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || (scheme != "https" && scheme != "http") || address.host().isEmpty()) {
        MyUtils::log("Error: not a web address: " + url);
        return false;
    }
    if (QDesktopServices::openUrl(address)) return true;
    MyUtils::log("Error: no browser opened " + url);
    return false;
}

}  // namespace curavia
