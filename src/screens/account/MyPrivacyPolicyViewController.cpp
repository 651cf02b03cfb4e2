/*
 * Shows the privacy policy on a white page under a visible navigation bar in the theme color. A
 * read-only text view holds the policy chosen by the device's language. A button titled with the
 * association's web address opens that site through MyAppSettings.
 */
#include "screens/account/MyPrivacyPolicyViewController.h"

#include "core/MyDevice.h"
#include "core/MyResources.h"
#include "core/MyUtils.h"
#include "platform/MyAppSettings.h"
#include "ui/MyAppColors.h"
#include "ui/MyNavigationController.h"
#include "ui/MyTexts.h"

namespace curavia {

namespace {
QString policyTitle() {
    return MyTexts::text("strlocPrivacyPolicyTitle");
}
}  // namespace

MyPrivacyPolicyViewController::MyPrivacyPolicyViewController(QObject* parent) : MyViewController(parent) {
    setTitle(policyTitle());
}

void MyPrivacyPolicyViewController::viewDidLoad() {
    view()->setBackgroundColor(Qt::white);
    const QColor themeColor = MyAppColors::instance().colorTopBarBackground();
    if (auto* navigation = navigationController()) {
        // The bar is shown without animation; the registration screen that pushes this one hides
        // it again in its own viewWillAppear when it is back on top.
        navigation->setNavigationBarHidden(false, false);
        MyAppColors::instance().updateColorsOnNavigationBar(navigation, Qt::white, themeColor);
    }
    MyAppColors::instance().updateTitleOnNavigationBar(navigationItem(), policyTitle(), themeColor);

    text->setEditable(false);
    text->setFontSize(15);
    text->setText(policyText(MyDevice::language()));
    webSiteButton->setTitle(QString::fromStdString(MyAppSettings::associationWebAddress()));
    webSiteButton->setTitleColor(themeColor);
    webSiteButton->setFontSize(15);
    webSiteButton->setAction([this] { openWebSite(); });
}

void MyPrivacyPolicyViewController::openWebSite() {
    MyAppSettings::openWebSite();
}

QString MyPrivacyPolicyViewController::policyText(const std::string& language) {
    // The screens speak Italian or, for any other language, English: the policy too.
    auto policy = MyResources::text(
        "privacy", std::string("privacy_policy_") + (language == "it" ? "it" : "en") + ".txt");
    // If the file for the language cannot be read, the Italian one is tried; on an Italian device
    // that is the same file read twice.
    if (!policy) policy = MyResources::text("privacy", "privacy_policy_it.txt");
    if (!policy) {
        MyUtils::log("The privacy policy is missing from the package.");
        // With neither file, the view shows an empty text and nothing fails.
        return {};
    }
    return QString::fromStdString(*policy).trimmed();
}

}  // namespace curavia
