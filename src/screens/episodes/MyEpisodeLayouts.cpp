#include "screens/episodes/MyEpisodeLayouts.h"

#include "screens/episodes/MyEpisodes_Artrosi_AddEpisode.h"
#include "screens/episodes/MyEpisodes_Artrosi_TableViewCell.h"
#include "screens/episodes/MyEpisodes_Artrosi_ViewController.h"
#include "ui/MyLayoutMakers.h"

namespace curavia {

void addEpisodeLayoutMakers() {
    MyLayoutMakers::addPlain<MyEpisodes_Artrosi_ViewController>("MyEpisodes_Artrosi_ViewController");
    MyLayoutMakers::addPlain<MyEpisodes_Artrosi_TableViewCell>("MyEpisodes_Artrosi_TableViewCell");
    MyLayoutMakers::addPlain<MyEpisodes_Artrosi_AddEpisode>("MyEpisodes_Artrosi_AddEpisode");
}

}  // namespace curavia
