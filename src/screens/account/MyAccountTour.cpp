#include "screens/account/MyAccountTour.h"

#include "screens/account/MyAppTabBarController.h"
#include "screens/account/MyLoginViewController.h"
#include "screens/account/MyProfileViewController.h"
#include "screens/account/MyRegistrationViewController.h"
#include "ui/MyAlertController.h"
#include "ui/MyNavigationController.h"
#include "ui/MyTour.h"
#include "ui/MyWindow.h"

namespace curavia {

namespace {

template <class Screen>
Screen* topScreen(MyTour& tour) {
    auto* top = tour.window().topViewController();
    if (auto* navigation = qobject_cast<MyNavigationController*>(top)) return qobject_cast<Screen*>(navigation->topViewController());
    return qobject_cast<Screen*>(top);
}

void closeAlert(MyTour& tour) {
    if (auto* alert = qobject_cast<MyAlertController*>(tour.window().topViewController())) {
        alert->tapAction(0);
        tour.settle();
    }
}

}  // namespace

void runAccountTour(MyTour& tour) {
    auto* tabs = MyAppTabBarController::instance();
    if (!tabs) return;
    tabs->tapTab(MyAppTabBarController::TabProfile);
    tour.settle();
    auto* profile = qobject_cast<MyProfileViewController*>(tabs->profileViewController.data());
    if (!profile) return;
    tour.snap(QStringLiteral("profile"));

    profile->tableView->selectRow({MyProfileViewController::SectionName, 0});
    tour.settle();
    tour.snap(QStringLiteral("text-entry"));
    if (auto* navigation = profile->navigationController()) navigation->popToRootViewController(false);
    tour.settle();

    profile->onClick_Logout();
    tour.settle();
    auto* login = topScreen<MyLoginViewController>(tour);
    if (!login) return;
    tour.snap(QStringLiteral("login"));

    login->passwordField->userEdit(QStringLiteral("sbagliata"));
    login->loginButtonPressed();
    tour.settle();
    tour.snap(QStringLiteral("login-alert"));
    closeAlert(tour);

    login->notHaveAccount();
    tour.settle();
    auto* registration = topScreen<MyRegistrationViewController>(tour);
    if (!registration) return;
    tour.snap(QStringLiteral("registration"));

    registration->onClick_PrivacyPolicy();
    tour.settle();
    tour.snap(QStringLiteral("privacy-policy"));
    if (auto* navigation = login->navigationController()) navigation->popToRootViewController(false);
    tour.settle();
}

}  // namespace curavia
