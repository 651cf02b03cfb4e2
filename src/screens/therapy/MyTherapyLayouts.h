#pragma once

namespace curavia {

// Adds a maker for the class of each therapy layout (MyLayoutMakers); the creator and a therapy's
// page show the first product of the shipped catalogue.
void addTherapyLayoutMakers();

}  // namespace curavia
