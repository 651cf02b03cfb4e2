/*
 * Drives the administrator export screen opened from the profile tab, with test services standing
 * in for the cloud and a recording mail composer installed on the platform. Each test gets a fresh
 * app signed in once. The admin edition is forced per test through MySystem and reset in cleanup.
 * The tests check that the button works only in the admin edition and that the overlay waits for
 * the cloud read. They also check the mail and CSV attachment each export button sends, and how a
 * refused read, an unreachable cloud and a missing mail client are shown.
 */
#include <QTest>

#include "AccountScreensFixture.h"
#include "CuraviaTestEnvironment.h"
#include "core/MyClock.h"
#include "core/MySystem.h"
#include "data/MyAdminManager.h"
#include "platform/MyAppSettings.h"
#include "platform/MyMailComposer.h"
#include "platform/MyPlatform.h"
#include "screens/account/MyProfileViewController.h"
#include "screens/export/MyAdminExportViewController.h"
#include "ui/MyTexts.h"

using namespace curavia;
using curavia::test::AccountScreensFixture;

namespace {

// Keeps every mail and answers with the outcome it is given.
struct RecordingMailComposer : MyMailComposer {
    // Mails are stored before the completion runs, so a test sees the mail even when the screen
    // reacts to the outcome at once.
    std::vector<MyMail> mails;
    // Every compose call is answered with this outcome; tests replace it to simulate other
    // results, as the saved-to-file case does.
    MyMailOutcome outcome{MyMailOutcome::Kind::Handed, {}, {}};
    void compose(const MyMail& mail, std::function<void(const MyMailOutcome&)> completion) override {
        mails.push_back(mail);
        if (completion) completion(outcome);
    }
};

}  // namespace

class MyAdminExportScreenTest : public QObject {
    Q_OBJECT
    std::unique_ptr<AccountScreensFixture> app;
    std::shared_ptr<RecordingMailComposer> mail;
    test::MyTsTranslator texts;

    MyProfileViewController* profile() {
        // Tapping the tab first brings the profile controller up; the cast yields nullptr if the
        // tab holds something else.
        app->tabs->tapTab(MyAppTabBarController::TabProfile);
        return qobject_cast<MyProfileViewController*>(app->tabs->profileViewController.data());
    }
    // The export screen opened from the profile's administrator button.
    MyAdminExportViewController* openExport() {
        auto* screen = profile();
        screen->adminButton->tap();
        // Settling lets the fake cloud answer the read the export screen starts, so callers find
        // the overlay already gone.
        app->settle();
        return qobject_cast<MyAdminExportViewController*>(
            screen->navigationController()->topViewController());
    }

  private slots:
    void initTestCase() { QCoreApplication::installTranslator(&texts); }
    void cleanupTestCase() { QCoreApplication::removeTranslator(&texts); }
    void init() {
        app = std::make_unique<AccountScreensFixture>();
        app->signInOnce();
        mail = std::make_shared<RecordingMailComposer>();
        MyPlatform::setMailComposer(mail);
    }
    void cleanup() {
        // The override is cleared and the recorder removed before the fixture goes, so the next
        // test starts from the build's own admin mode and the platform no longer holds this test's
        // composer.
        MySystem::setAdminModeForTesting(std::nullopt);
        MyPlatform::setMailComposer(nullptr);
        app.reset();
    }

    void adminButtonShowsAndOpensTheExportOnlyInTheAdministratorEdition() {
        for (const bool admin : {false, true}) {
            MySystem::setAdminModeForTesting(admin);
            auto* screen = profile();
            // viewDidLoad is called again so the button's visibility is read under the admin mode
            // just set.
            screen->viewDidLoad();
            QCOMPARE(screen->adminButton->hidden(), !admin);
            // The handler is called directly rather than through the hidden button, so the
            // non-admin pass checks that the handler itself pushes nothing.
            screen->onClick_Admin();
            app->settle();
            const bool pushed = qobject_cast<MyAdminExportViewController*>(
                screen->navigationController()->topViewController());
            QCOMPARE(pushed, admin);
        }
    }

    void overlayStaysUntilEveryUserIsReadThenEachButtonMailsItsFile() {
        MySystem::setAdminModeForTesting(true);
        // Another patient, known to the cloud only.
        app->services.database->tree["prod"]["users"]["uidBruno"]["profile"] = {
            {"userID", "uidBruno"}, {"name", "Bruno"}, {"surname", "Rossi"}, {"email", "bruno@esempio.it"}};
        // The button is tapped without settling, so the overlay can be seen while the read is
        // still pending.
        auto* screen = profile();
        screen->adminButton->tap();
        auto* exporter =
            qobject_cast<MyAdminExportViewController*>(screen->navigationController()->topViewController());
        QVERIFY(exporter);
        QVERIFY(exporter->hud()->isShown());  // the read has not answered yet
        app->settle();
        QVERIFY(!exporter->hud()->isShown());

        // Read once; every expected subject and body embeds it verbatim.
        const QString date = MyAdminExportViewController::dateText();
        // Subjects and bodies must match character for character, the doubled spaces in two of the
        // bodies included.
        struct Case {
            MyButton* button;
            QString subject;
            QString body;
            std::string filePrefix;
        } cases[] = {
            {exporter->profilesButton, "Export Profili CURAVIA , " + date,
             "Dati completi dei profili dell'app CURAVIA in data " + date, "Export_Profiles_"},
            {exporter->therapiesButton, "Export Terapie CURAVIA , " + date,
             "Dati completi delle  terapie dell'app CURAVIA in data " + date, "Export_Therapies_"},
            {exporter->episodesButton, "Export Episodi CURAVIA , " + date,
             "Dati completi degli  episodi dell'app CURAVIA in data " + date, "Export_Episodes_"},
            {exporter->favoritesButton, "Export Preferiti CURAVIA , " + date,
             "Dati completi dei preferiti dell'app CURAVIA in data " + date, "Export_Favorites_"},
        };
        for (const auto& c : cases) {
            // Cleared per case so that the size check counts only the mail of this tap.
            mail->mails.clear();
            c.button->tap();
            // A hidden status label means the export raised no message; when it shows, its text is
            // printed with the failure.
            QVERIFY2(exporter->statusLabel->hidden(), qPrintable(exporter->statusLabel->text()));
            QCOMPARE(mail->mails.size(), std::size_t(1));
            const auto& sent = mail->mails.front();
            QCOMPARE(sent.recipients, std::vector<std::string>{MyAppSettings::exportRecipient()});
            QCOMPARE(QString::fromStdString(sent.subject), c.subject);
            QCOMPARE(QString::fromStdString(sent.body), c.body);
            QCOMPARE(sent.attachments.size(), std::size_t(1));
            const auto& attachment = sent.attachments.front();
            QCOMPARE(attachment.mimeType, std::string("text/csv"));
            // rfind from position 0 can only match at the start, so this is a starts-with check.
            QVERIFY(attachment.fileName.rfind(c.filePrefix, 0) == 0);
            QVERIFY(attachment.fileName.size() > 4 &&
                    attachment.fileName.compare(attachment.fileName.size() - 4, 4, ".csv") == 0);
            QCOMPARE(attachment.data.substr(0, 2), std::string("\xFF\xFE"));  // UTF-16 with its mark
            // The length is in UTF-16 units minus the mark. For example, a 10-byte attachment
            // gives 10 / 2 - 1 = 4 characters after the two mark bytes.
            const QString text =
                QString::fromUtf16(reinterpret_cast<const char16_t*>(attachment.data.data() + 2),
                                   qsizetype(attachment.data.size() / 2 - 1));
            // Every export, not only the profiles, must list the patient known only to the cloud
            // as id, name and surname joined by semicolons, which shows the exports are built from
            // the cloud read.
            QVERIFY2(text.contains(QStringLiteral("uidBruno;Bruno;Rossi;")), qPrintable(text));
        }
        QVERIFY(exporter->statusLabel->hidden());
    }

    void dateTextTakesTheCalendarYearOnTheLastDayOfDecember() {
        // 31 December 2026 falls in the first week of 2027.
        MyClock::setFixed(test::romeTime(2026, 12, 31, 18, 30, 5));
        // The expected text carries the calendar year of the fixed instant; a week-based year in
        // the format would show the following year here.
        QCOMPARE(MyAdminExportViewController::dateText(), QStringLiteral("31/12/2026 - 18:30:05"));
    }

    void withoutAMailClientTheScreenSaysWhereTheFileIsKept() {
        MySystem::setAdminModeForTesting(true);
        auto* exporter = openExport();
        QVERIFY(exporter);
        // A Saved outcome with a path stands for a device without a mail client, and the screen
        // must show where the file was written.
        mail->outcome = {MyMailOutcome::Kind::Saved, "/somewhere/mail-1", {}};
        exporter->profilesButton->tap();
        QVERIFY(!exporter->statusLabel->hidden());
        QVERIFY(exporter->statusLabel->text().contains(QStringLiteral("/somewhere/mail-1")));
    }

    void aRefusedReadIsShownAndNothingCanBeSent() {
        MySystem::setAdminModeForTesting(true);
        // A refused read ends the load with an alert and no retry button. The buttons stay
        // disabled, the status label stays visible, and no mail goes out.
        app->services.database->refuseReads = true;
        auto* exporter = openExport();
        QVERIFY(exporter);
        QVERIFY(exporter->retryButton->hidden());
        QVERIFY(!exporter->hud()->isShown());
        QVERIFY(app->alert());
        QVERIFY(app->takeAlertMessage().contains(QStringLiteral("Permission denied")));
        for (auto* button : {exporter->profilesButton, exporter->therapiesButton, exporter->episodesButton,
                             exporter->favoritesButton})
            QVERIFY(!button->enabled());
        QVERIFY(!exporter->statusLabel->hidden());
        QVERIFY(mail->mails.empty());
    }

    // Offline (as for a timeout or a server fault) the device's data can still be sent, said to be
    // possibly not the latest; a retry that reaches the cloud clears the warning.
    void anUnreachableCloudLeavesTheExportsOnWithAWarningAndARetry() {
        MySystem::setAdminModeForTesting(true);
        app->services.database->offline = true;
        auto* exporter = openExport();
        QVERIFY(exporter);
        QVERIFY(!exporter->hud()->isShown());
        QVERIFY(!app->alert());
        for (auto* button : {exporter->profilesButton, exporter->therapiesButton, exporter->episodesButton,
                             exporter->favoritesButton})
            QVERIFY(button->enabled());
        QVERIFY(!exporter->statusLabel->hidden());
        // section keeps the text before the first %1, so the check ignores whatever detail fills
        // the placeholder; for example, "Old: %1" gives "Old: ".
        const QString warning = MyTexts::text("strlocExportReadStale").section(QStringLiteral("%1"), 0, 0);
        // An empty prefix would let startsWith pass on any text.
        QVERIFY(!warning.isEmpty());
        QVERIFY(exporter->statusLabel->text().startsWith(warning));
        QVERIFY(!exporter->retryButton->hidden());
        // Exports stay usable while offline: one tap still sends one mail built from the device's
        // data.
        exporter->therapiesButton->tap();
        QCOMPARE(mail->mails.size(), std::size_t(1));

        app->services.database->offline = false;
        // The retry now reaches the cloud, so the warning, the retry button and the overlay go,
        // and the buttons stay enabled.
        exporter->retryButton->tap();
        app->settle();
        QVERIFY(!exporter->hud()->isShown());
        QVERIFY(exporter->retryButton->hidden());
        QVERIFY(exporter->statusLabel->hidden());
        QVERIFY(exporter->profilesButton->enabled());
    }

    void recipientIsADeploymentSettingWithAReservedDefault() {
        // No preference or environment value is set at this point, so the reserved default comes
        // back.
        QCOMPARE(MyAppSettings::exportRecipient(), std::string(MyAppSettings::kDefaultExportRecipient));
        app->services.preferences->setText(MyAppSettings::kExportRecipientKey,
                                           std::string("admin@association.test"));
        QCOMPARE(MyAppSettings::exportRecipient(), std::string("admin@association.test"));
        // A list, a value with no @, one with two @, one with a line break followed by more text,
        // and one with an empty local part all fall back to the default instead of being used.
        for (const char* bad :
             {"two@a.test,three@b.test", "no-at-sign", "a@b@c", "x@y.test\n-bcc", "@nobody"}) {
            app->services.preferences->setText(MyAppSettings::kExportRecipientKey, std::string(bad));
            QCOMPARE(MyAppSettings::exportRecipient(), std::string(MyAppSettings::kDefaultExportRecipient));
        }
        // The environment variable of the same name is used even while the preference holds a
        // refused value. It is unset afterwards so later tests read the preference again.
        qputenv(MyAppSettings::kExportRecipientKey, "env@association.test");
        QCOMPARE(MyAppSettings::exportRecipient(), std::string("env@association.test"));
        qunsetenv(MyAppSettings::kExportRecipientKey);
    }
};

QTEST_MAIN(MyAdminExportScreenTest)
#include "MyAdminExportScreenTest.moc"
