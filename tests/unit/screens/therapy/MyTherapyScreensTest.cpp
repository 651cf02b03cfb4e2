/*
 * Drives the therapy screens of a signed-in user and checks what they show and store: the list and
 * its summary, one therapy's diary screen and menu, the creator and modifier, and the product
 * chooser. Each test gets fresh services from init, seeds therapies with makeTherapy and
 * markTaken, then showList puts the list on a window and taps push further screens. Another
 * device's changes arrive by starting live updates, telling the test database a Put or Patch event
 * and draining the queues. Unless a test fixes its own, the clock reads 12 March 2021, 09:00,
 * which the expected counts assume.
 */
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <memory>

#include "CuraviaTestEnvironment.h"
#include "MyIntakeCases.h"
#include "MyTestServices.h"
#include "MyTsTranslator.h"
#include "account/MyApp.h"
#include "account/MyLiveUpdates.h"
#include "account/MyNetworkManager.h"
#include "core/MyClock.h"
#include "core/MyDateFormatter.h"
#include "core/MyDevice.h"
#include "core/MyResources.h"
#include "data/MyDataManager.h"
#include "records/MyUserTherapy.h"
#include "screens/therapy/MtProductChooserViewController.h"
#include "screens/therapy/MyTherapiesViewController.h"
#include "screens/therapy/MyTherapyDailyTimesTableViewCell.h"
#include "screens/therapy/MyTherapyInfoViewController.h"
#include "screens/therapy/MyTherapyModifierViewController.h"
#include "screens/therapy/MyTherapyModifier_Reminder_TableViewCell.h"
#include "screens/therapy/MyTherapyScreenUtils.h"
#include "screens/therapy/MyTherapyTableViewCell.h"
#include "store/MyCoreDataManager.h"
#include "therapy/MyTherapyManager.h"
#include "ui/MyAlertController.h"
#include "ui/MyAppColors.h"
#include "ui/MyNavigationController.h"
#include "ui/MyTexts.h"
#include "ui/MyWindow.h"

namespace curavia {

using test::romeTime;
using test::utcTime;

namespace {
// One day in milliseconds, used for a default end: a start of 10 March 00:00 UTC with 7 days gives
// 17 March 00:00 UTC.
constexpr auto kDay = std::chrono::milliseconds(86'400'000);
// Colours the overall adherence is compared against; the summary rows expect 0% red, 66.7% and 70%
// orange, and exactly 75% green.
const QString kRed = QStringLiteral("#ff3b30");
const QString kOrange = QStringLiteral("#ff8e3f");
const QString kGreen = QStringLiteral("#18c13f");
}  // namespace

class MyTherapyScreensTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::MyTestServices> services;
    // Torn down before navigation in cleanup, since the window's root controller is navigation.
    std::unique_ptr<MyWindow> window;
    std::unique_ptr<MyNavigationController> navigation;
    // Handed to navigation at construction and not deleted here; cleanup only forgets it.
    MyTherapiesViewController* list = nullptr;
    // Feeds makeTherapy ids th_1, th_2, ...; it is never reset, so ids keep growing across test
    // functions of the one test object.
    int counter = 0;

    MyTherapyManager& engine() { return MyTherapyManager::instance(); }

    std::string firstProductID() {
        // Needs a loaded catalogue with at least one product; init loads it before every test.
        return *MyDataManager::instance().getAllProducts().front().details.productID;
    }

    // A live therapy of the signed-in user with its planned diary.
    std::shared_ptr<MyTherapies> makeTherapy(MyDate start, long days, long times, const std::string& timings,
                                             std::optional<MyDate> end = std::nullopt) {
        // The counter makes each seeded therapy's id distinct within a test, so fetchOrCreate
        // creates a new record instead of reusing one.
        const std::string id = "th_" + std::to_string(++counter);
        auto therapy = MyCoreDataManager::instance().fetchOrCreate<MyTherapies>(id);
        therapy->setTherapyID(id);
        therapy->setUserID(std::string("uT"));
        therapy->setProductID(firstProductID());
        therapy->setStartDate(start);
        // Without an explicit end the therapy ends exactly days after its start; tests that pass
        // an end, such as a mid-afternoon Rome time, check how screens cope with it.
        therapy->setEndDate(end.value_or(start + days * kDay));
        therapy->setDurationDays(MyNumber(days));
        therapy->setTimesDaily(MyNumber(times));
        therapy->setReminderDailyTimings(timings);
        therapy->setReminderDailyEnabled(std::string("ENABLED"));
        therapy->setReminderEmptyEnabled(std::string("DISABLED"));
        therapy->setStatus(std::string("ENABLED"));
        // The diary text starts empty, so the diary updateCreateDiary writes follows only the
        // fields set above.
        therapy->setDiary(std::string());
        engine().updateCreateDiary(*therapy);
        return therapy;
    }

    // Marks the first `count` intakes due so far as taken and stores the diary.
    void markTaken(MyTherapies& therapy, long count) {
        // Works on a copy of the diary; nothing reaches the therapy until saveTherapy below.
        MyTherapyDiary diary = engine().getTherapyDiary(therapy);
        const auto due = engine().getAllElementsUpToToday(diary);
        // A failure here returns from this helper only, so the taken count asked for must fit the
        // intakes already due at the clock's time.
        QVERIFY(long(due.size()) >= count);
        for (long i = 0; i < count; ++i)
            engine().getDiaryElementByID(*due[std::size_t(i)].elementID, diary)->status = "ENABLED";
        engine().saveTherapy(therapy, diary);
    }

    // The therapies tab on the window, as the app shows it.
    void showList() {
        // Same construction order as the app: list into navigation, navigation as the window's
        // root, then the window shown.
        list = new MyTherapiesViewController();
        navigation = std::make_unique<MyNavigationController>(list);
        window = std::make_unique<MyWindow>();
        window->setRootViewController(navigation.get());
        window->makeKeyAndVisible();
    }

    MyTherapyTableViewCell* card(MyTableView* table, int section) {
        // The therapy card is row 0 of a section; qobject_cast yields null when that row holds
        // some other cell type.
        return qobject_cast<MyTherapyTableViewCell*>(table->cellForRow({section, 0}));
    }

    template <class Screen>
    Screen* top() {
        // Null when the top screen is not of the asked type, so callers QVERIFY the result.
        return qobject_cast<Screen*>(navigation->topViewController());
    }

    MyTherapyInfoViewController* openInfo(int section) {
        // Selecting the card row pushes that therapy's diary screen onto navigation.
        list->tableView->selectRow({section, 0});
        return top<MyTherapyInfoViewController>();
    }

    MyTherapyModifierViewController* openCreator() {
        // The create button pushes a modifier in creator mode.
        list->btnCreaTerapia->tap();
        return top<MyTherapyModifierViewController>();
    }

    std::shared_ptr<MyTherapies> onlyTherapy() {
        const auto therapies = MyDataManager::instance().allTherapies();
        // Null unless exactly one therapy is stored, so a save that stores a duplicate fails the
        // caller's check too.
        return therapies.size() == 1 ? therapies.front() : nullptr;
    }

  private slots:
    // Runs before every test function: new services, the sign-in every seeded therapy's user uT
    // relies on, and the catalogue read afresh.
    void init() {
        services = std::make_unique<test::MyTestServices>();
        services->signIn("uT");
        MyDataManager::instance().initFromJson();
    }

    // Runs after every test function, in the order the objects depend on each other.
    void cleanup() {
        window.reset();
        navigation.reset();
        list = nullptr;
        // Undoes the empty resource root nothingToChooseOffersNoSave may set, so later tests see
        // the real catalogue.
        MyResources::setRoot(std::nullopt);
        services.reset();
    }

    // Each row seeds a seven-day therapy from startDay with times intakes a day and marks the
    // first taken ones; the other columns are what the list must show.
    void summaryFigures_data() {
        QTest::addColumn<int>("startDay");  // of March 2021, 00:00 UTC; the clock is 12 March 09:00
        QTest::addColumn<int>("times");
        QTest::addColumn<int>("taken");
        QTest::addColumn<QString>("overall");
        QTest::addColumn<QString>("overallColour");
        QTest::addColumn<QString>("notTaken");
        QTest::addColumn<QString>("onCard");
        QTest::addColumn<int>("due");
        // Of today's intakes (08:00, 13:00, 20:00) only 08:00 has passed at 09:00.
        QTest::addRow("nothing due yet") << 13 << 1 << 0 << "0.0%" << kRed << "0"
                                         << "0%" << 0;
        // From the 9th at three a day, the 9th to 11th give 9 intakes and today's 08:00 the tenth;
        // 7 taken leaves 3 and reads 70.0%.
        QTest::addRow("7 of 10") << 9 << 3 << 7 << "70.0%" << kOrange << "3"
                                 << "70%" << 10;
        // From the 11th, three that day plus today's 08:00 make 4; 3 of 4 is exactly 75%, which
        // must already be green.
        QTest::addRow("3 of 4, 75 is green") << 11 << 3 << 3 << "75.0%" << kGreen << "1"
                                             << "75%" << 4;
        // Two a day use only 08:00 and 13:00: two on the 11th plus today's 08:00 make 3, so 2 of 3
        // shows 66.7% in the summary and 67% on the card.
        QTest::addRow("2 of 3 in single precision") << 11 << 2 << 2 << "66.7%" << kOrange << "1"
                                                    << "67%" << 3;
    }

    void summaryFigures() {
        QFETCH(int, startDay);
        QFETCH(int, times);
        QFETCH(int, taken);
        QFETCH(int, due);
        auto therapy = makeTherapy(utcTime(2021, 3, startDay), 7, times, "08:00,13:00,20:00");
        markTaken(*therapy, taken);
        showList();

        // One therapy seeded, so the therapies count reads 1.
        QCOMPARE(list->result01_value->text(), QString("1"));
        QTEST(list->result02_value->text(), "overall");
        QTEST(list->result02_value->textColor().name(), "overallColour");
        QTEST(list->result03_value->text(), "notTaken");
        MyTherapyTableViewCell* cell = card(list->tableView, 0);
        QVERIFY(cell);
        QTEST(cell->therapyAdherencePercentage->text(), "onCard");
        // The card's badge uses the same colour band as the summary figure.
        QTEST(cell->adherenceContainer->backgroundColor().name(), "overallColour");
        // The card's day text is the taken and due counts put into the localised format, for
        // example 7 and 10.
        QCOMPARE(cell->therapyAdherenceDays->text(),
                 MyTexts::format("strlocTherapies_Cell_therapyAdherenceDaysValue",
                                 {QString::number(taken), QString::number(due)}));
    }

    // The list's figures follow the one counting rule, case by case.
    void listFollowsTheCountingRule() {
        int n = 0;
        // Every shared case is seeded as its own therapy with an id th_rule0, th_rule1 and so on.
        for (const auto& c : test::intakeCases()) {
            const auto therapy =
                test::seedIntakeCase(c, "th_rule" + std::to_string(n++), "uT", firstProductID());
            showList();
            // The not-taken figure is the due count minus the taken count.
            QCOMPARE(list->result03_value->text(), QString::number(c.due - c.taken));
            MyTherapyTableViewCell* cell = card(list->tableView, 0);
            QVERIFY(cell);
            QCOMPARE(cell->therapyAdherenceDays->text(),
                     MyTexts::format("strlocTherapies_Cell_therapyAdherenceDaysValue",
                                     {QString::number(c.taken), QString::number(c.due)}));
            // The screens are dropped and the therapy disabled and saved, so the next case's list
            // shows only its own therapy at section 0.
            window.reset();
            navigation.reset();
            therapy->setStatus(std::string("DISABLED"));
            MyCoreDataManager::instance().save();
        }
    }

    // At 00:55 today's intakes at 11:00 and 12:00 are still to come: "later today", not "not taken";
    // yesterday's are not taken.
    void todaysLaterIntakesReadLaterToday() {
        // 00:55 Rome time on the 12th, before either of that day's intakes.
        MyClock::setFixed(romeTime(2021, 3, 12, 0, 55));
        makeTherapy(utcTime(2021, 3, 10), 7, 2, "11:00,12:00");
        showList();
        // Due so far are the two intakes of the 10th and the two of the 11th: 4 not taken.
        QCOMPARE(list->result03_value->text(), QString("4"));
        MyTherapyInfoViewController* info = openInfo(0);
        QVERIFY(info);
        const auto shown = [&](int section, int row) {
            auto* intake =
                qobject_cast<MyTherapyDailyTimesTableViewCell*>(info->tableView->cellForRow({section, row}));
            return intake ? intake->takenNO_Label->text() : QString();
        };
        // Section 1 is the newest day, the 12th; both its rows are still ahead of the clock.
        QCOMPARE(shown(1, 0), MyTexts::text("strlocTherapies_Cell_therapyLaterToday"));
        QCOMPARE(shown(1, 1), MyTexts::text("strlocTherapies_Cell_therapyLaterToday"));
        // Section 2 is the 11th, whose intakes have passed untaken.
        QCOMPARE(shown(2, 0), MyTexts::text("strlocTherapies_Cell_therapyTakenNO"));
        // Checked so the comparisons above cannot pass merely because both texts are the same.
        QVERIFY(MyTexts::text("strlocTherapies_Cell_therapyLaterToday") !=
                MyTexts::text("strlocTherapies_Cell_therapyTakenNO"));
    }

    // Another device's changes come in while the screens are open: the list and the open therapy follow.
    void screensFollowTheCloudsChanges() {
        auto first = makeTherapy(utcTime(2021, 3, 10), 7, 1, "11:00");
        showList();
        QCOMPARE(list->tableView->numberOfSections(), 1);
        // Live updates start and the queues drain before any event, so the listener is in place
        // when the events are told.
        MyApp::networkManager().liveUpdates().start("uT");
        services->drainQueues();
        MyUserTherapy record;
        record.setFromTherapy(*first);
        // The record of the first therapy serves as a template for a second one that exists only
        // in the cloud, th_cloud.
        MyJson added = record.getDictionary("");
        added["therapyID"] = "th_cloud";
        // A Put at the root replaces the whole tree: both therapies arrive, so the list must add
        // th_cloud to its one section.
        services->database->tell(
            {MyDatabaseEvent::Kind::Put,
             "/",
             {{"therapies", {{*first->therapyID(), record.getDictionary("")}, {"th_cloud", added}}}}});
        services->drainQueues();
        QCOMPARE(list->tableView->numberOfSections(), 2);

        MyTherapyInfoViewController* info = openInfo(0);
        QVERIFY(info);
        // The id is read from the open screen, so the test does not rely on which therapy the list
        // sorts first.
        const std::string shown = *info->therapy()->therapyID();
        // Disabling is how a deletion travels; the open diary screen must close back to the list,
        // which drops to one section.
        services->database->tell(
            {MyDatabaseEvent::Kind::Patch, "/therapies/" + shown, {{"status", "DISABLED"}}});
        services->drainQueues();
        QCOMPARE(navigation->topViewController(), static_cast<MyViewController*>(list));
        QCOMPARE(list->tableView->numberOfSections(), 1);
    }

    // A therapy deleted on another device while the patient views it, or edits it in the modifier
    // opened from it: both screens leave and a message says why. A therapy deleted here says nothing.
    void aTherapyDeletedElsewhereLeavesWithAMessage_data() {
        QTest::addColumn<bool>("editing");
        QTest::addRow("viewing") << false;
        QTest::addRow("editing") << true;
    }

    void aTherapyDeletedElsewhereLeavesWithAMessage() {
        QFETCH(bool, editing);
        auto therapy = makeTherapy(utcTime(2021, 3, 10), 7, 1, "11:00");
        showList();
        MyApp::networkManager().liveUpdates().start("uT");
        services->drainQueues();
        MyUserTherapy record;
        record.setFromTherapy(*therapy);
        // The therapy is first put into the cloud tree as it is locally, so the later Patch
        // changes a known record.
        services->database->tell({MyDatabaseEvent::Kind::Put,
                                  "/",
                                  {{"therapies", {{*therapy->therapyID(), record.getDictionary("")}}}}});
        services->drainQueues();
        MyTherapyInfoViewController* info = openInfo(0);
        QVERIFY(info);
        // In the editing case the modifier sits on top of the diary screen, as when opened from
        // it.
        if (editing) {
            navigation->pushViewController(MyTherapyModifierViewController::initWithTherapy(therapy), false);
            QVERIFY(top<MyTherapyModifierViewController>());
        }
        // No alert yet, so the one checked below comes from the deletion.
        QVERIFY(!navigation->presentedViewController());

        // Disabled by another device: every screen on top of the list is popped and an alert
        // explains why.
        services->database->tell(
            {MyDatabaseEvent::Kind::Patch, "/therapies/" + *therapy->therapyID(), {{"status", "DISABLED"}}});
        services->drainQueues();
        QCOMPARE(navigation->topViewController(), static_cast<MyViewController*>(list));
        auto* told = qobject_cast<MyAlertController*>(navigation->presentedViewController());
        QVERIFY(told);
        QCOMPARE(told->message(), MyTexts::text("strlocTherapyDeletedElsewhere"));
    }

    // With no therapies the table hides, the empty view shows and each summary figure reads a
    // dash.
    void emptyListShowsDashes() {
        showList();
        QVERIFY(list->tableView->hidden());
        QVERIFY(!list->containerNoElements->hidden());
        for (MyLabel* value : {list->result01_value, list->result02_value, list->result03_value})
            QCOMPARE(value->text(), QString("-"));
        QCOMPARE(list->tableView->numberOfSections(), 0);
    }

    void endedTherapyIsGreyAndListedAfterLaterEnds() {
        // From 1 March for 3 days it ended on the 4th, before the clock's 12th; the other runs 10
        // to 17 March.
        auto ended = makeTherapy(utcTime(2021, 3, 1), 3, 1, "11:00");
        auto live = makeTherapy(utcTime(2021, 3, 10), 7, 1, "11:00");
        showList();
        QCOMPARE(list->tableView->numberOfSections(), 2);
        // The live therapy, ending later, is listed before the ended one.
        QCOMPARE(list->toShow().front(), live);
        QCOMPARE(list->toShow().back(), ended);
        QCOMPARE(card(list->tableView, 0)->container->borderColor(),
                 MyAppColors::instance().colorTopBarBackground());
        // The ended card is drawn with a light grey border, the live one with the top bar colour.
        QCOMPARE(card(list->tableView, 1)->container->borderColor(), MyTherapyScreenUtils::lightGray());
        QCOMPARE(card(list->tableView, 1)->therapyDuration->text(),
                 MyTexts::format("strlocTherapies_Cell_therapyDayValueEnded", {"3"}));
        // The 12th is day 3 of the live therapy's 7: 10th, 11th, 12th.
        QCOMPARE(card(list->tableView, 0)->therapyDuration->text(),
                 MyTexts::format("strlocTherapies_Cell_therapyDayValue", {"3", "7"}));
        // Ended therapies still count in the total: 2.
        QCOMPARE(list->result01_value->text(), QString("2"));
    }

    void intervalIsWordedInTheInterfaceLanguage_data() {
        QTest::addColumn<QString>("translations");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("ended");
        QTest::addColumn<QString>("interval");
        // Stored end is 17 March 00:00 UTC, yet the interval's last day is the 16th, the last of
        // the seven days.
        QTest::newRow("Italian, live") << "curavia_it.ts"
                                       << "it_IT" << false << "10 marzo - 16 marzo";
        QTest::newRow("Italian, ended") << "curavia_it.ts"
                                        << "it_IT" << true << "Conclusa il 16 marzo";
        QTest::newRow("English, live") << "curavia_en.ts"
                                       << "en_US" << false << "10 March - 16 March";
        QTest::newRow("English, ended") << "curavia_en.ts"
                                        << "en_US" << true << "Ended on 16 March";
    }

    void intervalIsWordedInTheInterfaceLanguage() {
        QFETCH(QString, translations);
        QFETCH(QString, locale);
        QFETCH(bool, ended);
        QFETCH(QString, interval);
        // Loads a translation file; an empty translator would leave the source strings and the
        // test meaningless.
        test::MyTsTranslator translator(translations.toStdString());
        QVERIFY(!translator.isEmpty());
        QCoreApplication::installTranslator(&translator);
        MyDevice::setLocaleId(locale.toStdString());
        // The 17th is past the last of the seven days.
        if (ended) MyClock::setFixed(romeTime(2021, 3, 17, 9, 0));
        auto therapy = makeTherapy(utcTime(2021, 3, 10), 7, 1, "11:00");
        // A card built on its own, outside any table, shows the same interval text.
        MyTherapyTableViewCell cell;
        cell.setTherapy(*therapy);
        const QString shown = cell.therapyTiming->text();
        // Translator and locale are restored before the comparison, since a failing QCOMPARE
        // returns at once and would leave them for later tests.
        QCoreApplication::removeTranslator(&translator);
        MyDevice::setLocaleId("it_IT");
        QCOMPARE(shown, interval);
    }

    void diaryDaysNewestFirst() {
        makeTherapy(utcTime(2021, 3, 10), 7, 2, "11:00,12:00");
        showList();
        MyTherapyInfoViewController* info = openInfo(0);
        QVERIFY(info);
        MyTableView* table = info->tableView;
        // The card section plus one section per day from the 10th to today, the 12th.
        QCOMPARE(table->numberOfSections(), 4);
        QCOMPARE(table->numberOfRows(0), 1);
        QVERIFY(card(table, 0));
        // The card on the diary screen is only a header and does not take taps.
        QVERIFY(!card(table, 0)->userInteractionEnabled());
        const QStringList days{"venerdì 12 marzo", "giovedì 11 marzo", "mercoledì 10 marzo"};
        for (int section = 1; section <= 3; ++section) {
            // Days run newest first, titled in the default Italian locale.
            QCOMPARE(table->headerTitle(section), days[section - 1]);
            QCOMPARE(table->numberOfRows(section), 2);
            for (int row = 0; row < 2; ++row) {
                auto* intake =
                    qobject_cast<MyTherapyDailyTimesTableViewCell*>(table->cellForRow({section, row}));
                QVERIFY(intake);
                QCOMPARE(intake->timingLabel->text(), QString(row == 0 ? "11:00" : "12:00"));
                // Only the first intake of each day draws a top separator.
                QCOMPARE(intake->separatorTop->hidden(), row != 0);
                QVERIFY(intake->takenOK->hidden());
                QVERIFY(!intake->takenNO->hidden());
            }
        }
    }

    void beforeTheStartOnlyTheCard() {
        // Starts the 13th, the day after the clock: no day has begun, so only the card section
        // shows.
        makeTherapy(utcTime(2021, 3, 13), 7, 2, "11:00,12:00");
        showList();
        MyTherapyInfoViewController* info = openInfo(0);
        QVERIFY(info);
        QCOMPARE(info->tableView->numberOfSections(), 1);
        QVERIFY(card(info->tableView, 0));
    }

    // Past its end: every therapy day, newest first, and not the diary's extra last day.
    void endedTherapyShowsEveryDayOnce() {
        // Ends on 4 March at 15:30 Rome time, so the diary also holds that partial fourth day.
        makeTherapy(utcTime(2021, 3, 1), 3, 2, "11:00,12:00", romeTime(2021, 3, 4, 15, 30));
        showList();
        MyTherapyInfoViewController* info = openInfo(0);
        QVERIFY(info);
        // Card plus the 3rd, 2nd and 1st, with the 3rd newest.
        QCOMPARE(info->tableView->numberOfSections(), 4);
        QCOMPARE(info->tableView->headerTitle(1), QString("mercoledì 03 marzo"));
        QCOMPARE(info->tableView->headerTitle(3), QString("lunedì 01 marzo"));
    }

    void tapMarksAndUnmarksAndStoresAtOnce() {
        auto therapy = makeTherapy(utcTime(2021, 3, 10), 7, 2, "11:00,12:00");
        const std::string id = *therapy->therapyID();
        // Index 1 is the second daily intake, 12:00, of 11 March.
        const std::string intakeID = engine().getDiaryElementID(*therapy, utcTime(2021, 3, 11), 1);
        showList();
        MyTherapyInfoViewController* info = openInfo(0);
        QVERIFY(info);

        const auto storedStatus = [&] {
            // What a second store on the same file reads.
            MyCoreDataManager other(MyCoreDataManager::instance().applicationDocumentsDirectory());
            // A separate store opened on the same documents directory, so a pass means the tap was
            // written to disk, not just held in memory.
            auto stored = other.fetch<MyTherapies>(id);
            // A distinct text, so a missing record fails with a readable value rather than an
            // empty one.
            if (!stored) return QString("no therapy");
            const MyTherapyDiary diary = engine().getTherapyDiary(*stored);
            const auto* element = engine().getDiaryElementByID(intakeID, diary);
            return element && element->status ? QString::fromStdString(*element->status) : QString();
        };
        const auto intakeRow = [&] {
            return qobject_cast<MyTherapyDailyTimesTableViewCell*>(info->tableView->cellForRow({2, 1}));
        };

        // Section 2 is the 11th (section 1 is the 12th), row 1 its 12:00 intake.
        info->tableView->selectRow({2, 1});  // 11 March, second intake
        QVERIFY(!intakeRow()->takenOK->hidden());
        QVERIFY(intakeRow()->takenNO->hidden());
        // The first tap marks the intake taken and stores it at once.
        QCOMPARE(storedStatus(), QString("ENABLED"));
        // At 09:00 on the 12th that day's intakes are not due yet: 4 are.
        QCOMPARE(card(info->tableView, 0)->therapyAdherenceDays->text(),
                 MyTexts::format("strlocTherapies_Cell_therapyAdherenceDaysValue", {"1", "4"}));

        // A second tap on the same row unmarks it and stores DISABLED.
        info->tableView->selectRow({2, 1});
        QVERIFY(intakeRow()->takenOK->hidden());
        QCOMPARE(storedStatus(), QString("DISABLED"));
    }

    // The diary screen keeps its days, titles and diary between reloads; a reload still shows a
    // mark set by another device, the day that has come since, and another language.
    void theDiaryScreenFollowsWhatChangesUnderIt() {
        auto therapy = makeTherapy(utcTime(2021, 3, 10), 7, 2, "11:00,12:00");
        showList();
        MyApp::networkManager().liveUpdates().start("uT");
        services->drainQueues();
        MyTherapyInfoViewController* info = openInfo(0);
        QVERIFY(info);
        MyTableView* table = info->tableView;
        const auto intake = [&](int section, int row) {
            return qobject_cast<MyTherapyDailyTimesTableViewCell*>(table->cellForRow({section, row}));
        };
        QVERIFY(intake(1, 0)->takenOK->hidden());

        // The mark is set only in a local copy of the diary and sent in the Put below; nothing is
        // saved locally, so the screen can learn of it only through the update.
        MyTherapyDiary diary = engine().getTherapyDiary(*therapy);
        // Index 0 is 11:00 on the 12th, shown as section 1 row 0.
        engine()
            .getDiaryElementByID(engine().getDiaryElementID(*therapy, utcTime(2021, 3, 12), 0), diary)
            ->status = "ENABLED";
        MyUserTherapy record;
        record.setFromTherapy(*therapy);
        MyJson changed = record.getDictionary("");
        changed["diary"] = diary.toJsonText();
        services->database->tell(
            {MyDatabaseEvent::Kind::Put, "/", {{"therapies", {{*therapy->therapyID(), changed}}}}});
        services->drainQueues();
        // An update that keeps the therapy enabled must leave the diary screen open.
        QCOMPARE(navigation->topViewController(), static_cast<MyViewController*>(info));
        QVERIFY(!intake(1, 0)->takenOK->hidden());

        // The clock moves a day on; the reload must add the 13th as the newest section.
        MyClock::setFixed(romeTime(2021, 3, 13, 9, 0));
        info->reloadData();
        // Card plus the 13th, 12th, 11th and 10th.
        QCOMPARE(table->numberOfSections(), 5);
        QCOMPARE(table->headerTitle(1), QString("sabato 13 marzo"));
        QVERIFY(intake(1, 0)->takenOK->hidden());
        // The mark set remotely now shows one section down, under the 12th.
        QVERIFY(!intake(2, 0)->takenOK->hidden());

        MyDevice::setLocaleId("en_US");
        info->reloadData();
        const QString english = table->headerTitle(1);
        // Locale restored before the comparison, so a failure cannot leave English for later
        // tests.
        MyDevice::setLocaleId("it_IT");
        QCOMPARE(english, QString("Saturday 13 March"));
    }

    void chosenDaysInEveryZone_data() {
        QTest::addColumn<QString>("zone");
        // Zones on both sides of UTC, with offsets from about minus ten hours to plus thirteen.
        for (const char* zone : {"Europe/Rome", "America/New_York", "Pacific/Honolulu", "Pacific/Auckland"})
            QTest::addRow("%s", zone) << QString(zone);
    }

    // A therapy chosen from 10 March: the diary screen shows 10 to 12 March on 12 March and marks
    // the intake tapped on 10 March; the modifier shows and keeps 10 March.
    void chosenDaysInEveryZone() {
        QFETCH(QString, zone);
        // The zone is set before the clock and the therapy, so both are read in it.
        MyDevice::setTimeZoneId(zone.toStdString());
        MyClock::setFixed(MyDateFormatter::date({2021, 3, 12, 9, 0, 0, 0}));
        auto therapy = makeTherapy(utcTime(2021, 3, 10), 7, 2, "11:00,12:00");
        showList();
        MyTherapyInfoViewController* info = openInfo(0);
        QVERIFY(info);
        QCOMPARE(info->tableView->numberOfSections(), 4);
        // In every zone the newest day is the 12th and the oldest the 10th.
        QCOMPARE(info->tableView->headerTitle(1), QString("venerdì 12 marzo"));
        QCOMPARE(info->tableView->headerTitle(3), QString("mercoledì 10 marzo"));
        // Section 3 is the 10th, row 0 its 11:00 intake.
        info->tableView->selectRow({3, 0});
        const MyTherapyDiary diary = engine().getTherapyDiary(*therapy);
        // Intake ids are the therapy id, the date as year, month and day, and the intake's index
        // that day; the tap must land on the 10th in every zone.
        const auto* marked = engine().getDiaryElementByID(*therapy->therapyID() + "_2021_03_10_0", diary);
        QVERIFY(marked);
        QCOMPARE(marked->status, std::optional<std::string>("ENABLED"));

        // Menu action 1 is change; action 0 deletes and action 2 cancels.
        info->createMenuTherapy()->tapAction(1);
        auto* modifier = top<MyTherapyModifierViewController>();
        QVERIFY(modifier);
        QCOMPARE(modifier->startDateValue->text(), QString("10/03"));
        modifier->btnSaveContainer->tap();
        // Saving unchanged keeps the start at midnight UTC of the 10th, whatever the zone.
        QCOMPARE(therapy->startDate(), std::optional<MyDate>(utcTime(2021, 3, 10)));
        // The mark tapped above survives the save.
        QCOMPARE(engine().totalTimesTakenUpToToday(*therapy), 1L);
    }

    void deleteConfirmedOrCancelled_data() {
        QTest::addColumn<bool>("confirm");
        QTest::addRow("confirmed") << true;
        QTest::addRow("cancelled") << false;
    }

    void deleteConfirmedOrCancelled() {
        QFETCH(bool, confirm);
        auto therapy = makeTherapy(utcTime(2021, 3, 10), 7, 1, "11:00");
        showList();
        // Nothing taken yet, so the overall figure starts red.
        QCOMPARE(list->result02_value->textColor().name(), kRed);  // nothing taken yet
        MyTherapyInfoViewController* info = openInfo(0);
        QVERIFY(info);
        // The bar button opens the therapy menu as an action sheet.
        info->navigationItem()->rightBarButtonItem()->tap();
        auto* menu = qobject_cast<MyAlertController*>(info->presentedViewController());
        QVERIFY(menu);
        QCOMPARE(menu->preferredStyle(), int(MyAlertController::StyleActionSheet));
        QCOMPARE(menu->message(), QString("strlocTherapies_Menu_Title"));
        // Delete, change, and the way out.
        QCOMPARE(menu->actions().size(), 3);
        QCOMPARE(menu->actions()[0]->style(), int(MyAlertAction::StyleDestructive));
        QCOMPARE(menu->actions()[2]->style(), int(MyAlertAction::StyleCancel));
        // Delete does not act at once; it presents a confirming alert.
        QVERIFY(menu->tapAction(QString("strlocTherapies_Menu_Delete")));
        auto* confirmation = qobject_cast<MyAlertController*>(info->presentedViewController());
        QVERIFY(confirmation);
        QCOMPARE(confirmation->preferredStyle(), int(MyAlertController::StyleAlert));
        QCOMPARE(confirmation->message(), QString("strlocTherapies_Menu_Delete_Confirm"));

        QVERIFY(confirmation->tapAction(QString(confirm ? "strlocConfirm" : "strlocAlertButtonCancel")));
        // Deletion is stored as status DISABLED; a cancel leaves it ENABLED.
        QCOMPARE(therapy->status(), std::optional<std::string>(confirm ? "DISABLED" : "ENABLED"));
        // Only a confirmed delete pops back to the list.
        QCOMPARE(navigation->topViewController() == list, confirm);
        QVERIFY(!info->presentedViewController() || confirm);
        if (confirm) {
            QVERIFY(list->tableView->hidden());
            // The adherence dash keeps no red of the deleted therapy's figure.
            QCOMPARE(list->result02_value->text(), QString("-"));
            // With no therapy left the dash must drop the red it had and take the plain text
            // colour of the count.
            QCOMPARE(list->result02_value->textColor(), list->result01_value->textColor());
        } else
            QCOMPARE(MyDataManager::instance().allTherapies().size(), std::size_t(1));
    }

    // Cancel, a tap outside and Escape each close the menu and leave the therapy as it was.
    void menuClosesWithoutAChange_data() {
        QTest::addColumn<int>("way");
        QTest::addRow("cancel") << 0;
        QTest::addRow("tap outside") << 1;
        QTest::addRow("escape") << 2;
    }
    void menuClosesWithoutAChange() {
        QFETCH(int, way);
        auto therapy = makeTherapy(utcTime(2021, 3, 10), 7, 1, "11:00");
        showList();
        MyTherapyInfoViewController* info = openInfo(0);
        // The menu is presented directly, without the bar button.
        MyAlertController* menu = info->createMenuTherapy();
        QVERIFY(menu);
        if (way == 0)
            QVERIFY(menu->tapAction(QString("strlocAlertButtonCancel")));
        else if (way == 1)
            menu->tapOutside();
        else
            menu->cancel();
        QVERIFY(!info->presentedViewController());
        QCOMPARE(navigation->topViewController(), info);
        QCOMPARE(therapy->status(), std::optional<std::string>("ENABLED"));
    }

    void menuChangeOpensTheModifier() {
        makeTherapy(utcTime(2021, 3, 10), 7, 1, "11:00");
        showList();
        MyTherapyInfoViewController* info = openInfo(0);
        // Change pushes a modifier in modifier mode for the very therapy on show.
        QVERIFY(info->createMenuTherapy()->tapAction(QString("strlocTherapies_Menu_Change")));
        auto* modifier = top<MyTherapyModifierViewController>();
        QVERIFY(modifier);
        QVERIFY(modifier->isModifier());
        QCOMPARE(modifier->therapy(), info->therapy());
    }

    void creatorSavesMidnightUtcStartAndChosenEnd() {
        // 15:30 Rome time on the 10th, so the start and the end can be told apart from the clock.
        MyClock::setFixed(romeTime(2021, 3, 10, 15, 30));
        showList();
        MyTherapyModifierViewController* creator = openCreator();
        QVERIFY(creator);
        QVERIFY(!creator->isModifier());
        QCOMPARE(creator->title(), QString("strlocPageTitle_TherapyCreator"));
        QCOMPARE(creator->durationDays(), 7L);
        QCOMPARE(creator->timingDaily(), QStringList{"11:00"});
        QCOMPARE(creator->startDateValue->text(), QString("10/03"));
        QCOMPARE(creator->productID(), std::optional<std::string>(firstProductID()));
        QVERIFY(creator->reminderEnabledSwitch->on());

        // Saving pops the creator back to the list.
        creator->btnSaveContainer->tap();
        QCOMPARE(navigation->topViewController(), list);
        auto therapy = onlyTherapy();
        QVERIFY(therapy);
        QVERIFY(therapy->therapyID()->starts_with("th_"));
        // The record's entity id is its therapy id.
        QCOMPARE(therapy->entityID(), therapy->therapyID());
        QCOMPARE(therapy->userID(), std::optional<std::string>("uT"));
        // The start is cut to midnight UTC of the chosen day.
        QCOMPARE(therapy->startDate(), std::optional<MyDate>(utcTime(2021, 3, 10)));
        // The end keeps the clock's time of day, seven days on.
        QCOMPARE(therapy->endDate(), std::optional<MyDate>(romeTime(2021, 3, 17, 15, 30)));
        QCOMPARE(therapy->reminderDailyTimings(), std::optional<std::string>("11:00"));
        QCOMPARE(therapy->reminderDailyEnabled(), std::optional<std::string>("ENABLED"));
        // Eight elements for seven once-daily days: the diary also holds the end's partial last
        // day, as in endedTherapyShowsEveryDayOnce.
        QCOMPARE(engine().getTherapyDiary(*therapy).elements.size(), std::size_t(8));
        // An enabled reminder schedules notifications.
        QVERIFY(!services->notifications->pendingRequests().empty());
        QCOMPARE(list->result01_value->text(), QString("1"));
    }

    // The clock stands still here, as within one millisecond: the second therapy gets its own id.
    void twoTherapiesCreatedInOneMillisecondBothKept() {
        showList();
        openCreator()->btnSaveContainer->tap();
        MyTherapyModifierViewController* second = openCreator();
        // The second therapy lasts one day longer so the two can be told apart in the list.
        second->chooseDayPlusBtn->tap();
        second->btnSaveContainer->tap();
        const auto therapies = MyDataManager::instance().allTherapies();
        QCOMPARE(therapies.size(), std::size_t(2));
        // With the clock fixed, ids must still differ, or the second save would overwrite the
        // first.
        QVERIFY(therapies[0]->therapyID() != therapies[1]->therapyID());
        QCOMPARE(list->tableView->numberOfSections(), 2);
        // Both start on the 12th; the longer one ends later and is listed first.
        QCOMPARE(list->toShow().front()->durationDays()->intValue(), 8);
    }

    void modifierSavesWithoutChangesKeepingMarks() {
        auto therapy = makeTherapy(utcTime(2021, 3, 10), 7, 2, "11:00,12:00", romeTime(2021, 3, 17, 15, 30));
        markTaken(*therapy, 3);
        const std::string id = *therapy->therapyID();
        const MyTherapyDiary before = engine().getTherapyDiary(*therapy);
        showList();
        // Menu action 1 opens the modifier for the therapy at section 0.
        openInfo(0)->createMenuTherapy()->tapAction(1);
        auto* modifier = top<MyTherapyModifierViewController>();
        QVERIFY(modifier);
        QCOMPARE(modifier->title(), QString("strlocPageTitle_TherapyModifier"));
        modifier->btnSaveContainer->tap();

        QCOMPARE(therapy->startDate(), std::optional<MyDate>(utcTime(2021, 3, 10)));
        // The saved end is recomputed to start plus seven days, midnight UTC, dropping the seeded
        // 15:30 Rome time.
        QCOMPARE(therapy->endDate(), std::optional<MyDate>(utcTime(2021, 3, 17)));
        QCOMPARE(therapy->therapyID(), std::optional<std::string>(id));
        const MyTherapyDiary after = engine().getTherapyDiary(*therapy);
        // Sixteen elements: two a day over the seven days plus the end's last day.
        QCOMPARE(after.elements.size(), std::size_t(16));
        // The three marks set by markTaken are still counted.
        QCOMPARE(engine().totalTimesTakenUpToToday(*therapy), 3L);
        for (const auto& element : before.elements)
            QCOMPARE(engine().getDiaryElementByID(*element.elementID, after)->status, element.status);
    }

    void timesPlusStopsAtNine() {
        showList();
        MyTherapyModifierViewController* creator = openCreator();
        // Eight taps from one intake make nine, each new time an hour after the last.
        for (int i = 0; i < 8; ++i) creator->chooseTimesPlusBtn->tap();
        const QStringList nine{"11:00", "12:00", "13:00", "14:00", "15:00",
                               "16:00", "17:00", "18:00", "19:00"};
        QCOMPARE(creator->timingDaily(), nine);
        QCOMPARE(creator->chooseTimesValue->text(), QString("9"));
        // A tenth intake is refused: count, times and rows stay at nine.
        creator->chooseTimesPlusBtn->tap();
        QCOMPARE(creator->timesDaily(), 9L);
        QCOMPARE(creator->timingDaily(), nine);
        QCOMPARE(creator->tableView->numberOfRows(0), 9);
        auto* row =
            qobject_cast<MyTherapyModifier_Reminder_TableViewCell*>(creator->tableView->cellForRow({0, 8}));
        QVERIFY(row);
        QCOMPARE(row->textValue->text(), QString("19:00"));
        // Each reminder row is labelled with its own number, here 9.
        QCOMPARE(row->textLabel()->text(), MyTexts::format("strlocTherapies_ReminderTitleDetails", {"9"}));
        QCOMPARE(creator->tableView->headerTitle(0), QString("strlocTherapies_ReminderTitle"));
    }

    // A therapy has an intake a day at least: the minus stops at one, and is drawn off there.
    void timesMinusStopsAtOne() {
        showList();
        MyTherapyModifierViewController* creator = openCreator();
        // A new therapy starts with one intake, so minus is disabled from the start.
        QVERIFY(!creator->chooseTimesMinusBtn->enabled());
        creator->chooseTimesMinusBtn->tap();
        // The handler is called directly too, so the floor holds even past a disabled button.
        creator->onClick_ChooseTimesMinus();
        QCOMPARE(creator->timesDaily(), 1L);
        QCOMPARE(creator->timingDaily(), QStringList{"11:00"});
        QCOMPARE(creator->chooseTimesValue->text(), QString("1"));
        QCOMPARE(creator->tableView->numberOfRows(0), 1);
        creator->chooseTimesPlusBtn->tap();
        QVERIFY(creator->chooseTimesMinusBtn->enabled());
        // Minus removes the last time added, 12:00, back to 11:00 alone.
        creator->chooseTimesMinusBtn->tap();
        QCOMPARE(creator->timingDaily(), QStringList{"11:00"});
        QVERIFY(!creator->chooseTimesMinusBtn->enabled());
    }

    void timesWrapPastMidnight() {
        showList();
        MyTherapyModifierViewController* creator = openCreator();
        // Selecting a reminder row opens the time picker for it.
        creator->tableView->selectRow({0, 0});
        QVERIFY(!creator->timingPickerContainer->hidden());
        creator->timingPicker->userSetComponents(1970, 1, 1, 23, 30);
        creator->timingPickerBtnConfirm->tap();
        QVERIFY(creator->timingPickerContainer->hidden());
        // The next time is an hour after 23:30, wrapped to 00:30 on the clock face.
        creator->chooseTimesPlusBtn->tap();
        QCOMPARE(creator->timingDaily(), (QStringList{"23:30", "00:30"}));
    }

    void daysMinusStopsAtOne() {
        showList();
        MyTherapyModifierViewController* creator = openCreator();
        // The default seven days minus six is one.
        for (int i = 0; i < 6; ++i) creator->chooseDayMinusBtn->tap();
        QCOMPARE(creator->durationDays(), 1L);
        QVERIFY(!creator->chooseDayMinusBtn->enabled());
        creator->chooseDayMinusBtn->tap();
        // The handler is called directly too, and still does not go below one.
        creator->onClick_ChooseDayMinus();
        QCOMPARE(creator->durationDays(), 1L);
        QCOMPARE(creator->chooseDayValue->text(), QString("1"));
        creator->chooseDayPlusBtn->tap();
        QCOMPARE(creator->durationDays(), 2L);
        QVERIFY(creator->chooseDayMinusBtn->enabled());
    }

    // A therapy stored with no days or no intakes opens as it is; a save asks for one of each first
    // and changes nothing, and goes through once the patient adds it.
    void saveNeedsADayAndAnIntake_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("times");
        QTest::addRow("no days") << 0 << 1;
        QTest::addRow("no intakes") << 7 << 0;
    }
    void saveNeedsADayAndAnIntake() {
        QFETCH(int, days);
        QFETCH(int, times);
        // Seeded with no days or with no intakes; with no intakes the timings text is empty.
        auto therapy = makeTherapy(utcTime(2021, 3, 10), days, times, times ? "11:00" : "");
        showList();
        auto* modifier = MyTherapyModifierViewController::initWithTherapy(therapy);
        navigation->pushViewController(modifier, false);
        modifier->btnSaveContainer->tap();
        // The alert is presented from the window, over the pushed modifier.
        auto* alert = qobject_cast<MyAlertController*>(window->topViewController());
        QVERIFY(alert);
        QCOMPARE(alert->message(), QString("strlocTherapies_Modifier_MinimumError"));
        QVERIFY(alert->tapAction(MyTexts::text("strlocAlertButtonOk")));
        // Dismissing the alert leaves the modifier open and nothing saved.
        QCOMPARE(navigation->topViewController(), modifier);
        QCOMPARE(therapy->durationDays()->intValue(), std::int64_t(days));
        QVERIFY(services->notifications->pendingRequests().empty());

        (days ? modifier->chooseTimesPlusBtn : modifier->chooseDayPlusBtn)->tap();
        modifier->btnSaveContainer->tap();
        QCOMPARE(navigation->topViewController(), list);
        // Now saved with at least one day and one intake.
        QCOMPARE(therapy->durationDays()->intValue(), std::int64_t(std::max(days, 1)));
        QCOMPARE(therapy->timesDaily()->intValue(), std::int64_t(std::max(times, 1)));
    }

    void startDatePickerConfirmAndCancel() {
        showList();
        MyTherapyModifierViewController* creator = openCreator();
        creator->startDateBtn->tap();
        QVERIFY(!creator->startDatePickerContainer->hidden());
        creator->startDatePicker->userSetComponents(2021, 3, 20, 9, 0);
        // Cancel closes the picker and keeps the default start, the clock's 12 March.
        creator->startDatePickerBtnCancel->tap();
        QVERIFY(creator->startDatePickerContainer->hidden());
        QCOMPARE(creator->startDateValue->text(), QString("12/03"));
        creator->startDateBtn->tap();
        creator->startDatePicker->userSetComponents(2021, 3, 20, 9, 0);
        creator->startDatePickerBtnConfirm->tap();
        QCOMPARE(creator->startDateValue->text(), QString("20/03"));
        creator->btnSaveContainer->tap();
        // The start is stored at midnight UTC of the 20th; the picker's 09:00 is dropped.
        QCOMPARE(onlyTherapy()->startDate(), std::optional<MyDate>(utcTime(2021, 3, 20)));
    }

    void reminderOffSavesDisabledAndKeepsTimes() {
        showList();
        MyTherapyModifierViewController* creator = openCreator();
        creator->chooseTimesPlusBtn->tap();
        // The switch hides the reminder times but keeps them.
        creator->reminderEnabledSwitch->toggle();
        QVERIFY(!creator->reminderEnabled());
        QVERIFY(creator->tableView->hidden());
        creator->btnSaveContainer->tap();
        auto therapy = onlyTherapy();
        QVERIFY(therapy);
        QCOMPARE(therapy->reminderDailyEnabled(), std::optional<std::string>("DISABLED"));
        // The two times are stored even with reminders off.
        QCOMPARE(therapy->reminderDailyTimings(), std::optional<std::string>("11:00,12:00"));
        // With reminders off no notification is scheduled.
        QVERIFY(services->notifications->pendingRequests().empty());
    }

    void emptyStoredTimingsOpenWithNoTimes() {
        auto therapy = makeTherapy(utcTime(2021, 3, 10), 7, 0, "");
        showList();
        auto* modifier = MyTherapyModifierViewController::initWithTherapy(therapy);
        navigation->pushViewController(modifier, false);
        // An empty timings text opens with no times at all, not one empty time.
        QVERIFY(modifier->timingDaily().isEmpty());
        QCOMPARE(modifier->tableView->numberOfRows(0), 0);
    }

    void productChooserPicksAProduct() {
        showList();
        MyTherapyModifierViewController* creator = openCreator();
        creator->productChangeBtn->tap();
        auto* chooser = top<MtProductChooserViewController>();
        QVERIFY(chooser);
        const auto& categories = MyDataManager::instance().getAllCategories();
        // One section per catalogue category.
        QCOMPARE(chooser->tableView->numberOfSections(), int(categories.size()));
        const auto products =
            MyDataManager::instance().getAllProductsForCategory(categories[1].details.categoryID);
        QCOMPARE(chooser->tableView->numberOfRows(1), int(products.size()));
        QVERIFY(chooser->tableView->headerView(1));
        chooser->tableView->selectRow({1, 0});
        // Choosing a product pops the chooser back to the creator, which now shows that product.
        QCOMPARE(navigation->topViewController(), creator);
        QCOMPARE(creator->productID(), products.front().details.productID);
        QCOMPARE(creator->productName->text(), QString::fromStdString(*products.front().details.productName));
    }

    // Nothing to choose: the creator says so and offers no save; a tap on save stores nothing.
    void nothingToChooseOffersNoSave_data() {
        QTest::addColumn<bool>("emptyCatalogue");
        QTest::addRow("category without products") << false;
        QTest::addRow("empty catalogue") << true;
    }

    void nothingToChooseOffersNoSave() {
        QFETCH(bool, emptyCatalogue);
        // An empty folder under the services root, set as resource root, leaves the catalogue
        // empty.
        const auto emptyRoot = services->root / "no-resources";
        if (emptyCatalogue) {
            std::filesystem::create_directories(emptyRoot);
            MyResources::setRoot(emptyRoot);
            MyDataManager::instance().initFromJson();
        }
        showList();
        auto* creator = emptyCatalogue
                            ? MyTherapyModifierViewController::initWithTherapy(nullptr)
                            : MyTherapyModifierViewController::initWithCategory("NO_SUCH_CATEGORY");
        navigation->pushViewController(creator, false);
        QVERIFY(!creator->canSave());
        QVERIFY(!creator->noProductLabel->hidden());
        QVERIFY(creator->btnSaveContainer->hidden());
        // Change is hidden only when there is no catalogue to choose from.
        QCOMPARE(creator->productChangeBtn->hidden(), emptyCatalogue);
        creator->btnSaveContainer->tap();
        // The handler is called directly too; neither way saves or leaves.
        creator->onClick_Save();
        QCOMPARE(navigation->topViewController(), creator);
        QVERIFY(MyDataManager::instance().allTherapies().empty());
    }

    void initialisersChooseTheirProduct() {
        const auto& categories = MyDataManager::instance().getAllCategories();
        const auto products =
            MyDataManager::instance().getAllProductsForCategory(categories.back().details.categoryID);
        // Screens made here are never pushed, so the unique_ptr owns them.
        std::unique_ptr<MyTherapyModifierViewController> byCategory(
            MyTherapyModifierViewController::initWithCategory(*categories.back().details.categoryID));
        // A category picks its first product.
        QCOMPARE(byCategory->productID(), products.front().details.productID);
        std::unique_ptr<MyTherapyModifierViewController> byProduct(
            MyTherapyModifierViewController::initWithProduct(*products.back().details.productID));
        QCOMPARE(byProduct->productID(), products.back().details.productID);
        for (auto* screen : {byCategory.get(), byProduct.get()}) {
            QCOMPARE(screen->durationDays(), 7L);
            QCOMPARE(screen->timesDaily(), 1L);
            QVERIFY(screen->reminderEnabled());
            QVERIFY(screen->hidesBottomBarWhenPushed());
            // The clock stands still, so the start equals now exactly.
            QCOMPARE(screen->startDate(), MyClock::now());
        }
    }
};

}  // namespace curavia

// Builds the test application and runs each private slot between init and cleanup.
QTEST_MAIN(curavia::MyTherapyScreensTest)
#include "MyTherapyScreensTest.moc"
