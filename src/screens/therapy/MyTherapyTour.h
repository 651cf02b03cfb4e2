#pragma once

namespace curavia {

class MyTour;

// The therapy screens as a patient goes through them: the list (empty, then with a live and an
// ended therapy), the creator with its time picker and product chooser, a diary with intakes
// marked, the menu, the delete confirmation and the modifier.
void runTherapyTour(MyTour& tour);

}  // namespace curavia
