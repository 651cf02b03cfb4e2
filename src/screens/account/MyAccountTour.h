#pragma once

namespace curavia {

class MyTour;

// The account screens as a signed-in patient meets them: the profile and its text entry, then
// "Logout" to the login screen (a wrong password brings its alert), registration and the privacy
// policy. The app is left on the login screen, signed out.
void runAccountTour(MyTour& tour);

}  // namespace curavia
