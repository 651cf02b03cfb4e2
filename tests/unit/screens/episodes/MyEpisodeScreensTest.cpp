/*
 * Drives the osteoarthritis diary and its add-or-change screen through the shared fixture. Each
 * test seeds episodes in the store, shows the diary, then taps month labels, row menus, sliders,
 * pickers and buttons, and checks the table rows, the chart series, the stored entities and the
 * operations that reached the cloud double. Chart points are (day of month, value) pairs, so
 * values(4, 5, 6) dated the 10th gives the rigidity point {10, 6}. QTest runs init() before and
 * cleanup() after every slot, so no test sees another's store or window.
 */
#include <QTest>
#include <algorithm>
#include <memory>

#include "CuraviaTestEnvironment.h"
#include "MyEpisodeScreenFixture.h"
#include "account/MyLiveUpdates.h"
#include "core/MyClock.h"
#include "core/MyResources.h"
#include "core/MyUtils.h"
#include "data/MyDataManager.h"
#include "records/MyEpisodeDetailsManager.h"
#include "screens/episodes/MyEpisodes_Artrosi_AddEpisode.h"
#include "screens/episodes/MyEpisodes_Artrosi_TableViewCell.h"
#include "screens/episodes/MyEpisodes_Artrosi_ViewController.h"
#include "store/MyCoreDataManager.h"
#include "ui/MyAlertController.h"
#include "ui/MyBarButtonItem.h"
#include "ui/MyNavigationController.h"
#include "ui/MyTexts.h"
#include "ui/MyWindow.h"

namespace curavia {

using test::romeTime;

namespace {
// The chart's series, in their order.
enum Series { Rigidity, PainMorning, PainDay };

// Month numbers run 1 to 12 here, as the year-crossing test passes 1, 11 and 12; the label texts
// are compared as QString, so the std::string from MyUtils is converted.
QString month(int number) {
    return QString::fromStdString(MyUtils::getMonthString(number));
}
}  // namespace

// The osteoarthritis diary and its creator, driven as a patient would, with the clock fixed at
// 12 March 2021 09:00 in Europe/Rome.
class MyEpisodeScreensTest : public QObject, test::MyEpisodeScreenFixture {
    Q_OBJECT

    static std::shared_ptr<MyEpisodes> makeEpisode(const std::string& id, MyDate date,
                                                   const std::string& details,
                                                   const std::string& category = "ARTROSI",
                                                   const std::string& user = "uE",
                                                   const std::string& status = "ENABLED") {
        // Only the category default differs from the fixture's helper, so most tests give just an
        // id, a date and the details.
        return MyEpisodeScreenFixture::makeEpisode(id, date, details, category, user, status);
    }

    // The exact text matters: the delete test compares the stored details string with this one
    // byte for byte. For example values(1, 2, 3) yields
    // {"intensitaDoloreMattino":1,"intensitaDoloreGiorno":2,"rigiditaMattino":3,"antinfiammatoriUtilizzati":false}.
    static std::string values(int painMorning, int painDay, int rigidity) {
        return R"({"intensitaDoloreMattino":)" + std::to_string(painMorning) +
               R"(,"intensitaDoloreGiorno":)" + std::to_string(painDay) + R"(,"rigiditaMattino":)" +
               std::to_string(rigidity) + R"(,"antinfiammatoriUtilizzati":false})";
    }

    // Each call makes a new controller and replaces the fixture's navigation and window, so it is
    // called once per test after the episodes it should list are seeded.
    void showDiary() { MyEpisodeScreenFixture::showDiary(new MyEpisodes_Artrosi_ViewController()); }

    // Indexes the chart's series by the Series enum, so the enum must keep the chart's series
    // order.
    QList<QPointF> points(Series series) { return diary->graphContainer->series().at(series)->points(); }

    // Yields null when the row is missing or holds another cell type, which the unreadable-details
    // test checks before using the cell.
    MyEpisodes_Artrosi_TableViewCell* row(int index) {
        return qobject_cast<MyEpisodes_Artrosi_TableViewCell*>(diary->tableView->cellForRow({0, index}));
    }

    // The right bar button pushes the creator onto the navigation stack; a null result means
    // something else ended on top.
    MyEpisodes_Artrosi_AddEpisode* openCreator() {
        diary->navigationItem()->rightBarButtonItem()->tap();
        return qobject_cast<MyEpisodes_Artrosi_AddEpisode*>(navigation->topViewController());
    }

  private slots:
    void init() { setUp(); }

    void cleanup() { tearDown(); }

    // Stepping back from January 2021 must give December of 2020, not month 0 of 2021; the side
    // labels show only month names, here November and January.
    void monthStepsCrossTheYear() {
        MyClock::setFixed(romeTime(2021, 1, 15, 10));
        makeEpisode("ep_dec", romeTime(2020, 12, 24, 20), values(1, 2, 3));
        showDiary();
        QCOMPARE(diary->graphCurrentMonthLabel->text(), month(1) + QStringLiteral(" 2021"));
        QCOMPARE(diary->tableView->numberOfRows(0), 0);

        diary->graphPrevMonthLabel->tap();
        QCOMPARE(diary->currentMonthToShow(), 12);
        QCOMPARE(diary->currentYearToShow(), 2020);
        QCOMPARE(diary->graphCurrentMonthLabel->text(), month(12) + QStringLiteral(" 2020"));
        QCOMPARE(diary->graphPrevMonthLabel->text(), month(11));
        QCOMPARE(diary->graphNextMonthLabel->text(), month(1));
        QCOMPARE(diary->tableView->numberOfRows(0), 1);

        diary->graphNextMonthLabel->tap();
        QCOMPARE(diary->currentMonthToShow(), 1);
        QCOMPARE(diary->currentYearToShow(), 2021);
        QCOMPARE(diary->graphPrevMonthLabel->text(), month(12));
        QCOMPARE(diary->tableView->numberOfRows(0), 0);
    }

    // The open diary reloads only for the "episodes" topic: an unrelated announcement leaves the
    // newly stored episode unlisted until then.
    void episodeFromAnotherDeviceReachesTheOpenDiary() {
        MyClock::setFixed(romeTime(2021, 3, 12, 9));
        showDiary();
        QCOMPARE(diary->tableView->numberOfRows(0), 0);
        makeEpisode("ep_other", romeTime(2021, 3, 10, 8), values(4, 5, 6));
        MyLiveUpdates::announce({"favorites"});
        QCOMPARE(diary->tableView->numberOfRows(0), 0);
        MyLiveUpdates::announce({"episodes"});
        QCOMPARE(diary->tableView->numberOfRows(0), 1);
        QCOMPARE(points(Rigidity), (QList<QPointF>{{10, 6}}));
    }

    // ep_b is stored first yet listed second, so rows follow the episode time (08:00 before
    // 18:00), not store order; the February episode stays out of March, and both same-day episodes
    // give their own point at x = 5.
    void twoEpisodesOnOneDayMakeTwoRowsAndTwoPointsPerSeries() {
        makeEpisode("ep_b", romeTime(2021, 3, 5, 18), values(7, 8, 9));
        makeEpisode("ep_a", romeTime(2021, 3, 5, 8), values(1, 2, 3));
        makeEpisode("ep_feb", romeTime(2021, 2, 5, 8), values(5, 5, 5));
        showDiary();

        QCOMPARE(diary->tableView->numberOfRows(0), 2);
        QCOMPARE(diary->tableView->headerTitle(0), MyTexts::text("strlocEpisodes_History"));
        QCOMPARE(row(0)->el01_Val->text(), QString("1"));  // oldest first
        QCOMPARE(row(1)->el01_Val->text(), QString("7"));
        QCOMPARE(points(Rigidity), (QList<QPointF>{{5, 3}, {5, 9}}));
        QCOMPARE(points(PainMorning), (QList<QPointF>{{5, 1}, {5, 7}}));
        QCOMPARE(points(PainDay), (QList<QPointF>{{5, 2}, {5, 8}}));
        QCOMPARE(diary->graphContainer->series().at(Rigidity)->color(), QColor("#cd3939"));
        QCOMPARE(diary->graphContainer->series().at(PainMorning)->color(), QColor("#2b9fd0"));
        QCOMPARE(diary->graphContainer->series().at(PainDay)->color(), QColor("#569059"));
    }

    // From March two steps reach May, where the 23:30 Rome episode sits on day 31; one more step
    // shows June, which has 30 days, yet the x axis still spans 1 to 31 and y tops at 10.
    void theLastDayOfMayIsAtThirtyOneAndTheAxisStaysInJune() {
        makeEpisode("ep_may", romeTime(2021, 5, 31, 23, 30), values(4, 4, 4));
        showDiary();
        diary->onClick_graphNext();
        diary->onClick_graphNext();
        QCOMPARE(points(PainDay), (QList<QPointF>{{31, 4}}));
        diary->onClick_graphNext();
        QVERIFY(points(PainDay).isEmpty());
        QCOMPARE(diary->graphContainer->xMinimum(), 1.0);
        QCOMPARE(diary->graphContainer->xMaximum(), 31.0);
        QCOMPARE(diary->graphContainer->yMaximum(), 10.0);
    }

    // Row 0 is ep_1, the older one; drainQueues lets queued store and cloud work finish before the
    // checks. The entity stays stored, with its details unchanged and its status set to DISABLED
    // both locally and in the cloud, while ep_2's point {3, 2} remains.
    void deleteRemovesRowAndPointsAtOnceAndKeepsTheEntityDisabled() {
        makeEpisode("ep_1", romeTime(2021, 3, 2), values(1, 1, 1));
        makeEpisode("ep_2", romeTime(2021, 3, 3), values(2, 2, 2));
        showDiary();
        deleteFromMenu(0);
        services->drainQueues();

        QCOMPARE(diary->tableView->numberOfRows(0), 1);
        QCOMPARE(points(Rigidity), (QList<QPointF>{{3, 2}}));
        const auto gone = MyCoreDataManager::instance().fetch<MyEpisodes>("ep_1");
        QCOMPARE(gone->status(), std::optional<std::string>("DISABLED"));
        QCOMPARE(gone->details(), std::optional<std::string>(values(1, 1, 1)));
        QVERIFY(services->database->valueAt("prod/users/uE/episodes/ep_1")["status"] == "DISABLED");
    }

    // Choosing Cancel must close the confirmation and leave the status ENABLED.
    void aCancelledDeletionKeepsTheEpisode() {
        makeEpisode("ep_keep", romeTime(2021, 3, 2), values(1, 1, 1));
        showDiary();
        deleteFromMenu(0, false);
        services->drainQueues();
        QVERIFY(!diary->presentedViewController());
        QCOMPARE(diary->tableView->numberOfRows(0), 1);
        const auto kept = MyCoreDataManager::instance().fetch<MyEpisodes>("ep_keep");
        QCOMPARE(kept->status(), std::optional<std::string>("ENABLED"));
    }

    // Tapping outside the row menu closes it without pushing the changer.
    void theRowMenuClosesWithoutAChange() {
        makeEpisode("ep_keep", romeTime(2021, 3, 2), values(1, 1, 1));
        showDiary();
        diary->tableView->selectRow({0, 0});
        auto* menu = qobject_cast<MyAlertController*>(diary->presentedViewController());
        QVERIFY(menu);
        menu->tapOutside();
        QVERIFY(!diary->presentedViewController());
        QCOMPARE(diary->tableView->numberOfRows(0), 1);
        QCOMPARE(navigation->topViewController(), diary);
    }

    // Each seeded episode fails one filter: category CISTITE, user uOther, or status DISABLED.
    void otherCategoriesUsersAndDeletedEpisodesAreNeverListed() {
        makeEpisode("ep_cist", romeTime(2021, 3, 2), "{}", "CISTITE");
        makeEpisode("ep_other", romeTime(2021, 3, 2), values(1, 1, 1), "ARTROSI", "uOther");
        makeEpisode("ep_gone", romeTime(2021, 3, 2), values(1, 1, 1), "ARTROSI", "uE", "DISABLED");
        showDiary();
        QCOMPARE(diary->tableView->numberOfRows(0), 0);
        QVERIFY(points(Rigidity).isEmpty());
    }

    // The day of the point comes from the episode date, so it is 7 even though the details cannot
    // be parsed; missing values show as "0" and the anti-inflammatory flag as No.
    void unreadableDetailsShowZerosNoAndNoDate() {
        makeEpisode("ep_bad", romeTime(2021, 3, 7), "{ not json");
        showDiary();
        MyEpisodes_Artrosi_TableViewCell* cell = row(0);
        QVERIFY(cell);
        QCOMPARE(cell->dataLabel->text(), QString());
        for (MyLabel* value : {cell->el01_Val, cell->el02_Val, cell->el03_Val})
            QCOMPARE(value->text(), QString("0"));
        QCOMPARE(cell->el04_val->text(), MyTexts::text("strlocEpisodes_No"));
        QCOMPARE(points(PainMorning), (QList<QPointF>{{7, 0}}));
    }

    // Untouched sliders start at 2 and the date at now; the new episode's id begins with "ep_" and
    // equals its entity id.
    void savingUntouchedStoresNowTwoTwoTwoAndNoAntiInflammatories() {
        showDiary();
        auto* creator = openCreator();
        QVERIFY(creator);
        QCOMPARE(creator->slider01->value(), 2.0);
        creator->btnConfirm->tap();
        QCOMPARE(navigation->topViewController(), diary);

        const auto episodes = stored();
        QCOMPARE(episodes.size(), std::size_t(1));
        const auto& episode = episodes.front();
        QCOMPARE(episode->entityID(), episode->episodeID());
        QVERIFY(episode->episodeID()->rfind("ep_", 0) == 0);
        QCOMPARE(episode->userID(), std::optional<std::string>("uE"));
        QCOMPARE(episode->categoryID(), std::optional<std::string>("ARTROSI"));
        QCOMPARE(episode->episodeDate(), std::optional<MyDate>(MyClock::now()));
        const auto details = MyEpisodeDetailsManager::instance().getDetailsForArtrosi(*episode);
        QCOMPARE(details.dataEpisodio, std::optional<MyDate>(MyClock::now()));
        for (const auto& value :
             {details.intensitaDoloreMattino, details.intensitaDoloreGiorno, details.rigiditaMattino})
            QCOMPARE(value, std::optional<MyNumber>(MyNumber(2)));
        QVERIFY(details.antinfiammatoriUtilizzati && details.antinfiammatoriUtilizzati->isBoolean());
        QVERIFY(!details.antinfiammatoriUtilizzati->boolValue());
        QCOMPARE(diary->tableView->numberOfRows(0), 1);  // the diary reloads on appearing
    }

    // The QPointer turns null if the pop has already destroyed the creator, so the second save
    // runs only while it still exists, and it must not add a second episode.
    void aDoubleTapOnSaveMakesOneEpisode() {
        showDiary();
        QPointer<MyEpisodes_Artrosi_AddEpisode> creator = openCreator();
        QVERIFY(creator);
        creator->btnConfirm->tap();
        if (creator) creator->onClick_Save();  // before the pop has taken it away
        QCOMPARE(stored().size(), std::size_t(1));
    }

    // 6.9 is cut to 6 rather than rounded to 7; 14 is held at 10 and -3 at 0. slider02 feeds
    // rigidity and slider03 the daytime pain, and toggling the switch turns the stored flag true,
    // shown as Yes in the row.
    void slidersAreCutTowardZeroAndKeptWithinTheRange() {
        showDiary();
        auto* creator = openCreator();
        creator->slider01->userSetValue(6.9);
        QCOMPARE(creator->doloreMattutina(), 6L);
        QCOMPARE(creator->slider01_Label->text(), QString("6"));
        QCOMPARE(creator->slider01->value(), 6.0);  // the thumb stands on the value kept
        creator->slider02->userSetValue(14);
        creator->slider03->userSetValue(-3);
        creator->switch_01->toggle();
        creator->btnConfirm->tap();

        const auto details = MyEpisodeDetailsManager::instance().getDetailsForArtrosi(*stored().front());
        QCOMPARE(details.intensitaDoloreMattino, std::optional<MyNumber>(MyNumber(6)));
        QCOMPARE(details.rigiditaMattino, std::optional<MyNumber>(MyNumber(10)));
        QCOMPARE(details.intensitaDoloreGiorno, std::optional<MyNumber>(MyNumber(0)));
        QVERIFY(details.antinfiammatoriUtilizzati->boolValue());
        QCOMPARE(row(0)->el04_val->text(), MyTexts::text("strlocEpisodes_Yes"));
    }

    // Today is 12 March 2021: tomorrow is refused on the picker, which stays open; today at a later
    // hour is still today.
    void aDayAfterTodayIsRefused() {
        // 00:05 on the 13th is refused although only minutes past midnight, and the creator keeps
        // its earlier date; 23:50 on the 12th passes with no alert and hides the picker.
        showDiary();
        auto* creator = openCreator();
        creator->startDateBtnChange->tap();
        creator->startDatePicker->userSetComponents(2021, 3, 13, 0, 5);
        creator->startDatePicker_BtnConfirm->tap();
        QCOMPARE(closeAlert(), MyTexts::text("strlocEpisodes_FutureDate"));
        QVERIFY(!creator->startDatePickerContainer->hidden());
        QCOMPARE(creator->episodeDate(), MyClock::now());
        creator->startDatePicker->userSetComponents(2021, 3, 12, 23, 50);
        creator->startDatePicker_BtnConfirm->tap();
        QCOMPARE(closeAlert(), QString());
        QVERIFY(creator->startDatePickerContainer->hidden());
        creator->btnConfirm->tap();
        QCOMPARE(stored().size(), std::size_t(1));
    }

    // From March two steps back reach January, where the row's date label reads "20 gennaio 2021".
    void aDateInAnotherMonthIsListedOnlyThere() {
        showDiary();
        auto* creator = openCreator();
        creator->startDateBtnChange->tap();
        QVERIFY(!creator->startDatePickerContainer->hidden());
        creator->startDatePicker->userSetComponents(2021, 1, 20, 9, 0);
        creator->startDatePicker_BtnConfirm->tap();
        QVERIFY(creator->startDatePickerContainer->hidden());
        creator->btnConfirm->tap();

        QCOMPARE(diary->tableView->numberOfRows(0), 0);
        diary->onClick_graphPrev();
        diary->onClick_graphPrev();
        QCOMPARE(diary->tableView->numberOfRows(0), 1);
        QCOMPARE(row(0)->dataLabel->text(), QString("20 gennaio 2021"));
    }

    // The changer opens with the stored values and date, keeps the id ep_fix and does not add an
    // entity; the cloud gets exactly one update operation for it, measured against the count
    // before the change, carrying the stored details and status ENABLED.
    void aChangedEpisodeKeepsItsIdAndReachesTheCloudAsOneMerge() {
        makeEpisode("ep_fix", romeTime(2021, 3, 4, 10), values(3, 3, 3));
        showDiary();
        const long before = cloudUpdatesOf("ep_fix");
        chooseFromMenu(0, "strlocEpisodes_Menu_Change");
        auto* changer = qobject_cast<MyEpisodes_Artrosi_AddEpisode*>(navigation->topViewController());
        QVERIFY(changer);
        QVERIFY(changer->isChange());
        QCOMPARE(changer->doloreGiorno(), 3L);
        QCOMPARE(changer->episodeDate(), romeTime(2021, 3, 4, 10));
        changer->slider03->userSetValue(8);
        changer->btnConfirm->tap();
        services->drainQueues();

        QCOMPARE(stored().size(), std::size_t(1));
        const auto episode = MyCoreDataManager::instance().fetch<MyEpisodes>("ep_fix");
        QCOMPARE(episode->episodeID(), std::optional<std::string>("ep_fix"));
        QCOMPARE(row(0)->el02_Val->text(), QString("8"));
        QCOMPARE(cloudUpdatesOf("ep_fix") - before, 1L);
        const MyJson cloud = services->database->valueAt("prod/users/uE/episodes/ep_fix");
        QVERIFY(cloud["details"] == *episode->details());
        QVERIFY(cloud["status"] == "ENABLED");
    }
};

}  // namespace curavia

// QTEST_MAIN supplies main(), and the moc include is needed because the Q_OBJECT test class is
// declared in this .cpp.
QTEST_MAIN(curavia::MyEpisodeScreensTest)
#include "MyEpisodeScreensTest.moc"
