#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "core/MyError.h"
#include "ui/MyNavigationItem.h"
#include "ui/MyProgressHUD.h"
#include "ui/MyProperty.h"
#include "ui/MyView.h"

namespace curavia {

class MyAlertController;
class MyNavigationController;
class MyTabBarController;
class MyWindow;

// A screen. Its logic is C++: the view and outlets are retained view objects made in code, the
// life-cycle hooks run as the screen is loaded, shown and covered, and the layout named after the
// class (or given at construction) only places and draws the outlets. A screen is driven the same
// way by the app's window and by a test without any display.
//
// Ownership: containers (navigation stacks, tab bars, presentation) take a controller that has no
// QObject parent and delete it (later) when they let it go.
class MyViewController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(curavia::MyView* view READ view CONSTANT)
    Q_PROPERTY(QString layoutName READ layoutName CONSTANT)
    Q_PROPERTY(curavia::MyNavigationItem* navigationItem READ navigationItem CONSTANT)
    Q_PROPERTY(curavia::MyTabBarItem* tabBarItem READ tabBarItem CONSTANT)
    Q_PROPERTY(curavia::MyProgressHUD* hud READ hud NOTIFY hudChanged)
    Q_PROPERTY(bool appeared READ isAppeared NOTIFY appearanceChanged)
    Q_PROPERTY(bool presentationAnimated READ presentationAnimated NOTIFY appearanceChanged)
    // The screen's wish to have the tab bar hidden. The tab bar shows what the screen on top of the
    // selected tab's stack wishes, whatever way it came to the top (push, pop, a tab switch, the end
    // of a presentation), so no screen can leave the bar hidden behind it. Screens never switch the
    // tab bar themselves.
    MY_PROPERTY(bool, hidesBottomBarWhenPushed, setHidesBottomBarWhenPushed, false)
    MY_PROPERTY(int, modalPresentationStyle, setModalPresentationStyle, PresentationAutomatic)

  public:
    enum ModalPresentationStyle {
        PresentationAutomatic,
        PresentationFullScreen,
        PresentationOverFullScreen,
        PresentationPageSheet
    };
    Q_ENUM(ModalPresentationStyle)

    // The layout named after the class.
    explicit MyViewController(QObject* parent = nullptr);
    // The layout given by name (a nib name); empty: the one named after the class.
    explicit MyViewController(const QString& layoutName, QObject* parent = nullptr);
    ~MyViewController() override;

    QString title() const { return title_; }
    // Also the navigation item's and the tab item's title.
    void setTitle(const QString& title);

    MyView* view() const { return view_; }
    QString layoutName() const { return layoutName_; }
    MyNavigationItem* navigationItem() const { return navigationItem_; }
    MyTabBarItem* tabBarItem() const { return tabBarItem_; }

    // --- life cycle ---
    bool isViewLoaded() const { return loaded_; }
    // Runs viewDidLoad the first time.
    void loadViewIfNeeded();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool) {}
    virtual void viewDidAppear(bool) {}
    virtual void viewWillDisappear(bool) {}
    virtual void viewDidDisappear(bool) {}
    // The two halves of an appearance change; containers and the window call them, and forward
    // them to the children they show. A begin that changes nothing is ignored.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();
    // Between "will appear" and "will disappear".
    bool isAppeared() const { return state_ == State::Appearing || state_ == State::Appeared; }
    bool presentationAnimated() const { return animated_; }

    // --- containment ---
    MyViewController* parentViewController() const { return parent_; }
    // Every child, shown or not, and the children now shown (which get the appearance calls).
    virtual QList<MyViewController*> childViewControllers() const { return {}; }
    virtual QList<MyViewController*> shownChildViewControllers() const { return {}; }
    MyNavigationController* navigationController() const;
    MyTabBarController* tabBarController() const;
    // The window whose hierarchy holds this screen, if any.
    MyWindow* window() const;

    // --- modal presentation ---
    // Presents over this screen; full-screen styles cover (and so hide) the presenting hierarchy.
    // A screen that already presents one ignores the request with a log line.
    void presentViewController(MyViewController* controller, bool animated,
                               std::function<void()> completion = {});
    // Dismisses what this screen presents or, when it presents nothing, the presented screen that
    // holds it, with everything presented above.
    void dismissViewController(bool animated, std::function<void()> completion = {});
    MyViewController* presentedViewController() const { return presented_; }
    MyViewController* presentingViewController() const;
    Q_INVOKABLE QObject* presentedObject() const { return presented_; }
    bool coversPresenter() const;

    // --- the progress overlay, the same on every screen ---
    // showHUD(label): the held overlay goes without animation, a new one with the label is shown at
    // once without animation, and a 0.3 s one-shot timer (replacing the held one) calls showHudNow.
    void showHUD() { showHUD(QString()); }
    void showHUD(const QString& label);
    // The held overlay shows itself, animated.
    void showHudNow();
    void hideHUD() { hideHUDWithDuration(0.3); }
    // Drops the timer, then hides the held overlay, animated unless seconds is 0.
    void hideHUDWithDuration(double seconds);
    MyProgressHUD* hud() const { return hud_; }
    QTimer* timer() const { return timer_; }

    // --- the plain alerts ---
    // An alert with the title, the message and one "Ok" button that only closes it, presented over
    // the key window's top screen. Answers the alert (nullptr when there is no window to show it).
    static MyAlertController* alertWithTitle(const QString& title, const QString& message);
    static MyAlertController* alertWithTitle(const QString& title, const MyError& error);

  signals:
    void titleChanged();
    void hudChanged();
    void appearanceChanged();
    void presentationChanged();

  protected:
    // Containers adopt their children (and let them go) through these.
    void adoptChild(MyViewController* child);
    void releaseChild(MyViewController* child);
    // Dismisses everything presented by this screen or by any screen it contains.
    void dismissEverythingWithin();

  private:
    enum class State { Disappeared, Appearing, Appeared, Disappearing };
    friend class MyWindow;
    void finishDismissal(bool animated);
    MyViewController* presentationContextRoot();
    void notifyWindow();

    QString title_;
    QString layoutName_;
    MyView* view_;
    MyNavigationItem* navigationItem_;
    MyTabBarItem* tabBarItem_;
    bool loaded_ = false;
    bool animated_ = false;
    State state_ = State::Disappeared;
    QPointer<MyViewController> parent_;
    QPointer<MyViewController> presented_;
    QPointer<MyViewController> presenting_;
    QPointer<MyWindow> window_;  // set on the window's root
    QPointer<MyProgressHUD> hud_;
    QPointer<QTimer> timer_;
};

}  // namespace curavia
