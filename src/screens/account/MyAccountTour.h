#pragma once

namespace curavia {

class MyTour;

// The account screens as a patient meets them. Signed out (a first launch): registration and its
// privacy policy, then signing up; signed in: straight on. Then the profile and its text entry,
// "Logout" to the login screen and a wrong password with its alert. A patient who signed up here
// signs in again at the end; one who came signed in is left on the login screen, signed out.
void runAccountTour(MyTour& tour);

}  // namespace curavia
