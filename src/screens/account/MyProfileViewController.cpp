/*
 * Runs the profile tab as a grouped table whose sections come from the Section enum. The first
 * four sections show stored credentials of the signed-in user, then come the three text size
 * choices, then one row for recent notices. Selecting an editable row pushes a one-line editor
 * bound to that field's MyProfileFieldRule, and its save callback stores the value and reloads the
 * table. Buttons under the table lead to admin export, patient data and account deletion, the
 * first two only through factories set with setRoutes. A reminder-nudge switch mirrors a per-user
 * setting.
 */
#include "screens/account/MyProfileViewController.h"

#include <QPointer>
#include <iterator>

#include "account/MyApp.h"
#include "account/MyLiveUpdates.h"
#include "account/MyLoginManager.h"
#include "core/MyDateFormatter.h"
#include "core/MySystem.h"
#include "core/MyUtils.h"
#include "screens/account/MyAutoSingleLabelTableViewCell.h"
#include "screens/account/MyDeleteAccountViewController.h"
#include "screens/account/MyModifierStringOneLineViewController.h"
#include "screens/account/MyProfileFieldRules.h"
#include "therapy/MyTherapyManager.h"
#include "ui/MyAlertController.h"
#include "ui/MyAppColors.h"
#include "ui/MyBarButtonItem.h"
#include "ui/MyNavigationController.h"
#include "ui/MyTextSize.h"
#include "ui/MyTexts.h"
#include "ui/MyViewUtils.h"
#include "ui/MyWindow.h"

namespace curavia {

namespace {

// One profile row: a null placeholderKey marks the row read-only, and rule is then unused.
struct Row {
    const char* headerKey;
    const char* placeholderKey;  // nullptr: shown as stored, not editable
    const MyProfileFieldRule* rule;
};

// Indexed directly by section number, so its order must match SectionName through SectionEmail (0
// to 3).
const Row kRows[] = {
    {"strlocProfileNameLabel", "strlocProfileNamePlaceHolder", &MyProfileFieldRule::name},
    {"strlocProfileSurnameLabel", "strlocProfileSurnamePlaceHolder", &MyProfileFieldRule::surname},
    {"strlocProfilePhoneLabel", "strlocProfilePhonePlaceHolder", &MyProfileFieldRule::phone},
    {"strlocProfileEmailLabel", nullptr, nullptr},
};

// The rows of the text size section, in the order of MyTextSize's choices.
const char* const kTextSizeKeys[] = {"strlocTextSizeNormal", "strlocTextSizeLarge",
                                     "strlocTextSizeExtraLarge"};

// Any section other than name, surname or phone reads the e-mail; callers only pass sections 0 to
// 3.
std::string storedValue(int section, const std::string& userId) {
    auto& user = MyApp::loginManager().loginUser();
    switch (section) {
        case MyProfileViewController::SectionName:
            return user.getName(userId);
        case MyProfileViewController::SectionSurname:
            return user.getSurname(userId);
        case MyProfileViewController::SectionPhone:
            return user.getPhone(userId);
        default:
            return user.getEmail(userId);
    }
}

}  // namespace

MyProfileViewController::MyProfileViewController(QObject* parent)
    : MyViewController(parent), userDataChanged_(kEventUserDataChanged, [this](const MyUserInfo& kinds) {
          // Only "profile" changes matter, and the table is reloaded only once its view exists, so
          // an early notification touches no outlet.
          if (kinds.count("profile") && isViewLoaded()) reloadData();
      }) {
    // Wired in the constructor and cleared in the destructor, so the table never calls back into a
    // destroyed controller.
    tableView->setDataSource(this);
    tableView->setDelegate(this);
}

MyProfileViewController::~MyProfileViewController() {
    tableView->setDataSource(nullptr);
    tableView->setDelegate(nullptr);
}

void MyProfileViewController::viewDidLoad() {
    view()->setBackgroundColor(QColor(0xf2, 0xf2, 0xf7));
    adminButton->setTitle(MyTexts::text("strlocProfileAdminButton"));
    // Hidden outside admin mode; onClick_Admin checks the mode again, so the action stays shut
    // even if the button were shown.
    adminButton->setHidden(!MySystem::isAdminMode());
    adminButton->setAction([this] { onClick_Admin(); });
    patientDataButton->setTitle(MyTexts::text("strlocProfilePatientDataButton"));
    patientDataButton->setAction([this] { onClick_PatientData(); });
    deleteAccountButton->setTitle(MyTexts::text("strlocProfileDeleteAccountButton"));
    deleteAccountButton->setTitleColor(QColor(0xc6, 0x28, 0x28));
    deleteAccountButton->setAction([this] { onClick_DeleteAccount(); });
    nudgeLabel->setText(MyTexts::text("strlocProfile_ReminderNudge"));
    nudgeLabel->setNumberOfLines(0);
    // The switch is read aloud with the label's text, since the label beside it is not part of the
    // control.
    nudgeSwitch->setAccessibilityLabel(nudgeLabel->text());
    nudgeSwitch->setAction([this] { onClick_Nudge(); });
    tableView->setStyle(MyTableView::StyleGrouped);
    // Rows size themselves: heightForRow returns automatic height, and 50 is only the estimate
    // used before layout.
    tableView->setEstimatedRowHeight(50);
    tableView->registerCell<MyAutoSingleLabelTableViewCell>(kCellIdentifier);
    setUpBars();
    reloadData();
}

void MyProfileViewController::viewWillAppear(bool) {
    setUpBars();
    // Read on every appearance, so a nudge setting changed elsewhere, or a different signed-in
    // user, shows correctly.
    nudgeSwitch->setOn(MyApp::loginManager().loginUser().getReminderNudge(userId()));
    reloadData();
}

void MyProfileViewController::onClick_Nudge() {
    MyUtils::logCurrentMethod("MyProfileViewController:onClick_Nudge");
    MyApp::loginManager().loginUser().saveReminderNudge(nudgeSwitch->on(), userId());
    // The repeats of the reminders come or go at once.
    MyTherapyManager::instance().createAllReminders();
}

void MyProfileViewController::setUpBars() {
    const QColor themeColor = MyAppColors::instance().colorTopBarBackground();
    const QString title = MyTexts::text("strlocPageTitle_Profile");
    if (auto* navigation = navigationController())
        MyAppColors::instance().updateColorsOnNavigationBar(navigation, Qt::white, themeColor);
    MyAppColors::instance().updateTitleOnNavigationBar(navigationItem(), title, themeColor);
    navigationItem()->setLeftBarButtonItem(MyBarButtonItem::logo());
    setTitle(title);
    navigationItem()->setRightBarButtonItem(
        MyBarButtonItem::withTitle(MyTexts::text("strlocProfileLogout"), [this] { onClick_Logout(); }));
}

// Empty when nobody is signed in; the stored getters are then asked with an empty id.
std::string MyProfileViewController::userId() const {
    return MyApp::loginManager().getUserLoggedId().value_or(std::string());
}

int MyProfileViewController::numberOfRows(MyTableView*, int section) {
    // Three rows for the text size choices, one for every other section.
    return section == SectionTextSize ? static_cast<int>(std::size(kTextSizeKeys)) : 1;
}

QString MyProfileViewController::titleForHeader(MyTableView*, int section) {
    if (section == SectionTextSize) return MyTexts::text("strlocProfileTextSizeLabel");
    if (section == SectionNotices) return MyTexts::text("strlocProfileNoticesLabel");
    // Name, surname, phone and e-mail take their header from kRows; any index outside 0 to 3 and
    // past the named sections gets no header.
    return section >= 0 && section < SectionTextSize ? MyTexts::text(kRows[section].headerKey) : QString();
}

MyTableViewCell* MyProfileViewController::cellForRow(MyTableView* table, const MyIndexPath& indexPath) {
    auto* cell = table->dequeueReusableCell<MyAutoSingleLabelTableViewCell>(kCellIdentifier);
    // Cells are reused, so the previous row's accessory, text and selection style are cleared
    // before anything is set.
    MyViewUtils::resetCell(cell);
    if (indexPath.section < 0 || indexPath.section >= SectionCount) return cell;
    if (indexPath.section == SectionTextSize) {
        if (indexPath.row < 0 || indexPath.row >= static_cast<int>(std::size(kTextSizeKeys))) return cell;
        cell->setMyLabelText(MyTexts::text(kTextSizeKeys[indexPath.row]));
        // The row whose index equals the stored choice gets the checkmark; e.g. choice 1 checks
        // "Large" only.
        const bool chosen = MyTextSize::instance().choice() == indexPath.row;
        cell->setAccessoryType(chosen ? MyTableViewCell::AccessoryCheckmark : MyTableViewCell::AccessoryNone);
        cell->setSelectionStyle(MyTableViewCell::SelectionDefault);
        return cell;
    }
    if (indexPath.section == SectionNotices) {
        cell->setMyLabelText(MyTexts::text("strlocProfileNoticesRow"));
        cell->setAccessoryType(MyTableViewCell::AccessoryDisclosureIndicator);
        cell->setSelectionStyle(MyTableViewCell::SelectionDefault);
        return cell;
    }
    const Row& row = kRows[indexPath.section];
    const std::string value = storedValue(indexPath.section, userId());
    // The e-mail row: shown as stored, with no accessory and no selection, since it cannot be
    // edited here.
    if (!row.placeholderKey) {
        cell->setMyLabelText(QString::fromStdString(value));
        cell->setAccessibilityLabel(MyTexts::text(row.headerKey) + QStringLiteral(": ") +
                                    QString::fromStdString(value));
        cell->setSelectionStyle(MyTableViewCell::SelectionNone);
        return cell;
    }
    // An empty stored value shows the placeholder, and the accessibility label below reads the
    // label's text, so it speaks the placeholder too.
    cell->setMyLabelText(MyUtils::isStringEmptyOrNull(value) ? MyTexts::text(row.placeholderKey)
                                                             : QString::fromStdString(value));
    cell->setAccessibilityLabel(MyTexts::text(row.headerKey) + QStringLiteral(": ") + cell->myLabel->text());
    cell->setAccessoryType(MyTableViewCell::AccessoryDisclosureIndicator);
    cell->setSelectionStyle(MyTableViewCell::SelectionDefault);
    return cell;
}

void MyProfileViewController::didSelectRow(MyTableView* table, const MyIndexPath& indexPath) {
    table->deselectRow(indexPath, true);
    if (indexPath.section == SectionTextSize) {
        if (indexPath.row >= 0 && indexPath.row < static_cast<int>(std::size(kTextSizeKeys))) {
            MyTextSize::instance().choose(static_cast<MyTextSize::Choice>(indexPath.row));
            // Reloading moves the checkmark to the new choice.
            reloadData();
        }
        return;
    }
    if (indexPath.section == SectionNotices) {
        showRecentNotices();
        return;
    }
    // Out-of-range sections and the read-only e-mail row open nothing.
    if (indexPath.section < 0 || indexPath.section >= SectionTextSize ||
        !kRows[indexPath.section].placeholderKey)
        return;
    const std::string user = userId();
    // Nobody signed in: there is no profile to change.
    if (user.empty()) return;
    const int section = indexPath.section;
    // The editor starts from the stored value; its header and placeholder use the same keys as the
    // row.
    auto* entry = new MyModifierStringOneLineViewController(
        QString::fromStdString(storedValue(section, user)), MyTexts::text(kRows[section].headerKey),
        MyTexts::text(kRows[section].placeholderKey));
    const MyProfileFieldRule* rule = kRows[section].rule;
    entry->setMaxLength(rule->maxLength);
    // signingUp is false, so a phone emptied here passes and is removed, while name and surname
    // must still reach 3 units.
    entry->setValidator([rule](const QString& text) { return rule->errorFor(text, false); });
    // The editor may outlive this screen; the guarded pointer lets the save still store the value
    // but skip the reload once this controller is gone.
    QPointer<MyProfileViewController> self(this);
    // The user id is captured when the editor opens, so the save goes to that account.
    entry->setSavedPressed([self, user, section](const QString& text) {
        auto& credentials = MyApp::loginManager().loginUser();
        const std::string value = text.toStdString();
        if (section == SectionName)
            credentials.saveName(value, user, true);
        else if (section == SectionSurname)
            credentials.saveSurname(value, user, true);
        else
            credentials.savePhone(value, user, true);
        if (self) self->reloadData();
    });
    if (auto* navigation = navigationController())
        navigation->pushViewController(entry, true);
    else
        delete entry;
}

MyAlertController* MyProfileViewController::onClick_Logout() {
    // Signing out ends the remembered sign-in too: asked first, as a tap on the bar is easily made.
    auto* confirm = new MyAlertController(QString(), MyTexts::text("strlocProfileLogout_Confirm"),
                                          MyAlertController::StyleAlert);
    confirm->addAction(
        new MyAlertAction(MyTexts::text("strlocAlertButtonCancel"), MyAlertAction::StyleCancel));
    confirm->addAction(new MyAlertAction(MyTexts::text("strlocProfileLogout"),
                                         MyAlertAction::StyleDestructive,
                                         [](MyAlertAction*) { MyApp::loginManager().logout({}); }));
    presentViewController(confirm, true);
    return confirm;
}

MyAlertController* MyProfileViewController::showRecentNotices() {
    QStringList notices;
    if (MyWindow* window = MyWindow::keyWindow())
        for (const MyWindow::Banner& banner : window->recentBanners())
            notices << QStringLiteral("%1 · %2\n%3")
                           .arg(QString::fromStdString(MyDateFormatter::format(banner.shownAt, "HH:mm")),
                                banner.title, banner.message);
    auto* alert = new MyAlertController(
        MyTexts::text("strlocProfileNoticesRow"),
        notices.isEmpty() ? MyTexts::text("strlocProfileNoticesNone") : notices.join(QStringLiteral("\n\n")),
        MyAlertController::StyleAlert);
    alert->addAction(new MyAlertAction(MyTexts::text("strlocAlertButtonOk"), MyAlertAction::StyleDefault));
    presentViewController(alert, true);
    return alert;
}

void MyProfileViewController::onClick_Admin() {
    // The export screen belongs to the administrator edition only.
    if (!MySystem::isAdminMode() || !routes_.adminExport) return;
    if (auto* navigation = navigationController())
        navigation->pushViewController(routes_.adminExport(), true);
}

void MyProfileViewController::onClick_PatientData() {
    if (!routes_.patientData) return;
    if (auto* navigation = navigationController())
        navigation->pushViewController(routes_.patientData(), true);
}

void MyProfileViewController::onClick_DeleteAccount() {
    // Nobody signed in: there is no account to delete.
    if (userId().empty()) return;
    // Nothing is pushed without a navigation controller, so the tap is then lost.
    if (auto* navigation = navigationController())
        navigation->pushViewController(new MyDeleteAccountViewController(), true);
}

}  // namespace curavia
