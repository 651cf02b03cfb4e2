#pragma once

#include <functional>

namespace curavia {

class MyViewController;

// What the account screens ask of the app around them, handed in by the app's wiring. An empty
// route does nothing.
struct MyAccountRoutes {
    // A sign-in or registration has loaded the user's data: the app picks the panel to land on.
    std::function<void()> didSignIn;
    // The administrator's export screen, pushed from the profile (administrator edition only).
    std::function<MyViewController*()> adminExport;
    // The patient's own data (the report for the doctor and the copy of everything), pushed from
    // the profile.
    std::function<MyViewController*()> patientData;
};

}  // namespace curavia
