#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>

#include "ui/MyBarButtonItem.h"
#include "ui/MyProperty.h"
#include "ui/MyView.h"

namespace curavia {

// What a screen shows in the navigation bar while it is on top: its title (or a title view in the
// title's place) and the left and right buttons. The item owns what it is given without a parent;
// a replaced item or view that it owns is deleted.
class MyNavigationItem : public QObject {
    Q_OBJECT
    QML_ELEMENT
    MY_PROPERTY(QString, title, setTitle, QString())
    MY_PROPERTY(bool, hidesBackButton, setHidesBackButton, false)
    MY_PROPERTY(QString, backButtonTitle, setBackButtonTitle, QString())
    Q_PROPERTY(curavia::MyView* titleView READ titleView WRITE setTitleView NOTIFY titleViewChanged)
    Q_PROPERTY(curavia::MyBarButtonItem* leftBarButtonItem READ leftBarButtonItem WRITE setLeftBarButtonItem
                   NOTIFY leftBarButtonItemChanged)
    Q_PROPERTY(curavia::MyBarButtonItem* rightBarButtonItem READ rightBarButtonItem WRITE
                   setRightBarButtonItem NOTIFY rightBarButtonItemChanged)

  public:
    using QObject::QObject;

    MyView* titleView() const { return titleView_; }
    void setTitleView(MyView* view);
    MyBarButtonItem* leftBarButtonItem() const { return left_; }
    void setLeftBarButtonItem(MyBarButtonItem* item);
    MyBarButtonItem* rightBarButtonItem() const { return right_; }
    void setRightBarButtonItem(MyBarButtonItem* item);

  signals:
    void titleViewChanged();
    void leftBarButtonItemChanged();
    void rightBarButtonItemChanged();

  private:
    template <class T>
    void replace(QPointer<T>& slot, T* value);
    QPointer<MyView> titleView_;
    QPointer<MyBarButtonItem> left_;
    QPointer<MyBarButtonItem> right_;
};

// A screen's entry in a tab bar: title and the pictures for the normal and the selected state,
// drawn in their own colours.
class MyTabBarItem : public QObject {
    Q_OBJECT
    QML_ELEMENT
    MY_PROPERTY(QString, title, setTitle, QString())
    MY_PROPERTY(QString, imageName, setImageName, QString())
    MY_PROPERTY(QString, selectedImageName, setSelectedImageName, QString())
    MY_PROPERTY(QString, badgeValue, setBadgeValue, QString())

  public:
    using QObject::QObject;
};

}  // namespace curavia
