#pragma once

#include <QtQml/qqmlregistration.h>
#include <functional>

#include "ui/MyTextField.h"
#include "ui/MyViewController.h"

namespace curavia {

// One button of an alert or action sheet. Its handler runs after the alert has been dismissed.
class MyAlertAction : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made in code")
    MY_PROPERTY(QString, title, setTitle, QString())
    MY_PROPERTY(int, style, setStyle, StyleDefault)
    MY_PROPERTY(bool, enabled, setEnabled, true)

  public:
    enum Style { StyleDefault, StyleCancel, StyleDestructive };
    Q_ENUM(Style)
    using Handler = std::function<void(MyAlertAction*)>;

    MyAlertAction(const QString& title, Style style, Handler handler = {}, QObject* parent = nullptr);
    void run() {
        if (handler_) handler_(this);
    }

  private:
    Handler handler_;
};

// An alert (centred box) or action sheet (list from the bottom), presented modally over the screen
// that shows it. Its title is the controller's title. A tap on an action dismisses the alert, then
// runs the action's handler; tests tap actions the same way. An action sheet always offers a way
// out: shown without a cancel action, it gets the platform's "Cancel".
class MyAlertController : public curavia::MyViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made in code")
    MY_PROPERTY(QString, message, setMessage, QString())
    Q_PROPERTY(int preferredStyle READ preferredStyle CONSTANT)
    Q_PROPERTY(QList<QObject*> actions READ actionObjects NOTIFY actionsChanged)
    Q_PROPERTY(QList<QObject*> textFields READ textFieldObjects NOTIFY textFieldsChanged)

  public:
    enum Style { StyleActionSheet, StyleAlert };
    Q_ENUM(Style)

    MyAlertController(const QString& title, const QString& message, Style preferredStyle,
                      QObject* parent = nullptr);

    int preferredStyle() const { return style_; }
    // The alert takes ownership of the action.
    void addAction(MyAlertAction* action);
    QList<MyAlertAction*> actions() const { return actions_; }
    QList<QObject*> actionObjects() const;
    // Adds a text field (alerts only) and lets the caller configure it.
    MyTextField* addTextField(const std::function<void(MyTextField*)>& configure = {});
    QList<MyTextField*> textFields() const { return textFields_; }
    QList<QObject*> textFieldObjects() const;

    // The user taps the action at the index, in the order the actions were added.
    Q_INVOKABLE void tapAction(int index);
    // The same, by title; answers whether such an enabled action exists.
    bool tapAction(const QString& title);
    // A tap outside an action sheet is its cancel action; outside an alert, nothing.
    Q_INVOKABLE void tapOutside();
    // The user backs out (the Escape key): the cancel action, when there is one.
    Q_INVOKABLE void cancel();
    MyAlertAction* cancelAction() const;

    void viewWillAppear(bool animated) override;

  signals:
    void actionsChanged();
    void textFieldsChanged();

  private:
    Style style_;
    QList<MyAlertAction*> actions_;
    QList<MyTextField*> textFields_;
};

}  // namespace curavia
