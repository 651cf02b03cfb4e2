#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "CuraviaAppTest.h"
#include "MyCLocale.h"
#include "MyIntakeCases.h"
#include "MyStoreSeeds.h"
#include "account/MyApp.h"
#include "account/MyLoginManager.h"
#include "core/MyClock.h"
#include "core/MyResources.h"
#include "data/MyDataManager.h"
#include "data/MyPatientData.h"
#include "records/MyUser.h"
#include "store/MyCoreDataManager.h"
#include "therapy/MyTherapyManager.h"

namespace curavia {
namespace {

using std::chrono::days;
using std::chrono::sys_days;
using test::romeTime;
using test::utcTime;

sys_days day(int year, unsigned month, unsigned dayOfMonth) {
    return sys_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{dayOfMonth}};
}

// The lines of a text, without the last line break.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class MyPatientDataTest : public test::CuraviaAppTest {
  protected:
    void SetUp() override {
        CuraviaAppTest::SetUp();
        MyResources::setRoot(root / "package");
        std::filesystem::create_directories(root / "package" / "catalogue");
        std::ofstream(root / "package" / "catalogue" / "products.txt")
            << R"({"a": {"details": {"productID": "p1", "productName": "Artiflex Gel", "categoryIDs": "ARTROSI"}},
                  "b": {"details": {"productID": "p2", "productName": "Cistiform", "categoryIDs": "CISTITE"}}})";
        std::ofstream(root / "package" / "catalogue" / "categories.txt")
            << R"({"a": {"details": {"categoryID": "ARTROSI", "categoryName": "Artrosi"}},
                  "c": {"details": {"categoryID": "CISTITE", "categoryName": "Cistite"}}})";
        MyDataManager::instance().initFromJson();
        MyClock::setFixed(romeTime(2021, 3, 20, 12, 0));
    }
    void TearDown() override {
        MyClock::setFixed(std::nullopt);
        MyResources::setRoot(std::nullopt);
        CuraviaAppTest::TearDown();
    }

    MyCoreDataManager& store() { return MyCoreDataManager::instance(); }

    // A live therapy; the intakes of the first `takenDays` days are marked taken.
    void therapy(const std::string& id, const std::string& userId, const std::string& productId, MyDate start,
                 long length, long timesDaily, const std::string& timings, int takenDays,
                 const std::string& status = "ENABLED") {
        test::seedTherapy(id, userId, productId, start, length, timesDaily, timings, takenDays * timesDaily,
                          status);
    }

    // Anna (signed in): two therapies in March, one ended in January, one withdrawn; episodes of two
    // pathologies (one of them withdrawn, one in February); two favourites. Bruno, another user of
    // the device, has a therapy, an episode and a favourite of his own.
    void fixture() {
        signIn("uA");
        auto& login = MyApp::loginManager().loginUser();
        login.saveName("Anna", "uA", false);
        login.saveSurname("Bianchi", "uA", false);
        login.savePhone("333 1234567", "uA", false);
        login.saveEmail("anna@example.test", "uA");
        therapy("th_a1", "uA", "p1", utcTime(2021, 3, 1), 30, 2, "08:00,20:00", 14);
        therapy("th_a2", "uA", "p2", utcTime(2021, 3, 15), 10, 1, "09:00", 3);
        therapy("th_a3", "uA", "p1", utcTime(2021, 1, 1), 5, 1, "09:00", 5);
        therapy("th_a4", "uA", "p2", utcTime(2021, 3, 2), 5, 1, "09:00", 1, "DISABLED");
        therapy("th_b1", "uB", "p1", utcTime(2021, 3, 1), 30, 1, "10:00", 2);
        test::seedEpisode("ep_a1", "uA", "ARTROSI", romeTime(2021, 3, 3, 10, 0), R"({"pain":6})");
        test::seedEpisode("ep_a2", "uA", "ARTROSI", romeTime(2021, 3, 11, 0, 30), R"({"pain":3})");
        test::seedEpisode("ep_a3", "uA", "CISTITE", romeTime(2021, 3, 11, 18, 0),
                          R"({"burning":4,"note":"a; \"b\""})");
        test::seedEpisode("ep_a4", "uA", "CISTITE", romeTime(2021, 2, 11, 18, 0), R"({"burning":2})");
        test::seedEpisode("ep_a5", "uA", "ARTROSI", romeTime(2021, 3, 4, 10, 0), R"({"pain":1})", "DISABLED");
        test::seedEpisode("ep_b1", "uB", "ARTROSI", romeTime(2021, 3, 5, 10, 0), R"({"pain":9})");
        test::seedFavorite("fav_1", "uA", "p1", "ELEMENT_TYPE_PRODUCT");
        test::seedFavorite("fav_2", "uA", "CISTITE", "ELEMENT_TYPE_CATEGORY");
        test::seedFavorite("fav_3", "uB", "p2", "ELEMENT_TYPE_PRODUCT");
    }
};

TEST_F(MyPatientDataTest, PeriodsAreWholeCalendarDaysOfTheDevice) {
    // 23:30 in Rome is still the 20th there (22:30 UTC); three months before 31 May is 28 February.
    MyClock::setFixed(romeTime(2021, 3, 20, 23, 30));
    const auto last30 = MyReportPeriod::lastDays(30);
    EXPECT_EQ(last30.first, day(2021, 2, 19));
    EXPECT_EQ(last30.last, day(2021, 3, 20));
    EXPECT_EQ(last30.dayCount(), 30);
    MyClock::setFixed(romeTime(2021, 5, 31, 9, 0));
    const auto months = MyReportPeriod::lastMonths(3);
    EXPECT_EQ(months.first, day(2021, 2, 28));
    EXPECT_EQ(months.last, day(2021, 5, 31));
    // Two dates in either order; the start of a day is its midnight in Rome, across the clock change.
    const auto between = MyReportPeriod::between(romeTime(2021, 3, 28, 23, 0), romeTime(2021, 3, 27, 1, 0));
    EXPECT_EQ(between.first, day(2021, 3, 27));
    EXPECT_EQ(between.last, day(2021, 3, 28));
    EXPECT_EQ(MyReportPeriod::startOf(day(2021, 3, 28)), romeTime(2021, 3, 28));
    EXPECT_EQ(MyReportPeriod::startOf(day(2021, 3, 29)), romeTime(2021, 3, 29));
}

TEST_F(MyPatientDataTest, ReportHoldsThePeriodsTherapiesWithTheListsFiguresAndItsEpisodesByPathology) {
    fixture();
    const auto report =
        MyDoctorReport::gather(MyReportPeriod::between(romeTime(2021, 3, 1), romeTime(2021, 3, 31)));
    EXPECT_EQ(report.patientName, "Anna Bianchi");
    ASSERT_EQ(report.therapies.size(), 2u);  // not January's, not the withdrawn one, not Bruno's
    const auto& first = report.therapies[0];
    EXPECT_EQ(first.productName, "Artiflex Gel");
    EXPECT_EQ(first.firstDay, day(2021, 3, 1));
    EXPECT_EQ(first.lastDay, day(2021, 3, 30));  // 30 days from the 1st
    EXPECT_EQ(first.timings, (std::vector<std::string>{"08:00", "20:00"}));
    // The figures are the engine's own, as the therapies list shows them.
    const auto stored = store().fetchOrCreate<MyTherapies>("th_a1");
    const auto listed = MyTherapyManager::instance().getTherapyFigures(*stored);
    EXPECT_EQ(first.figures.due, listed.due);
    EXPECT_EQ(first.figures.taken, listed.taken);
    EXPECT_EQ(first.figures.percentage, listed.percentage);
    // Today (the 20th, 12:00) 08:00 has passed, 20:00 is still to come.
    EXPECT_EQ(listed.due, 39);
    EXPECT_EQ(listed.taken, 28);
    // The strip: the period's weeks up to today (the 20th), 7 + 7 + 6 days of two intakes.
    ASSERT_EQ(first.weeks.size(), 3u);
    EXPECT_EQ(first.weeks[0].taken, 14);
    EXPECT_EQ(first.weeks[0].missed, 0);
    EXPECT_EQ(first.weeks[1].taken, 14);
    EXPECT_EQ(first.weeks[1].missed, 0);
    EXPECT_EQ(first.weeks[2].taken, 0);
    EXPECT_EQ(first.weeks[2].missed, 11);
    EXPECT_EQ(first.periodDue(), 39);
    EXPECT_EQ(first.periodTaken(), 28);
    EXPECT_EQ(report.therapies[1].periodDue(), 6);  // the 15th to the 20th
    EXPECT_EQ(report.therapies[1].periodTaken(), 3);

    ASSERT_EQ(report.pathologies.size(), 2u);
    std::map<std::string, std::vector<std::string>> episodes;
    for (const auto& pathology : report.pathologies)
        for (const auto& item : pathology.episodes)
            episodes[pathology.categoryID].push_back(*item->episodeID());
    EXPECT_EQ(episodes["ARTROSI"], (std::vector<std::string>{"ep_a1", "ep_a2"}));
    EXPECT_EQ(episodes["CISTITE"], (std::vector<std::string>{"ep_a3"}));
    EXPECT_EQ(report.pathologies[0].categoryName, "Artrosi");
}

TEST_F(MyPatientDataTest, PeriodWithoutDataIsEmptyAndTheFirstAndLastDaysCount) {
    fixture();
    EXPECT_TRUE(MyDoctorReport::gather(MyReportPeriod::between(romeTime(2020, 6, 1), romeTime(2020, 6, 30)))
                    .isEmpty());
    // A period of one day, the last of the January therapy (5 days: 1 to 5 January): it is in; the
    // day after it is not.
    const auto edge =
        MyDoctorReport::gather(MyReportPeriod::between(romeTime(2021, 1, 5, 22), romeTime(2021, 1, 5, 1)));
    ASSERT_EQ(edge.therapies.size(), 1u);
    EXPECT_EQ(edge.therapies[0].lastDay, day(2021, 1, 5));
    EXPECT_TRUE(MyDoctorReport::gather(MyReportPeriod::between(romeTime(2021, 1, 6), romeTime(2021, 1, 6)))
                    .isEmpty());
    // 00:30 on the 11th in Rome is still the 10th in UTC: the episode is the 11th's.
    const auto tenth =
        MyDoctorReport::gather(MyReportPeriod::between(romeTime(2021, 3, 10), romeTime(2021, 3, 10)));
    EXPECT_TRUE(tenth.pathologies.empty());
    EXPECT_EQ(tenth.therapies.size(), 1u);
    const auto eleventh =
        MyDoctorReport::gather(MyReportPeriod::between(romeTime(2021, 3, 11), romeTime(2021, 3, 11)));
    ASSERT_EQ(eleventh.pathologies.size(), 2u);
    EXPECT_EQ(*eleventh.pathologies[0].episodes.at(0)->episodeID(), "ep_a2");
}

TEST_F(MyPatientDataTest, CopyReadsBackIntoTheStoresRecordsAndHasOneCsvRowPerItem) {
    fixture();
    const auto files = MyPatientCopy::files(MyPatientCopy::gather());
    std::map<std::string, std::string> byName(files.begin(), files.end());
    ASSERT_EQ(byName.size(), 5u);

    // The JSON file is the user's node in the cloud's shape: read back into the records, it is the
    // store's live data of the signed-in user.
    MyUser copy;
    copy.setFromJson(byName.at(MyPatientCopy::kNodeFile));
    EXPECT_EQ(copy.profile.userID, "uA");
    EXPECT_EQ(copy.profile.name, "Anna");
    EXPECT_EQ(copy.profile.phone, "333 1234567");
    auto& data = MyDataManager::instance();
    const auto therapies = data.allTherapiesByUser(std::string("uA"));
    ASSERT_EQ(copy.therapies.elements.size(), therapies.size());
    ASSERT_EQ(therapies.size(), 3u);
    for (const auto& stored : therapies) {
        const auto found =
            std::find_if(copy.therapies.elements.begin(), copy.therapies.elements.end(),
                         [&](const MyUserTherapy& t) { return t.therapyID == stored->therapyID(); });
        ASSERT_NE(found, copy.therapies.elements.end()) << *stored->therapyID();
        EXPECT_EQ(found->productID, stored->productID());
        EXPECT_EQ(found->diary, stored->diary());
        EXPECT_EQ(found->startDate, stored->startDate());
        EXPECT_EQ(found->endDate, stored->endDate());
        EXPECT_EQ(found->durationDays, stored->durationDays());
        EXPECT_EQ(found->timesDaily, stored->timesDaily());
        EXPECT_EQ(found->reminderDailyTimings, stored->reminderDailyTimings());
        EXPECT_EQ(found->status, stored->status());
    }
    const auto episodes = data.allEpisodesByUser(std::string("uA"));
    ASSERT_EQ(copy.episodes.elements.size(), episodes.size());
    for (std::size_t i = 0; i < episodes.size(); ++i) {
        const auto found =
            std::find_if(copy.episodes.elements.begin(), copy.episodes.elements.end(),
                         [&](const MyUserEpisode& e) { return e.episodeID == episodes[i]->episodeID(); });
        ASSERT_NE(found, copy.episodes.elements.end());
        EXPECT_EQ(found->details, episodes[i]->details());
        EXPECT_EQ(found->episodeDate, episodes[i]->episodeDate());
        EXPECT_EQ(found->categoryID, episodes[i]->categoryID());
    }
    ASSERT_EQ(copy.favorites.elements.size(), 2u);
    EXPECT_EQ(byName.at(MyPatientCopy::kNodeFile).find("uB"), std::string::npos);

    // One CSV line per item after the header; a cell with the separator and quotes stays one cell.
    const std::pair<const char*, std::size_t> rows[] = {{MyPatientCopy::kProfileFile, 1},
                                                        {MyPatientCopy::kTherapiesFile, 3},
                                                        {MyPatientCopy::kEpisodesFile, 4},
                                                        {MyPatientCopy::kFavoritesFile, 2}};
    for (const auto& [name, count] : rows) {
        const auto lines = linesOf(byName.at(name));
        EXPECT_EQ(lines.size(), count + 1) << name;
    }
    const auto therapyLines = linesOf(byName.at(MyPatientCopy::kTherapiesFile));
    // The first and last days as the screens name them; the figures as the list shows them.
    EXPECT_NE(therapyLines[1].find("th_a1;p1;Artiflex Gel;2021-03-01;2021-03-30;30;2;08:00,20:00;39;28;72%;"),
              std::string::npos)
        << therapyLines[1];
    EXPECT_NE(byName.at(MyPatientCopy::kEpisodesFile).find(R"("{""burning"":4,""note"":""a; \""b\""""}")"),
              std::string::npos);
}

// The report and the copy count as the list does, under one rule; a period's figures never exceed
// the therapy's.
TEST_F(MyPatientDataTest, ReportAndCopyFollowTheCountingRule) {
    signIn("uA");
    int n = 0;
    for (const auto& c : test::intakeCases()) {
        SCOPED_TRACE(c.what);
        const std::string id = "th_rule" + std::to_string(n++);
        const auto therapy = test::seedIntakeCase(c, id, "uA", "p1");
        const auto report = MyDoctorReport::gather(MyReportPeriod::between(romeTime(2021, 3, 1), c.now));
        const auto row = std::find_if(report.therapies.begin(), report.therapies.end(),
                                      [&](const MyReportTherapy& t) { return t.timings.size() == 2; });
        if (c.now < romeTime(2021, 3, 10)) {
            EXPECT_EQ(c.due, 0);
        } else {
            ASSERT_NE(row, report.therapies.end());
            EXPECT_EQ(row->figures.due, c.due);
            EXPECT_EQ(row->figures.taken, c.taken);
            EXPECT_EQ(row->periodDue(), c.due);
            EXPECT_EQ(row->periodTaken(), c.taken);
            EXPECT_EQ(row->lastDay, day(2021, 3, 16));
        }
        const auto files = MyPatientCopy::files(MyPatientCopy::gather());
        const std::map<std::string, std::string> byName(files.begin(), files.end());
        const std::string cells = id + ";p1;Artiflex Gel;2021-03-10;2021-03-16;7;2;11:00,12:00;" +
                                  std::to_string(c.due) + ";" + std::to_string(c.taken) + ";";
        EXPECT_NE(byName.at(MyPatientCopy::kTherapiesFile).find(cells), std::string::npos)
            << byName.at(MyPatientCopy::kTherapiesFile);
        therapy->setStatus(std::string("DISABLED"));  // out of the next case's report and copy
        store().save();
    }
}

// A period that takes in only the therapy's last days counts those days' intakes, never the
// diary's element past the last day.
TEST_F(MyPatientDataTest, APeriodCountsOnlyItsOwnDaysOfTheTherapy) {
    signIn("uA");
    const auto cases = test::intakeCases();
    const auto past = std::find_if(cases.begin(), cases.end(), [](const test::MyIntakeCase& c) {
        return c.now == romeTime(2021, 3, 18, 10, 0);
    });
    ASSERT_NE(past, cases.end());
    test::seedIntakeCase(*past, "th_end", "uA", "p1");
    const auto report = MyDoctorReport::gather(MyReportPeriod::between(romeTime(2021, 3, 15), past->now));
    ASSERT_EQ(report.therapies.size(), 1u);
    EXPECT_EQ(report.therapies[0].periodDue(), 4);  // 15 and 16 March, two a day
    EXPECT_EQ(report.therapies[0].periodTaken(), 1);
    EXPECT_LE(report.therapies[0].periodDue(), report.therapies[0].figures.due);
}

// The copy's numbers never follow the device's locale: under Italian its files have the bytes they
// have under the C locale.
TEST_F(MyPatientDataTest, CopyIsTheSameUnderAnyLocale) {
    fixture();
    auto realNumber = store().fetch<MyTherapies>("th_a2");
    realNumber->setTimesDaily(MyNumber(1.5));  // a real from another device's copy
    store().save();
    const auto plain = MyPatientCopy::files(MyPatientCopy::gather());
    const test::MyCLocale italian("it_IT.UTF-8");
    ASSERT_TRUE(italian.isSet()) << "the it_IT.UTF-8 locale is missing (scripts/setup makes it)";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(MyPatientCopy::files(MyPatientCopy::gather()), plain);
    EXPECT_NE(plain.front().second.find("1.5"), std::string::npos);
}

TEST_F(MyPatientDataTest, CopyIsWrittenOwnerOnly) {
    fixture();
    const auto folder = root / "Documents-of-the-user" / MyPatientCopy::folderName();
    ASSERT_EQ(MyPatientCopy::write(folder, MyPatientCopy::files(MyPatientCopy::gather())), std::nullopt);
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        ASSERT_EQ(::stat(entry.path().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u) << entry.path();
        ++count;
    }
    EXPECT_EQ(count, 5);
    EXPECT_EQ(MyPatientCopy::folderName(), "curavia-data-2021-03-20-120000");
}

}  // namespace
}  // namespace curavia
