/*
 * Tests the patient-data screen reached from the profile tab: choosing a report period, opening or
 * mailing a PDF report, and saving or mailing a copy of the patient's data. The platform's browser
 * and mail composer are swapped for recorders in init(), so opened files and sent mails can be
 * inspected, and PDF text is read back by running pdftotext. Each test gets a new signed-in
 * AccountScreensFixture with the clock fixed at noon of 20 March 2021 in Rome; fixture() seeds the
 * therapies and episodes that the report tests count.
 */
#include <sys/stat.h>

#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <fstream>
#include <sstream>

#include "AccountScreensFixture.h"
#include "CuraviaTestEnvironment.h"
#include "MyStoreSeeds.h"
#include "core/MyClock.h"
#include "core/MyPaths.h"
#include "data/MyDataManager.h"
#include "platform/MyMailComposer.h"
#include "platform/MyPlatform.h"
#include "platform/MyRecordingBrowser.h"
#include "screens/account/MyProfileViewController.h"
#include "screens/patient/MyPatientDataViewController.h"
#include "screens/therapy/MyTherapiesViewController.h"
#include "screens/therapy/MyTherapyTableViewCell.h"
#include "store/MyCoreDataManager.h"
#include "therapy/MyTherapyManager.h"
#include "ui/MyTexts.h"

using namespace curavia;
using curavia::test::AccountScreensFixture;
using test::romeTime;
using test::utcTime;

namespace {

// Keeps every mail and answers that a mail program took it.
struct RecordingMailComposer : MyMailComposer {
    // Mails are kept in the order composed; the completion reports Kind::Handed with the other
    // outcome fields empty.
    std::vector<MyMail> mails;
    void compose(const MyMail& mail, std::function<void(const MyMailOutcome&)> completion) override {
        mails.push_back(mail);
        if (completion) completion({MyMailOutcome::Kind::Handed, {}, {}});
    }
};

// The text of a PDF, as poppler's pdftotext reads it (lines kept in reading order), on one line.
QString pdfText(const std::string& bytes) {
    // The two "-" arguments make pdftotext read the PDF from stdin and write text to stdout, so no
    // temporary file is needed.
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), QStringLiteral("-"), QStringLiteral("-")});
    // A missing tool yields a marker text rather than an empty one, so the failing check prints
    // why.
    if (!process.waitForStarted(10000)) return QStringLiteral("<pdftotext is missing>");
    process.write(bytes.data(), static_cast<qint64>(bytes.size()));
    process.closeWriteChannel();
    // The wait's result is not checked: a slow run just gives whatever output was read.
    // simplified() then folds all line breaks, so texts split across PDF lines still match.
    process.waitForFinished(30000);
    // The writer sets ligatures ("ﬁ"); compatibility normalisation gives the letters back.
    return QString::fromUtf8(process.readAllStandardOutput())
        .normalized(QString::NormalizationForm_KC)
        .simplified();
}

// Binary mode keeps the PDF bytes unchanged for pdftotext.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

// browser and mail are shared with MyPlatform from init() until cleanup() clears them, and texts
// is the installed translator that MyTexts answers from.
class MyPatientDataScreenTest : public QObject {
    Q_OBJECT
    std::unique_ptr<AccountScreensFixture> app;
    std::shared_ptr<MyRecordingBrowser> browser;
    std::shared_ptr<RecordingMailComposer> mail;
    std::unique_ptr<test::MyTsTranslator> texts;

    // Returns null when the profile tab holds no MyProfileViewController or the pushed screen is
    // of another type; settle() lets the push finish before the top is read.
    MyPatientDataViewController* openScreen() {
        app->tabs->tapTab(MyAppTabBarController::TabProfile);
        auto* profile = qobject_cast<MyProfileViewController*>(app->tabs->profileViewController.data());
        if (!profile) return nullptr;
        profile->patientDataButton->tap();
        app->settle();
        return qobject_cast<MyPatientDataViewController*>(
            profile->navigationController()->topViewController());
    }

    // Seeds under the fixture's uid, the signed-in user whose data the screen reports.
    void therapy(const std::string& id, const std::string& productId, MyDate start, long length,
                 long timesDaily, const std::string& timings, int takenIntakes) {
        test::seedTherapy(id, AccountScreensFixture::kUid, productId, start, length, timesDaily, timings,
                          takenIntakes);
    }
    void episode(const std::string& id, const std::string& categoryId, MyDate date,
                 const std::string& details) {
        test::seedEpisode(id, AccountScreensFixture::kUid, categoryId, date, details);
    }

    // Anna Bianchi, on 20 March 2021 in Rome: two therapies of this month (28 of 39 and 3 of 6 taken
    // so far) and one ended in January; three episodes of osteoarthritis and one of cystitis in March.
    void fixture() {
        auto& login = app->credentials();
        login.saveName("Anna", AccountScreensFixture::kUid, false);
        login.saveSurname("Bianchi", AccountScreensFixture::kUid, false);
        const auto& products = MyDataManager::instance().getAllProducts();
        QVERIFY(products.size() >= 2);
        // With the clock at noon of the 20th: 19 full days twice daily give 38 intakes, plus 08:00
        // of the 20th, so 39 are due and 28 taken is 72%. th_2 from the 15th at 09:00 gives 6 due,
        // so 3 taken is 50%.
        therapy("th_1", *products[0].details.productID, utcTime(2021, 3, 1), 30, 2, "08:00,20:00", 28);
        therapy("th_2", *products[1].details.productID, utcTime(2021, 3, 15), 10, 1, "09:00", 3);
        therapy("th_old", *products[0].details.productID, utcTime(2021, 1, 1), 5, 1, "09:00", 5);
        episode("ep_1", "ARTROSI", romeTime(2021, 3, 3, 10),
                R"({"rigiditaMattino":6,"intensitaDoloreMattino":4,"intensitaDoloreGiorno":3})");
        episode("ep_2", "ARTROSI", romeTime(2021, 3, 10, 10),
                R"({"rigiditaMattino":3,"intensitaDoloreMattino":2,"intensitaDoloreGiorno":2})");
        episode("ep_3", "ARTROSI", romeTime(2021, 3, 18, 10),
                R"({"rigiditaMattino":5,"intensitaDoloreMattino":5,"intensitaDoloreGiorno":7})");
        episode("ep_4", "CISTITE", romeTime(2021, 3, 11, 18), R"({})");
    }

    // The adherence each therapy's card of the therapies list shows, in the list's order.
    QStringList listedAdherence() {
        // A list in its own window, read card by card: each therapy fills one section, whose first
        // row holds its adherence label.
        auto* list = new MyTherapiesViewController();
        MyNavigationController navigation(list);
        MyWindow window;
        window.setRootViewController(&navigation);
        window.makeKeyAndVisible();
        QStringList shown;
        for (int section = 0; section < list->tableView->numberOfSections(); ++section)
            if (auto* card = qobject_cast<MyTherapyTableViewCell*>(list->tableView->cellForRow({section, 0})))
                shown << card->therapyAdherencePercentage->text();
        // Detaches the navigation controller before it and the window leave scope.
        window.setRootViewController(nullptr);
        return shown;
    }

  private slots:
    // Test mode points the standard paths at test locations, away from the user's real folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() {
        texts = std::make_unique<test::MyTsTranslator>();
        QCoreApplication::installTranslator(texts.get());
        app = std::make_unique<AccountScreensFixture>();
        app->signInOnce();
        MyClock::setFixed(romeTime(2021, 3, 20, 12));
        MyDataManager::instance().initFromJson();
        browser = std::make_shared<MyRecordingBrowser>();
        MyPlatform::setBrowser(browser);
        mail = std::make_shared<RecordingMailComposer>();
        MyPlatform::setMailComposer(mail);
    }
    // Undoes init() in reverse order, so the next test starts with no recorders, no fixed clock
    // and no translator.
    void cleanup() {
        MyPlatform::setBrowser(nullptr);
        MyPlatform::setMailComposer(nullptr);
        app.reset();
        MyClock::setFixed(std::nullopt);
        QCoreApplication::removeTranslator(texts.get());
        texts.reset();
    }

    void profileOpensTheScreenWhosePeriodIsChosen() {
        auto* screen = openScreen();
        QVERIFY(screen);
        QCOMPARE(screen->period(), MyPatientDataViewController::Last30Days);
        QVERIFY(screen->last30DaysButton->selected());
        QVERIFY(screen->fromPicker->hidden());
        // With today 20 March, 30 days inclusive run from 19 February: 10 days of February plus 20
        // of March.
        QCOMPARE(screen->reportPeriod().dayCount(), 30L);

        screen->last3MonthsButton->tap();
        QVERIFY(screen->last3MonthsButton->selected());
        QVERIFY(!screen->last30DaysButton->selected());
        // Three months before 20 March 2021 is 20 December 2020.
        QCOMPARE(screen->reportPeriod().first, std::chrono::sys_days{std::chrono::year{2020} / 12 / 20});

        screen->betweenButton->tap();
        QVERIFY(!screen->fromPicker->hidden());
        QVERIFY(!screen->toPicker->hidden());
        screen->fromPicker->setMyDate(romeTime(2021, 3, 5, 12));
        // The dates are given out of order; the period still comes out from 1 to 5 March.
        screen->toPicker->setMyDate(romeTime(2021, 3, 1, 12));
        QCOMPARE(screen->reportPeriod().first, std::chrono::sys_days{std::chrono::year{2021} / 3 / 1});
        QCOMPARE(screen->reportPeriod().last, std::chrono::sys_days{std::chrono::year{2021} / 3 / 5});
    }

    // The test below runs once per row, with each translation file.
    void reportHoldsTheNameTheListsAdherenceAndTheEpisodeCounts_data() {
        QTest::addColumn<QString>("language");
        QTest::addRow("Italian") << "curavia_it.ts";
        QTest::addRow("English") << "curavia_en.ts";
    }
    void reportHoldsTheNameTheListsAdherenceAndTheEpisodeCounts() {
        QFETCH(QString, language);
        QCoreApplication::removeTranslator(texts.get());
        // The translator is swapped before fixture() so every text the report and checks format
        // comes from this language.
        texts = std::make_unique<test::MyTsTranslator>(language.toStdString());
        QCoreApplication::installTranslator(texts.get());
        fixture();
        const QStringList adherence = listedAdherence();
        // All three therapies are listed, including the one that ended in January.
        QCOMPARE(adherence.size(), 3);

        auto* screen = openScreen();
        QVERIFY(screen);
        screen->openReportButton->tap();
        QCOMPARE(browser->openedFiles.size(), std::size_t(1));
        const auto file = browser->openedFiles.front();
        struct stat info {};
        QCOMPARE(::stat(file.c_str(), &info), 0);
        // The report file must be readable and writable by its owner only.
        QCOMPARE(int(info.st_mode & 0777), 0600);
        const QString text = pdfText(readFile(file));

        QVERIFY2(text.contains(MyTexts::format("strlocReportPatient", {QStringLiteral("Anna Bianchi")})),
                 qPrintable(text));
        QVERIFY(text.contains(MyTexts::format("strlocReportPeriod", {"19/02/2021", "20/03/2021"})));
        // The two March therapies with the figures their cards show; January's is outside the period.
        // The evening intake of the 20th is not due yet.
        QCOMPARE(text.count(MyTexts::format("strlocReportFigures", {"39", "28", "72%"})), 1);
        QCOMPARE(text.count(MyTexts::format("strlocReportFigures", {"6", "3", "50%"})), 1);
        QVERIFY(adherence.contains("72%"));
        QVERIFY(adherence.contains("50%"));
        // The text before the colon in the times label appears once per therapy in the period, so
        // two.
        QCOMPARE(text.count(MyTexts::text("strlocReportTimes").section(':', 0, 0)), 2);
        QVERIFY(text.contains(MyTexts::format("strlocReportEpisodeCount", {"3"})));
        QVERIFY(text.contains(MyTexts::format("strlocReportEpisodeCount", {"1"})));
        QVERIFY(!text.contains(MyTexts::text("strlocReportEmpty")));
        QVERIFY(screen->statusLabel->hidden());
    }

    void emptyPeriodSaysSo() {
        fixture();
        auto* screen = openScreen();
        QVERIFY(screen);
        screen->betweenButton->tap();
        screen->fromPicker->setMyDate(romeTime(2020, 6, 1, 12));
        screen->toPicker->setMyDate(romeTime(2020, 6, 30, 12));
        screen->mailReportButton->tap();
        QCOMPARE(mail->mails.size(), std::size_t(1));
        const MyMail& sent = mail->mails.front();
        // The mail has no recipient.
        QVERIFY(sent.recipients.empty());  // the patient chooses the doctor's address
        QCOMPARE(sent.attachments.size(), std::size_t(1));
        QCOMPARE(sent.attachments[0].mimeType, std::string("application/pdf"));
        // The attachment name carries the first and last day of the chosen period.
        QCOMPARE(sent.attachments[0].fileName, std::string("report-2020-06-01-2020-06-30.pdf"));
        const QString text = pdfText(sent.attachments[0].data);
        QVERIFY2(text.contains(MyTexts::text("strlocReportEmpty")), qPrintable(text));
        QVERIFY(text.contains(MyTexts::format("strlocReportPatient", {QStringLiteral("Anna Bianchi")})));
        // With nothing in June 2020 the empty-period text appears and the therapies heading does
        // not.
        QVERIFY(!text.contains(MyTexts::text("strlocReportTherapies")));
    }

    void aYearOfFourIntakesADayStaysOnePage() {
        QVERIFY(!MyDataManager::instance().getAllProducts().empty());
        therapy("th_year", *MyDataManager::instance().getAllProducts().front().details.productID,
                utcTime(2020, 3, 21), 365, 4, "08:00,12:00,16:00,20:00", 1000);
        auto* screen = openScreen();
        QVERIFY(screen);
        screen->betweenButton->tap();
        screen->fromPicker->setMyDate(romeTime(2020, 3, 21, 12));
        screen->toPicker->setMyDate(romeTime(2021, 3, 20, 12));
        screen->mailReportButton->tap();
        QCOMPARE(mail->mails.size(), std::size_t(1));
        const std::string& pdf = mail->mails.front().attachments.at(0).data;
        const QString text = pdfText(pdf);
        // The afternoon and evening intakes of its last day are not due yet at noon.
        QVERIFY2(text.contains(MyTexts::format("strlocReportPeriodFigures", {"1458", "1000"})),
                 qPrintable(text));
        // Pages of the PDF: its page objects.
        const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
        QCOMPARE(QString::fromLatin1(pdf.data(), qsizetype(pdf.size())).count(page), 1);
    }

    void copyIsSavedInTheChosenFolderOrMailed() {
        fixture();
        auto* screen = openScreen();
        QVERIFY(screen);
        // The button asks the layout for a folder, which opens in the user's Documents folder.
        QSignalSpy wanted(screen, &MyPatientDataViewController::copyFolderWanted);
        // The button only emits copyFolderWanted; the folder dialog is left to the layout, which
        // reads copyFolderStart().
        screen->downloadButton->tap();
        QCOMPARE(wanted.count(), 1);
        QCOMPARE(screen->copyFolderStart(),
                 QUrl::fromLocalFile(QString::fromStdString(MyPaths::userDocumentsDirectory().string())));

        const auto chosen = MyPaths::appDataDirectory().parent_path() / "chosen by the patient";
        std::filesystem::create_directories(chosen);
        // The copy goes into a subfolder named by MyPatientCopy::folderName() inside the chosen
        // one, and the status label names that subfolder.
        screen->saveCopyInFolder(QUrl::fromLocalFile(QString::fromStdString(chosen.string())));
        const auto folder = chosen / MyPatientCopy::folderName();
        QVERIFY(!screen->statusLabel->hidden());
        QCOMPARE(screen->statusLabel->text(),
                 MyTexts::format("strlocPatientDataSaved", {QString::fromStdString(folder.string())}));
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            struct stat info {};
            QCOMPARE(::stat(entry.path().c_str(), &info), 0);
            QCOMPARE(int(info.st_mode & 0777), 0600);
            ++files;
        }
        // Five files, each readable and writable by the owner only.
        QCOMPARE(files, 5);

        // A folder that cannot be written (here: below a file) is said so, with the reason.
        const auto file = chosen / "a file";
        std::ofstream(file) << "x";
        QVERIFY(!screen->saveCopyIn(file));
        const QString failed = MyTexts::format("strlocPatientDataWriteFailed", {QString()});
        // The message built with an empty reason must be a prefix of the shown text and the shown
        // text longer, so a reason was filled in.
        QVERIFY2(screen->statusLabel->text().startsWith(failed) && screen->statusLabel->text() != failed,
                 qPrintable(screen->statusLabel->text()));
        // Removes the chosen folder and the blocking file before the mail step.
        std::filesystem::remove_all(chosen);

        screen->mailCopyButton->tap();
        QCOMPARE(mail->mails.size(), std::size_t(1));
        const auto& attachments = mail->mails.front().attachments;
        // The mailed copy carries the same five files: the first is JSON holding the therapy ids
        // and the third the therapies CSV.
        QCOMPARE(attachments.size(), std::size_t(5));
        QCOMPARE(attachments[0].mimeType, std::string("application/json"));
        QVERIFY(attachments[0].data.find("\"th_1\"") != std::string::npos);
        QCOMPARE(attachments[2].fileName, std::string(MyPatientCopy::kTherapiesFile));
        QCOMPARE(attachments[2].mimeType, std::string("text/csv"));
    }
};

// QTEST_MAIN supplies main(), and the moc include is needed because the Q_OBJECT test class is
// declared in this .cpp.
QTEST_MAIN(MyPatientDataScreenTest)
#include "MyPatientDataScreenTest.moc"
