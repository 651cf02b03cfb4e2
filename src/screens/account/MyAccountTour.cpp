/*
 * Walks through the account screens as a patient would and takes a named snapshot of each one with
 * MyTour. If nobody is signed in, a sample patient first registers through the login stack. The
 * tour then opens the profile tab and visits the patient data, the phone editor and the
 * delete-account confirmation. It then logs out and tries a wrong password to show the failure
 * alert. At the end the new patient signs back in, or, for a user who was already signed in, the
 * tour shows registration and the privacy policy and stays logged out. Most steps are followed by
 * settle so the screens are quiet before a snapshot. The helpers find screens by casting the tab
 * bar's controllers and return null when the expected screen is not there, and a missing screen
 * ends the tour or skips that step.
 */
#include "screens/account/MyAccountTour.h"

#include <functional>

#include "account/MyApp.h"
#include "account/MyLoginManager.h"
#include "screens/account/MyDeleteAccountViewController.h"
#include "screens/account/MyLoginViewController.h"
#include "screens/account/MyProfileViewController.h"
#include "screens/account/MyRegistrationViewController.h"
#include "ui/MyAlertController.h"
#include "ui/MyNavigationController.h"
#include "ui/MyTabBarController.h"
#include "ui/MyTexts.h"
#include "ui/MyTour.h"
#include "ui/MyWindow.h"

namespace curavia {

namespace {

// The cloud answers in its own time: wait a few quiet turns at most.
bool settleUntil(MyTour& tour, const std::function<bool()>& done) {
    // At most 20 turns run, and the loop stops as soon as done holds. done is asked once more so
    // the result reflects the last turn: if the stack is gone after three turns, true comes back.
    for (int turn = 0; turn < 20 && !done(); ++turn) tour.settle();
    return done();
}

MyAlertController* shownAlert(MyTour& tour) {
    // Only an alert on top of the window counts; any other top controller gives null.
    return qobject_cast<MyAlertController*>(tour.window().topViewController());
}

void closeAlert(MyTour& tour) {
    if (auto* alert = shownAlert(tour)) {
        // The first action is tapped, whatever its title, and the tour settles before the next
        // step.
        alert->tapAction(0);
        tour.settle();
    }
}

MyNavigationController* loginStack(MyTabBarController* tabs) {
    // The login screens count only when the tab bar presents a navigation stack whose root is the
    // login controller. Any other case gives null, which the waits take as the login having
    // closed.
    auto* stack = qobject_cast<MyNavigationController*>(tabs->presentedViewController());
    return stack && qobject_cast<MyLoginViewController*>(stack->rootViewController()) ? stack : nullptr;
}

void typeInto(MyTour& tour, MyTextField* field, const char* text) {
    // What the patient types is data wherever the screens show it again.
    tour.language().addData(QString::fromUtf8(text));
    field->userEdit(QString::fromUtf8(text));
}

// A new patient's way in: registration (with its privacy policy), then signing up.
bool signUp(MyTour& tour, const MyAccountTourStage& stage) {
    MyTabBarController* tabs = stage.tabs;
    // The login stack is shown only when it is not already presented.
    if (!loginStack(tabs)) stage.showLoginScreen();
    tour.settle();
    MyNavigationController* stack = loginStack(tabs);
    if (!stack) return false;
    // Registration may already be on top from an earlier visit; otherwise the login screen's
    // notHaveAccount pushes it.
    auto* registration = qobject_cast<MyRegistrationViewController*>(stack->topViewController());
    if (!registration) {
        if (auto* login = qobject_cast<MyLoginViewController*>(stack->rootViewController()))
            login->notHaveAccount();
        tour.settle();
        registration = qobject_cast<MyRegistrationViewController*>(stack->topViewController());
    }
    if (!registration) return false;
    tour.snap(QStringLiteral("registration"));

    registration->onClick_PrivacyPolicy();
    tour.settle();
    tour.snap(QStringLiteral("privacy-policy"));
    // The privacy policy sits over registration, so one pop returns to the form before typing.
    stack->popViewController(false);
    tour.settle();

    typeInto(tour, registration->nameTextField, "Marta");
    typeInto(tour, registration->surnamelTextField, "Bianchi");
    typeInto(tour, registration->emailTextField, "marta.bianchi@example.org");
    typeInto(tour, registration->pwdTextField, "Glicine42");
    typeInto(tour, registration->phoneTextField, "333 123 4567");
    registration->registrationButton->tap();
    // Sign-up counts as done when the login stack goes away within the wait. Any alert left on top
    // is closed either way.
    const bool in = settleUntil(tour, [tabs] { return !loginStack(tabs); });
    closeAlert(tour);
    return in;
}

MyProfileViewController* profileScreen(const MyAccountTourStage& stage) {
    const auto tabs = stage.tabs->viewControllers();
    // A negative or too-large profileTab gives null instead of indexing out of range.
    if (stage.profileTab < 0 || stage.profileTab >= tabs.size()) return nullptr;
    auto* navigation = qobject_cast<MyNavigationController*>(tabs[stage.profileTab]);
    return navigation ? qobject_cast<MyProfileViewController*>(navigation->rootViewController()) : nullptr;
}

}  // namespace

void runAccountTour(MyTour& tour, const MyAccountTourStage& stage) {
    MyTabBarController* tabs = stage.tabs;
    if (!tabs) return;
    // Both a stored user id and a non-empty current id are needed. If either is missing, a new
    // patient is registered first.
    const bool signedIn = MyApp::loginManager().getUserLoggedId().has_value() &&
                          !MyApp::loginManager().loginUser().getCurrentUserIdLoggedIn().empty();
    if (!signedIn && !signUp(tour, stage)) return;
    // A login stack still presented is dismissed without animation so the profile tab can be
    // reached.
    if (auto* stack = loginStack(tabs)) stack->dismissViewController(false);

    tabs->tapTab(stage.profileTab);
    tour.settle();
    auto* profile = profileScreen(stage);
    if (!profile) return;
    tour.snap(QStringLiteral("profile"));

    // The patient's data: the report for the doctor and the copy of everything.
    profile->onClick_PatientData();
    tour.settle();
    tour.snap(QStringLiteral("patient-data"));
    // Each visit returns to the profile root so the next one starts from the same screen.
    profile->navigationController()->popToRootViewController(false);
    tour.settle();

    // Selecting the first phone row opens the screen snapped as text entry.
    profile->tableView->selectRow({MyProfileViewController::SectionPhone, 0});
    tour.settle();
    tour.snap(QStringLiteral("text-entry"));
    profile->navigationController()->popToRootViewController(false);
    tour.settle();

    // The confirmation of a deletion, left without confirming.
    profile->onClick_DeleteAccount();
    tour.settle();
    // The snapshot is taken only when the confirmation came up; the password is typed but never
    // confirmed.
    if (auto* confirmation = qobject_cast<MyDeleteAccountViewController*>(
            profile->navigationController()->topViewController())) {
        typeInto(tour, confirmation->pwdTextField, "Glicine42");
        tour.snap(QStringLiteral("delete-account"));
    }
    profile->navigationController()->popToRootViewController(false);
    tour.settle();

    // Only when logout returns a confirmation does the tour snap it and tap the action titled with
    // the localized logout text.
    if (MyAlertController* confirm = profile->onClick_Logout()) {
        tour.settle();
        tour.snap(QStringLiteral("logout-confirm"));
        confirm->tapAction(MyTexts::text("strlocProfileLogout"));
    }
    // Logging out should bring the login stack back; without it the tour ends here.
    settleUntil(tour, [tabs] { return loginStack(tabs) != nullptr; });
    MyNavigationController* stack = loginStack(tabs);
    if (!stack) return;
    auto* login = qobject_cast<MyLoginViewController*>(stack->rootViewController());
    tour.snap(QStringLiteral("login"));

    // A wrong password is typed on purpose so the failure alert can be snapped and closed.
    typeInto(tour, login->passwordField, "sbagliata");
    login->loginButtonPressed();
    settleUntil(tour, [&tour] { return shownAlert(tour) != nullptr; });
    tour.snap(QStringLiteral("login-alert"));
    closeAlert(tour);

    // Only the patient registered by this tour has a known password, so only that patient signs
    // back in.
    if (!signedIn) {
        // The patient who signed up comes back in with the right password.
        typeInto(tour, login->passwordField, "Glicine42");
        login->loginButtonPressed();
        settleUntil(tour, [tabs] { return !loginStack(tabs); });
        return;
    }
    // A user who was signed in before stays logged out; the tour shows registration from the login
    // screen instead.
    login->notHaveAccount();
    tour.settle();
    tour.snap(QStringLiteral("registration"));
    if (auto* registration = qobject_cast<MyRegistrationViewController*>(stack->topViewController())) {
        registration->onClick_PrivacyPolicy();
        tour.settle();
        tour.snap(QStringLiteral("privacy-policy"));
    }
    // Popping to the root leaves the login screen up at the end.
    stack->popToRootViewController(false);
    tour.settle();
}

}  // namespace curavia
