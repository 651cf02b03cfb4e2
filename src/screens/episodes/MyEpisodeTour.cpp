/*
 * Walks the episode diaries through scripted patient steps for a screenshot tour. Each run puts a
 * new diary inside a navigation controller as the window's root and records four episodes of the
 * current month through the creator's own controls. It then snaps the diary, the row menu and the
 * view after onClick_graphNext, and restores the previous root. Only the first recording of each
 * diary is snapped and changes the optional controls, and day 2 is used twice so that one day
 * holds two entries. The osteoarthritis diary runs first through its named screens, followed by
 * three generic diaries chosen by category.
 */
#include "screens/episodes/MyEpisodeTour.h"

#include <algorithm>
#include <cmath>

#include "core/MyClock.h"
#include "core/MyDateFormatter.h"
#include "screens/episodes/MyEpisodeCreatorViewController.h"
#include "screens/episodes/MyEpisodeDiaryViewController.h"
#include "screens/episodes/MyEpisodeForm.h"
#include "screens/episodes/MyEpisodes_Artrosi_AddEpisode.h"
#include "screens/episodes/MyEpisodes_Artrosi_ViewController.h"
#include "ui/MyAlertController.h"
#include "ui/MyBarButtonItem.h"
#include "ui/MyNavigationController.h"
#include "ui/MyTour.h"
#include "ui/MyWindow.h"

namespace curavia {

namespace {

// Tapping the diary's right bar button pushes the creator. The result is null when the top
// controller is not an osteoarthritis creator, and the caller then records nothing.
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
    // The date is picked as a patient picks it: open the picker, set the day at 9:00 in the
    // current month and year, then confirm. The creator's confirm and save both refuse a day after
    // today, and an episode on such a day is not kept.
    creator->startDateBtnChange->tap();
    creator->startDatePicker->userSetComponents(today.year, today.month, day, 9, 0);
    if (tour) tour->snap("episodes-artrosi-date-picker");
    creator->startDatePicker_BtnConfirm->tap();
    creator->slider01->userSetValue(painMorning);
    creator->slider02->userSetValue(stiffness);
    creator->slider03->userSetValue(painDay);
    // Only on the snapped run is the anti-inflammatories switch flipped from its new-episode
    // default, so the picture shows it set.
    if (tour) {
        creator->switch_01->toggle();
        tour->snap("episodes-artrosi-creator");
    }
    creator->btnConfirm->tap();
}

// The patient records an episode of a day of this month in a pathology's diary, the first one
// with every kind of control used.
void recordEpisode(MyEpisodeDiaryViewController* diary, MyNavigationController* navigation, int day,
                   double share, const QString& prefix, MyTour* tour = nullptr) {
    diary->navigationItem()->rightBarButtonItem()->tap();
    auto* creator = qobject_cast<MyEpisodeCreatorViewController*>(navigation->topViewController());
    if (!creator) return;
    const MyDateComponents today = MyDateFormatter::components(MyClock::now());
    creator->startDateBtnChange->tap();
    creator->startDatePicker->userSetComponents(today.year, today.month, day, 9, 0);
    if (tour) tour->snap(prefix + "-date-picker");
    creator->startDatePicker_BtnConfirm->tap();
    bool datePicked = false;
    int numbers = 0;
    for (const MyEpisodeField& field : creator->form().fields) {
        MyEpisodeFieldControl* control = creator->control(field.key);
        switch (field.kind) {
            case MyEpisodeField::Number: {
                // Each value at its own share; wide ranges (hours, kilograms) near their start, as
                // a patient's values are.
                const double part = std::fmod(share + 0.3 * numbers++, 1.0);
                const double span = field.maximum - field.minimum;
                // A range wider than 10 units moves at most 10 units from its start: initial 70
                // with part 0.9 gives 79. A narrower range spreads over its whole span: 0 to 10
                // with part 0.6 gives 6.
                control->slider->userSetValue(span > 10 ? field.initial + part * 10
                                                        : field.minimum + span * part);
                break;
            }
            case MyEpisodeField::Choice:
                // Only on the snapped run, the second option is tapped so the picture differs from
                // a new episode's first option; this needs at least two options.
                if (tour && control->optionButtons.size() > 1) control->optionButtons[1]->tap();
                break;
            case MyEpisodeField::YesNo:
                if (tour) control->switchControl->toggle();
                break;
            case MyEpisodeField::Date:
                // The first date picked, the next left open (a period that has not ended yet).
                if (tour && !datePicked) {
                    control->dateButton->tap();
                    creator->startDatePicker->userSetComponents(today.year, today.month, std::max(1, day - 1),
                                                                0, 0);
                    creator->startDatePicker_BtnConfirm->tap();
                    datePicked = true;
                }
                break;
        }
    }
    if (tour) tour->snap(prefix + "-creator");
    creator->btnConfirm->tap();
}

// A pathology's diary as a patient goes through it, its pictures named after the prefix.
void runDiaryTour(MyTour& tour, const std::string& categoryID, const QString& prefix) {
    // The window's current root is kept, so it can be put back once this diary's run is over.
    MyWindow& window = tour.window();
    MyViewController* previousRoot = window.rootViewController();
    auto* diary = new MyEpisodeDiaryViewController(categoryID);
    auto* navigation = new MyNavigationController(diary);
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();

    // The tour is passed only to the first recording. Two episodes land on day 2 and the others on
    // days 8 and 15.
    recordEpisode(diary, navigation, 2, 0.6, prefix, &tour);
    recordEpisode(diary, navigation, 2, 0.3, prefix);
    recordEpisode(diary, navigation, 8, 0.5, prefix);
    recordEpisode(diary, navigation, 15, 0.2, prefix);
    tour.snap(prefix + "-diary");

    // Selecting the first row may present a menu. It is snapped and dismissed only when an alert
    // controller is actually presented.
    diary->tableView->selectRow({0, 0});
    if (auto* menu = qobject_cast<MyAlertController*>(diary->presentedViewController())) {
        tour.snap(prefix + "-menu");
        menu->tapOutside();
    }
    diary->onClick_graphNext();
    tour.snap(prefix + "-empty-month");

    // Teardown: pop without animation, restore the previous root, let the navigation controller be
    // deleted once the current events finish, and settle before the next run begins.
    navigation->popToRootViewController(false);
    window.setRootViewController(previousRoot);
    navigation->deleteLater();
    tour.settle();
}

}  // namespace

void runEpisodeTour(MyTour& tour) {
    MyWindow& window = tour.window();
    MyViewController* previousRoot = window.rootViewController();
    auto* diary = new MyEpisodes_Artrosi_ViewController();
    auto* navigation = new MyNavigationController(diary);
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();

    // The three values are morning pain, morning stiffness and daytime pain on the 0 to 10
    // sliders; the first call also snaps and flips the switch.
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

    // The generic diaries run after the osteoarthritis one, each under its category id and with
    // its own prefix for picture names.
    runDiaryTour(tour, "CEFALEA_E_EMICRANIA", QStringLiteral("episodes-emicrania"));
    runDiaryTour(tour, "CISTITE", QStringLiteral("episodes-cistite"));
    runDiaryTour(tour, "PCOS_INFERTILITA", QStringLiteral("episodes-pcos"));
}

}  // namespace curavia
