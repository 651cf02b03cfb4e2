/*
 * Drives the therapy screens with simulated taps on a new list in its own navigation stack,
 * snapping a named image at each step. At the end it puts the window's previous root back. After
 * every push it checks which screen is on top, so a screen that does not appear skips its step
 * instead of taking taps meant for it.
 */
#include "screens/therapy/MyTherapyTour.h"

#include <chrono>

#include "core/MyClock.h"
#include "core/MyDateFormatter.h"
#include "screens/therapy/MtProductChooserViewController.h"
#include "screens/therapy/MyTherapiesViewController.h"
#include "screens/therapy/MyTherapyInfoViewController.h"
#include "screens/therapy/MyTherapyModifierViewController.h"
#include "ui/MyAlertController.h"
#include "ui/MyBarButtonItem.h"
#include "ui/MyNavigationController.h"
#include "ui/MyTour.h"
#include "ui/MyWindow.h"

namespace curavia {

namespace {

// This is 24 × 60 × 60 × 1000 ms, so 3 days back lands at the same time of day three days before
// now.
constexpr auto kDay = std::chrono::milliseconds(86'400'000);

template <class Screen>
Screen* top(MyNavigationController* navigation) {
    // Returns null when the top screen is of another type, which the callers' if-checks rely on.
    return qobject_cast<Screen*>(navigation->topViewController());
}

// The patient picks a start date some days back in the creator's start-date picker.
void pickStartDaysAgo(MyTherapyModifierViewController* creator, int days) {
    // The button opens the picker first. The components are then set as a user would set them, and
    // the caller confirms.
    creator->startDateBtn->tap();
    const MyDateComponents day = MyDateFormatter::components(MyClock::now() - days * kDay);
    creator->startDatePicker->userSetComponents(day.year, day.month, day.day, day.hour, day.minute);
}

void tapTimes(MyButton* button, int times) {
    for (int i = 0; i < times; ++i) button->tap();
}

}  // namespace

void runTherapyTour(MyTour& tour) {
    MyWindow& window = tour.window();
    MyViewController* previousRoot = window.rootViewController();
    auto* list = new MyTherapiesViewController();
    auto* navigation = new MyNavigationController(list);
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
    tour.snap("therapies-empty");

    // A live therapy: started three days ago, two weeks, twice a day; the second time moved.
    list->navigationItem()->rightBarButtonItem()->tap();
    if (auto* creator = top<MyTherapyModifierViewController>(navigation)) {
        pickStartDaysAgo(creator, 3);
        creator->startDatePickerBtnConfirm->tap();
        // Seven taps from the default of 7 days give 14.
        tapTimes(creator->chooseDayPlusBtn, 7);
        // One tap from once a day gives two intakes; the second one's row is edited next.
        creator->chooseTimesPlusBtn->tap();
        tour.snap("therapy-creator");
        // Index {0, 1} is the second intake's row, whose picker is set and snapped next.
        creator->tableView->selectRow({0, 1});
        creator->timingPicker->userSetComponents(1970, 1, 1, 20, 30);
        tour.snap("therapy-time-picker");
        creator->timingPickerBtnConfirm->tap();
        creator->btnSaveContainer->tap();
    }

    // An ended therapy of another product, started a month ago for a week.
    list->btnCreaTerapia->tap();
    if (auto* creator = top<MyTherapyModifierViewController>(navigation)) {
        pickStartDaysAgo(creator, 30);
        creator->startDatePickerBtnConfirm->tap();
        creator->productChangeBtn->tap();
        if (auto* chooser = top<MtProductChooserViewController>(navigation)) {
            tour.snap("therapy-product-chooser");
            chooser->tableView->selectRow({1, 0});
        }
        creator->btnSaveContainer->tap();
    }
    tour.snap("therapies-list");

    // The live therapy (latest end, so first): some intakes of the last days marked taken.
    list->tableView->selectRow({0, 0});
    if (auto* info = top<MyTherapyInfoViewController>(navigation)) {
        for (const MyIndexPath& intake :
             {MyIndexPath{1, 0}, MyIndexPath{2, 0}, MyIndexPath{2, 1}, MyIndexPath{3, 1}})
            info->tableView->selectRow(intake);
        tour.snap("therapy-diary");

        MyAlertController* menu = info->createMenuTherapy();
        tour.snap("therapy-menu");
        menu->tapAction(0);  // delete: asks first
        // The confirmation is whatever the diary presents after the delete action; if that is not
        // an alert, nothing more is tapped.
        if (auto* confirm = qobject_cast<MyAlertController*>(info->presentedViewController())) {
            tour.snap("therapy-delete-confirm");
            confirm->tapAction(0);  // cancel
        }
        menu = info->createMenuTherapy();
        menu->tapAction(1);  // change
        // Nothing is tapped here, so the modifier is only shown and nothing is saved.
        if (top<MyTherapyModifierViewController>(navigation)) tour.snap("therapy-modifier");
    }

    navigation->popToRootViewController(false);
    window.setRootViewController(previousRoot);
    // deleteLater defers the destruction to the event loop, after the current calls return.
    navigation->deleteLater();
    tour.settle();
}

}  // namespace curavia
