#pragma once

#include <QPointer>
#include <memory>
#include <vector>

#include "core/MyNotificationCenter.h"
#include "platform/MyLocalNotificationScheduler.h"
#include "ui/MyNavigationController.h"
#include "ui/MyTabBarController.h"

namespace curavia {

// The app's main screen: five tabs, each a navigation stack over one of the main screens. It
// presents the sign-in screen whenever "EVENT_LOGGED_OUT" is posted, and after a sign-in selects
// the tab that fits the user.
class MyAppTabBarController : public curavia::MyTabBarController, public curavia::MyTabBarControllerDelegate {
    Q_OBJECT

  public:
    enum Tab { TabCategories = 0, TabFavorites = 1, TabTherapies = 2, TabProducts = 3, TabProfile = 4 };

    explicit MyAppTabBarController(QObject* parent = nullptr);
    ~MyAppTabBarController() override;

    void viewDidLoad() override;
    void initObservers();
    // The unselected picture is the item's picture, the selected one its selected picture.
    void setTabBarItemIcons(int index, const QString& imageSelected, const QString& imageNotSelected,
                            const QString& title);
    // The therapies tab when the signed-in user has live therapies, else the categories tab.
    void setCorrectPanelAfterLogin();
    // A new sign-in screen in its own navigation stack, presented full screen over the tabs.
    void showLoginScreen(bool force);

    void didSelect(MyTabBarController*, MyViewController*) override {}

    // A tap on a notification's body: a reminder opens its therapy's diary, the morning summary
    // (or any notification about the therapies) the therapies list. Nothing while nobody is
    // signed in (the sign-in screen covers the tabs).
    void openFromNotification(const MyNotificationResponse& response);
    // The tab bar that is the key window's root, if any.
    static MyAppTabBarController* shown();

    QPointer<MyViewController> categoriesViewController;
    QPointer<MyViewController> favoritesViewController;
    QPointer<MyViewController> therapiesViewController;
    QPointer<MyViewController> productsViewController;
    QPointer<MyViewController> profileViewController;
    QPointer<MyNavigationController> categoriesNavigationController;
    QPointer<MyNavigationController> favoritesNavigationController;
    QPointer<MyNavigationController> therapiesNavigationController;
    QPointer<MyNavigationController> productsNavigationController;
    QPointer<MyNavigationController> profileNavigationController;

    // The tab bar's status line: a session ended elsewhere asks for a new sign-in (a tap signs out,
    // keeping the waiting changes, and shows the sign-in screen); no connection, or changes held
    // after a failed send, are told quietly; nothing while sync goes well.
    void updateSyncStatus();

  private:
    static bool hasLiveTherapies();
    MyNotificationCenter::Token loggedOutObserver_ = 0;
    std::vector<std::unique_ptr<MyNotificationCenter::Observation>> syncObservers_;
};

}  // namespace curavia
