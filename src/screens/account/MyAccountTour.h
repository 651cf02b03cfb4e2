#pragma once

#include <functional>

namespace curavia {

class MyTabBarController;
class MyTour;

// The app around the account screens, as the tour drives it: the tab bar (which presents the
// sign-in stack), the index of the profile's tab, and how the app brings up the sign-in screen.
struct MyAccountTourStage {
    MyTabBarController* tabs = nullptr;
    int profileTab = 0;
    std::function<void()> showLoginScreen;
};

// The account screens as a patient meets them. Signed out (a first launch): registration and its
// privacy policy, then signing up; signed in: straight on. Then the profile and its text entry,
// "Logout" to the login screen and a wrong password with its alert. A patient who signed up here
// signs in again at the end; one who came signed in is left on the login screen, signed out.
void runAccountTour(MyTour& tour, const MyAccountTourStage& stage);

}  // namespace curavia
