#pragma once

namespace curavia {

// Keeps the module Curavia.Screens.Episodes (this room's controllers and rows, and their layouts) in the
// program, for every engine that draws its screens. The app calls it before loading any layout.
void registerEpisodesQml();

// Adds a maker for the class of each episode layout (MyLayoutMakers).
void addEpisodeLayoutMakers();

}  // namespace curavia
