#pragma once

namespace curavia {

// Keeps the module Curavia.Screens.Account (this room's controllers and rows, and their layouts) in the
// program, for every engine that draws its screens. The app calls it before loading any layout.
void registerAccountQml();

// Adds a maker for the class of each account layout (MyLayoutMakers).
void addAccountLayoutMakers();

}  // namespace curavia
