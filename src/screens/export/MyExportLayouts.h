#pragma once

namespace curavia {

// Adds a maker for the class of each export layout (MyLayoutMakers).
void addExportLayoutMakers();

}  // namespace curavia
