/*
 * Tests the profile tab and the screens it opens: four field rows with their one-line editor, a
 * text-size section backed by the MyTextSize singleton, the logo link, recent notices and the
 * logout confirmation. prepare() signs in, switches to the profile tab and keeps its controller in
 * `profile` for the helpers. tearDown sets the shared text size back to Normal, because the
 * singleton carries its scale from one test to the next. rowText reads a row's label, openEntry
 * selects a row and returns the editor it pushed, and entryWith builds an editor on its own for
 * tests of the text field's edit rules.
 */
#include <QSignalSpy>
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
#include "ui/MyAlertController.h"
#include "ui/MyBarButtonItem.h"
#include "ui/MyTextSize.h"
#include "ui/MyWindow.h"

using namespace curavia;
using curavia::test::AccountScreensFixture;

class MyProfileScreensTest : public test::AccountScreensTest {
    Q_OBJECT
    MyProfileViewController* profile = nullptr;

    QString rowText(int section) const {
        auto* cell =
            qobject_cast<MyAutoSingleLabelTableViewCell*>(profile->tableView->cellForRow({section, 0}));
        // Returns "<no row>" instead of dereferencing null, so a missing cell shows up as a
        // readable compare mismatch.
        return cell ? cell->myLabel->text() : QStringLiteral("<no row>");
    }
    MyModifierStringOneLineViewController* openEntry(int section) {
        // Selecting an editable row pushes its editor onto the profile's navigation controller.
        // The cast gives null when nothing of that type was pushed.
        profile->tableView->selectRow({section, 0});
        return qobject_cast<MyModifierStringOneLineViewController*>(
            profile->navigationController()->topViewController());
    }
    static MyModifierStringOneLineViewController* entryWith(const QString& text) {
        // This editor is built outside any navigation, and callers own it through unique_ptr.
        // loadViewIfNeeded makes the input field exist before it is used.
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
        // isAppeared confirms that the tab switch ran the profile's appearance, which some tests
        // depend on.
        QVERIFY(profile->isAppeared());
    }
    // A test that picks a text size leaves the app at the normal one.
    void tearDown() override { MyTextSize::instance().apply(MyTextSize::Normal); }

  private slots:

    void rowsShowTheStoredValuesOrTheirPlaceholders() {
        // Only the name is stored. The surname and phone rows must therefore show their
        // placeholders, and the email row shows the account address.
        app->credentials().saveName(std::string("Anna"), AccountScreensFixture::kUid, false);
        profile->reloadData();
        QCOMPARE(profile->tableView->numberOfSections(), int(MyProfileViewController::SectionCount));
        const QStringList headers{qtTrId("strlocProfileNameLabel"), qtTrId("strlocProfileSurnameLabel"),
                                  qtTrId("strlocProfilePhoneLabel"), qtTrId("strlocProfileEmailLabel")};
        const QStringList rows{QStringLiteral("Anna"), qtTrId("strlocProfileSurnamePlaceHolder"),
                               qtTrId("strlocProfilePhonePlaceHolder"),
                               QString::fromLatin1(AccountScreensFixture::kEmail)};
        // Only the first four sections are field rows. The three editable ones carry a disclosure
        // indicator, while the email row, which cannot be edited, has none.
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
        QCOMPARE(profile->navigationItem()->rightBarButtonItem()->title(), QStringLiteral("Esci"));
        MyBarButtonItem* logo = profile->navigationItem()->leftBarButtonItem();
        QVERIFY(logo);
        QCOMPARE(logo->imageName(), QStringLiteral("logo_long.png"));
        QCOMPARE(logo->accessibilityLabel(), qtTrId("strlocA11yWebSite"));
    }

    void logoOpensTheAssociationsSiteOverHttps() {
        // A local browser records the URLs it is asked to open instead of opening them.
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
        // With an http address in the settings, the tap opens kDefaultAssociationWebAddress. The
        // https address after it is opened as stored.
        profile->navigationItem()->leftBarButtonItem()->tap();
        app->services.preferences->setText(MyAppSettings::kAssociationWebAddressKey,
                                           std::string("https://esempio.it/a"));
        profile->navigationItem()->leftBarButtonItem()->tap();
        // The browser is reset before the comparison, so a failing compare does not leave the
        // recording browser set.
        MyPlatform::setBrowser(nullptr);
        QCOMPARE(browser->opened, (std::vector<std::string>{MyAppSettings::kDefaultAssociationWebAddress,
                                                            "https://esempio.it/a"}));
    }

    // Each row of "Text size" applies its scale to the whole app at once, stores it and moves the tick.
    void textSizeRowAppliesAndStoresItsChoice_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<double>("scale");
        QTest::addColumn<long long>("stored");
        // The stored integer is the scale times 100, for example 1.3 stored as 130.
        QTest::newRow("extra large") << 2 << 1.6 << 160LL;
        QTest::newRow("large") << 1 << 1.3 << 130LL;
        QTest::newRow("normal") << 0 << 1.0 << 100LL;
    }
    void textSizeRowAppliesAndStoresItsChoice() {
        QFETCH(int, row);
        QFETCH(double, scale);
        QFETCH(long long, stored);
        const int section = MyProfileViewController::SectionTextSize;
        // From another size, so that the choice is a change.
        MyTextSize::instance().apply(row == 2 ? MyTextSize::Normal : MyTextSize::ExtraLarge);
        QSignalSpy changed(&MyTextSize::instance(), &MyTextSize::scaleChanged);
        QCOMPARE(profile->tableView->headerTitle(section), qtTrId("strlocProfileTextSizeLabel"));
        QCOMPARE(profile->tableView->numberOfRows(section), 3);
        profile->tableView->selectRow({section, row});
        QCOMPARE(changed.count(), 1);
        QCOMPARE(MyTextSize::instance().scale(), scale);
        // Selecting a row also stores its choice in the preferences.
        QCOMPARE(app->services.preferences->integer(MyTextSize::kPreferenceKey),
                 std::optional<long long>(stored));
        const QStringList names{qtTrId("strlocTextSizeNormal"), qtTrId("strlocTextSizeLarge"),
                                qtTrId("strlocTextSizeExtraLarge")};
        for (int r = 0; r < 3; ++r) {
            auto* cell =
                qobject_cast<MyAutoSingleLabelTableViewCell*>(profile->tableView->cellForRow({section, r}));
            QVERIFY(cell);
            QCOMPARE(cell->myLabel->text(), names[r]);
            // Exactly one row, the one selected, carries the checkmark.
            QCOMPARE(cell->accessoryType(), r == row ? int(MyTableViewCell::AccessoryCheckmark)
                                                     : int(MyTableViewCell::AccessoryNone));
        }
        // The screen stays; only the size changed.
        QCOMPARE(profile->navigationController()->topViewController(), profile);
    }

    // At launch: the stored choice wins, then the platform's own font scale (held between 1.0 and
    // 2.0, the nearest choice ticked), then normal; a stored value that is no choice is ignored.
    void textSizeIsReadBackAtLaunch_data() {
        QTest::addColumn<std::optional<long long>>("stored");
        QTest::addColumn<std::optional<double>>("platform");
        QTest::addColumn<double>("scale");
        QTest::addColumn<MyTextSize::Choice>("ticked");
        using Stored = std::optional<long long>;
        using Platform = std::optional<double>;
        // In these rows a stored value beats the platform scale, even when the platform is larger.
        QTest::newRow("stored large") << Stored(130) << Platform(1.0) << 1.3 << MyTextSize::Large;
        QTest::newRow("stored normal over a large platform")
            << Stored(100) << Platform(1.6) << 1.0 << MyTextSize::Normal;
        // At 1.5 the scale is kept as is, while the tick goes to the nearest choice. The distances
        // to 1.0, 1.3 and 1.6 are 0.5, 0.2 and 0.1, so ExtraLarge is ticked. At 1.1 the distances
        // are 0.1, 0.2 and 0.5, so Normal is ticked.
        QTest::newRow("platform 1.5") << Stored() << Platform(1.5) << 1.5 << MyTextSize::ExtraLarge;
        QTest::newRow("platform 1.1") << Stored() << Platform(1.1) << 1.1 << MyTextSize::Normal;
        QTest::newRow("platform 2.4, held at 2.0")
            << Stored() << Platform(2.4) << 2.0 << MyTextSize::ExtraLarge;
        QTest::newRow("platform 0.8, held at 1.0") << Stored() << Platform(0.8) << 1.0 << MyTextSize::Normal;
        QTest::newRow("nothing") << Stored() << Platform() << 1.0 << MyTextSize::Normal;
        // 120 matches none of 100, 130 or 160, so it falls through to normal.
        QTest::newRow("stored 120 is no choice") << Stored(120) << Platform() << 1.0 << MyTextSize::Normal;
    }
    void textSizeIsReadBackAtLaunch() {
        QFETCH(std::optional<long long>, stored);
        QFETCH(std::optional<double>, platform);
        QFETCH(double, scale);
        QFETCH(MyTextSize::Choice, ticked);
        // Starting from Large means every row proves that restore actually changed the scale.
        MyTextSize::instance().apply(MyTextSize::Large);
        app->services.preferences->setInteger(MyTextSize::kPreferenceKey, stored);
        MyTextSize::instance().restore(platform);
        QCOMPARE(MyTextSize::instance().scale(), scale);
        QCOMPARE(MyTextSize::instance().choice(), ticked);
        // Restoring stores nothing: the platform's scale is followed until the patient chooses.
        QCOMPARE(app->services.preferences->integer(MyTextSize::kPreferenceKey), stored);
    }

    // The checks draw at a scale that is no choice (2.0): neither stored nor ticked, and its end
    // gives back the scale before it, the platform's own included; the patient's choice ends
    // the platform's scale.
    void checkScaleIsNeitherStoredNorAChoice() {
        MyTextSize& textSize = MyTextSize::instance();
        // choose stores the choice (130 for Large), which the check scale must leave alone.
        textSize.choose(MyTextSize::Large);
        QSignalSpy changed(&textSize, &MyTextSize::scaleChanged);
        textSize.applyCheckScale(2.0);
        QCOMPARE(textSize.scale(), 2.0);
        QCOMPARE(textSize.choice(), MyTextSize::Large);
        QCOMPARE(app->services.preferences->integer(MyTextSize::kPreferenceKey),
                 std::optional<long long>(130));
        textSize.endCheckScale();
        QCOMPARE(textSize.scale(), 1.3);
        // Two signals are counted: one for entering the check scale and one for leaving it.
        QCOMPARE(changed.count(), 2);

        // With nothing stored, restore follows the platform's 1.15. Ending the check scale returns
        // to 1.15, a scale that matches no choice, and only an explicit choose replaces it.
        app->services.preferences->setInteger(MyTextSize::kPreferenceKey, std::nullopt);
        textSize.restore(1.15);
        textSize.applyCheckScale(2.0);
        textSize.endCheckScale();
        QCOMPARE(textSize.scale(), 1.15);
        textSize.choose(MyTextSize::Normal);
        QCOMPARE(textSize.scale(), 1.0);
    }

    void emailRowDoesNotReactToTaps() {
        auto* stack = profile->navigationController();
        // The email row pushes nothing, so only the profile stays on the stack.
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
        // Saving pops the editor, stores the name locally, updates the row and writes it to the
        // fixture database under the user's profile node.
        entry->saveButton->tap();
        app->settle();
        QCOMPARE(profile->navigationController()->topViewController(), profile);
        QCOMPARE(app->credentials().getName(AccountScreensFixture::kUid), std::string("Annalisa"));
        QCOMPARE(rowText(MyProfileViewController::SectionName), QStringLiteral("Annalisa"));
        const std::string cloud = app->services.database->valueAt("prod/users/uidAnna/profile").dump();
        QVERIFY2(cloud.find("Annalisa") != std::string::npos, cloud.c_str());
    }

    void savingAnEmptyPhoneShowsThePlaceholder() {
        // The phone is seeded so the editor opens with "333". Emptying it and saving must leave an
        // empty string, with the placeholder on the row.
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
        // All three values are seeded so that `before` is a real value and a refused edit can be
        // shown to keep it.
        stored.saveName(std::string("Anna"), AccountScreensFixture::kUid, false);
        stored.saveSurname(std::string("Rossi"), AccountScreensFixture::kUid, false);
        stored.savePhone(std::string("333"), AccountScreensFixture::kUid, false);
        profile->reloadData();
        const QString before = rowText(section);
        auto* entry = openEntry(section);
        entry->inputField->userEdit(value);
        entry->saveButton->tap();
        app->settle();
        // The expected text comes from the same field rule that sign-up uses. It is only compared
        // in the refused branch.
        const QString signUpMessage =
            (section == MyProfileViewController::SectionName      ? MyProfileFieldRule::name
             : section == MyProfileViewController::SectionSurname ? MyProfileFieldRule::surname
                                                                  : MyProfileFieldRule::phone)
                .errorFor(value, true);
        // An accepted value pops the editor with no alert. An empty value is accepted only in the
        // phone row, which then shows its placeholder.
        if (taken) {
            QVERIFY(!app->alert());
            QCOMPARE(profile->navigationController()->topViewController(), profile);
            QCOMPARE(rowText(section), value.isEmpty() ? qtTrId("strlocProfilePhonePlaceHolder") : value);
        } else {
            QVERIFY(!signUpMessage.isEmpty());
            // On refusal the alert carries the rule's message and the editor stays on top. Going
            // back leaves the old row text in place.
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
            // Each field starts empty. userEdit returns false when an edit is refused: 300
            // characters are refused whole, and one over maxLength is refused while the field
            // keeps exactly maxLength characters.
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
        // The save callback is replaced by a flag. Leaving with the back button must not call it,
        // and the surname stays empty.
        entry->setSavedPressed([&called](const QString&) { called = true; });
        entry->inputField->userEdit(QStringLiteral("Verdi"));
        profile->navigationController()->goBack();
        app->settle();
        QVERIFY(!called);
        QCOMPARE(app->credentials().getSurname(AccountScreensFixture::kUid), std::string());
    }

    // The bar's button asks first: Cancel keeps the patient signed in, the destructive action signs out.
    MyAlertController* logoutConfirmation() {
        // Returns null both when no alert was presented and when its actions are not exactly
        // Cancel followed by a destructive one. The callers therefore need only one QVERIFY.
        profile->navigationItem()->rightBarButtonItem()->tap();
        app->settle();
        auto* confirm = qobject_cast<MyAlertController*>(profile->presentedViewController());
        if (confirm) {
            const auto actions = confirm->actions();
            const bool both = actions.size() == 2 && actions[0]->style() == MyAlertAction::StyleCancel &&
                              actions[1]->style() == MyAlertAction::StyleDestructive;
            if (!both) return nullptr;
        }
        return confirm;
    }

    // A banner dismissed too soon (a reminder, a code) can be read again from the profile.
    void recentNoticesShowTheBannersAgainNewestFirst() {
        MyWindow* window = MyWindow::keyWindow();
        QVERIFY(window);
        MyAlertController* none = profile->showRecentNotices();
        QVERIFY(none);
        // The empty-list text is only checked when the key window has no banners yet, since the
        // window is shared with earlier tests.
        if (window->recentBanners().isEmpty())
            QCOMPARE(none->message(), QStringLiteral("Nessun avviso da quando hai aperto l'app."));
        none->tapAction(0);
        // Two banners are shown, the first hidden and the second still up. The notices list the
        // newest first, each as "time · title" then the body, with blank lines between them.
        // startsWith allows older banners to follow.
        window->showBanner(QStringLiteral("Promemoria"), QStringLiteral("Flessimara Gel alle 09:00"));
        window->hideBanner();
        window->showBanner(QStringLiteral("Codice"), QStringLiteral("12345678"));
        profile->tableView->selectRow({MyProfileViewController::SectionNotices, 0});
        auto* alert = qobject_cast<MyAlertController*>(profile->presentedViewController());
        QVERIFY(alert);
        QCOMPARE(alert->title(), QStringLiteral("Ultimi avvisi"));
        QVERIFY2(alert->message().startsWith(QStringLiteral("09:00 · Codice\n12345678\n\n09:00 · Promemoria\n"
                                                            "Flessimara Gel alle 09:00")),
                 qPrintable(alert->message()));
        alert->tapAction(0);
        // Hides the banner that was still shown, so later tests start without one.
        window->hideBanner();
    }

    void cancelledLogoutKeepsThePatientSignedIn() {
        MyAlertController* confirm = logoutConfirmation();
        QVERIFY(confirm);
        QCOMPARE(confirm->message(),
                 QStringLiteral("Vuoi uscire dal tuo account? Per rientrare dovrai accedere di nuovo."));
        // Action 0 is the cancel action. The user stays signed in and no login screen appears.
        confirm->tapAction(0);
        app->settle();
        QVERIFY(!app->loginScreen());
        QVERIFY(app->services.auth->currentUser());
        QCOMPARE(app->credentials().getCurrentUserIdLoggedIn(), std::string(AccountScreensFixture::kUid));
    }

    void logoutPresentsTheLoginScreenWithoutAutoLogin() {
        MyAlertController* confirm = logoutConfirmation();
        QVERIFY(confirm);
        // Action 1 is the destructive action. It turns auto-login off, clears the current user
        // locally and in the auth service, and shows the login screen with the address filled in
        // and the password empty.
        confirm->tapAction(1);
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
        // Limits count UTF-16 units, so this emoji counts as 2. At 99 units it would reach 101 and
        // is refused, while at 98 it reaches exactly 100.
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // two UTF-16 units
        QTest::newRow("101st character") << hundred << 100 << 0 << "b" << false;
        QTest::newRow("deletion at 100") << hundred << 99 << 1 << "" << true;
        QTest::newRow("replacing one by one at 100") << hundred << 0 << 1 << "b" << true;
        QTest::newRow("paste of 150 into empty") << QString() << 0 << 0 << QString(150, 'p') << false;
        QTest::newRow("paste of 100 into empty") << QString() << 0 << 0 << QString(100, 'p') << true;
        QTest::newRow("emoji at 99 units") << QString(99, 'a') << 99 << 0 << emoji << false;
        QTest::newRow("emoji at 98 units") << QString(98, 'a') << 98 << 0 << emoji << true;
        // Deletions are accepted even above the limit. Replacing one character with "bb" at 120
        // would grow the text, so it is refused.
        QTest::newRow("deletion above the limit") << QString(120, 'a') << 0 << 5 << "" << true;
        QTest::newRow("insertion above the limit") << QString(120, 'a') << 0 << 1 << "bb" << false;
        // A range of 8 plus 5 overruns a 10-character text and is refused.
        QTest::newRow("range past the end") << QString(10, 'a') << 8 << 5 << "" << false;
    }
    void textEntryLimit() {
        QFETCH(QString, initial);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, replacement);
        QFETCH(bool, accepted);
        std::unique_ptr<MyModifierStringOneLineViewController> entry(entryWith(initial));
        // A refused edit leaves the text unchanged. An accepted one must match QString::replace
        // over the same range.
        QCOMPARE(entry->inputField->replaceText(start, length, replacement), accepted);
        QString expected = initial;
        if (accepted) expected.replace(start, length, replacement);
        QCOMPARE(entry->inputField->text(), expected);
    }

    void textEntrySavesTheFieldAndItsInitialValueComesBack() {
        std::unique_ptr<MyModifierStringOneLineViewController> entry(entryWith(QStringLiteral("Anna")));
        // The editor takes focus as soon as its view is loaded.
        QVERIFY(entry->inputField->isFirstResponder());
        QStringList saved;
        entry->setSavedPressed([&saved](const QString& text) { saved << text; });
        entry->inputField->userEdit(QString());
        // savePressed passes on the current text even when it is empty.
        entry->savePressed();
        QCOMPARE(saved, QStringList{QString()});
        entry->inputField->userEdit(QStringLiteral("Bea"));
        // viewWillAppear puts the initial value back, dropping the unsaved edit to "Bea".
        entry->viewWillAppear(false);
        QCOMPARE(entry->inputField->text(), QStringLiteral("Anna"));
        // The return key reports false and takes focus away from the field.
        QVERIFY(!entry->inputField->returnKey());
        QVERIFY(!entry->inputField->isFirstResponder());
    }
};

QTEST_MAIN(MyProfileScreensTest)
#include "MyProfileScreensTest.moc"
