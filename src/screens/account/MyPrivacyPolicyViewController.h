#pragma once

#include "ui/MyButton.h"
#include "ui/MyTextView.h"
#include "ui/MyViewController.h"

namespace curavia {

// The privacy policy, opened from registration: the text shipped with the app in the device's
// language (Italian otherwise) and a link to the association's web site.
class MyPrivacyPolicyViewController : public MyViewController {
    Q_OBJECT
    Q_PROPERTY(curavia::MyTextView* text MEMBER text CONSTANT)
    Q_PROPERTY(curavia::MyButton* webSiteButton MEMBER webSiteButton CONSTANT)

  public:
    explicit MyPrivacyPolicyViewController(QObject* parent = nullptr);

    MyTextView* text = new MyTextView(this);
    MyButton* webSiteButton = new MyButton(this);

    void viewDidLoad() override;
    void openWebSite();

    // The policy text for a language ("it", "en"); the Italian one for any other.
    static QString policyText(const std::string& language);
};

}  // namespace curavia
