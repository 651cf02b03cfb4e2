/*
 * Tests deleting the signed-in patient's account from the profile. It builds on the shared
 * account-screens base, which gives each test a fresh app, the installed Italian texts and a
 * capture of log lines. prepare signs in once and seeds the patient's node in the fake cloud. Each
 * test then either opens the confirmation, types a password, taps delete and reads the alert, or
 * drives a sign-in that meets a pending-deletion mark left on the device.
 */
#include <QTest>

#include "AccountScreensFixture.h"
#include "account/MyNetworkUserManager.h"
#include "platform/MyPlatform.h"
#include "screens/account/MyDeleteAccountViewController.h"
#include "screens/account/MyProfileViewController.h"

using namespace curavia;
using curavia::test::AccountScreensFixture;

// "Delete my account" from the profile: the confirmation asks for the password again; a wrong one,
// or a cloud that cannot be reached, deletes nothing and says why; the right one deletes the account
// and the login screen comes back.
class MyDeleteAccountScreenTest : public test::AccountScreensTest {
    Q_OBJECT

    std::string node() const { return MyNetworkUserManager::getUserPath(AccountScreensFixture::kUid); }
    // The confirmation, opened from the profile of the signed-in patient.
    MyDeleteAccountViewController* openConfirmation() {
        // Returns nullptr when the profile tab holds no profile screen; the settle lets the pushed
        // confirmation appear before the top controller is read.
        app->tabs->tapTab(MyAppTabBarController::TabProfile);
        auto* profile = qobject_cast<MyProfileViewController*>(app->tabs->profileViewController.data());
        if (!profile) return nullptr;
        profile->deleteAccountButton->tap();
        app->settle();
        return qobject_cast<MyDeleteAccountViewController*>(
            profile->navigationController()->topViewController());
    }
    QString confirmWith(MyDeleteAccountViewController* screen, const QString& password) {
        screen->pwdTextField->userEdit(password);
        screen->deleteButton->tap();
        app->settle();
        // Closes the alert and returns its message, or the fixture's "<no alert>" text when none
        // came up, so a missing alert fails the comparison.
        return app->takeAlertMessage();
    }

    void prepare() override {
        app->signInOnce();
        // The seed makes the node non-null, so a test can tell that a deletion happened by the
        // node turning null.
        app->services.database->tree[MyJson::json_pointer("/" + node())] = {{"profile", {{"name", "Anna"}}}};
        // Cleared after the sign-in so that the log checks see only what the test itself causes.
        logLines.clear();
    }

  private slots:

    void everyTextIsInBothLanguages() {
        test::MyTsTranslator english("curavia_en.ts");
        for (const char* key :
             {"strlocProfileDeleteAccountButton", "strlocDeleteAccountTitle", "strlocDeleteAccountMessage",
              "strlocDeleteAccountPwdLabel", "strlocDeleteAccountButton", "strlocDeleteAccountPwdMissing",
              "strlocDeleteAccountErrorTryAgain", "strlocDeleteAccountDone",
              "strlocDeleteAccountFinishedAtSignIn"}) {
            // Each key must exist both in the installed Italian package and in the English file.
            QVERIFY2(texts.has(QString::fromLatin1(key)), key);
            QVERIFY2(english.has(QString::fromLatin1(key)), key);
        }
    }

    // What the patient types, and what the screen answers; in none of these is anything deleted.
    void refusedConfirmationsDeleteNothing_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QString>("messageKey");
        // An empty field is refused before any call, a wrong password fails at the fake auth, and
        // the right password with the cloud offline fails at the cloud.
        QTest::newRow("no password") << QString() << false << "strlocDeleteAccountPwdMissing";
        QTest::newRow("wrong password") << "sbagliata" << false << "strlocLoginErrorPasswordWrong";
        QTest::newRow("cloud unreachable")
            << AccountScreensFixture::kPassword << true << "strlocDeleteAccountErrorTryAgain";
    }
    void refusedConfirmationsDeleteNothing() {
        QFETCH(QString, password);
        QFETCH(bool, offline);
        QFETCH(QString, messageKey);
        auto* screen = openConfirmation();
        QVERIFY(screen);
        QVERIFY(screen->isAppeared());
        app->services.database->offline = offline;
        // qtTrId resolves through the installed Italian translator, so the comparison is against
        // the text the patient sees.
        QCOMPARE(confirmWith(screen, password), qtTrId(messageKey.toUtf8().constData()));
        // Nothing was deleted: the patient is still signed in, the node is present, no login
        // screen is shown and the stored e-mail is kept.
        QCOMPARE(MyApp::loginManager().getUserLoggedId(),
                 std::optional<std::string>(AccountScreensFixture::kUid));
        QVERIFY(!app->services.database->valueAt(node()).is_null());
        QVERIFY(!app->loginScreen());
        QCOMPARE(app->credentials().getEmail(AccountScreensFixture::kUid),
                 std::string(AccountScreensFixture::kEmail));
        // The typed password is gone from the field, and never reached the log.
        QVERIFY(screen->pwdTextField->text().isEmpty() || password.isEmpty());
        // The log check is skipped for the empty row, since an empty string is found in every
        // line.
        for (const auto& line : logLines)
            QVERIFY2(password.isEmpty() || line.find(password.toStdString()) == std::string::npos,
                     line.c_str());
    }

    // A deletion that broke off after the node (the mark stays on the device) meets the next sign-in.
    void aMarkedSignInFinishesTheDeletionOnlyWhenTheNodeIsGone_data() {
        QTest::addColumn<bool>("nodeGone");
        QTest::newRow("node gone: the deletion is finished") << true;
        QTest::newRow("node still there: the deletion never happened") << false;
    }
    void aMarkedSignInFinishesTheDeletionOnlyWhenTheNodeIsGone() {
        QFETCH(bool, nodeGone);
        // The mark is set by hand; emptying the whole tree removes the node as an interrupted
        // deletion would have.
        app->credentials().saveDeletionPending(AccountScreensFixture::kUid, true);
        if (nodeGone) app->services.database->tree = MyJson::object();
        MyApp::loginManager().logout({});
        app->settle();
        auto* login = app->loginScreen();
        QVERIFY(login);
        login->usernameField->userEdit(QString::fromLatin1(AccountScreensFixture::kEmail));
        login->passwordField->userEdit(QString::fromLatin1(AccountScreensFixture::kPassword));
        login->loginButtonPressed();
        app->settle();
        // The mark is cleared in both cases.
        QVERIFY(!app->credentials().isDeletionPending(AccountScreensFixture::kUid));
        // With the node still there, the mark is just dropped and the sign-in goes through as
        // usual.
        if (!nodeGone) {
            QVERIFY(!app->loginScreen());
            QCOMPARE(MyApp::loginManager().getUserLoggedId(),
                     std::optional<std::string>(AccountScreensFixture::kUid));
            return;
        }
        QCOMPARE(app->takeAlertMessage(), qtTrId("strlocDeleteAccountFinishedAtSignIn"));
        QVERIFY(app->loginScreen());
        QVERIFY(!MyApp::loginManager().getUserLoggedId());
        // The finished deletion also forgets the account's stored e-mail.
        QCOMPARE(app->credentials().getEmail(AccountScreensFixture::kUid), std::string());
    }

    void theRightPasswordDeletesAndTheLoginScreenComesBack() {
        auto* screen = openConfirmation();
        QVERIFY(screen);
        QCOMPARE(confirmWith(screen, AccountScreensFixture::kPassword), qtTrId("strlocDeleteAccountDone"));
        QVERIFY(app->services.database->valueAt(node()).is_null());
        QVERIFY(!MyApp::loginManager().getUserLoggedId());
        QVERIFY(app->loginScreen());
        QCOMPARE(app->credentials().getEmail(AccountScreensFixture::kUid), std::string());
        // The last signed-in id is forgotten as well.
        QCOMPARE(app->credentials().getLastUserIdLoggeidIn(), std::string());
        // The account is gone: it cannot sign in again.
        std::optional<MyError> again;
        // The callback keeps the error; a user-not-found code shows the account is gone from the
        // auth service, not only from the device and the cloud node.
        MyApp::loginManager().login(AccountScreensFixture::kEmail, AccountScreensFixture::kPassword,
                                    [&](MyOptionalError error) { again = error; });
        app->settle();
        QVERIFY(again && again->code == kAuthErrorUserNotFound);
    }
};

QTEST_MAIN(MyDeleteAccountScreenTest)
#include "MyDeleteAccountScreenTest.moc"
