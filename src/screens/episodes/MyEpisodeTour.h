#pragma once

namespace curavia {

class MyTour;

// Each pathology's diary as a patient goes through it: the creator and its date picker, a month
// with episodes (two on one day), the row menu, and an empty month.
void runEpisodeTour(MyTour& tour);

}  // namespace curavia
