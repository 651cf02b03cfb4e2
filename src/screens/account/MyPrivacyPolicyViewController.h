#pragma once

#include <QtQml/qqmlregistration.h>

#include "ui/MyButton.h"
#include "ui/MyOutlet.h"
#include "ui/MyTextView.h"
#include "ui/MyViewController.h"

namespace curavia {

// The privacy policy, opened from registration: the text shipped with the app in the device's
// language (Italian otherwise) and a link to the association's web site.
class MyPrivacyPolicyViewController : public curavia::MyViewController {
    Q_OBJECT
    QML_ELEMENT
    MY_OUTLET(MyTextView, text)
    MY_OUTLET(MyButton, webSiteButton)

  public:
    explicit MyPrivacyPolicyViewController(QObject* parent = nullptr);

    void viewDidLoad() override;
    void openWebSite();

    // The policy text for a language ("it", "en"); the Italian one for any other.
    static QString policyText(const std::string& language);
};

}  // namespace curavia
