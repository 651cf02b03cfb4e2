/*
 * Builds the five tabs when the view loads: each tab is a navigation stack over a root screen from
 * MyAppTabRoots, with its title and pictures from kTabs. It then registers the observers. Sync,
 * connection and sign-in events redraw the status line, and "EVENT_LOGGED_OUT" presents the
 * sign-in screen. Both hop to the main queue through a guarded pointer, so a controller deleted in
 * the meantime is left alone. At load and after a sign-in, the therapies tab is chosen when any
 * therapy exists.
 */
#include "app/MyAppTabBarController.h"

#include "account/MyApp.h"
#include "account/MyLoginManager.h"
#include "account/MyNetworkManager.h"
#include "app/MyAppTabRoots.h"
#include "core/MyDispatch.h"
#include "core/MyUtils.h"
#include "data/MyDataManager.h"
#include "screens/therapy/MyTherapyInfoViewController.h"
#include "therapy/MyTherapyManager.h"
#include "ui/MyAppColors.h"
#include "ui/MyQt.h"
#include "ui/MyTexts.h"
#include "ui/MyWindow.h"

namespace curavia {

namespace {
struct TabLook {
    const char* titleKey;
    const char* imageSelected;
    const char* imageNotSelected;
};
// The rows follow the order of the Tab enum, which is also the order viewDidLoad passes to
// setViewControllers.
constexpr TabLook kTabs[] = {
    {"strlocPageTitle_Categories", "tabbar_categories_on.png", "tabbar_categories_off.png"},
    {"strlocPageTitle_Favorites", "tabbar_favorites_on.png", "tabbar_favorites_off.png"},
    {"strlocPageTitle_Therapies", "tabbar_therapies_on.png", "tabbar_therapies_off.png"},
    {"strlocPageTitle_Products", "tabbar_products_on.png", "tabbar_products_off.png"},
    {"strlocPageTitle_Profile", "tabbar_profile_on.png", "tabbar_profile_off.png"},
};
}  // namespace

MyAppTabBarController::MyAppTabBarController(QObject* parent) : MyTabBarController(parent) {}

MyAppTabBarController::~MyAppTabBarController() {
    // Zero means initObservers never registered anything, so there is nothing to remove.
    if (loggedOutObserver_ != 0) MyNotificationCenter::instance().removeObserver(loggedOutObserver_);
}

void MyAppTabBarController::viewDidLoad() {
    MyUtils::logCurrentMethod("MyAppTabBarController:viewDidLoad");
    tabBar()->setTranslucent(false);
    setDelegate(this);

    categoriesViewController = MyAppTabRoots::makeCategoriesRoot();
    favoritesViewController = MyAppTabRoots::makeFavoritesRoot();
    therapiesViewController = MyAppTabRoots::makeTherapiesRoot();
    productsViewController = MyAppTabRoots::makeProductsRoot();
    profileViewController = MyAppTabRoots::makeProfileRoot();
    categoriesNavigationController = new MyNavigationController(categoriesViewController);
    favoritesNavigationController = new MyNavigationController(favoritesViewController);
    therapiesNavigationController = new MyNavigationController(therapiesViewController);
    productsNavigationController = new MyNavigationController(productsViewController);
    profileNavigationController = new MyNavigationController(profileViewController);
    setViewControllers({categoriesNavigationController, favoritesNavigationController,
                        therapiesNavigationController, productsNavigationController,
                        profileNavigationController});

    setSelectedIndex(TabCategories);
    // Therapies is chosen only when the data manager holds at least one therapy; otherwise
    // categories stays selected.
    setSelectedIndex(hasLiveTherapies() ? TabTherapies : TabCategories);

    tabBar()->setBarTintColor(MyQt::toQColor(MyUtils::colorFromHexString("ffffff")));
    tabBar()->setTintColor(Qt::black);
    tabBar()->setTitleColorSelected(MyAppColors::instance().colorTopBarBackground());
    tabBar()->setTitleColorNormal(Qt::darkGray);

    // Icons are set after setViewControllers, because setTabBarItemIcons ignores an index that has
    // no view controller.
    for (int index = 0; index < int(std::size(kTabs)); ++index) {
        const TabLook& tab = kTabs[index];
        setTabBarItemIcons(index, tab.imageSelected, tab.imageNotSelected, MyTexts::text(tab.titleKey));
    }
    initObservers();
}

void MyAppTabBarController::initObservers() {
    // A non-zero token means the observers already exist. A second run would add a second set of
    // sync observers and a second sign-in presentation.
    if (loggedOutObserver_ != 0) return;
    QPointer<MyAppTabBarController> weakSelf(this);
    for (const char* event :
         {kEventSyncChanged, kEventConnected, kEventDisconnected, kEventLoggedIn, kEventLoggedOut})
        syncObservers_.push_back(
            std::make_unique<MyNotificationCenter::Observation>(event, [weakSelf](const MyUserInfo&) {
                // Events may arrive on any thread. updateSyncStatus runs on the main queue, and
                // not at all once the controller is gone.
                MyDispatch::main().async([weakSelf] {
                    if (weakSelf) weakSelf->updateSyncStatus();
                });
            }));
    connect(tabBar(), &MyTabBar::statusTapped, this, [] {
        // A tap acts only while the sync state asks for a new sign-in.
        if (MyApp::networkManager().syncState().signInNeeded) MyApp::loginManager().logout(nullptr);
    });
    updateSyncStatus();
    // Posted from any thread; the screens move to the main queue.
    loggedOutObserver_ =
        MyNotificationCenter::instance().addObserver("EVENT_LOGGED_OUT", [weakSelf](const MyUserInfo&) {
            MyDispatch::main().async([weakSelf] {
                if (weakSelf) weakSelf->showLoginScreen(true);
            });
        });
}

void MyAppTabBarController::setTabBarItemIcons(int index, const QString& imageSelected,
                                               const QString& imageNotSelected, const QString& title) {
    const auto tabs = viewControllers();
    if (index < 0 || index >= tabs.size()) return;
    MyTabBarItem* item = tabs[index]->tabBarItem();
    item->setImageName(imageNotSelected);
    item->setSelectedImageName(imageSelected);
    item->setTitle(title);
}

void MyAppTabBarController::setCorrectPanelAfterLogin() {
    setSelectedIndex(hasLiveTherapies() ? TabTherapies : TabCategories);
}

void MyAppTabBarController::showLoginScreen(bool) {
    auto* navigation = new MyNavigationController(MyAppTabRoots::makeLoginScreen(this));
    navigation->setModalPresentationStyle(PresentationFullScreen);
    presentViewController(navigation, true);
}

void MyAppTabBarController::openFromNotification(const MyNotificationResponse& response) {
    // Nothing happens while a screen is presented over the tabs, such as the sign-in screen, or
    // before the tabs are built.
    if (presentedViewController() || !therapiesNavigationController) return;
    setSelectedIndex(TabTherapies);
    therapiesNavigationController->popToRootViewController(false);
    const auto therapyID = response.userInfo.find(kReminderTherapyKey);
    // Without a therapy id, the therapies list stays shown at its root.
    if (therapyID == response.userInfo.end()) return;
    // A linear search by id. An id that matches no therapy leaves the list shown.
    for (const auto& therapy : MyDataManager::instance().allTherapies())
        if (therapy->therapyID() == therapyID->second) {
            auto* diary = new MyTherapyInfoViewController(therapy);
            if (const auto day = response.userInfo.find(kReminderDayKey); day != response.userInfo.end())
                diary->setDayToShow(day->second);
            therapiesNavigationController->pushViewController(diary, false);
            return;
        }
}

MyAppTabBarController* MyAppTabBarController::shown() {
    MyWindow* window = MyWindow::keyWindow();
    // qobject_cast answers null when the root is some other controller, so callers get null
    // instead of a wrong cast.
    return window ? qobject_cast<MyAppTabBarController*>(window->rootViewController()) : nullptr;
}

void MyAppTabBarController::updateSyncStatus() {
    const auto state = MyApp::networkManager().syncState();
    QString text;
    // The checks run in priority order: no user shows nothing, then a needed sign-in, then
    // offline, then held changes. Example: signed in, connected and held with waiting 3 shows
    // strlocSyncWaiting with "3"; held with waiting 0 shows nothing.
    if (!MyApp::loginManager().getUserLoggedId())
        text = QString();
    else if (state.signInNeeded)
        text = MyTexts::text("strlocSyncSignInAgain");
    else if (!state.connected)
        text = MyTexts::text("strlocSyncOffline");
    else if (state.held && state.waiting > 0)
        text = MyTexts::format("strlocSyncWaiting", {QString::number(qulonglong(state.waiting))});
    tabBar()->setStatusText(text);
    // Taps act only while the sign-in text is actually shown, which also needs a signed-in user.
    tabBar()->setStatusActs(state.signInNeeded && !text.isEmpty());
}

bool MyAppTabBarController::hasLiveTherapies() {
    return !MyDataManager::instance().allTherapies().empty();
}

}  // namespace curavia
