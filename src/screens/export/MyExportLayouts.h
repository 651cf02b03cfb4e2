#pragma once

namespace curavia {

// Keeps the module Curavia.Screens.Export (this room's controllers and rows, and their layouts) in the
// program, for every engine that draws its screens. The app calls it before loading any layout.
void registerExportQml();

// Adds a maker for the class of each export layout (MyLayoutMakers).
void addExportLayoutMakers();

}  // namespace curavia
