#include "screens/episodes/MyEpisodeTour.h"

#include "core/MyClock.h"
#include "core/MyDateFormatter.h"
#include "screens/episodes/MyEpisodes_Artrosi_AddEpisode.h"
#include "screens/episodes/MyEpisodes_Artrosi_ViewController.h"
#include "ui/MyAlertController.h"
#include "ui/MyBarButtonItem.h"
#include "ui/MyNavigationController.h"
#include "ui/MyTour.h"
#include "ui/MyWindow.h"

namespace curavia {

namespace {

MyEpisodes_Artrosi_AddEpisode* openCreator(MyEpisodes_Artrosi_ViewController* diary,
                                           MyNavigationController* navigation) {
    diary->navigationItem()->rightBarButtonItem()->tap();
    return qobject_cast<MyEpisodes_Artrosi_AddEpisode*>(navigation->topViewController());
}

// The patient records an episode of a day of this month with the three values.
void recordEpisode(MyEpisodes_Artrosi_ViewController* diary, MyNavigationController* navigation, int day,
                   double painMorning, double stiffness, double painDay, MyTour* tour = nullptr) {
    auto* creator = openCreator(diary, navigation);
    if (!creator) return;
    const MyDateComponents today = MyDateFormatter::components(MyClock::now());
    creator->startDateBtnChange->tap();
    creator->startDatePicker->userSetComponents(today.year, today.month, day, 9, 0);
    if (tour) tour->snap("episodes-artrosi-date-picker");
    creator->startDatePicker_BtnConfirm->tap();
    creator->slider01->userSetValue(painMorning);
    creator->slider02->userSetValue(stiffness);
    creator->slider03->userSetValue(painDay);
    if (tour) {
        creator->switch_01->toggle();
        tour->snap("episodes-artrosi-creator");
    }
    creator->btnConfirm->tap();
}

}  // namespace

void runEpisodeTour(MyTour& tour) {
    MyWindow& window = tour.window();
    MyViewController* previousRoot = window.rootViewController();
    auto* diary = new MyEpisodes_Artrosi_ViewController();
    auto* navigation = new MyNavigationController(diary);
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();

    recordEpisode(diary, navigation, 2, 6, 7, 4, &tour);
    recordEpisode(diary, navigation, 2, 3, 4, 2);
    recordEpisode(diary, navigation, 8, 5, 5, 3);
    recordEpisode(diary, navigation, 15, 2, 3, 1);
    tour.snap("episodes-artrosi-diary");

    diary->tableView->selectRow({0, 0});
    if (auto* menu = qobject_cast<MyAlertController*>(diary->presentedViewController())) {
        tour.snap("episodes-artrosi-menu");
        menu->tapOutside();
    }
    diary->onClick_graphNext();
    tour.snap("episodes-artrosi-empty-month");

    navigation->popToRootViewController(false);
    window.setRootViewController(previousRoot);
    navigation->deleteLater();
    tour.settle();
}

}  // namespace curavia
