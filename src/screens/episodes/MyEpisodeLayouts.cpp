/*
 * Registers a maker for each episode screen and row class with MyLayoutMakers, so that a layout
 * can have these classes built from their names.
 */
#include "screens/episodes/MyEpisodeLayouts.h"

#include "screens/episodes/MyEpisodeCreatorViewController.h"
#include "screens/episodes/MyEpisodeDiaryViewController.h"
#include "screens/episodes/MyEpisodeTableViewCell.h"
#include "screens/episodes/MyEpisodes_Artrosi_AddEpisode.h"
#include "screens/episodes/MyEpisodes_Artrosi_TableViewCell.h"
#include "ui/MyLayoutMakers.h"

namespace curavia {

// Each maker is keyed by a string equal to its class name: the two osteoarthritis classes and the
// generic diary, row and creator are each added once as a plain maker.
void addEpisodeLayoutMakers() {
    MyLayoutMakers::addPlain<MyEpisodes_Artrosi_TableViewCell>("MyEpisodes_Artrosi_TableViewCell");
    MyLayoutMakers::addPlain<MyEpisodes_Artrosi_AddEpisode>("MyEpisodes_Artrosi_AddEpisode");
    MyLayoutMakers::addPlain<MyEpisodeDiaryViewController>("MyEpisodeDiaryViewController");
    MyLayoutMakers::addPlain<MyEpisodeTableViewCell>("MyEpisodeTableViewCell");
    MyLayoutMakers::addPlain<MyEpisodeCreatorViewController>("MyEpisodeCreatorViewController");
}

}  // namespace curavia
