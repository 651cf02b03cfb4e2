#pragma once

#include <QtQml/qqmlregistration.h>

#include "ui/MyViewController.h"

namespace curavia {

class MyTabBarController;

// The look of a tab bar. Item pictures are drawn in their own colours; titles in the normal or the
// selected title colour.
class MyTabBar : public QObject {
    Q_OBJECT
    QML_ELEMENT
    MY_PROPERTY(QColor, barTintColor, setBarTintColor, QColor(0xf9, 0xf9, 0xf9))
    MY_PROPERTY(QColor, tintColor, setTintColor, QColor(0x00, 0x7a, 0xff))
    MY_PROPERTY(QColor, titleColorNormal, setTitleColorNormal, QColor(0x8e, 0x8e, 0x93))
    MY_PROPERTY(QColor, titleColorSelected, setTitleColorSelected, QColor(0x00, 0x7a, 0xff))
    MY_PROPERTY(bool, translucent, setTranslucent, true)
    // A quiet line over the tabs' screens (drawn above the bar, or at the bottom when the bar is
    // hidden), none when empty: what the app is doing in the background. With statusActs it is a
    // button whose tap emits statusTapped.
    MY_PROPERTY(QString, statusText, setStatusText, QString())
    MY_PROPERTY(bool, statusActs, setStatusActs, false)

  public:
    using QObject::QObject;
    Q_INVOKABLE void tapStatus() {
        if (statusActs_) emit statusTapped();
    }

  signals:
    void statusTapped();
};

class MyTabBarControllerDelegate {
  public:
    virtual ~MyTabBarControllerDelegate() = default;
    // Asked before a user's tap selects a tab (not for selections made in code).
    virtual bool shouldSelect(MyTabBarController*, MyViewController*) { return true; }
    virtual void didSelect(MyTabBarController*, MyViewController*) {}
};

// Tabs, each showing one screen (usually a navigation stack), and the bar to switch between them.
class MyTabBarController : public curavia::MyViewController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<QObject*> viewControllers READ viewControllerObjects NOTIFY viewControllersChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(curavia::MyViewController* selectedViewController READ selectedViewController NOTIFY
                   selectedIndexChanged)
    Q_PROPERTY(curavia::MyTabBar* tabBar READ tabBar CONSTANT)
    Q_PROPERTY(bool tabBarShown READ isTabBarShown NOTIFY tabBarShownChanged)

  public:
    explicit MyTabBarController(QObject* parent = nullptr);
    explicit MyTabBarController(const QString& layoutName, QObject* parent = nullptr);

    void setViewControllers(const QList<MyViewController*>& controllers);
    QList<MyViewController*> viewControllers() const;
    QList<QObject*> viewControllerObjects() const;

    int selectedIndex() const { return selectedIndex_; }
    // Selection in code; the delegate is not asked. An index outside the tabs is ignored.
    void setSelectedIndex(int index);
    MyViewController* selectedViewController() const;
    MyTabBar* tabBar() const { return bar_; }
    void setDelegate(MyTabBarControllerDelegate* delegate) { delegate_ = delegate; }

    // A user's tap on a tab: asks the delegate, selects (a tap on the selected tab takes its
    // navigation stack back to the root), then tells the delegate.
    Q_INVOKABLE void tapTab(int index);
    // The bar is drawn when the screen on top of the selected tab wants it (see
    // MyViewController::hidesBottomBarWhenPushed); nothing else shows or hides it.
    bool isTabBarShown() const;

    QList<MyViewController*> childViewControllers() const override { return viewControllers(); }
    QList<MyViewController*> shownChildViewControllers() const override;

  signals:
    void viewControllersChanged();
    void selectedIndexChanged();
    void tabBarShownChanged();

  private:
    void watchSelected();
    void watchTop();
    QList<QPointer<MyViewController>> tabs_;
    int selectedIndex_ = -1;
    MyTabBar* bar_;
    MyTabBarControllerDelegate* delegate_ = nullptr;
    QMetaObject::Connection selectedWatch_;
    QMetaObject::Connection topWatch_;
};

}  // namespace curavia
