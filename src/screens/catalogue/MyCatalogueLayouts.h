#pragma once

namespace curavia {

// Adds a maker for the class of each catalogue layout (MyLayoutMakers); the screens of one category
// or product show the first of the shipped catalogue.
void addCatalogueLayoutMakers();

}  // namespace curavia
