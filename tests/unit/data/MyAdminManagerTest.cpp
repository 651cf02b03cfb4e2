/*
 * Tests the administrator's CSV exports of every patient's profiles, therapies, episodes and
 * favourites. The fixture points the resources at a small catalogue of one product and two
 * categories and creates users and therapies in the store. It builds each therapy's diary through
 * the therapy manager, so the taken intakes are marked. Exported files are decoded from UTF-16 and
 * compared with golden copies, which setting CURAVIA_UPDATE_GOLDEN rewrites. Other tests pin down
 * single lines: cell quoting, adherence figures, the end date, locale independence, file naming
 * and modes, clean-up of old exports and a failed write.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unicode/unistr.h>

#include <clocale>
#include <fstream>
#include <sstream>

#include "CuraviaAppTest.h"
#include "MyCLocale.h"
#include "MyIntakeCases.h"
#include "MyStoreSeeds.h"
#include "account/MyApp.h"
#include "account/MyLoginManager.h"
#include "core/MyClock.h"
#include "core/MyResources.h"
#include "data/MyAdminManager.h"
#include "data/MyDataManager.h"
#include "store/MyCoreDataManager.h"
#include "therapy/MyTherapyManager.h"

namespace curavia {
namespace {

using test::romeTime;
using test::utcTime;

// Reads the whole file as raw bytes, with no newline translation.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The file's text back from UTF-16 little-endian; fails the test when the byte-order mark is missing.
std::string decodeUtf16(const std::string& bytes) {
    // The first two bytes are the mark; the rest are read as pairs, low byte first.
    EXPECT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE"));
    std::u16string units;
    // The condition i + 1 < size stops before a trailing odd byte instead of reading past the end.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
        units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                       static_cast<unsigned char>(bytes[i + 1]) << 8);
    std::string text;
    // ICU turns the code units, surrogate pairs included, into UTF-8 so the text can be compared
    // with the golden file.
    icu::UnicodeString(units.data(), static_cast<int32_t>(units.size())).toUTF8String(text);
    return text;
}

class MyAdminManagerTest : public test::CuraviaAppTest {
  protected:
    void SetUp() override {
        CuraviaAppTest::SetUp();
        // The catalogue files are written under a test-only resource root, which TearDown clears
        // again.
        MyResources::setRoot(root / "package");
        std::filesystem::create_directories(root / "package" / "catalogue");
        std::ofstream(root / "package" / "catalogue" / "products.txt")
            << R"({"a": {"details": {"productID": "p1", "productName": "Artiflex Gel", "categoryIDs": "ARTROSI"}}})";
        std::ofstream(root / "package" / "catalogue" / "categories.txt")
            << R"({"a": {"details": {"categoryID": "ARTROSI", "categoryName": "Artrosi"}},
                  "c": {"details": {"categoryID": "CISTITE", "categoryName": "Cistite"}}})";
        // The catalogue is loaded after its files are written, so that product p1 resolves to its
        // name in the therapy lines.
        MyDataManager::instance().initFromJson();
    }
    void TearDown() override {
        MyResources::setRoot(std::nullopt);
        CuraviaAppTest::TearDown();
    }

    MyCoreDataManager& store() { return MyCoreDataManager::instance(); }
    MyAdminManager& exporter() { return MyAdminManager::instance(); }

    std::shared_ptr<MyUserDetails> user(const std::string& id, std::optional<std::string> name,
                                        std::optional<std::string> surname, std::optional<std::string> email,
                                        std::optional<std::string> phone) {
        // fetchOrCreate reuses the row with this id, so calling user again with the same id
        // rewrites it; every field is set, absent ones included, before the store is saved.
        auto entity = store().fetchOrCreate<MyUserDetails>(id);
        entity->setUserID(id);
        entity->setName(std::move(name));
        entity->setSurname(std::move(surname));
        entity->setEmail(std::move(email));
        entity->setPhone(std::move(phone));
        store().save();
        return entity;
    }

    // A live therapy of one intake a day; `taken` of its days from the first are marked.
    void therapy(const std::string& id, const std::string& userId, const std::string& productId, MyDate start,
                 long days, long timesDaily, const std::string& timings, int taken) {
        auto entity = store().fetchOrCreate<MyTherapies>(id);
        entity->setTherapyID(id);
        entity->setUserID(userId);
        entity->setProductID(productId);
        entity->setStartDate(start);
        // The end is the start plus days minus one, plus 15 hours: 5 days from 11 March 00:00 UTC
        // give 15 March 15:00 UTC, inside the last day.
        entity->setEndDate(start + std::chrono::days(days - 1) + std::chrono::hours(15));
        entity->setDurationDays(MyNumber(days));
        entity->setTimesDaily(MyNumber(timesDaily));
        entity->setReminderDailyTimings(timings);
        entity->setReminderDailyEnabled("DISABLED");
        entity->setReminderEmptyEnabled("DISABLED");
        entity->setStatus("ENABLED");
        entity->setDiary("");
        auto& engine = MyTherapyManager::instance();
        // updateCreateDiary builds the diary for the therapy's dates; setting its first elements
        // to ENABLED records those intakes as taken before saveTherapy stores the therapy and the
        // diary.
        auto diary = engine.updateCreateDiary(*entity);
        for (int day = 0; day < taken; ++day)
            diary.elements[static_cast<std::size_t>(day)].status = "ENABLED";
        engine.saveTherapy(*entity, diary);
    }

    // Three users, by surname: Bianchi with two therapies (one of a product the catalogue lacks),
    // episodes of two pathologies and three favourites (one of an unknown kind); Rossi, whose name
    // holds the separator and a quote, with one therapy of 3 due and 2 taken; Verdi with nothing.
    void fixture() {
        user("uA", "Anna", "Bianchi", "anna@example.test", "333 1234567");
        user("uB", "Carlo; \"Carletto\"", "Rossi", "carlo@example.test", std::nullopt);
        user("uC", "Dora", "Verdi", "dora@example.test", "0");
        therapy("th_a1", "uA", "p1", utcTime(2021, 3, 11), 5, 2, "08:00,20:00", 3);
        therapy("th_a2", "uA", "p_gone", utcTime(2021, 3, 12), 1, 1, "08:00;20:00", 0);
        therapy("th_b1", "uB", "p1", utcTime(2021, 3, 10), 3, 1, "09:00", 2);
        test::seedEpisode("ep_a2", "uA", "CISTITE", romeTime(2021, 3, 11, 18, 0),
                          R"({"burning":4;"note":"x"})");
        test::seedEpisode("ep_a1", "uA", "ARTROSI", romeTime(2021, 3, 1, 10, 0), R"({"pain":6})");
        test::seedEpisode("ep_a3", "uA", "ARTROSI", romeTime(2021, 3, 2, 10, 0), R"({"pain":1})", "DISABLED");
        test::seedFavorite("fav_1", "uA", "p1", "ELEMENT_TYPE_PRODUCT");
        test::seedFavorite("fav_2", "uA", "CISTITE", "ELEMENT_TYPE_CATEGORY");
        test::seedFavorite("fav_3", "uA", "x9", "ELEMENT_TYPE_SOMETHING");
    }

    void expectGolden(const std::filesystem::path& written, const std::string& golden) {
        const auto goldenPath = std::filesystem::path(CURAVIA_GOLDEN_DIR) / golden;
        const auto text = decodeUtf16(readFile(written));
        // With the variable set, the decoded text first overwrites the golden copy, so the
        // comparison passes and the new copy can be inspected by hand.
        if (std::getenv("CURAVIA_UPDATE_GOLDEN")) std::ofstream(goldenPath, std::ios::binary) << text;
        EXPECT_EQ(text, readFile(goldenPath)) << "golden file " << goldenPath;
    }
};

TEST_F(MyAdminManagerTest, FourFilesMatchTheirGoldenCopies) {
    fixture();
    // Each writer returns the path of the file it wrote.
    expectGolden(exporter().writeOnFileCsvAllPatientProfiles(), "Export_Profiles.csv");
    expectGolden(exporter().writeOnFileCsvAllPatientTherapies(), "Export_Therapies.csv");
    expectGolden(exporter().writeOnFileCsvAllPatientEpisodes(), "Export_Episodes.csv");
    expectGolden(exporter().writeOnFileCsvAllPatientFavorites(), "Export_Favorites.csv");
}

TEST_F(MyAdminManagerTest, FileIsNamedByKindAndTimestampInAPrivateFolder) {
    // The name is the kind followed by the current time in milliseconds since 1970.
    const auto path = exporter().writeOnFileCsvAllPatientProfiles();
    // The clock of the tests: 12 March 2021 09:00 in Rome.
    EXPECT_EQ(path.filename(),
              "Export_Profiles_" + std::to_string(millisecondsOf(romeTime(2021, 3, 12, 9, 0))));
    // Exports go to the single export folder, which is 0700, and each file is 0600.
    EXPECT_EQ(path.parent_path(), MyAdminManager::exportDirectory());
    struct stat file {
    }, folder{};
    ASSERT_EQ(::stat(path.c_str(), &file), 0);
    ASSERT_EQ(::stat(path.parent_path().c_str(), &folder), 0);
    // Only the permission bits are compared; the file-type bits are masked off.
    EXPECT_EQ(file.st_mode & 0777, 0600u);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    // No users: the header and its line break only.
    EXPECT_EQ(decodeUtf16(readFile(path)),
              "UserID;Nome;Cognome;Email;Telefono;Totale Terapie;Totale Aderenza;Totale Assunzioni Prese;"
              "Totale Assunzioni Non Prese;Totale Episodi Registrati;\n");
}

TEST_F(MyAdminManagerTest, TextCellsStayOneCellAndNeverRunAsFormulas) {
    struct Case {
        std::string name;
        std::string cell;
    } cases[] = {
        {"Anna", "Anna;"},
        {"a;b", "\"a;b\";"},
        {"say \"hi\"", "\"say \"\"hi\"\"\";"},
        {"two\nlines", "\"two\nlines\";"},
        {"=1+1", "'=1+1;"},
        {"@SUM(A1)", "'@SUM(A1);"},
        {"+39 333", "'+39 333;"},
        {"-2", "'-2;"},
        {"\tx", "'\tx;"},
        {"\rx", "\"'\rx\";"},
        {"Zoë", "Zoë;"},
    };
    for (const auto& c : cases) {
        const auto entity = user("u1", c.name, "S", "e", "p");
        // Only the name cell changes. A cell holding the separator, a quote or a line break is
        // wrapped in quotes, with inner quotes doubled. A cell starting with =, @, +, - or a tab
        // gets a leading apostrophe, and a carriage return gets both, with the apostrophe inside
        // the quotes. With no therapies the counts are 0 and the adherence is 0.0%.
        EXPECT_EQ(exporter().getStringCsvForUserProfile(*entity), "u1;" + c.cell + "S;e;p;0;0.0%;0;0;0;")
            << c.name;
    }
    const auto absent = user("u2", std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    // Absent fields print as (null), and a user with no therapies gets a single Nessuna Terapia
    // cell in place of the therapy columns.
    EXPECT_EQ(exporter().getStringCsvForUserTherapy(*absent),
              "u2;(null);(null);(null);(null);Nessuna Terapia");
}

TEST_F(MyAdminManagerTest, NothingDueYetIsZeroPerCentNeverAQuotientOfZero) {
    const auto entity = user("u1", "N", "S", "e", "p");
    // The therapy starts on 20 March, after the test clock's day, so nothing is due yet; the
    // profile shows 0.0% and the therapy 0%, not a division by zero, though the therapy is
    // counted.
    therapy("th_future", "u1", "p1", utcTime(2021, 3, 20), 3, 2, "08:00", 0);
    EXPECT_EQ(exporter().getStringCsvForUserProfile(*entity), "u1;N;S;e;p;1;0.0%;0;0;0;");
    EXPECT_EQ(exporter().getStringCsvForUserTherapy(*entity),
              "u1;N;S;e;p;th_future;Artiflex Gel;0%;20-03-2021;22-03-2021;3;2;08:00;0;0;");
}

// What the files read is every patient's data, kept for the administrator's next file: a logout lets
// go of it, so it stays in memory neither for the next user nor under the next user's work.
TEST_F(MyAdminManagerTest, ALogoutLetsGoOfWhatTheFilesRead) {
    fixture();
    // Holding the episode keeps it alive through the export; once it is released, only what the
    // exporter kept still refers to it, and the logout must drop that.
    auto held = store().fetch<MyEpisodes>("ep_a1");
    exporter().writeOnFileCsvAllPatientEpisodes();
    const std::weak_ptr<MyEpisodes> episode = held;
    held.reset();
    // It is still alive after held.reset(), so the exporter holds a reference of its own.
    EXPECT_FALSE(episode.expired());
    MyApp::loginManager().logout(nullptr);
    EXPECT_TRUE(episode.expired());
}

// The files share one reading of the store: a change of the store or of the day between two files
// is in the next one.
TEST_F(MyAdminManagerTest, EachFileSeesTheStoreAndTheDayOfItsOwnWriting) {
    const auto entity = user("u1", "N", "S", "e", "p");
    therapy("th_1", "u1", "p1", utcTime(2021, 3, 11), 5, 1, "08:00", 1);
    // On 12 March two intakes are due, on the 11th and the 12th, and one is taken: 1 of 2 is
    // 50.0%, with one missed.
    EXPECT_EQ(exporter().getStringCsvForUserProfile(*entity), "u1;N;S;e;p;1;50.0%;1;1;0;");
    // The therapy is rewritten with two days taken and an episode is added; the next line must
    // show both, so nothing is reused from the previous call: 2 of 2 is 100.0%, with one episode.
    therapy("th_1", "u1", "p1", utcTime(2021, 3, 11), 5, 1, "08:00", 2);
    test::seedEpisode("ep_1", "u1", "ARTROSI", romeTime(2021, 3, 12, 8, 0), "{}");
    EXPECT_EQ(exporter().getStringCsvForUserProfile(*entity), "u1;N;S;e;p;1;100.0%;2;0;1;");
    // A day later three are due: 2 of 3 is 66.7% in the profile and 67%, rounded, in the therapy
    // line, with one missed.
    MyClock::advance(std::chrono::hours(24));
    EXPECT_EQ(exporter().getStringCsvForUserProfile(*entity), "u1;N;S;e;p;1;66.7%;2;1;1;");
    EXPECT_EQ(exporter().getStringCsvForUserTherapy(*entity),
              "u1;N;S;e;p;th_1;Artiflex Gel;67%;11-03-2021;15-03-2021;5;1;08:00;2;1;");
}

// The export counts as the list does, under one rule, and its days are the therapy's days.
TEST_F(MyAdminManagerTest, TherapiesAndProfilesFollowTheCountingRule) {
    const auto entity = user("u1", "N", "S", "e", "p");
    // Each shared intake case is seeded into the same therapy, and its expected percentage comes
    // from the therapy manager's own functions, so the export must compute the same figures.
    for (const auto& c : test::intakeCases()) {
        SCOPED_TRACE(c.what);
        test::seedIntakeCase(c, "th_rule", "u1", "p1");
        const long missed = c.due - c.taken;
        EXPECT_EQ(exporter().getStringCsvForUserTherapy(*entity),
                  "u1;N;S;e;p;th_rule;Artiflex Gel;" +
                      MyTherapyManager::adherenceText(MyTherapyManager::adherencePercentage(c.taken, c.due)) +
                      ";10-03-2021;16-03-2021;7;2;11:00,12:00;" + std::to_string(c.taken) + ";" +
                      std::to_string(missed) + ";");
        const std::string profile = exporter().getStringCsvForUserProfile(*entity);
        // The profile line must hold the taken count, the missed count and zero episodes as
        // consecutive cells.
        EXPECT_NE(profile.find(";" + std::to_string(c.taken) + ";" + std::to_string(missed) + ";0;"),
                  std::string::npos)
            << profile;
    }
}

// "Fine" is the therapy's last day, whatever moment of the first day the therapy was chosen at: the
// stored end is that moment plus the days, in the zone it was chosen in.
TEST_F(MyAdminManagerTest, TheEndIsTheTherapysLastDayWhateverTheMomentItWasChosen) {
    const auto entity = user("u1", "N", "S", "e", "p");
    // The two moments are 00:30 and 15:30 on 10 March in Rome. The stored end is each moment plus
    // 7 days, on 17 March, yet the exported end must be 16 March, the seventh day counted from the
    // 10th.
    for (const MyDate chosen : {romeTime(2021, 3, 10, 0, 30), romeTime(2021, 3, 10, 15, 30)}) {
        therapy("th_e", "u1", "p1", utcTime(2021, 3, 10), 7, 1, "08:00", 0);
        auto stored = store().fetch<MyTherapies>("th_e");
        // Replaces only the end that therapy() computed.
        stored->setEndDate(chosen + std::chrono::days(7));
        store().save();
        const std::string line = exporter().getStringCsvForUserTherapy(*entity);
        EXPECT_NE(line.find(";10-03-2021;16-03-2021;7;"), std::string::npos) << line;
    }
}

// Numbers in the files never follow the device's locale: under Italian the overall adherence is
// still "66.7%", and every file has the bytes it has under the C locale.
TEST_F(MyAdminManagerTest, NumbersInTheFilesDoNotFollowTheLocale) {
    fixture();
    const auto entity = user("u1", "N", "S", "e", "p");
    therapy("th_1", "u1", "p1", utcTime(2021, 3, 11), 5, 1, "08:00", 2);
    // Moving a day on gives 2 of 3 intakes taken, so the overall adherence has a decimal part that
    // a comma locale could change.
    MyClock::advance(std::chrono::hours(24));
    std::vector<std::string> plain;
    // The files are first written under the default locale; the member-pointer loop calls both
    // writers on the singleton.
    for (auto write : {&MyAdminManager::writeOnFileCsvAllPatientProfiles,
                       &MyAdminManager::writeOnFileCsvAllPatientTherapies})
        plain.push_back(readFile((exporter().*write)()));
    // Sets the process locale to Italian for the rest of this scope; the check on decimal_point
    // proves it took effect.
    const test::MyCLocale italian("it_IT.UTF-8");
    ASSERT_TRUE(italian.isSet()) << "the it_IT.UTF-8 locale is missing (scripts/setup makes it)";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(exporter().getStringCsvForUserProfile(*entity), "u1;N;S;e;p;1;66.7%;2;1;0;");
    std::vector<std::string> italianFiles;
    for (auto write : {&MyAdminManager::writeOnFileCsvAllPatientProfiles,
                       &MyAdminManager::writeOnFileCsvAllPatientTherapies})
        italianFiles.push_back(readFile((exporter().*write)()));
    // Raw bytes are compared, not decoded text, so any difference in digits or separators fails.
    EXPECT_EQ(italianFiles, plain);
}

TEST_F(MyAdminManagerTest, ExportsOlderThanADayAreRemovedAtTheNextExport) {
    std::filesystem::create_directories(MyAdminManager::exportDirectory());
    const auto old = MyAdminManager::exportDirectory() / "Export_Profiles_1";
    const auto recent = MyAdminManager::exportDirectory() / "Export_Profiles_2";
    std::ofstream(old) << "old";
    std::ofstream(recent) << "recent";
    // The old file is dated 25 hours back, past the one-day limit; the recent one keeps its
    // current time.
    std::filesystem::last_write_time(old,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(25));
    // Any export triggers the clean-up; here it is the favourites one.
    exporter().writeOnFileCsvAllPatientFavorites();
    EXPECT_FALSE(std::filesystem::exists(old));
    EXPECT_TRUE(std::filesystem::exists(recent));
}

TEST_F(MyAdminManagerTest, AFailedWriteIsLoggedAndTheFileIsNotThere) {
    // A file where the folder should be: nothing can be written below it.
    std::filesystem::create_directories(MyAdminManager::exportDirectory().parent_path());
    // A regular file takes the export folder's path, so creating the folder, and writing below it,
    // fails.
    std::ofstream(MyAdminManager::exportDirectory()) << "in the way";
    const auto path = exporter().writeToFile("x", "Export_Test_1");
    // The path is returned even though nothing was written, so a caller must check the file
    // itself.
    EXPECT_EQ(path, MyAdminManager::exportDirectory() / "Export_Test_1");
    EXPECT_FALSE(std::filesystem::is_regular_file(path));
    EXPECT_TRUE(logged("Error writing file at " + path.string()));
}

}  // namespace
}  // namespace curavia
