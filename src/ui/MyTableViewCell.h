#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>

#include "ui/MyImageView.h"
#include "ui/MyLabel.h"
#include "ui/MyView.h"

namespace curavia {

// A table row. The standard parts (main and detail text, picture, accessory mark or view) are drawn
// by the table's standard row layout; a row class of a screen adds outlets of its own and has a
// layout named after its class. Rows are reused: a screen clears one with MyViewUtils::resetCell
// before filling it.
class MyTableViewCell : public curavia::MyView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(curavia::MyLabel* textLabel READ textLabel CONSTANT)
    Q_PROPERTY(curavia::MyLabel* detailTextLabel READ detailTextLabel CONSTANT)
    Q_PROPERTY(curavia::MyImageView* imageView READ imageView CONSTANT)
    Q_PROPERTY(
        curavia::MyView* accessoryView READ accessoryView WRITE setAccessoryView NOTIFY accessoryViewChanged)
    MY_PROPERTY(int, style, setStyle, StyleDefault)
    MY_PROPERTY(int, accessoryType, setAccessoryType, AccessoryNone)
    MY_PROPERTY(int, selectionStyle, setSelectionStyle, SelectionDefault)
    MY_PROPERTY(bool, editing, setEditing, false)
    Q_PROPERTY(QString reuseIdentifier READ reuseIdentifier CONSTANT)
    Q_PROPERTY(QString layoutName READ layoutName CONSTANT)

  public:
    enum Style { StyleDefault, StyleValue1, StyleValue2, StyleSubtitle };
    Q_ENUM(Style)
    enum AccessoryType {
        AccessoryNone,
        AccessoryDisclosureIndicator,
        AccessoryDetailDisclosureButton,
        AccessoryCheckmark,
        AccessoryDetailButton
    };
    Q_ENUM(AccessoryType)
    enum SelectionStyle { SelectionNone, SelectionDefault };
    Q_ENUM(SelectionStyle)

    explicit MyTableViewCell(QObject* parent = nullptr);

    MyLabel* textLabel() const { return textLabel_; }
    MyLabel* detailTextLabel() const { return detailTextLabel_; }
    MyImageView* imageView() const { return imageView_; }

    MyView* accessoryView() const { return accessoryView_; }
    // The row takes ownership of an accessory view without a parent; one it owns is deleted when
    // replaced or removed (nullptr).
    void setAccessoryView(MyView* view);

    // Set by the table when it makes the row for a registered identifier.
    QString reuseIdentifier() const { return reuseIdentifier_; }
    // The layout that draws the row; empty: the layout named after the row's class.
    QString layoutName() const { return layoutName_; }
    void setReuse(const QString& identifier, const QString& layoutName);

    // What a screen reader says for the row: its accessibilityLabel, else the texts its labels show,
    // in the order the row made them.
    Q_INVOKABLE QString accessibleName() const;

    // Called by the table before the row is handed out again; the default does nothing.
    virtual void prepareForReuse() {}

  signals:
    void accessoryViewChanged();

  private:
    MyLabel* textLabel_;
    MyLabel* detailTextLabel_;
    MyImageView* imageView_;
    QPointer<MyView> accessoryView_;
    QString reuseIdentifier_;
    QString layoutName_;
};

}  // namespace curavia
