#pragma once

namespace curavia {

// Adds a maker for the class of each layout of the patient's data screens (MyLayoutMakers).
void addPatientLayoutMakers();

}  // namespace curavia
