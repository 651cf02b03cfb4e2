#pragma once

namespace curavia {

// Keeps the module Curavia.Screens.Therapy (this room's controllers and rows, and their layouts) in the
// program, for every engine that draws its screens. The app calls it before loading any layout.
void registerTherapyQml();

// Adds a maker for the class of each therapy layout (MyLayoutMakers); the creator and a therapy's
// page show the first product of the shipped catalogue.
void addTherapyLayoutMakers();

}  // namespace curavia
