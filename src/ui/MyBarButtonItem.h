#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <functional>

#include "ui/MyProperty.h"
#include "ui/MyView.h"

namespace curavia {

// A button of a navigation bar: a title, a package picture, one of the standard system items
// ("+" for add, ...), or a custom view (which handles its own taps).
class MyBarButtonItem : public QObject {
    Q_OBJECT
    QML_ELEMENT
    MY_PROPERTY(QString, title, setTitle, QString())
    MY_PROPERTY(QString, imageName, setImageName, QString())
    MY_PROPERTY(int, systemItem, setSystemItem, SystemNone)
    MY_PROPERTY(bool, enabled, setEnabled, true)
    MY_PROPERTY(bool, bold, setBold, false)
    // What a screen reader says for the item; a system item has its own, a titled one its title.
    MY_PROPERTY(QString, accessibilityLabel, setAccessibilityLabel, QString())
    Q_PROPERTY(curavia::MyView* customView READ customView CONSTANT)

  public:
    enum SystemItem {
        SystemNone,
        SystemAdd,
        SystemDone,
        SystemCancel,
        SystemEdit,
        SystemSave,
        SystemTrash,
        SystemAction
    };
    Q_ENUM(SystemItem)

    explicit MyBarButtonItem(QObject* parent = nullptr);
    // The item takes ownership of a view without a parent.
    explicit MyBarButtonItem(MyView* customView, QObject* parent = nullptr);

    static MyBarButtonItem* withTitle(const QString& title, std::function<void()> action);
    static MyBarButtonItem* withImage(const QString& imageName, std::function<void()> action);
    static MyBarButtonItem* withSystemItem(SystemItem item, std::function<void()> action);
    // The association's logo at the left of a tab's first screen, opening its web site.
    static MyBarButtonItem* logo();

    MyView* customView() const { return customView_; }
    void setAction(std::function<void()> action) { action_ = std::move(action); }
    // A tap from the bar or a test; ignored while disabled.
    Q_INVOKABLE void tap();

  signals:
    void tapped();

  private:
    QPointer<MyView> customView_;
    std::function<void()> action_;
};

}  // namespace curavia
