#pragma once

namespace curavia {

// Adds a maker for the class of each episode layout (MyLayoutMakers).
void addEpisodeLayoutMakers();

}  // namespace curavia
