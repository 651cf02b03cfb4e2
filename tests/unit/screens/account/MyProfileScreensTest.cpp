#include <QTest>

#include "AccountScreensFixture.h"
#include "platform/MyAppSettings.h"
#include "platform/MyBrowser.h"
#include "platform/MyPlatform.h"
#include "screens/account/MyAutoSingleLabelTableViewCell.h"
#include "screens/account/MyModifierStringOneLineViewController.h"
#include "screens/account/MyProfileFieldRules.h"
#include "screens/account/MyProfileViewController.h"
#include "screens/account/MyRegistrationViewController.h"

using namespace curavia;
using curavia::test::AccountScreensFixture;

class MyProfileScreensTest : public test::AccountScreensTest {
    Q_OBJECT
    MyProfileViewController* profile = nullptr;

    QString rowText(int section) const {
        auto* cell =
            qobject_cast<MyAutoSingleLabelTableViewCell*>(profile->tableView->cellForRow({section, 0}));
        return cell ? cell->myLabel->text() : QStringLiteral("<no row>");
    }
    MyModifierStringOneLineViewController* openEntry(int section) {
        profile->tableView->selectRow({section, 0});
        return qobject_cast<MyModifierStringOneLineViewController*>(
            profile->navigationController()->topViewController());
    }
    static MyModifierStringOneLineViewController* entryWith(const QString& text) {
        auto* entry = new MyModifierStringOneLineViewController(text, QStringLiteral("Nome"),
                                                                QStringLiteral("Il nome"));
        entry->loadViewIfNeeded();
        return entry;
    }

    void prepare() override {
        app->signInOnce();
        app->tabs->tapTab(MyAppTabBarController::TabProfile);
        profile = qobject_cast<MyProfileViewController*>(app->tabs->profileViewController.data());
        QVERIFY(profile);
        QVERIFY(profile->isAppeared());
    }

  private slots:

    void rowsShowTheStoredValuesOrTheirPlaceholders() {
        app->credentials().saveName(std::string("Anna"), AccountScreensFixture::kUid, false);
        profile->reloadData();
        QCOMPARE(profile->tableView->numberOfSections(), 4);
        const QStringList headers{qtTrId("strlocProfileNameLabel"), qtTrId("strlocProfileSurnameLabel"),
                                  qtTrId("strlocProfilePhoneLabel"), qtTrId("strlocProfileEmailLabel")};
        const QStringList rows{QStringLiteral("Anna"), qtTrId("strlocProfileSurnamePlaceHolder"),
                               qtTrId("strlocProfilePhonePlaceHolder"),
                               QString::fromLatin1(AccountScreensFixture::kEmail)};
        for (int section = 0; section < 4; ++section) {
            QCOMPARE(profile->tableView->numberOfRows(section), 1);
            QCOMPARE(profile->tableView->headerTitle(section), headers[section]);
            QCOMPARE(rowText(section), rows[section]);
            QCOMPARE(profile->tableView->cellForRow({section, 0})->accessoryType(),
                     section < 3 ? int(MyTableViewCell::AccessoryDisclosureIndicator)
                                 : int(MyTableViewCell::AccessoryNone));
        }
        QCOMPARE(profile->title(), qtTrId("strlocPageTitle_Profile"));
        QVERIFY(profile->adminButton->hidden());
        QCOMPARE(profile->navigationItem()->rightBarButtonItem()->title(), QStringLiteral("Logout"));
        auto* logo = qobject_cast<MyButton*>(profile->navigationItem()->leftBarButtonItem()->customView());
        QVERIFY(logo);
        QCOMPARE(logo->imageName(), QStringLiteral("logo_long.png"));
    }

    void logoOpensTheAssociationsSiteOverHttps() {
        struct Browser : MyBrowser {
            std::vector<std::string> opened;
            bool openUrl(const std::string& url) override {
                opened.push_back(url);
                return true;
            }
        };
        auto browser = std::make_shared<Browser>();
        MyPlatform::setBrowser(browser);
        // A plain-http address in the settings is not taken.
        app->services.preferences->setText(MyAppSettings::kAssociationWebAddressKey,
                                           std::string("http://esempio.it"));
        qobject_cast<MyButton*>(profile->navigationItem()->leftBarButtonItem()->customView())->tap();
        app->services.preferences->setText(MyAppSettings::kAssociationWebAddressKey,
                                           std::string("https://esempio.it/a"));
        qobject_cast<MyButton*>(profile->navigationItem()->leftBarButtonItem()->customView())->tap();
        MyPlatform::setBrowser(nullptr);
        QCOMPARE(browser->opened, (std::vector<std::string>{MyAppSettings::kDefaultAssociationWebAddress,
                                                            "https://esempio.it/a"}));
    }

    void emailRowDoesNotReactToTaps() {
        auto* stack = profile->navigationController();
        profile->tableView->selectRow({MyProfileViewController::SectionEmail, 0});
        QCOMPARE(stack->viewControllers().size(), 1);
    }

    void editedNameIsStoredShownAndUploaded() {
        auto* entry = openEntry(MyProfileViewController::SectionName);
        QVERIFY(entry);
        QVERIFY(entry->inputField->text().isEmpty());
        QCOMPARE(entry->labelTitle->text(), qtTrId("strlocProfileNameLabel"));
        QCOMPARE(entry->pageTitle->text(), qtTrId("strlocProfileNamePlaceHolder"));
        QVERIFY(entry->inputField->userEdit(QStringLiteral("Annalisa")));
        entry->saveButton->tap();
        app->settle();
        QCOMPARE(profile->navigationController()->topViewController(), profile);
        QCOMPARE(app->credentials().getName(AccountScreensFixture::kUid), std::string("Annalisa"));
        QCOMPARE(rowText(MyProfileViewController::SectionName), QStringLiteral("Annalisa"));
        const std::string cloud = app->services.database->valueAt("prod/users/uidAnna/profile").dump();
        QVERIFY2(cloud.find("Annalisa") != std::string::npos, cloud.c_str());
    }

    void savingAnEmptyPhoneShowsThePlaceholder() {
        app->credentials().savePhone(std::string("333"), AccountScreensFixture::kUid, false);
        auto* entry = openEntry(MyProfileViewController::SectionPhone);
        QCOMPARE(entry->inputField->text(), QStringLiteral("333"));
        entry->inputField->userEdit(QString());
        entry->navigationItem()->rightBarButtonItem()->tap();
        app->settle();
        QCOMPARE(app->credentials().getPhone(AccountScreensFixture::kUid), std::string());
        QCOMPARE(rowText(MyProfileViewController::SectionPhone), qtTrId("strlocProfilePhonePlaceHolder"));
    }

    // One rule per field on both screens: the profile refuses what sign-up refuses, with the same
    // message, and keeps the stored value; only the phone number may be taken out again.
    void profileKeepsTheSignUpRule_data() {
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("taken");
        QTest::newRow("empty name") << int(MyProfileViewController::SectionName) << "" << false;
        QTest::newRow("two-letter name") << int(MyProfileViewController::SectionName) << "Al" << false;
        QTest::newRow("name") << int(MyProfileViewController::SectionName) << "Ada" << true;
        QTest::newRow("empty surname") << int(MyProfileViewController::SectionSurname) << "" << false;
        QTest::newRow("two-letter phone") << int(MyProfileViewController::SectionPhone) << "33" << false;
        QTest::newRow("phone taken out") << int(MyProfileViewController::SectionPhone) << "" << true;
    }
    void profileKeepsTheSignUpRule() {
        QFETCH(int, section);
        QFETCH(QString, value);
        QFETCH(bool, taken);
        auto& stored = app->credentials();
        stored.saveName(std::string("Anna"), AccountScreensFixture::kUid, false);
        stored.saveSurname(std::string("Rossi"), AccountScreensFixture::kUid, false);
        stored.savePhone(std::string("333"), AccountScreensFixture::kUid, false);
        profile->reloadData();
        const QString before = rowText(section);
        auto* entry = openEntry(section);
        entry->inputField->userEdit(value);
        entry->saveButton->tap();
        app->settle();
        const QString signUpMessage =
            (section == MyProfileViewController::SectionName      ? MyProfileFieldRule::name
             : section == MyProfileViewController::SectionSurname ? MyProfileFieldRule::surname
                                                                  : MyProfileFieldRule::phone)
                .errorFor(value, true);
        if (taken) {
            QVERIFY(!app->alert());
            QCOMPARE(profile->navigationController()->topViewController(), profile);
            QCOMPARE(rowText(section), value.isEmpty() ? qtTrId("strlocProfilePhonePlaceHolder") : value);
        } else {
            QVERIFY(!signUpMessage.isEmpty());
            QCOMPARE(app->takeAlertMessage(), signUpMessage);
            QCOMPARE(profile->navigationController()->topViewController(), entry);
            profile->navigationController()->goBack();
            app->settle();
            QCOMPARE(rowText(section), before);
        }
    }

    // Neither screen takes a longer name than the other: 100 characters, and not one more.
    void nameFieldsStopAtTheSameLength() {
        auto* entry = openEntry(MyProfileViewController::SectionName);
        auto registration = std::make_unique<MyRegistrationViewController>();
        registration->loadViewIfNeeded();
        for (MyTextField* field :
             {entry->inputField, registration->nameTextField, registration->surnamelTextField}) {
            field->userEdit(QString());
            QVERIFY(!field->userEdit(QString(300, 'a')));
            QVERIFY(field->userEdit(QString(MyProfileFieldRule::name.maxLength, 'a')));
            QVERIFY(!field->userEdit(QString(MyProfileFieldRule::name.maxLength + 1, 'a')));
            QCOMPARE(int(field->text().size()), MyProfileFieldRule::name.maxLength);
        }
    }

    void backWithoutSavingKeepsTheValue() {
        auto* entry = openEntry(MyProfileViewController::SectionSurname);
        bool called = false;
        entry->setSavedPressed([&called](const QString&) { called = true; });
        entry->inputField->userEdit(QStringLiteral("Verdi"));
        profile->navigationController()->goBack();
        app->settle();
        QVERIFY(!called);
        QCOMPARE(app->credentials().getSurname(AccountScreensFixture::kUid), std::string());
    }

    void logoutPresentsTheLoginScreenWithoutAutoLogin() {
        profile->navigationItem()->rightBarButtonItem()->tap();
        app->settle();
        QVERIFY(app->loginScreen());
        QCOMPARE(app->credentials().getAutoLogin(AccountScreensFixture::kUid),
                 std::string(MyLoginUser::kAutoLoginOff));
        QVERIFY(app->credentials().getCurrentUserIdLoggedIn().empty());
        QVERIFY(!app->services.auth->currentUser());
        QCOMPARE(app->loginScreen()->usernameField->text(),
                 QString::fromLatin1(AccountScreensFixture::kEmail));
        QVERIFY(app->loginScreen()->passwordField->text().isEmpty());
    }

    void textEntryLimit_data() {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<bool>("accepted");
        const QString hundred(100, 'a');
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // two UTF-16 units
        QTest::newRow("101st character") << hundred << 100 << 0 << "b" << false;
        QTest::newRow("deletion at 100") << hundred << 99 << 1 << "" << true;
        QTest::newRow("replacing one by one at 100") << hundred << 0 << 1 << "b" << true;
        QTest::newRow("paste of 150 into empty") << QString() << 0 << 0 << QString(150, 'p') << false;
        QTest::newRow("paste of 100 into empty") << QString() << 0 << 0 << QString(100, 'p') << true;
        QTest::newRow("emoji at 99 units") << QString(99, 'a') << 99 << 0 << emoji << false;
        QTest::newRow("emoji at 98 units") << QString(98, 'a') << 98 << 0 << emoji << true;
        QTest::newRow("deletion above the limit") << QString(120, 'a') << 0 << 5 << "" << true;
        QTest::newRow("insertion above the limit") << QString(120, 'a') << 0 << 1 << "bb" << false;
        QTest::newRow("range past the end") << QString(10, 'a') << 8 << 5 << "" << false;
    }
    void textEntryLimit() {
        QFETCH(QString, initial);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, replacement);
        QFETCH(bool, accepted);
        std::unique_ptr<MyModifierStringOneLineViewController> entry(entryWith(initial));
        QCOMPARE(entry->inputField->replaceText(start, length, replacement), accepted);
        QString expected = initial;
        if (accepted) expected.replace(start, length, replacement);
        QCOMPARE(entry->inputField->text(), expected);
    }

    void textEntrySavesTheFieldAndItsInitialValueComesBack() {
        std::unique_ptr<MyModifierStringOneLineViewController> entry(entryWith(QStringLiteral("Anna")));
        QVERIFY(entry->inputField->isFirstResponder());
        QStringList saved;
        entry->setSavedPressed([&saved](const QString& text) { saved << text; });
        entry->inputField->userEdit(QString());
        entry->savePressed();
        QCOMPARE(saved, QStringList{QString()});
        entry->inputField->userEdit(QStringLiteral("Bea"));
        entry->viewWillAppear(false);
        QCOMPARE(entry->inputField->text(), QStringLiteral("Anna"));
        QVERIFY(!entry->inputField->returnKey());
        QVERIFY(!entry->inputField->isFirstResponder());
    }
};

QTEST_MAIN(MyProfileScreensTest)
#include "MyProfileScreensTest.moc"
