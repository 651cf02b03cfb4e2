#pragma once

namespace curavia {

// Adds a maker for the class of each account layout (MyLayoutMakers).
void addAccountLayoutMakers();

}  // namespace curavia
