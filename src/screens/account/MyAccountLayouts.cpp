/*
 * Registers, under each class name, a maker that MyLayoutMakers can call to build one account
 * screen or row for its layout. Most classes are built plainly through addPlain. Two screens need
 * constructor arguments and get their own lambda with fixed values.
 */
#include "screens/account/MyAccountLayouts.h"

#include "screens/account/MyAutoSingleLabelTableViewCell.h"
#include "screens/account/MyDeleteAccountViewController.h"
#include "screens/account/MyLoginViewController.h"
#include "screens/account/MyModifierStringOneLineViewController.h"
#include "screens/account/MyNewPasswordViewController.h"
#include "screens/account/MyPrivacyPolicyViewController.h"
#include "screens/account/MyProfileViewController.h"
#include "screens/account/MyRegistrationViewController.h"
#include "ui/MyLayoutMakers.h"

namespace curavia {

void addAccountLayoutMakers() {
    MyLayoutMakers::addPlain<MyAutoSingleLabelTableViewCell>("MyAutoSingleLabelTableViewCell");
    MyLayoutMakers::addPlain<MyDeleteAccountViewController>("MyDeleteAccountViewController");
    MyLayoutMakers::addPlain<MyLoginViewController>("MyLoginViewController");
    // This editor needs three texts to be built, so its maker passes fixed ones; each call returns
    // a newly allocated controller.
    MyLayoutMakers::add("MyModifierStringOneLineViewController", [] {
        return new MyModifierStringOneLineViewController(QStringLiteral("Giulia"), QStringLiteral("Nome"),
                                                         QStringLiteral("Profilo"));
    });
    // The reset channel is fixed to DeviceNotification, so the layout shows that variant of the
    // screen.
    MyLayoutMakers::add("MyNewPasswordViewController", [] {
        return new MyNewPasswordViewController(MyPasswordResetChannel::DeviceNotification);
    });
    MyLayoutMakers::addPlain<MyPrivacyPolicyViewController>("MyPrivacyPolicyViewController");
    MyLayoutMakers::addPlain<MyProfileViewController>("MyProfileViewController");
    MyLayoutMakers::addPlain<MyRegistrationViewController>("MyRegistrationViewController");
}

}  // namespace curavia
