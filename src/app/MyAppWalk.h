#pragma once

namespace curavia {

// `curavia --walk`: the real app (offscreen, the real QML engine, the embedded cloud) with the
// tour's patient signed in is walked from each tab's root by pressing, the way a screen reader
// does, every control an accessible name marks as acting, a few levels deep, going back after each
// press. The order is random under a seed that is printed (CURAVIA_WALK_SEED replays it). At every
// step it checks what holds for every screen: the tab bar is drawn exactly when the screen on top
// wants it, and every tab's root can be reached (a tab bar on a root, a Back elsewhere); Back
// returns to the screen before; the screen has a title and is not blank; no QML warning; no text
// cut. Answers the process's exit code: non-zero on any fault, each printed with its path.
int runWalk();

}  // namespace curavia
