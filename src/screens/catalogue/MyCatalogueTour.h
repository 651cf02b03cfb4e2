#pragma once

namespace curavia {

class MyTour;

// The catalogue's part of the tour: categories, a category collapsed and expanded, an information
// page, products, a product with one entry open, favourites empty and filled. It shows its own
// navigation stack in the tour's window and gives the window back as it found it.
void runCatalogueTour(MyTour& tour);

}  // namespace curavia
