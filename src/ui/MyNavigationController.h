#pragma once

#include <QtQml/qqmlregistration.h>

#include "ui/MyObjectListModel.h"
#include "ui/MyViewController.h"

namespace curavia {

// The look of a navigation stack's bar.
class MyNavigationBar : public QObject {
    Q_OBJECT
    QML_ELEMENT
    MY_PROPERTY(QColor, barTintColor, setBarTintColor, QColor(0xf9, 0xf9, 0xf9))
    MY_PROPERTY(QColor, tintColor, setTintColor, QColor(0x00, 0x7a, 0xff))
    MY_PROPERTY(QColor, titleColor, setTitleColor, QColor(Qt::black))
    MY_PROPERTY(double, titleFontSize, setTitleFontSize, 17.0)
    MY_PROPERTY(bool, titleBold, setTitleBold, true)
    MY_PROPERTY(bool, translucent, setTranslucent, true)
    MY_PROPERTY(bool, hidden, setHidden, false)
    MY_PROPERTY(bool, hiddenAnimated, setHiddenAnimated, false)

  public:
    using QObject::QObject;
};

// A navigation stack: the top screen is shown under the bar, which shows the top screen's
// navigation item and a back button to the screen below.
class MyNavigationController : public curavia::MyViewController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<QObject*> viewControllers READ viewControllerObjects NOTIFY viewControllersChanged)
    Q_PROPERTY(QAbstractItemModel* stackModel READ stackModel CONSTANT)
    Q_PROPERTY(
        curavia::MyViewController* topViewController READ topViewController NOTIFY viewControllersChanged)
    Q_PROPERTY(curavia::MyNavigationBar* navigationBar READ navigationBar CONSTANT)
    Q_PROPERTY(bool hidesBottomBar READ hidesBottomBar NOTIFY viewControllersChanged)
    Q_PROPERTY(bool lastChangeAnimated READ lastChangeAnimated NOTIFY viewControllersChanged)
    Q_PROPERTY(QString backButtonTitle READ backButtonTitle NOTIFY viewControllersChanged)
    Q_PROPERTY(QString shortBackButtonTitle READ shortBackButtonTitle CONSTANT)

  public:
    explicit MyNavigationController(MyViewController* rootViewController = nullptr,
                                    QObject* parent = nullptr);

    QList<MyViewController*> viewControllers() const;
    QList<QObject*> viewControllerObjects() const;
    MyViewController* topViewController() const;
    MyViewController* rootViewController() const;
    MyNavigationBar* navigationBar() const { return bar_; }

    void pushViewController(MyViewController* controller, bool animated);
    // Answers the popped screen (deleted later); nothing is popped from a stack of one.
    MyViewController* popViewController(bool animated);
    QList<MyViewController*> popToRootViewController(bool animated);
    QList<MyViewController*> popToViewController(MyViewController* controller, bool animated);
    void setViewControllers(const QList<MyViewController*>& controllers, bool animated);

    bool isNavigationBarHidden() const { return bar_->hidden(); }
    void setNavigationBarHidden(bool hidden, bool animated);

    // A screen on the stack wants the tab bar hidden while it is there.
    bool hidesBottomBar() const;
    bool lastChangeAnimated() const { return lastChangeAnimated_; }
    // The back button's text: the back title or else the title of the screen below the top.
    QString backButtonTitle() const;
    // What the back button reads when that title does not fit: the platform's "Back".
    static QString shortBackButtonTitle();
    // The bar's back button.
    Q_INVOKABLE void goBack();

    // The stack for the drawing, which keeps the screens that stay on it.
    QAbstractItemModel* stackModel() const { return stackModel_; }

    QList<MyViewController*> childViewControllers() const override { return viewControllers(); }
    QList<MyViewController*> shownChildViewControllers() const override;

  signals:
    void viewControllersChanged();

  private:
    void change(QList<MyViewController*> stack, bool animated);
    QList<QPointer<MyViewController>> stack_;
    MyNavigationBar* bar_;
    MyObjectListModel* stackModel_;
    bool lastChangeAnimated_ = false;
};

}  // namespace curavia
