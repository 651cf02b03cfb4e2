/*
 * Drives the password-reset screen the way a user reaches it from the login screen: a user signs
 * in once and logs out, taps the forgot-password button, and then either asks for a reset by
 * address or opens the screen with a code already in hand. The helpers settle the app and hand
 * back whatever controller sits on top of the login stack, so each test reads that screen's fields
 * and alerts. The fixture's auth service is steered through its public members (resetChannel,
 * resetMails, resetCodes, expiredCodes). The last test swaps in an embedded auth service for a
 * full round trip and sets the fixture's service back at its end.
 */
#include <QTest>

#include "AccountScreensFixture.h"
#include "app/MyAppWiring.h"
#include "platform/MyAuthService.h"
#include "platform/MyPlatform.h"
#include "platform/embedded/MyEmbeddedAuthService.h"
#include "screens/account/MyNewPasswordViewController.h"

using namespace curavia;
using curavia::test::AccountScreensFixture;

// Registers the channel enum with Qt's metatype system so that it can serve as a QTest data column
// and be read back with QFETCH.
Q_DECLARE_METATYPE(curavia::MyPasswordResetChannel)

// The way from "Forgot your password?" to a new password: the screen says where the code went, takes
// the code (or the mail's link) and the new password, and sends the patient back to sign in.
class MyNewPasswordScreenTest : public test::AccountScreensTest {
    Q_OBJECT

    // The login screen of a user who signed in here before and logged out.
    MyLoginViewController* loggedOut() {
        // Signing in first leaves a known user on the device. The logout only reaches the screen
        // after settle, so loginScreen() is read last.
        app->signInOnce();
        MyApp::loginManager().logout({});
        app->settle();
        return app->loginScreen();
    }
    // Asks for a reset of `email` from the login screen's alert; answers the screen pushed then.
    MyNewPasswordViewController* askForReset(const QString& email) { return askForReset(loggedOut(), email); }
    // The alert's first text field takes the address. The recover action sends the request, and
    // settle lets the new screen be pushed. qobject_cast yields null if anything else is on top,
    // which the callers catch with QVERIFY.
    MyNewPasswordViewController* askForReset(MyLoginViewController* login, const QString& email) {
        login->forgotPasswordButton->tap();
        app->alert()->textFields().first()->userEdit(email);
        app->alert()->tapAction(qtTrId("strlocLoginForgotPasswordAlertButtonRecover"));
        app->settle();
        return qobject_cast<MyNewPasswordViewController*>(app->loginStack()->topViewController());
    }
    MyNewPasswordViewController* openWithACode() { return openWithACode(loggedOut()); }
    // Uses the same alert, but the have-code action sends no request, so the fixture records no
    // reset mail.
    MyNewPasswordViewController* openWithACode(MyLoginViewController* login) {
        login->forgotPasswordButton->tap();
        app->alert()->tapAction(qtTrId("strlocLoginForgotPasswordAlertButtonHaveCode"));
        app->settle();
        return qobject_cast<MyNewPasswordViewController*>(app->loginStack()->topViewController());
    }
    // Fills the fields in code, password, repeat order through userEdit, the same path the other
    // tests use as typed input.
    static void fill(MyNewPasswordViewController* screen, const QString& code, const QString& password,
                     const QString& repeated) {
        screen->codeTextField->userEdit(code);
        screen->pwdTextField->userEdit(password);
        screen->repeatTextField->userEdit(repeated);
    }

  private slots:

    // Each key must exist both in the app's loaded texts and in the English .ts file. The key
    // itself is the failure message, so a missing one is named in the output.
    void everyTextIsInBothLanguages() {
        test::MyTsTranslator english("curavia_en.ts");
        for (const char* key : {"strlocNewPasswordTitle",
                                "strlocNewPasswordMessageNotification",
                                "strlocNewPasswordMessageMail",
                                "strlocNewPasswordMessageOperator",
                                "strlocNewPasswordMessageCode",
                                "strlocNewPasswordCodeLabel",
                                "strlocNewPasswordCodePlaceHolder",
                                "strlocNewPasswordPwdLabel",
                                "strlocNewPasswordPwdPlaceHolder",
                                "strlocNewPasswordRepeatLabel",
                                "strlocNewPasswordButton",
                                "strlocNewPasswordCodeMissing",
                                "strlocNewPasswordMismatch",
                                "strlocNewPasswordErrorCodeInvalid",
                                "strlocNewPasswordErrorCodeExpired",
                                "strlocNewPasswordErrorTooManyAttempts",
                                "strlocNewPasswordSuccess",
                                "strlocLoginForgotPasswordAlertButtonHaveCode",
                                "strlocPasswordResetNotificationTitle",
                                "strlocPasswordResetNotificationBody"}) {
            QVERIFY2(texts.has(QString::fromLatin1(key)), key);
            QVERIFY2(english.has(QString::fromLatin1(key)), key);
        }
    }

    // Worded by the channel the code really took: a mail is named only when one was sent.
    void theScreenSaysWhereTheCodeWent_data() {
        QTest::addColumn<MyPasswordResetChannel>("channel");
        QTest::addColumn<QString>("key");
        QTest::newRow("device notification")
            << MyPasswordResetChannel::DeviceNotification << "strlocNewPasswordMessageNotification";
        QTest::newRow("mail") << MyPasswordResetChannel::Mail << "strlocNewPasswordMessageMail";
        QTest::newRow("operator's console")
            << MyPasswordResetChannel::OperatorConsole << "strlocNewPasswordMessageOperator";
    }
    void theScreenSaysWhereTheCodeWent() {
        QFETCH(MyPasswordResetChannel, channel);
        QFETCH(QString, key);
        // The fixture reports this channel for the next request. The request must close the alert
        // and record exactly one reset for the fixture's address, and the label must carry the
        // row's wording.
        app->services.auth->resetChannel = channel;
        auto* screen = askForReset(QString::fromLatin1(AccountScreensFixture::kEmail));
        QVERIFY(screen);
        QVERIFY(!app->alert());
        QCOMPARE(app->services.auth->resetMails, std::vector<std::string>{AccountScreensFixture::kEmail});
        QCOMPARE(screen->messageLabel->text(), qtTrId(key.toLatin1().constData()));
        QVERIFY(!app->loginStack()->isNavigationBarHidden());
    }

    void aUserWithACodeOpensTheScreenWithoutAskingAgain() {
        auto* screen = openWithACode();
        QVERIFY(screen);
        // Opening with a code must not trigger a request, so resetMails stays empty and the label
        // uses the have-a-code wording.
        QVERIFY(app->services.auth->resetMails.empty());
        QCOMPARE(screen->messageLabel->text(), qtTrId("strlocNewPasswordMessageCode"));
    }

    void validation_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("repeated");
        QTest::addColumn<QString>("message");  // empty: the reset goes to the service
        // This is the login's invalid-password text with 6 and 15 filled in. The rows at 5 and 16
        // characters get it and 15 passes, so the accepted length is 6 to 15 inclusive.
        const QString length = qtTrId("strlocLoginPasswordInvalid").arg(6).arg(15);
        QTest::newRow("valid") << "K7QM-2XD9"
                               << "nuova-pw"
                               << "nuova-pw"
                               << "";
        // A code made of a single blank counts as no code at all.
        QTest::newRow("no code") << " "
                                 << "nuova-pw"
                                 << "nuova-pw" << qtTrId("strlocNewPasswordCodeMissing");
        QTest::newRow("five characters") << "K7QM-2XD9"
                                         << "12345"
                                         << "12345" << length;
        QTest::newRow("sixteen characters") << "K7QM-2XD9" << QString(16, 'p') << QString(16, 'p') << length;
        QTest::newRow("fifteen characters") << "K7QM-2XD9" << QString(15, 'p') << QString(15, 'p') << "";
        QTest::newRow("repeated differently") << "K7QM-2XD9"
                                              << "nuova-pw"
                                              << "nuova-pq" << qtTrId("strlocNewPasswordMismatch");
    }
    void validation() {
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(QString, repeated);
        QFETCH(QString, message);
        auto* screen = openWithACode();
        fill(screen, code, password, repeated);
        screen->confirmButton->tap();
        // An empty message means the local checks passed. No alert shows at the tap because the
        // request goes to the fixture service. That service does not know "K7QM-2XD9", so the
        // invalid-code alert appears only after settle. A local refusal, by contrast, shows its
        // error alert at once on the tap.
        if (message.isEmpty()) {
            // Not a code the service issued.
            QVERIFY(!app->alert());
            app->settle();
            QCOMPARE(app->takeAlertMessage(), qtTrId("strlocNewPasswordErrorCodeInvalid"));
        } else {
            QCOMPARE(app->alert()->title(), qtTrId("strlocAlertErrorTitle"));
            QCOMPARE(app->takeAlertMessage(), message);
        }
        // In both branches the patient stays on the screen to correct the input.
        QCOMPARE(app->loginStack()->topViewController(), screen);
    }

    void aRefusedCodeKeepsTheScreenWithTheReason_data() {
        // The columns are long to match the casts of the auth error constants. Every row checks
        // the static error-to-text mapping, and weak passwords and network errors reuse the
        // sign-up and connection texts.
        QTest::addColumn<long>("code");
        QTest::addColumn<QString>("key");
        QTest::newRow("wrong or used")
            << long(kAuthErrorInvalidActionCode) << "strlocNewPasswordErrorCodeInvalid";
        QTest::newRow("expired") << long(kAuthErrorExpiredActionCode) << "strlocNewPasswordErrorCodeExpired";
        QTest::newRow("too many") << long(kAuthErrorTooManyRequests)
                                  << "strlocNewPasswordErrorTooManyAttempts";
        QTest::newRow("weak") << long(kAuthErrorWeakPassword) << "strlocRegistrationError_WeakPassword";
        QTest::newRow("network") << long(kAuthErrorNetwork) << "strlocErrorConnection";
    }
    void aRefusedCodeKeepsTheScreenWithTheReason() {
        QFETCH(long, code);
        QFETCH(QString, key);
        QCOMPARE(QString::fromLatin1(MyNewPasswordViewController::resetErrorMessageKey(code)), key);

        // Only the expired row goes on to the full flow. Putting a code in expiredCodes makes the
        // fixture service answer with the expired error for it.
        if (code != kAuthErrorExpiredActionCode) return;
        app->services.auth->expiredCodes.insert("OLD0-CODE");
        auto* screen = openWithACode();
        fill(screen, QStringLiteral("OLD0-CODE"), QStringLiteral("nuova-pw"), QStringLiteral("nuova-pw"));
        screen->confirmButton->tap();
        app->settle();
        QCOMPARE(app->takeAlertMessage(), qtTrId("strlocNewPasswordErrorCodeExpired"));
        QCOMPARE(app->loginStack()->topViewController(), screen);
        // The refused code stays in its field, so the patient can see what was sent.
        QCOMPARE(screen->codeTextField->text(), QStringLiteral("OLD0-CODE"));
    }

    void theMailsLinkCountsAsItsCode_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");
        // A link yields its oobCode parameter, percent-decoded: "%2B" becomes "+", so "Ab-c%2B1"
        // gives "Ab-c+1".
        QTest::newRow("link")
            << "https://curavia.firebaseapp.com/__/auth/action?mode=resetPassword&oobCode=Ab-c%2B1&apiKey=k"
            << "Ab-c+1";
        // Plain text is trimmed of spaces and the newline. An address with no code parameter comes
        // back unchanged and is used as the code.
        QTest::newRow("code with blanks") << "  Ab-c1 \n"
                                          << "Ab-c1";
        QTest::newRow("address without a code") << "https://curavia.example/?mode=resetPassword"
                                                << "https://curavia.example/?mode=resetPassword";
    }
    void theMailsLinkCountsAsItsCode() {
        QFETCH(QString, text);
        QFETCH(QString, code);
        QCOMPARE(MyNewPasswordViewController::codeFromText(text), code);
    }

    void aNewPasswordSendsThePatientBackToSignInWithIt() {
        // Registers the decoded code for the fixture address, so the link typed below is accepted
        // only if it is decoded exactly.
        app->services.auth->resetCodes["Ab-c+1"] = AccountScreensFixture::kEmail;
        auto* screen = askForReset(QString::fromLatin1(AccountScreensFixture::kEmail));
        auto* login = app->loginScreen();
        // The username is cleared so the later check proves that the success path fills it in with
        // the reset account's address.
        login->usernameField->setText(QString());
        // Clearing the log here means only the reset's own log lines are searched for secrets
        // below.
        logLines.clear();
        fill(screen, QStringLiteral("https://curavia.firebaseapp.com/__/auth/action?oobCode=Ab-c%2B1"),
             QStringLiteral("nuova-pw"), QStringLiteral("nuova-pw"));
        screen->repeatTextField->returnKey();
        screen->confirmButton->tap();
        app->settle();
        QCOMPARE(app->alert()->title(), qtTrId("strlocAlertSuccessTitle"));
        QCOMPARE(app->takeAlertMessage(), qtTrId("strlocNewPasswordSuccess"));
        // On success the screen is popped back to the same login controller, with the address
        // filled in and the password field empty.
        QCOMPARE(app->loginStack()->topViewController(), login);
        QCOMPARE(login->usernameField->text(), QString::fromLatin1(AccountScreensFixture::kEmail));
        QVERIFY(login->passwordField->text().isEmpty());
        // No log line may contain the new password or the code's prefix.
        for (const auto& line : logLines) {
            QVERIFY2(line.find("nuova-pw") == std::string::npos, line.c_str());
            QVERIFY2(line.find("Ab-c") == std::string::npos, line.c_str());
        }

        // The new password must then work. A completed sign-in removes the login stack and records
        // the fixture user as logged in.
        login->passwordField->userEdit(QStringLiteral("nuova-pw"));
        login->loginButton->tap();
        app->settle();
        QVERIFY(!app->loginStack());
        QCOMPARE(app->credentials().getCurrentUserIdLoggedIn(), std::string(AccountScreensFixture::kUid));
    }

    // The app's embedded cloud end to end: the code arrives as a notification of the device, and
    // typed into the screen it sets the password.
    void theEmbeddedCloudsCodeArrivesAsANotification() {
        // Uses the app's own embedded-cloud settings with fastPasswordHashing switched on, stored
        // under the fixture's root in a "cloud" folder.
        MyEmbeddedCloudSettings settings = MyAppWiring::embeddedCloudSettings();
        settings.fastPasswordHashing = true;
        const auto cloud = MyEmbeddedCloud::open(app->services.root / "cloud", settings);
        QVERIFY(cloud);
        QVERIFY(cloud->signUp("bea@esempio.it", "vecchia-pw").value);
        // Logs out while the fixture service is still in place, and only then points the platform
        // at the embedded service for the reset.
        auto* login = loggedOut();
        MyPlatform::setAuth(std::make_shared<MyEmbeddedAuthService>(cloud));
        logLines.clear();

        auto* screen = askForReset(login, QStringLiteral("bea@esempio.it"));
        QVERIFY(screen);
        QCOMPARE(screen->messageLabel->text(), qtTrId("strlocNewPasswordMessageNotification"));
        // The code travels only in a device notification. There must be exactly one, with the
        // title and body keys and two body arguments: the code first, then a time.
        const auto pending = app->services.notifications->pendingRequests();
        QCOMPARE(pending.size(), std::size_t(1));
        QCOMPARE(pending[0].titleKey, std::string("strlocPasswordResetNotificationTitle"));
        QCOMPARE(pending[0].bodyKey, std::string("strlocPasswordResetNotificationBody"));
        QCOMPARE(pending[0].bodyArguments.size(), std::size_t(2));
        QCOMPARE(pending[0].bodyArguments[1], std::string("10:00"));  // an hour from 09:00 in Rome
        const std::string code = pending[0].bodyArguments[0];
        // The code must appear in no log line written since the log was cleared.
        for (const auto& line : logLines) QVERIFY2(line.find(code) == std::string::npos, line.c_str());

        // The code is typed in lower case, and the embedded service still accepts it.
        fill(screen, QString::fromStdString(code).toLower(), QStringLiteral("nuova-pw"),
             QStringLiteral("nuova-pw"));
        screen->confirmButton->tap();
        app->settle();
        QCOMPARE(app->takeAlertMessage(), qtTrId("strlocNewPasswordSuccess"));
        QCOMPARE(app->loginScreen()->usernameField->text(), QStringLiteral("bea@esempio.it"));
        // The new password is checked directly against the cloud, not only through the app's
        // alert.
        QVERIFY(cloud->signIn("bea@esempio.it", "nuova-pw").value);

        // Spent: the same code again is refused.
        auto* again = openWithACode(app->loginScreen());
        fill(again, QString::fromStdString(code), QStringLiteral("altra-pw"), QStringLiteral("altra-pw"));
        again->confirmButton->tap();
        app->settle();
        QCOMPARE(app->takeAlertMessage(), qtTrId("strlocNewPasswordErrorCodeInvalid"));
        // Points the platform back at the fixture's auth service for the tests that follow.
        MyPlatform::setAuth(app->services.auth);
    }
};

QTEST_MAIN(MyNewPasswordScreenTest)
#include "MyNewPasswordScreenTest.moc"
