/*
 * Holds an alert's actions and text fields as children of the controller and funnels every kind of
 * tap into one path. Taps by title, outside or by cancel all reach tapAction(int), which checks
 * the index and the enabled flag, dismisses the alert when it is presented, then runs the handler.
 */
#include "ui/MyAlertController.h"

#include "ui/MyTexts.h"

namespace curavia {

MyAlertAction::MyAlertAction(const QString& title, Style style, Handler handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)) {
    setTitle(title);
    setStyle(style);
}

MyAlertController::MyAlertController(const QString& title, const QString& message, Style preferredStyle,
                                     QObject* parent)
    : MyViewController(parent), style_(preferredStyle) {
    setTitle(title);
    setMessage(message);
    setModalPresentationStyle(PresentationOverFullScreen);
    view()->setBackgroundColor(Qt::transparent);
}

void MyAlertController::addAction(MyAlertAction* action) {
    // A null or already added action is dropped, so each action appears once and actionsChanged
    // fires only when the list grows.
    if (!action || actions_.contains(action)) return;
    action->setParent(this);
    actions_.append(action);
    emit actionsChanged();
}

QList<QObject*> MyAlertController::actionObjects() const {
    QList<QObject*> list;
    for (auto* action : actions_) list.append(action);
    return list;
}

MyTextField* MyAlertController::addTextField(const std::function<void(MyTextField*)>& configure) {
    // An action sheet gets no text fields: the caller gets null and configure never runs.
    if (style_ != StyleAlert) return nullptr;
    auto* field = new MyTextField(this);
    field->setFontSize(13);
    if (configure) configure(field);
    textFields_.append(field);
    emit textFieldsChanged();
    return field;
}

QList<QObject*> MyAlertController::textFieldObjects() const {
    QList<QObject*> list;
    for (auto* field : textFields_) list.append(field);
    return list;
}

void MyAlertController::tapAction(int index) {
    if (index < 0 || index >= actions_.size()) return;
    MyAlertAction* action = actions_[index];
    // A disabled action neither dismisses the alert nor runs its handler.
    if (!action->enabled()) return;
    // The alert is deleted later, so the handler can still read its text fields.
    if (presentingViewController()) dismissViewController(true);
    action->run();
}

bool MyAlertController::tapAction(const QString& title) {
    for (int index = 0; index < actions_.size(); ++index) {
        if (actions_[index]->title() == title && actions_[index]->enabled()) {
            // The first enabled action with that title is tapped; a disabled one of the same title
            // earlier in the list is passed over.
            tapAction(index);
            return true;
        }
    }
    return false;
}

void MyAlertController::tapOutside() {
    if (style_ == StyleActionSheet) cancel();
}

void MyAlertController::cancel() {
    // Without a cancel action nothing happens, so an alert with none stays open.
    if (MyAlertAction* action = cancelAction()) tapAction(int(actions_.indexOf(action)));
}

MyAlertAction* MyAlertController::cancelAction() const {
    for (auto* action : actions_)
        if (action->style() == MyAlertAction::StyleCancel) return action;
    return nullptr;
}

void MyAlertController::viewWillAppear(bool) {
    if (style_ == StyleActionSheet && !cancelAction())
        addAction(new MyAlertAction(MyTexts::text("strlocAlertButtonCancel"), MyAlertAction::StyleCancel));
}

}  // namespace curavia
