/*
 * Drives the episode diary and creator screens of three pathologies through
 * MyEpisodeScreenFixture, checking rows, chart series, month steps, refused dates, and what
 * reaches the store and the cloud. Most slots are data-driven, taking their rows from
 * addCategoryColumn or from their own _data tables. init and cleanup call the fixture's setUp and
 * tearDown around each test function. initTestCase installs the Italian translator for the whole
 * run, and the expected texts are compared against it. The helpers read the shown diary's cells
 * and series, and they open the creator from the diary's right bar button.
 */
#include <QTest>
#include <algorithm>
#include <memory>

#include "CuraviaTestEnvironment.h"
#include "MyEpisodeScreenFixture.h"
#include "MyTsTranslator.h"
#include "core/MyClock.h"
#include "core/MyResources.h"
#include "core/MyUtils.h"
#include "data/MyDataManager.h"
#include "records/MyCategory.h"
#include "records/MyRecord.h"
#include "screens/episodes/MyEpisodeCreatorViewController.h"
#include "screens/episodes/MyEpisodeDiaryViewController.h"
#include "screens/episodes/MyEpisodeForm.h"
#include "screens/episodes/MyEpisodeTableViewCell.h"
#include "store/MyCoreDataManager.h"
#include "ui/MyAlertController.h"
#include "ui/MyBarButtonItem.h"
#include "ui/MyNavigationController.h"
#include "ui/MyTexts.h"
#include "ui/MyWindow.h"

namespace curavia {

using test::romeTime;

// The diaries of headache and migraine, cystitis, and PCOS and infertility, driven as a patient
// would, one table of cases over the three forms; the clock at 12 March 2021 09:00 in Europe/Rome
// and the package's Italian texts.
class MyEpisodeDiaryScreensTest : public QObject, test::MyEpisodeScreenFixture {
    Q_OBJECT

    test::MyTsTranslator italian;

    // Hands a new controller for the category id to the fixture; the helpers below then read that
    // screen through diary.
    void showDiary(const QString& category) {
        MyEpisodeScreenFixture::showDiary(new MyEpisodeDiaryViewController(category.toStdString()));
    }

    // Reads section 0 only; qobject_cast gives null if the cell is not an episode cell, so callers
    // rely on the row existing.
    MyEpisodeTableViewCell* row(int index) {
        return qobject_cast<MyEpisodeTableViewCell*>(diary->tableView->cellForRow({0, index}));
    }

    // Label texts in index order, the order in which the expected value lists of the tables are
    // written.
    static QStringList valueTexts(MyEpisodeTableViewCell* cell) {
        QStringList texts;
        for (int index = 0; index < cell->valueCount(); ++index) texts << cell->valueLabel(index)->text();
        return texts;
    }

    // Names in the container's order; the tables compare that order, not just the set.
    QStringList seriesNames() {
        QStringList names;
        for (MyChartSeries* series : diary->graphContainer->series()) names << series->name();
        return names;
    }

    // The index counts in the same order that seriesNames reports.
    MyChartSeries* series(int index) { return diary->graphContainer->series().at(index); }

    // Taps the add button and expects the pushed creator on top; this returns null if any other
    // controller is on top.
    MyEpisodeCreatorViewController* openCreator() {
        diary->navigationItem()->rightBarButtonItem()->tap();
        return qobject_cast<MyEpisodeCreatorViewController*>(navigation->topViewController());
    }

    // The stored details without the date, which each case checks through the row's title.
    static MyJson detailsWithoutDate(const MyEpisodes& episode, const std::string& dateKey) {
        // Parses the stored details so that single keys can be dropped and the rest compared as
        // JSON rather than as text.
        MyJson details = MyRecord::parse(episode.details());
        // The date in both its forms: the text and its instant.
        details.erase(dateKey);
        details.erase(dateKey + "UTC");
        return details;
    }

    // The row names are the data tags and the values are catalogue category ids; three tests share
    // these rows.
    static void addCategoryColumn() {
        QTest::addColumn<QString>("category");
        QTest::newRow("headache and migraine") << "CEFALEA_E_EMICRANIA";
        QTest::newRow("cystitis") << "CISTITE";
        QTest::newRow("PCOS and infertility") << "PCOS_INFERTILITA";
    }

  private slots:
    // Fails at once if the Italian catalogue did not load, since every expected Italian string
    // depends on it being installed.
    void initTestCase() {
        QVERIFY(!italian.isEmpty());
        QCoreApplication::installTranslator(&italian);
    }
    // Uninstalls the member translator before the test object, and the translator with it, goes
    // away.
    void cleanupTestCase() { QCoreApplication::removeTranslator(&italian); }

    void init() { setUp(); }

    void cleanup() { tearDown(); }

    // Each key a form uses (date caption, field labels, captions, details, units and option texts)
    // must exist in both catalogues. Null keys mark texts a field lacks and are skipped. The key
    // is passed as the failure message, so the message names the missing key.
    void everyTextOfTheFormsIsTranslated() {
        const test::MyTsTranslator english("curavia_en.ts");
        for (const MyEpisodeForm* form : MyEpisodeForm::all()) {
            std::vector<const char*> keys{form->dateCaptionKey};
            for (const MyEpisodeField& field : form->fields) {
                keys.insert(keys.end(), {field.labelKey, field.captionKey, field.detailsKey, field.unitKey});
                for (const auto& option : field.options) keys.push_back(option.textKey);
            }
            for (const char* key : keys) {
                if (!key) continue;
                QVERIFY2(italian.has(QString::fromLatin1(key)), key);
                QVERIFY2(english.has(QString::fromLatin1(key)), key);
            }
        }
    }

    // The shipped catalogue offers the diary of each pathology that has one.
    void theShippedCatalogueEnablesTheDiaries_data() { addCategoryColumn(); }
    // Needs at least one tool of the episode diary type whose status is exactly "ENABLED"; a diary
    // tool in any other status does not count.
    void theShippedCatalogueEnablesTheDiaries() {
        QFETCH(QString, category);
        const MyCategory* shipped = MyDataManager::instance().getCategoryById(category.toStdString());
        QVERIFY(shipped);
        const auto& tools = shipped->tools.elements;
        QVERIFY(std::any_of(tools.begin(), tools.end(), [](const MyCategoryTool& tool) {
            return tool.toolType == kToolTypeEpisodeDiary && tool.status == "ENABLED";
        }));
    }

    // Each row holds two episodes of 5 March as details JSON and the expected title and value
    // texts of the first row. It also holds the series names and colours in order, and each
    // series' y for the two points. The second episode omits values, and those chart as 0, as the
    // cystitis row shows with 1, 0, 0.
    void aMonthListsItsEpisodesAndChartsTheirValues_data() {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("first");   // 5 March, 08:00
        QTest::addColumn<QString>("second");  // 5 March, 18:00
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("series");
        QTest::addColumn<QStringList>("colours");
        QTest::addColumn<QList<double>>("firstPoints");
        QTest::addColumn<QList<double>>("secondPoints");

        // The lowercase "visiva" is shown as stored, whereas the option VISIVA shows as "Della
        // vista" in choicesSwitchesAndDatesAreKept.
        QTest::newRow("headache and migraine")
            << "CEFALEA_E_EMICRANIA"
            << R"({"dataEpisodio":"05-03-2021 08:00:00","antinfiammatoriUtilizzati":true,"sedeEpisodio":"FRONTALE","aura":"visiva","durata":5,"intensitaDolore":7,"disabilita":4})"
            << R"({"dataEpisodio":"05-03-2021 18:00:00","intensitaDolore":3,"disabilita":1})"
            << "05 marzo 2021" << QStringList{"7", "5 h", "4", "Fronte", "visiva", "SI"}
            << QStringList{"Dolore", "Limitazione"} << QStringList{"#cd3939", "#2b9fd0"}
            << QList<double>{7, 4} << QList<double>{3, 1};
        QTest::newRow("cystitis")
            << "CISTITE"
            << R"({"dataEpisodio":"05-03-2021 08:00:00","antinfiammatoriUtilizzati":false,"intensitaBruciore":6,"necessitaMinzione":8,"sensazioneSvuotamento":2})"
            << R"({"intensitaBruciore":1})"
            << "05 marzo 2021" << QStringList{"6", "8", "2", "NO"}
            << QStringList{"Bruciore", "Urgenza", "Svuotamento"}
            << QStringList{"#cd3939", "#2b9fd0", "#569059"} << QList<double>{6, 8, 2}
            << QList<double>{1, 0, 0};
        // The title still reads 5 March although "mese" is 1 March. The weight uses the Italian
        // decimal comma, the cycle start shows as "2 mar", and the absent cycle end shows as "–".
        // Quality of life comes first among the series, although it comes last in the details.
        QTest::newRow("PCOS and infertility")
            << "PCOS_INFERTILITA"
            << R"({"mese":"01-03-2021 00:00:00","peso_attuale":64.5,"peluria_zone_atipiche":3,"peluria_zone_tipiche":5,"inizio_ciclo":"02-03-2021 00:00:00","qualita_vita":7})"
            << R"({"qualita_vita":4})"
            << "05 marzo 2021" << QStringList{"64,5 kg", "7", "3", "5", "2 mar", "–"}
            << QStringList{"Qualità di vita", "Peli zone atipiche", "Peli zone tipiche"}
            << QStringList{"#569059", "#cd3939", "#2b9fd0"} << QList<double>{7, 3, 5}
            << QList<double>{4, 0, 0};
    }

    void aMonthListsItsEpisodesAndChartsTheirValues() {
        QFETCH(QString, category);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, title);
        QFETCH(QStringList, values);
        QFETCH(QStringList, series);
        QFETCH(QStringList, colours);
        QFETCH(QList<double>, firstPoints);
        QFETCH(QList<double>, secondPoints);
        const std::string id = category.toStdString();
        // The later episode is created first, so the oldest-first order of the rows has to come
        // from sorting, not from insertion.
        makeEpisode("ep_b", romeTime(2021, 3, 5, 18), second.toStdString(), id);
        makeEpisode("ep_a", romeTime(2021, 3, 5, 8), first.toStdString(), id);
        // Each of the next four episodes must be left out: another month, another category,
        // another user, and a DISABLED status.
        makeEpisode("ep_feb", romeTime(2021, 2, 5, 8), first.toStdString(), id);
        makeEpisode("ep_art", romeTime(2021, 3, 6), "{}", "ARTROSI");
        makeEpisode("ep_user", romeTime(2021, 3, 6), first.toStdString(), id, "uOther");
        makeEpisode("ep_gone", romeTime(2021, 3, 6), first.toStdString(), id, "uE", "DISABLED");
        showDiary(category);

        // Only ep_a and ep_b pass the filters.
        QCOMPARE(diary->tableView->numberOfRows(0), 2);
        QCOMPARE(row(0)->dataLabel->text(), title);  // oldest first
        QCOMPARE(valueTexts(row(0)), values);
        QCOMPARE(seriesNames(), series);
        for (int index = 0; index < series.size(); ++index) {
            QCOMPARE(this->series(index)->color(), QColor(colours[index]));
            // x is the day of the month and y the value. There is one point per episode, in time
            // order, so for headache "Dolore" the points are (5, 7) and then (5, 3).
            QCOMPARE(this->series(index)->points(),
                     (QList<QPointF>{{5, firstPoints[index]}, {5, secondPoints[index]}}));
        }
        // March 2021 has 31 days. The y axis tops at 10 even for the PCOS form, whose weight of
        // 64.5 is not charted.
        QCOMPARE(diary->graphContainer->xMaximum(), 31.0);
        QCOMPARE(diary->graphContainer->yMaximum(), 10.0);
        QCOMPARE(diary->graphContainer->yTickInterval(), 1.0);  // whole values, labelled whole
        // Equal values of two series fall on one spot: each series is drawn over a wider one, whose
        // ring and line still show around it.
        for (int index = 1; index < series.size(); ++index) {
            QVERIFY(this->series(index)->pointRadius() < this->series(index - 1)->pointRadius());
            QVERIFY(this->series(index)->lineWidth() < this->series(index - 1)->lineWidth());
            QVERIFY(this->series(index)->holeRadius() < this->series(index)->pointRadius());
        }
    }

    void monthStepsCrossTheYear_data() { addCategoryColumn(); }
    // The clock at 15 January 2021 and a lone episode on 24 December 2020 make both month steps
    // cross the year boundary.
    void monthStepsCrossTheYear() {
        QFETCH(QString, category);
        MyClock::setFixed(romeTime(2021, 1, 15, 10));
        makeEpisode("ep_dec", romeTime(2020, 12, 24, 20), "{}", category.toStdString());
        showDiary(category);
        QCOMPARE(diary->tableView->numberOfRows(0), 0);
        QVERIFY(!diary->emptyMonthLabel->hidden());

        diary->graphPrevMonthLabel->tap();
        QCOMPARE(diary->currentMonthToShow(), 12);
        QCOMPARE(diary->currentYearToShow(), 2020);
        QCOMPARE(diary->graphCurrentMonthLabel->text(), QString("dicembre 2020"));
        QCOMPARE(diary->tableView->numberOfRows(0), 1);
        QVERIFY(diary->emptyMonthLabel->hidden());
        // The next label names the following month through MyUtils, so it matches whatever
        // language that helper uses.
        QCOMPARE(diary->graphNextMonthLabel->text(), QString::fromStdString(MyUtils::getMonthString(1)));

        diary->graphNextMonthLabel->tap();
        QCOMPARE(diary->currentMonthToShow(), 1);
        QCOMPARE(diary->currentYearToShow(), 2021);
        QCOMPARE(diary->tableView->numberOfRows(0), 0);
    }

    // The expected texts for details that cannot be parsed: numbers read 0, choices and dates read
    // "–", switches read "NO", and the weight reads "0,0 kg".
    void unreadableDetailsShowZerosNoAndNoDate_data() {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("headache and migraine")
            << "CEFALEA_E_EMICRANIA" << QStringList{"0", "0 h", "0", "–", "–", "NO"};
        QTest::newRow("cystitis") << "CISTITE" << QStringList{"0", "0", "0", "NO"};
        QTest::newRow("PCOS and infertility")
            << "PCOS_INFERTILITA" << QStringList{"0,0 kg", "0", "0", "0", "–", "–"};
    }
    // Even with unreadable details the episode still lists and charts on its day, 7, at 0; only
    // its date label is empty.
    void unreadableDetailsShowZerosNoAndNoDate() {
        QFETCH(QString, category);
        QFETCH(QStringList, values);
        makeEpisode("ep_bad", romeTime(2021, 3, 7), "{ not json", category.toStdString());
        showDiary(category);
        QCOMPARE(row(0)->dataLabel->text(), QString());
        QCOMPARE(valueTexts(row(0)), values);
        QCOMPARE(series(0)->points(), (QList<QPointF>{{7, 0}}));
    }

    // A new episode saved, changed and deleted: each step reaches the store and the cloud once.
    void saveChangeAndDeleteReachTheStoreAndTheCloud_data() {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("key");  // the value moved on its slider
        QTest::addColumn<double>("position");
        QTest::addColumn<QString>("saved");       // the details kept, without the date
        QTest::addColumn<QString>("title");       // the row's date
        QTest::addColumn<QString>("changedKey");  // changed afterwards by its more step
        QTest::addColumn<QString>("changed");     // that value's text on the row

        // The slider values show how a position is kept. 6.9 is kept as 6, not 7. 14.0 is kept as
        // 10, above the top. 72.37 is kept as 72.3. The other values are the form's starting ones.
        QTest::newRow("headache and migraine")
            << "CEFALEA_E_EMICRANIA"
            << "intensitaDolore" << 6.9
            << R"({"antinfiammatoriUtilizzati":false,"sedeEpisodio":"UNILATERALE","aura":"NESSUNA","durata":4,"intensitaDolore":6,"disabilita":2})"
            << "10 marzo 2021"
            << "durata"
            << "5 h";
        QTest::newRow("cystitis")
            << "CISTITE"
            << "intensitaBruciore" << 14.0
            << R"({"antinfiammatoriUtilizzati":false,"intensitaBruciore":10,"necessitaMinzione":2,"sensazioneSvuotamento":2})"
            << "10 marzo 2021"
            << "necessitaMinzione"
            << "3";
        QTest::newRow("PCOS and infertility")
            << "PCOS_INFERTILITA"
            << "peso_attuale" << 72.37
            << R"({"peso_attuale":72.3,"peluria_zone_atipiche":0,"peluria_zone_tipiche":0,"qualita_vita":5})"
            << "10 marzo 2021"
            << "peso_attuale"
            << "72,4 kg";
    }

    // The create, change and delete steps run in order on the same episode; each later step finds
    // it through row 0.
    void saveChangeAndDeleteReachTheStoreAndTheCloud() {
        QFETCH(QString, category);
        QFETCH(QString, key);
        QFETCH(double, position);
        QFETCH(QString, saved);
        QFETCH(QString, title);
        QFETCH(QString, changedKey);
        QFETCH(QString, changed);
        showDiary(category);
        const MyEpisodeForm& form = diary->form();

        // A QPointer, because the creator is popped after the save and its pointer goes null once
        // the controller is destroyed.
        QPointer<MyEpisodeCreatorViewController> creator = openCreator();
        QVERIFY(creator);
        creator->startDateBtnChange->tap();
        // The 10 March date chosen here is the one the row's title must show.
        creator->startDatePicker->userSetComponents(2021, 3, 10, 9, 0);
        creator->startDatePicker_BtnConfirm->tap();
        QVERIFY(creator->startDatePickerContainer->hidden());
        creator->control(key.toStdString())->slider->userSetValue(position);
        creator->btnConfirm->tap();
        // Saving again after the confirm must not add a second record or a second cloud write; the
        // counts of 1 below check this.
        if (creator) creator->onClick_Save();  // a second tap before the pop has taken it away
        // Runs the queued store and cloud work so the checks below see its results.
        services->drainQueues();

        QCOMPARE(navigation->topViewController(), diary);
        QCOMPARE(stored().size(), std::size_t(1));
        const auto episode = stored().front();
        const std::string id = *episode->episodeID();
        // The record's entity id is the same as its episode id.
        QCOMPARE(episode->entityID(), episode->episodeID());
        QCOMPARE(episode->categoryID(), std::optional<std::string>(category.toStdString()));
        QCOMPARE(episode->userID(), std::optional<std::string>("uE"));
        const MyJson kept = detailsWithoutDate(*episode, form.dateKey);
        QVERIFY2(kept == MyJson::parse(saved.toStdString()), kept.dump().c_str());
        QCOMPARE(row(0)->dataLabel->text(), title);
        QCOMPARE(cloudUpdatesOf(id), 1L);
        // The cloud copy holds exactly the stored details string.
        QVERIFY(services->database->valueAt("prod/users/uE/episodes/" + id)["details"] ==
                *episode->details());

        chooseFromMenu(0, "strlocEpisodes_Menu_Change");
        auto* changer = qobject_cast<MyEpisodeCreatorViewController*>(navigation->topViewController());
        QVERIFY(changer);
        QVERIFY(changer->isChange());
        // Opened with the episode's values.
        const MyJson before = MyRecord::parse(episode->details());
        // A key absent on both sides compares as null against null, so a field left unset still
        // passes.
        for (const MyEpisodeField& field : form.fields)
            QVERIFY2(changer->details().value(field.key, MyJson()) == before.value(field.key, MyJson()),
                     field.key.c_str());
        // One tap raises the value by a single step: duration 4 becomes "5 h", urgency 2 becomes
        // 3, and weight 72.3 becomes "72,4 kg".
        changer->control(changedKey.toStdString())->moreButton->tap();
        changer->btnConfirm->tap();
        services->drainQueues();

        QCOMPARE(stored().size(), std::size_t(1));
        // The same object keeps its id, so the change updates the stored episode in place instead
        // of adding one.
        QCOMPARE(episode->episodeID(), std::optional<std::string>(id));
        // The position of the field in form.fields is used as the label index, relying on the
        // row's values following the field order.
        const auto changedIndex =
            std::find_if(form.fields.begin(), form.fields.end(),
                         [&](const MyEpisodeField& field) { return field.key == changedKey.toStdString(); }) -
            form.fields.begin();
        QCOMPARE(row(0)->valueLabel(int(changedIndex))->text(), changed);
        // The change counts as the second and only further cloud write.
        QCOMPARE(cloudUpdatesOf(id), 2L);
        QVERIFY(services->database->valueAt("prod/users/uE/episodes/" + id)["details"] ==
                *episode->details());

        // Deleting keeps the record and marks it DISABLED, locally and in the cloud, while the row
        // and its chart points disappear.
        deleteFromMenu(0);
        services->drainQueues();
        QCOMPARE(diary->tableView->numberOfRows(0), 0);
        QVERIFY(series(0)->points().isEmpty());
        QCOMPARE(episode->status(), std::optional<std::string>("DISABLED"));
        QVERIFY(services->database->valueAt("prod/users/uE/episodes/" + id)["status"] == "DISABLED");
    }

    // A new PCOS entry starts from the latest weight, not from a made-up one; the rest from their
    // usual starts.
    void aNewEntryStartsFromTheLatestWeight() {
        // The February weight of 68.4, the later one, must win over 70.2. Quality of life is not
        // carried over and starts at 5.
        makeEpisode("ep_old", romeTime(2021, 1, 10), R"({"peso_attuale":70.2,"qualita_vita":9})",
                    "PCOS_INFERTILITA");
        makeEpisode("ep_new", romeTime(2021, 2, 10), R"({"peso_attuale":68.4,"qualita_vita":8})",
                    "PCOS_INFERTILITA");
        showDiary("PCOS_INFERTILITA");
        auto* creator = openCreator();
        QCOMPARE(creator->control("peso_attuale")->valueLabel->text(), QString("68,4 kg"));
        QCOMPARE(creator->control("qualita_vita")->valueLabel->text(), QString("5"));
    }

    // Today is 12 March 2021. A day after it is refused for the episode and for its dates, and a
    // period's end before its start (either picked second); the picker stays open on what it refused.
    void futureDaysAndAnEndBeforeItsStartAreRefused() {
        // pick taps the episode date when key is null, or else that field's date button, and sets
        // 10:00 on a day of March 2021. It returns the alert text, which is empty when the date
        // was accepted, and it cancels the picker after a refusal. Trace: 13 is refused for both.
        // Start 5 is accepted. End 4 is refused. End 5 is accepted. Start 6, after the end of 5,
        // is refused. End 9 is accepted, and then start 6 is accepted.
        showDiary("PCOS_INFERTILITA");
        auto* creator = openCreator();
        const QString future("Un episodio non può avere una data futura: scegli oggi o un giorno passato.");
        const QString order("La fine del ciclo non può essere prima del suo inizio.");
        const auto pick = [&](const char* key, int day) {
            if (key)
                creator->control(key)->dateButton->tap();
            else
                creator->startDateBtnChange->tap();
            creator->startDatePicker->userSetComponents(2021, 3, day, 10, 0);
            creator->startDatePicker_BtnConfirm->tap();
            const QString refused = closeAlert();
            if (!refused.isEmpty()) creator->startDatePicker_BtnCancel->tap();
            return refused;
        };
        QCOMPARE(pick(nullptr, 13), future);
        QCOMPARE(pick("inizio_ciclo", 13), future);
        QCOMPARE(pick("inizio_ciclo", 5), QString());
        QCOMPARE(pick("fine_ciclo", 4), order);
        QCOMPARE(pick("fine_ciclo", 5), QString());  // a one-day period
        QCOMPARE(pick("inizio_ciclo", 6), order);
        QCOMPARE(pick("fine_ciclo", 9), QString());
        QCOMPARE(pick("inizio_ciclo", 6), QString());
        creator->btnConfirm->tap();
        const MyJson pcos = MyRecord::parse(stored().front()->details());
        // The time of day is dropped: 10:00 was picked, but the date is kept at midnight.
        QVERIFY(pcos["inizio_ciclo"] == "06-03-2021 00:00:00");
        QVERIFY(pcos["fine_ciclo"] == "09-03-2021 00:00:00");
    }

    // The controls of the other kinds: a choice, the switch, and the dates of the PCOS cycle.
    void choicesSwitchesAndDatesAreKept() {
        showDiary("CEFALEA_E_EMICRANIA");
        auto* creator = openCreator();
        // Option 1 of "aura" is stored as "VISIVA", and selecting it deselects option 0.
        creator->control("aura")->optionButtons[1]->tap();
        creator->control("antinfiammatoriUtilizzati")->switchControl->toggle();
        QVERIFY(creator->control("aura")->optionButtons[1]->selected());
        QVERIFY(!creator->control("aura")->optionButtons[0]->selected());
        creator->btnConfirm->tap();
        // mid(4) skips intensity, duration, disability and site, leaving the aura and the switch.
        QCOMPARE(valueTexts(row(0)).mid(4), (QStringList{"Della vista", "SI"}));
        const MyJson headache = MyRecord::parse(stored().front()->details());
        QVERIFY(headache["aura"] == "VISIVA");
        // The switch must be stored as a JSON boolean, not as the text "SI".
        QVERIFY(headache["antinfiammatoriUtilizzati"].is_boolean() &&
                headache["antinfiammatoriUtilizzati"] == true);
        // Resets the fixture, so stored().front() below is the PCOS episode alone.
        cleanup();
        init();

        showDiary("PCOS_INFERTILITA");
        creator = openCreator();
        // An end date never picked reads "Non indicata".
        QCOMPARE(creator->control("fine_ciclo")->valueLabel->text(), QString("Non indicata"));
        creator->control("inizio_ciclo")->dateButton->tap();
        QVERIFY(!creator->startDatePickerContainer->hidden());
        QCOMPARE(creator->startDatePickerTitle->text(), QString("Primo giorno del ciclo"));
        // 15:30 is picked, but only the day is kept, as "02-03-2021 00:00:00".
        creator->startDatePicker->userSetComponents(2021, 3, 2, 15, 30);
        creator->startDatePicker_BtnConfirm->tap();
        QCOMPARE(creator->episodeDate(), MyClock::now());  // the episode's date stays
        creator->control("fine_ciclo")->dateButton->tap();
        creator->startDatePicker->userSetComponents(2021, 3, 6, 9, 0);
        // Cancelling discards 6 March, so "fine_ciclo" stays absent from the details.
        creator->startDatePicker_BtnCancel->tap();
        creator->btnConfirm->tap();
        const MyJson pcos = MyRecord::parse(stored().front()->details());
        QVERIFY(pcos["inizio_ciclo"] == "02-03-2021 00:00:00");
        QVERIFY(!pcos.contains("fine_ciclo"));
        // "mese" is the first day of the episode's month; the clock of 12 March gives 01-03-2021.
        QVERIFY(pcos["mese"] == "01-03-2021 00:00:00");
    }
};

}  // namespace curavia

// Q_OBJECT is declared in this .cpp file, so the moc output has to be included here for the
// signals and slots to link.
QTEST_MAIN(curavia::MyEpisodeDiaryScreensTest)
#include "MyEpisodeDiaryScreensTest.moc"
