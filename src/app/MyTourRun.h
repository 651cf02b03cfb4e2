#pragma once

#include <QString>

namespace curavia {

// `curavia --tour DIR`: seeds an embedded account in a temporary data folder, runs the app
// offscreen and calls every room's tour steps, saving a picture of each screen into `folder`.
// Answers the process's exit code: non-zero when a picture could not be written or a QML warning
// occurred.
int runTour(const QString& folder);

// The tour's patient, seeded into the embedded cloud of the data folder (MyPaths) the way the app
// would have mirrored it: a profile, a live and an ended therapy, favourites and episodes. False
// when the cloud could not be opened or written.
constexpr const char* kTourEmail = "giulia.rossi@example.org";
constexpr const char* kTourPassword = "Ciclamino7";
bool seedTourAccount();

// The app room's own steps: the launch screen and the main tab bar. False when a picture failed.
class MyTour;
bool runAppTour(MyTour& tour, const QString& folder);

}  // namespace curavia
