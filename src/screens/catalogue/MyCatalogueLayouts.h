#pragma once

namespace curavia {

// Keeps the module Curavia.Screens.Catalogue (this room's controllers and rows, and their layouts) in the
// program, for every engine that draws its screens. The app calls it before loading any layout.
void registerCatalogueQml();

// Adds a maker for the class of each catalogue layout (MyLayoutMakers); the screens of one category
// or product show the first of the shipped catalogue.
void addCatalogueLayoutMakers();

}  // namespace curavia
