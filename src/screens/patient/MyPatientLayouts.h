#pragma once

namespace curavia {

// Keeps the module Curavia.Screens.Patient (this room's controllers and their layouts) in the
// program, for every engine that draws its screens. The app calls it before loading any layout.
void registerPatientQml();

// Adds a maker for the class of each layout of the patient's data screens (MyLayoutMakers).
void addPatientLayoutMakers();

}  // namespace curavia
