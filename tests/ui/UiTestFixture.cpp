/*
 * Builds the C++ side of the QML UI tests. It makes a table whose data source and delegate are the
 * fixture itself, and a window whose root is a tab bar holding a navigation controller and a
 * second screen. QML drives it through the invokable methods, which push screens, present alerts
 * and sheets, show an overlay or change the text size. QML then reads the selected row and the
 * last action back through properties that notify on change.
 */
#include "UiTestFixture.h"

#include "ui/MyTextSize.h"
#include "ui/MyViewUtils.h"

namespace curavia {

// All members are built in the initializer list before the body wires them together; the table,
// window and tabs are children of the fixture, and the navigation controller gets no parent here.
UiTestFixture::UiTestFixture(QObject* parent)
    : QObject(parent),
      table_(new MyTableView(this)),
      window_(new MyWindow(this)),
      tabs_(new MyTabBarController(this)),
      navigation_(new MyNavigationController(new MyViewController())) {
    // This reuse identifier must match the one cellForRow dequeues.
    table_->registerCell<MyTableViewCell>(QStringLiteral("cellTestIdentifier"));
    table_->setDataSource(this);
    table_->setDelegate(this);
    navigation_->topViewController()->setTitle(QStringLiteral("Home"));
    auto* second = new MyViewController();
    second->setTitle(QStringLiteral("Second"));
    // The two tabs are Home, inside navigation_, and Second.
    tabs_->setViewControllers({navigation_, second});
    window_->setRootViewController(tabs_);
    // The window is shown last, once the whole hierarchy is in place.
    window_->makeKeyAndVisible();
}

// The new list replaces the old one, and reloadData lets the table read the new rows.
void UiTestFixture::setRows(const QStringList& rows) {
    rows_ = rows;
    table_->reloadData();
}

MyTableViewCell* UiTestFixture::cellForRow(MyTableView* table, const MyIndexPath& path) {
    // A reused cell may still carry an earlier row's state, so resetCell runs before the text and
    // the disclosure arrow are set.
    MyTableViewCell* cell = table->dequeueReusableCell(QStringLiteral("cellTestIdentifier"));
    MyViewUtils::resetCell(cell);
    cell->textLabel()->setText(rows_[path.row]);
    cell->setAccessoryType(MyTableViewCell::AccessoryDisclosureIndicator);
    return cell;
}

void UiTestFixture::didSelectRow(MyTableView*, const MyIndexPath& path) {
    // The row is stored before the signal, which is the NOTIFY of selectedRow, so a QML handler
    // reads the new row.
    selectedRow_ = path.row;
    emit selected();
}

void UiTestFixture::pushScreen(const QString& title) {
    auto* screen = new MyViewController();
    screen->setTitle(title);
    navigation_->pushViewController(screen, false);
}

void UiTestFixture::presentAlert(const QString& title) {
    auto* alert = new MyAlertController(title, QStringLiteral("Message"), MyAlertController::StyleAlert);
    // Annulla gets the cancel style and Conferma the default style; both report their title
    // through lastAction_ and acted.
    for (const QString& name : {QStringLiteral("Annulla"), QStringLiteral("Conferma")}) {
        alert->addAction(new MyAlertAction(
            name,
            name == QStringLiteral("Annulla") ? MyAlertAction::StyleCancel : MyAlertAction::StyleDefault,
            [this](MyAlertAction* action) {
                lastAction_ = action->title();
                emit acted();
            }));
    }
    // The alert is presented from the window's top controller.
    window_->topViewController()->presentViewController(alert, false);
}

void UiTestFixture::presentSheet() {
    auto* sheet =
        new MyAlertController(QString(), QStringLiteral("Menu"), MyAlertController::StyleActionSheet);
    sheet->addAction(new MyAlertAction(QStringLiteral("Elimina"), MyAlertAction::StyleDestructive,
                                       [this](MyAlertAction* action) {
                                           lastAction_ = action->title();
                                           emit acted();
                                       }));
    window_->topViewController()->presentViewController(sheet, false);
}

// The overlay goes on the navigation controller's top screen.
void UiTestFixture::showOverlay(const QString& label) {
    navigation_->topViewController()->showHUD(label);
}

void UiTestFixture::setTextSize(int choice) {
    // QML passes a plain int, which is taken as a MyTextSize::Choice.
    MyTextSize::instance().apply(static_cast<MyTextSize::Choice>(choice));
}

}  // namespace curavia
