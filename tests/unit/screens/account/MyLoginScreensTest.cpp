/*
 * Tests the login, registration, password-reset and privacy screens on the shared account-screens
 * base. Most tests sign in once and log out so the login screen comes up for a returning user.
 * They then type into fields, tap buttons and settle the fake services before reading the alert on
 * top. The rest present the login screen on a first launch, which opens registration. Data rows
 * pin each length and format limit, the error-code tables are checked key by key, and the flows
 * check what ends up stored, in the fake cloud and in the log.
 */
#include <QTest>

#include "AccountScreensFixture.h"
#include "platform/MyAuthService.h"
#include "screens/account/MyNewPasswordViewController.h"
#include "screens/account/MyPrivacyPolicyViewController.h"
#include "screens/account/MyRegistrationViewController.h"

using namespace curavia;
using curavia::test::AccountScreensFixture;

class MyLoginScreensTest : public test::AccountScreensTest {
    Q_OBJECT

    MyLoginViewController* presentLogin() {
        // Settling lets the stack appear and, where a kept session allows it, lets the automatic
        // sign-in finish, so the result may be nullptr.
        app->tabs->showLoginScreen(true);
        app->settle();
        return app->loginScreen();
    }
    static QString passwordMessage(int from, int to) {
        // Fills the text's two placeholders with the lower and upper length, for example 2 and 15
        // for sign-in and 6 and 15 for registration.
        return qtTrId("strlocLoginPasswordInvalid").arg(from).arg(to);
    }

  private slots:

    void everyTextOfTheScreensIsInThePackage() {
        for (const char* key :
             {"strlocAlertErrorTitle", "strlocLoginEmailInvalid", "strlocLoginPasswordInvalid",
              "strlocLoginErrorPasswordWrong", "strlocLoginErrorAccountNotFound", "strlocErrorConnection",
              "strlocLoginForgotPasswordAlertSuccessMessage", "strlocRegistrationSuccess",
              "strlocLoginErrorFirstSignInNeedsNetwork", "strlocRegistrationError_WeakPassword",
              "strlocRegistrationPhoneError", "strlocProfilePhonePlaceHolder"})
            QVERIFY2(texts.has(QString::fromLatin1(key)), key);
        // Both numbers must appear, which fails if the text lacks its placeholders.
        QVERIFY(passwordMessage(2, 15).contains(QStringLiteral("2")));
        QVERIFY(passwordMessage(2, 15).contains(QStringLiteral("15")));
    }

    void firstLaunchOpensRegistration() {
        auto* login = presentLogin();
        QVERIFY(login);
        // On a first launch, registration sits on top of the login screen in the same stack, with
        // the bar hidden.
        QVERIFY(qobject_cast<MyRegistrationViewController*>(app->loginStack()->topViewController()));
        QVERIFY(app->loginStack()->isNavigationBarHidden());
    }

    void loginValidation_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");  // empty: the sign-in reaches the service
        const QString email = qtTrId("strlocLoginEmailInvalid");
        const QString password = passwordMessage(2, 15);
        // The e-mail passes with at least three characters including an @, and it is checked
        // before the password. The password passes with 2 to 15 characters, so the rows sit on
        // both sides of each limit: 2 and 15 pass, 1 and 16 fail.
        QTest::newRow("three characters with @") << "a@b"
                                                 << "ab"
                                                 << "";
        QTest::newRow("two characters") << "a@"
                                        << "ab" << email;
        QTest::newRow("three without @") << "abc"
                                         << "ab" << email;
        QTest::newRow("empty") << ""
                               << "ab" << email;
        QTest::newRow("e-mail is checked first") << "ab"
                                                 << "x" << email;
        QTest::newRow("one character password") << "a@b"
                                                << "x" << password;
        QTest::newRow("two character password") << "a@b"
                                                << "xy"
                                                << "";
        QTest::newRow("fifteen character password") << "a@b" << QString(15, 'p') << "";
        QTest::newRow("sixteen character password") << "a@b" << QString(16, 'p') << password;
    }
    void loginValidation() {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, message);
        // Signing in once and logging out leaves a returning user on the login screen.
        app->signInOnce();
        MyApp::loginManager().logout({});
        app->settle();
        auto* login = app->loginScreen();
        QVERIFY(login);
        login->usernameField->userEdit(email);
        login->passwordField->userEdit(password);
        login->loginButton->tap();
        if (message.isEmpty()) {
            // Valid texts go to the service, which knows no such account.
            QVERIFY(!app->alert());
            app->settle();
            // The fake auth holds only the fixture account, so after settling it answers that this
            // one does not exist.
            QCOMPARE(app->takeAlertMessage(), qtTrId("strlocLoginErrorAccountNotFound"));
        } else {
            QVERIFY(app->alert());
            // Validation alerts carry the error title.
            QCOMPARE(app->alert()->title(), qtTrId("strlocAlertErrorTitle"));
            QCOMPARE(app->takeAlertMessage(), message);
        }
    }

    void loginErrorMessages_data() {
        QTest::addColumn<long>("code");
        QTest::addColumn<QString>("key");
        QTest::newRow("17008") << long(17008) << "strlocLoginErrorPasswordWrong";
        QTest::newRow("17009") << long(17009) << "strlocLoginErrorPasswordWrong";
        QTest::newRow("17004 invalid credentials") << long(17004) << "strlocLoginErrorPasswordWrong";
        QTest::newRow("17011") << long(17011) << "strlocLoginErrorAccountNotFound";
        QTest::newRow("17020 network") << long(17020) << "strlocErrorConnection";
        QTest::newRow("17010 too many") << long(17010) << "strlocLoginErrorTooManyAttempts";
        // Codes without an entry, zero included, fall back to the connection message.
        QTest::newRow("0") << long(0) << "strlocErrorConnection";
    }
    void loginErrorMessages() {
        QFETCH(long, code);
        QFETCH(QString, key);
        QCOMPARE(QString::fromLatin1(MyLoginViewController::loginErrorMessageKey(code)), key);
        // The key must also exist in the installed package.
        QVERIFY2(texts.has(key), qPrintable(key));
    }

    void failedSignInStaysWithTheServicesMessage_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("key");
        QTest::newRow("wrong password") << AccountScreensFixture::kEmail << "strlocLoginErrorPasswordWrong";
        QTest::newRow("unknown account") << "nessuno@esempio.it"
                                         << "strlocLoginErrorAccountNotFound";
    }
    void failedSignInStaysWithTheServicesMessage() {
        QFETCH(QString, email);
        QFETCH(QString, key);
        app->signInOnce();
        MyApp::loginManager().logout({});
        app->settle();
        auto* login = app->loginScreen();
        login->usernameField->userEdit(email);
        // Both rows type a wrong password; for the unknown address, the service reports the
        // missing account instead.
        login->passwordField->userEdit(QStringLiteral("sbagliata"));
        login->loginButton->tap();
        app->settle();
        QCOMPARE(app->takeAlertMessage(), qtTrId(key.toLatin1().constData()));
        // The very same screen object stays up, and no signed-in user id is stored.
        QCOMPARE(app->loginScreen(), login);
        QVERIFY(app->credentials().getCurrentUserIdLoggedIn().empty());
    }

    // With no kept session the app cannot open without the service: a sign-in that cannot reach it
    // says the network is needed, not that something failed.
    void signInWithoutTheNetworkExplainsTheFirstSignInNeedsIt() {
        app->signInOnce();
        MyApp::loginManager().logout({});
        app->settle();
        // Logging out dropped the kept session, so only the service can complete this sign-in.
        QVERIFY(!app->credentials().getSession(AccountScreensFixture::kUid));
        app->services.auth->offline = true;
        auto* login = app->loginScreen();
        // Only the password is typed, because the e-mail field is prefilled for a returning user.
        login->passwordField->userEdit(QString::fromLatin1(AccountScreensFixture::kPassword));
        login->loginButton->tap();
        app->settle();
        QCOMPARE(app->alert()->title(), qtTrId("strlocAlertErrorTitle"));
        QCOMPARE(app->takeAlertMessage(), qtTrId("strlocLoginErrorFirstSignInNeedsNetwork"));
        // The two texts must differ, or the comparison above could not tell the messages apart.
        QVERIFY(qtTrId("strlocLoginErrorFirstSignInNeedsNetwork") != qtTrId("strlocErrorConnection"));
        QCOMPARE(app->loginScreen(), login);
        QVERIFY(app->credentials().getCurrentUserIdLoggedIn().empty());

        // Once the network is back the same tap signs in.
        app->services.auth->offline = false;
        login->loginButton->tap();
        app->settle();
        // The absence of a login stack means the sign-in went through and the screen was
        // dismissed.
        QVERIFY(!app->loginStack());
    }

    void signInLoadsTheUserAndUncoversTheTabs() {
        app->signInOnce();
        MyApp::loginManager().logout({});
        app->settle();
        // Another tab is selected first, so the check below shows that the sign-in itself moves to
        // the categories tab.
        app->tabs->setSelectedIndex(MyAppTabBarController::TabProducts);
        auto* login = app->loginScreen();
        login->usernameField->userEdit(QString::fromLatin1(AccountScreensFixture::kEmail));
        login->passwordField->userEdit(QString::fromLatin1(AccountScreensFixture::kPassword));
        login->passwordField->returnKey();
        // Cleared right before the tap so the scan covers the sign-in; the non-empty check below
        // makes sure the scan had lines to look at.
        logLines.clear();
        login->loginButton->tap();
        app->settle();
        for (const auto& line : logLines)
            QVERIFY2(line.find(AccountScreensFixture::kPassword) == std::string::npos, line.c_str());
        QVERIFY(!logLines.empty());
        QVERIFY(!app->loginStack());
        QVERIFY(!app->alert());
        QCOMPARE(app->tabs->selectedIndex(), int(MyAppTabBarController::TabCategories));
        QCOMPARE(app->credentials().getCurrentUserIdLoggedIn(), std::string(AccountScreensFixture::kUid));
    }

    void dataLoadFailureKeepsTheScreen() {
        app->signInOnce();
        MyApp::loginManager().logout({});
        app->settle();
        // Auth still works but loading the user's data fails, so the screen stays with a
        // connection message.
        app->services.database->offline = true;
        auto* login = app->loginScreen();
        login->passwordField->userEdit(QString::fromLatin1(AccountScreensFixture::kPassword));
        login->loginButton->tap();
        app->settle();
        QCOMPARE(app->takeAlertMessage(), qtTrId("strlocErrorConnection"));
        QCOMPARE(app->loginScreen(), login);
    }

    void autoLoginOnSignsInWithTheKeptSession() {
        app->signInOnce();
        // Signing out only at the service keeps the session and auto-login the app stored, unlike
        // logout.
        app->services.auth->signOut();
        auto* login = presentLogin();
        // Gone by itself: no tap, no password typed or stored.
        QVERIFY(!app->loginStack());
        // The screen may already be gone by itself, hence the allowance for nullptr.
        QVERIFY(!login || login->passwordField->text().isEmpty());
        QVERIFY(app->services.auth->currentUser().has_value());
        QVERIFY(!app->alert());
    }

    void autoLoginWithoutAKeptSessionWaitsForTheUser() {
        app->signInOnce();
        app->services.auth->signOut();
        // Without a kept session auto-login cannot run, and the screen waits with only the e-mail
        // filled in.
        app->credentials().removeSession(AccountScreensFixture::kUid);
        auto* login = presentLogin();
        QVERIFY(login);
        QVERIFY(!app->alert());
        QCOMPARE(login->usernameField->text(), QString::fromLatin1(AccountScreensFixture::kEmail));
        QVERIFY(login->passwordField->text().isEmpty());
        QVERIFY(!app->services.auth->currentUser());
    }

    void autoLoginOffOnlyPrefillsTheEmail() {
        app->signInOnce();
        MyApp::loginManager().logout({});
        app->settle();
        auto* login = app->loginScreen();
        QVERIFY(login);
        // Logout turns auto-login off for the account, so the screen fills in only the e-mail.
        QCOMPARE(app->credentials().getAutoLogin(AccountScreensFixture::kUid),
                 std::string(MyLoginUser::kAutoLoginOff));
        QCOMPARE(login->usernameField->text(), QString::fromLatin1(AccountScreensFixture::kEmail));
        QVERIFY(login->passwordField->text().isEmpty());
        QVERIFY(!app->services.auth->currentUser());
        QVERIFY(!app->alert());
    }

    void resetMail() {
        app->signInOnce();
        MyApp::loginManager().logout({});
        app->settle();
        auto* login = app->loginScreen();
        login->forgotPasswordButton->tap();
        auto* alert = app->alert();
        QVERIFY(alert);
        QCOMPARE(alert->textFields().size(), 1);
        QCOMPARE(alert->textFields().first()->placeholder(), qtTrId("strlocLoginEmailPlaceHolder"));
        // Two characters fail the e-mail check: the refusal comes as an alert after settling and
        // no reset mail is recorded.
        alert->textFields().first()->userEdit(QStringLiteral("ab"));
        // tapAction by title returns whether an action with that title was found.
        QVERIFY(alert->tapAction(qtTrId("strlocLoginForgotPasswordAlertButtonRecover")));
        app->settle();
        QCOMPARE(app->takeAlertMessage(), qtTrId("strlocLoginEmailInvalid"));
        QVERIFY(app->services.auth->resetMails.empty());

        login->forgotPasswordButton->tap();
        // A valid address is recorded as a reset mail and leads to the new-password screen instead
        // of an alert.
        app->alert()->textFields().first()->userEdit(QString::fromLatin1(AccountScreensFixture::kEmail));
        app->alert()->tapAction(qtTrId("strlocLoginForgotPasswordAlertButtonRecover"));
        app->settle();
        // No alert claims a message: the new-password screen says where the code went and takes it.
        QVERIFY(!app->alert());
        auto* next = qobject_cast<MyNewPasswordViewController*>(app->loginStack()->topViewController());
        QVERIFY(next);
        QCOMPARE(next->messageLabel->text(), qtTrId("strlocNewPasswordMessageMail"));
        QCOMPARE(app->services.auth->resetMails, std::vector<std::string>{AccountScreensFixture::kEmail});
    }

    void registrationValidation_data() {
        QTest::addColumn<QStringList>("fields");  // name, surname, e-mail, password, phone
        QTest::addColumn<QString>("message");     // empty: the registration starts
        // Fields are checked as name, surname, e-mail, password, phone, and the first failing one
        // gives the message. Name, surname and phone need three characters and the password 6 to
        // 15. The five-character password row has a one-character phone yet expects the password
        // message.
        QTest::newRow("valid") << QStringList{"Ada", "Neri", "ada@neri.it", "segret", "333"} << "";
        QTest::newRow("short name wins over everything")
            << QStringList{"Al", "N", "ab", "x", "1"} << qtTrId("strlocRegistrationNameError");
        QTest::newRow("surname") << QStringList{"Ada", "Ne", "ab", "x", "1"}
                                 << qtTrId("strlocRegistrationSurnameError");
        // Refused below: no dotted ending, a one-letter ending, a space, an empty local part, two
        // @, an empty or doubled label, a label starting with a hyphen, and a trailing dot.
        QTest::newRow("e-mail without @")
            << QStringList{"Ada", "Neri", "abc", "x", "1"} << qtTrId("strlocRegistrationEmailError");
        // A plausible address, local@domain.tld; the slips of typing are refused.
        for (const char* email : {"a@b", "ada@neri", "ada@neri.i", "ada @neri.it", "@neri.it", "ada@@neri.it",
                                  "ada@.it", "ada@neri..it", "ada@-neri.it", "ada@neri.it."})
            QTest::addRow("e-mail %s", email) << QStringList{"Ada", "Neri", email, "segret", "333"}
                                              << qtTrId("strlocRegistrationEmailError");
        // Accepted: a dot and a plus sign in the local part, a non-ASCII domain and a hyphen
        // inside a label. fromUtf8 keeps the non-ASCII letters intact.
        for (const char* email : {"ada.neri+cura@posta.example.org", "anna@città.it", "n@a-b.co"})
            QTest::addRow("e-mail %s", email)
                << QStringList{"Ada", "Neri", QString::fromUtf8(email), "segret", "333"} << "";
        QTest::newRow("five character password")
            << QStringList{"Ada", "Neri", "ada@neri.it", "12345", "1"} << passwordMessage(6, 15);
        QTest::newRow("sixteen character password")
            << QStringList{"Ada", "Neri", "ada@neri.it", QString(16, 'p'), "333"} << passwordMessage(6, 15);
        QTest::newRow("fifteen character password")
            << QStringList{"Ada", "Neri", "ada@neri.it", QString(15, 'p'), "+39"} << "";
        QTest::newRow("phone") << QStringList{"Ada", "Neri", "ada@neri.it", "segret", "33"}
                               << qtTrId("strlocRegistrationPhoneError");
    }
    void registrationValidation() {
        QFETCH(QStringList, fields);
        QFETCH(QString, message);
        presentLogin();
        auto* registration =
            qobject_cast<MyRegistrationViewController*>(app->loginStack()->topViewController());
        QVERIFY(registration);
        const QList<MyTextField*> inputs{registration->nameTextField, registration->surnamelTextField,
                                         registration->emailTextField, registration->pwdTextField,
                                         registration->phoneTextField};
        // Fields are typed in the order of the columns.
        for (int index = 0; index < inputs.size(); ++index) inputs[index]->userEdit(fields[index]);
        registration->registrationButton->tap();
        if (message.isEmpty()) {
            // A valid form raises no alert before settling, and the test leaves the registration
            // unsettled.
            QVERIFY(!app->alert());
        } else {
            QCOMPARE(app->alert()->title(), qtTrId("strlocAlertErrorTitle"));
            QCOMPARE(app->takeAlertMessage(), message);
        }
    }

    void registrationErrorMessages_data() {
        QTest::addColumn<long>("code");
        QTest::addColumn<QString>("key");
        QTest::newRow("17007") << long(17007) << "strlocRegistrationError_EmailAlreadyInUse";
        QTest::newRow("17026") << long(17026) << "strlocRegistrationError_WeakPassword";
        QTest::newRow("17009") << long(17009) << "strlocRegistrationError_WeakPassword";
        QTest::newRow("17008") << long(17008) << "strlocRegistrationError_EmailNotValid";
        QTest::newRow("17034") << long(17034) << "strlocRegistrationError_EmailNotValid";
        QTest::newRow("17011") << long(17011) << "strlocErrorConnection";
        QTest::newRow("17020") << long(17020) << "strlocErrorConnection";
    }
    void registrationErrorMessages() {
        QFETCH(long, code);
        QFETCH(QString, key);
        // Some codes map differently here than in the login table, for example the one that means
        // a wrong password at sign-in becomes an invalid e-mail, so each table is checked on its
        // own.
        QCOMPARE(QString::fromLatin1(MyRegistrationViewController::registrationErrorMessageKey(code)), key);
    }

    void registrationOfAnAddressInUseStaysWithTheValues() {
        presentLogin();
        auto* registration =
            qobject_cast<MyRegistrationViewController*>(app->loginStack()->topViewController());
        registration->nameTextField->userEdit(QStringLiteral("Anna"));
        registration->surnamelTextField->userEdit(QStringLiteral("Rossi"));
        registration->emailTextField->userEdit(QString::fromLatin1(AccountScreensFixture::kEmail));
        registration->pwdTextField->userEdit(QStringLiteral("segreta2"));
        registration->phoneTextField->userEdit(QStringLiteral("3331234567"));
        // The fixture's own address is already registered, so the fake service refuses it.
        registration->registrationButton->tap();
        app->settle();
        QCOMPARE(app->takeAlertMessage(), qtTrId("strlocRegistrationError_EmailAlreadyInUse"));
        // The registration screen stays on top with the typed values kept.
        QCOMPARE(app->loginStack()->topViewController(), registration);
        QCOMPARE(registration->nameTextField->text(), QStringLiteral("Anna"));
    }

    void registrationSignsInAndUploadsTheProfile() {
        presentLogin();
        auto* registration =
            qobject_cast<MyRegistrationViewController*>(app->loginStack()->topViewController());
        registration->nameTextField->userEdit(QStringLiteral("Marco"));
        registration->surnamelTextField->userEdit(QStringLiteral("Bianchi"));
        registration->emailTextField->userEdit(QStringLiteral("marco@esempio.it"));
        registration->pwdTextField->userEdit(QStringLiteral("segreta2"));
        registration->phoneTextField->userEdit(QStringLiteral("3331234567"));
        registration->phoneTextField->returnKey();
        registration->registrationButton->tap();
        app->settle();
        // The new account is signed in directly: the login stack goes away and a success alert
        // without a title shows.
        QVERIFY(!app->loginStack());
        QCOMPARE(app->alert()->message(), qtTrId("strlocRegistrationSuccess"));
        QVERIFY(app->alert()->title().isEmpty());
        const std::string uid = app->credentials().getLastUserIdLoggeidIn();
        QVERIFY(!uid.empty());
        QCOMPARE(app->credentials().getName(uid), std::string("Marco"));
        // The profile is read back from the fake cloud under the new uid to confirm the upload.
        const std::string profile = app->services.database->valueAt("prod/users/" + uid + "/profile").dump();
        QVERIFY2(profile.find("Bianchi") != std::string::npos, profile.c_str());
        // The success alert is closed before logging out.
        app->takeAlertMessage();

        // Logging out right after signing up really signs out: no automatic sign-in comes back.
        MyApp::loginManager().logout({});
        app->settle();
        QVERIFY(app->loginScreen());
        QVERIFY(!app->services.auth->currentUser());
        QCOMPARE(app->credentials().getAutoLogin(uid), std::string(MyLoginUser::kAutoLoginOff));
    }

    void registrationPrefillsAReturningUserButNotThePassword() {
        app->signInOnce();
        // The name is saved on the device so the registration form can prefill it.
        app->credentials().saveName(std::string("Anna"), AccountScreensFixture::kUid, false);
        MyApp::loginManager().logout({});
        app->settle();
        app->loginScreen()->notHaveAccountButton->tap();
        auto* registration =
            qobject_cast<MyRegistrationViewController*>(app->loginStack()->topViewController());
        QVERIFY(registration);
        QCOMPARE(registration->nameTextField->text(), QStringLiteral("Anna"));
        QCOMPARE(registration->emailTextField->text(), QString::fromLatin1(AccountScreensFixture::kEmail));
        QVERIFY(registration->pwdTextField->text().isEmpty());

        registration->privacyPolicyButton->tap();
        auto* policy = qobject_cast<MyPrivacyPolicyViewController*>(app->loginStack()->topViewController());
        QVERIFY(policy);
        // The policy screen shows the navigation bar, and going back hides it again.
        QVERIFY(!app->loginStack()->isNavigationBarHidden());
        QVERIFY(!policy->text->text().isEmpty());
        QCOMPARE(policy->title(), QStringLiteral("Privacy"));
        // The policy speaks the screens' language: Italian, or English for any other language.
        const QString english = MyPrivacyPolicyViewController::policyText("en");
        QVERIFY(!english.isEmpty());
        QVERIFY(english != MyPrivacyPolicyViewController::policyText("it"));
        // Any language other than Italian gets the English text.
        QCOMPARE(MyPrivacyPolicyViewController::policyText("fr"), english);
        // The button's title is the site address itself.
        QVERIFY(policy->webSiteButton->title().startsWith(QStringLiteral("https://")));
        app->loginStack()->goBack();
        QVERIFY(app->loginStack()->isNavigationBarHidden());
        registration->alreadyHaveAccountButton->tap();
        // The already-registered button returns to the login screen in the same stack.
        QCOMPARE(app->loginStack()->topViewController(), app->loginScreen());
    }
};

QTEST_MAIN(MyLoginScreensTest)
#include "MyLoginScreensTest.moc"
