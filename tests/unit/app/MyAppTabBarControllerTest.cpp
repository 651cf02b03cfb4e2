/*
 * Tests the app's tab bar controller against fake services: init builds fresh test services signed
 * in as "uT" and starts the app's services, and show() puts a new controller at the root of a new
 * window. The tests reach screens the way a patient would, through their own cells, buttons and
 * menus (goDeeper, category tiles, the favourites' strip). They then check what the controller
 * shows: its five tabs, the login screen after a sign-out, the sync status line, whether the tab
 * bar shows at each depth of a stack, which tab opens after login, and the screens the catalogue
 * routes build. Work posted to queues shows up only after services->drainQueues(), so checks made
 * before and after that call see different states.
 */
#include <QtTest>
#include <memory>

#include "MyFakeCloud.h"
#include "MyTestServices.h"
#include "account/MyApp.h"
#include "account/MyLoginManager.h"
#include "account/MyNetworkManager.h"
#include "app/MyAppTabBarController.h"
#include "app/MyAppTabRoots.h"
#include "app/MyAppWiring.h"
#include "core/MyLog.h"
#include "core/MyNotificationCenter.h"
#include "data/MyDataManager.h"
#include "screens/account/MyProfileViewController.h"
#include "screens/catalogue/MyCatalogueUi.h"
#include "screens/catalogue/MyCategoriesSingleViewController.h"
#include "screens/catalogue/MyCategoryDetailsViewController.h"
#include "screens/catalogue/MyFavoritesViewController.h"
#include "screens/catalogue/MyProductInfoViewController.h"
#include "screens/catalogue/MyProductsViewController.h"
#include "screens/episodes/MyEpisodeDiaryViewController.h"
#include "screens/episodes/MyEpisodeForm.h"
#include "screens/episodes/MyEpisodes_Artrosi_ViewController.h"
#include "screens/therapy/MyTherapiesViewController.h"
#include "screens/therapy/MyTherapyInfoViewController.h"
#include "screens/therapy/MyTherapyModifierViewController.h"
#include "store/MyCoreDataManager.h"
#include "store/MyEntities.h"
#include "ui/MyAlertController.h"
#include "ui/MyNavigationController.h"
#include "ui/MyTexts.h"
#include "ui/MyWindow.h"

using namespace curavia;

class MyAppTabBarControllerTest : public QObject {
    Q_OBJECT
    std::unique_ptr<test::MyTestServices> services;
    // Replaced on every show() and reset in cleanup before the services, so the window and its
    // screens go before the services they were built on.
    std::unique_ptr<MyWindow> window;
    // Set only by show(); every test that uses it calls show() first.
    MyAppTabBarController* tabs = nullptr;

    // The controller gets the window as its constructor argument and then becomes its root view
    // controller; only after makeKeyAndVisible is the window shown.
    void show() {
        window = std::make_unique<MyWindow>();
        tabs = new MyAppTabBarController(window.get());
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
    }
    // The record's identifier is "th_" + user + status, for example "th_uTENABLED" for user uT and
    // status ENABLED, so a repeat call with the same pair fetches and rewrites that one record
    // instead of adding another; save() stores the change.
    void addTherapy(const std::string& user, const std::string& status) {
        auto therapy = MyCoreDataManager::instance().fetchOrCreate<MyTherapies>("th_" + user + status);
        therapy->setTherapyID("th_" + user + status);
        therapy->setUserID(user);
        therapy->setStatus(status);
        MyCoreDataManager::instance().save();
    }
    template <class Screen>
    static Screen* topOf(MyNavigationController* stack) {
        // Null when the top screen is of another type, so QVERIFY(topOf<X>(stack)) checks which
        // screen is on top.
        return qobject_cast<Screen*>(stack->topViewController());
    }
    // The patient's way from a tab's root one screen deeper, by the screen's own controls.
    static void goDeeper(MyNavigationController* stack) {
        MyViewController* top = stack->topViewController();
        // One branch per screen type; with any other screen on top nothing happens, and the
        // caller's size check on the stack then fails.
        if (auto* categories = qobject_cast<MyCategoriesSingleViewController*>(top)) {
            // The first category row's tile.
            qobject_cast<MyCategoryTableViewCell*>(categories->tableView->cellForRow({0, 0}))->onClick_cat();
        } else if (auto* details = qobject_cast<MyCategoryDetailsViewController*>(top)) {
            // The tools row's therapy button on the details screen.
            qobject_cast<MyCategoryToolsTableViewCell*>(
                details->tableView->cellForRow({0, MyCategoryDetailsViewController::RowTools}))
                ->onClick_OpenTerapia();
        } else if (auto* favourites = qobject_cast<MyFavoritesViewController*>(top)) {
            auto* strip =
                qobject_cast<MyFavoritesCategoriesTableViewCell*>(favourites->tableView->cellForRow({0, 0}));
            // The first tile of the strip in the favourites' first row.
            strip->didSelectItemAtIndex(strip->myCarousel, 0);
        } else if (auto* products = qobject_cast<MyProductsViewController*>(top)) {
            products->tableView->selectRow({0, 0});
        } else if (auto* product = qobject_cast<MyProductInfoViewController*>(top)) {
            product->btnAttivaTerapia->tap();
        } else if (auto* therapies = qobject_cast<MyTherapiesViewController*>(top)) {
            therapies->tableView->selectRow({0, 0});
        } else if (auto* therapy = qobject_cast<MyTherapyInfoViewController*>(top)) {
            // The therapy menu's action whose label is the change text.
            therapy->createMenuTherapy()->tapAction(MyTexts::text("strlocTherapies_Menu_Change"));
        } else if (auto* creator = qobject_cast<MyTherapyModifierViewController*>(top)) {
            // The creator's product change button, which opens the product chooser.
            creator->productChangeBtn->tap();
        } else if (auto* profile = qobject_cast<MyProfileViewController*>(top)) {
            // The first row of the profile's name section, a text entry.
            profile->tableView->selectRow({MyProfileViewController::SectionName, 0});
        }
    }

  private slots:
    // Runs before each test: stderr logging is turned off, and the app's services are started only
    // after the sign-in, so they start with uT already signed in.
    void init() {
        MyLog::setStderrEnabled(false);
        services = std::make_unique<test::MyTestServices>();
        services->signIn("uT");
        MyAppWiring::startServices();
    }
    void cleanup() {
        window.reset();
        services.reset();
    }

    // Tab order and picture names go together: tab i uses "tabbar_" + names[i] + "_off.png" and
    // "_on.png", so the third tab shows tabbar_therapies_off.png until it is selected.
    void fiveTabsWithTitlesAndPictures() {
        show();
        const auto stacks = tabs->viewControllers();
        QCOMPARE(stacks.size(), 5);
        const QStringList names = {"categories", "favorites", "therapies", "products", "profile"};
        for (int i = 0; i < 5; ++i) {
            QVERIFY(qobject_cast<MyNavigationController*>(stacks[i]));
            const auto* item = stacks[i]->tabBarItem();
            QCOMPARE(item->imageName(), "tabbar_" + names[i] + "_off.png");
            QCOMPARE(item->selectedImageName(), "tabbar_" + names[i] + "_on.png");
            QVERIFY(!item->title().isEmpty());
        }
        // The bar must also be opaque.
        QVERIFY(!tabs->tabBar()->translucent());
    }

    void loggedOutPresentsTheLoginScreenFullScreen() {
        show();
        // Logged in at start, so nothing is presented.
        QVERIFY(!tabs->presentedViewController());
        // Also from another thread: the screen moves to the main queue itself.
        std::thread([] { MyNotificationCenter::instance().post("EVENT_LOGGED_OUT"); }).join();
        // The post has only queued the presentation; it runs on drainQueues.
        QVERIFY(!tabs->presentedViewController());
        services->drainQueues();
        auto* presented = qobject_cast<MyNavigationController*>(tabs->presentedViewController());
        QVERIFY(presented);
        // The login screen must cover the whole window, not a sheet over the tabs.
        QCOMPARE(presented->modalPresentationStyle(), int(MyViewController::PresentationFullScreen));
        QCOMPARE(QString(presented->viewControllers().front()->metaObject()->className()),
                 QStringLiteral("curavia::MyLoginViewController"));
    }

    // The status line over the tabs: nothing while sync goes well; a send that failed and waits for
    // its retry, and no connection, are told quietly; a session ended elsewhere asks for a sign-in,
    // and a tap on it signs out, keeping the waiting change, and shows the sign-in screen.
    void syncStatusLine() {
        show();
        // Start-up work is run first, so the empty text below is the settled state.
        services->drainQueues();
        MyTabBar* bar = tabs->tabBar();
        auto& network = MyApp::networkManager();
        QCOMPARE(bar->statusText(), QString());

        // While offline the write stays in the outbox; one waiting change gives the count "1" in
        // the waiting text.
        services->database->offline = true;
        network.updateChildValuesOnRef("prod/users/uT/notes", {{"n", 1}}, nullptr);
        services->drainQueues();
        QCOMPARE(bar->statusText(), MyTexts::format("strlocSyncWaiting", {"1"}));
        // The waiting text can't be tapped.
        QVERIFY(!bar->statusActs());
        // A lost connection replaces the waiting text with the offline text.
        services->database->reportConnected(false);
        services->drainQueues();
        QCOMPARE(bar->statusText(), MyTexts::text("strlocSyncOffline"));
        services->database->offline = false;
        // Back online, the waiting change is sent and the outbox empties, which clears the line.
        services->database->reportConnected(true);
        services->drainQueues();
        QVERIFY(network.outbox().empty());
        QCOMPARE(bar->statusText(), QString());

        // The next write fails with an expired-token error.
        services->database->writeErrors.push_back(
            MyError{kDatabaseErrorDomain, kDatabaseErrorExpiredToken, "The session is no longer valid."});
        network.updateChildValuesOnRef("prod/users/uT/notes", {{"n", 2}}, nullptr);
        services->drainQueues();
        QCOMPARE(bar->statusText(), MyTexts::text("strlocSyncSignInAgain"));
        QVERIFY(bar->statusActs());
        // Asking for a sign-in doesn't present the login screen by itself; the tap below does.
        QVERIFY(!tabs->presentedViewController());

        bar->tapStatus();
        services->drainQueues();
        // The tap signed uT out.
        QVERIFY(!MyApp::loginManager().getUserLoggedId());
        QCOMPARE(bar->statusText(), QString());
        auto* presented = qobject_cast<MyNavigationController*>(tabs->presentedViewController());
        QVERIFY(presented);
        QCOMPARE(QString(presented->viewControllers().front()->metaObject()->className()),
                 QStringLiteral("curavia::MyLoginViewController"));
        // Only the failed change (n = 2) waits under the user's path; the earlier one (n = 1) was
        // sent while online.
        const auto waiting = network.outbox().pending("prod/users/uT/");
        QCOMPARE(waiting.size(), std::size_t(1));
        QCOMPARE(waiting.front().children, MyJson({{"n", 2}}));
    }

    // Down a tab's stack and back up, through screens that hide the tab bar (the catalogue's details,
    // the therapy screens) and others: the bar shows exactly where the stack holds no screen that
    // hides it, and comes back on every root.
    void tabBarFollowsTheStack_data() {
        // Tab index, as in MyAppTabBarController's Tab constants.
        QTest::addColumn<int>("tab");
        // One mark per depth from the root: + shown, - hidden.
        QTest::addColumn<QString>("shown");
        // The product chooser wants the bar, above a creator that hides it.
        QTest::newRow("categories, details, creator, chooser")
            << int(MyAppTabBarController::TabCategories) << "+--+";
        // From favourites, goDeeper takes the strip's first tile to the details, then the therapy
        // button to the creator.
        QTest::newRow("favourites, details, creator") << int(MyAppTabBarController::TabFavorites) << "+--";
        // Products: first row to the product, then its activation button to the creator.
        QTest::newRow("products, product, creator") << int(MyAppTabBarController::TabProducts) << "+--";
        QTest::newRow("therapies, therapy, modifier, chooser")
            << int(MyAppTabBarController::TabTherapies) << "+--+";
        // The profile's text entry keeps the bar.
        QTest::newRow("profile, text entry") << int(MyAppTabBarController::TabProfile) << "++";
    }
    void tabBarFollowsTheStack() {
        QFETCH(int, tab);
        QFETCH(QString, shown);
        // A live therapy for uT, so the therapies tab has a first row to select.
        addTherapy("uT", "ENABLED");
        // A favourite category, so the favourites' strip has a tile to tap.
        MyDataManager::instance().getAllCategories().front().changeFavorite();
        show();
        tabs->tapTab(tab);
        auto* stack = qobject_cast<MyNavigationController*>(tabs->selectedViewController());
        QVERIFY(stack);
        // At each depth d the stack must hold d + 1 screens and the bar must match shown[d];
        // "+--+" goes three screens below the root.
        for (int depth = 0; depth < shown.size(); ++depth) {
            if (depth > 0) goDeeper(stack);
            QCOMPARE(stack->viewControllers().size(), depth + 1);
            QVERIFY2(tabs->isTabBarShown() == (shown[depth] == '+'),
                     stack->topViewController()->metaObject()->className());
        }
        // Back up from the second deepest depth, so for "+--+" depths 2, 1 and 0 are checked after
        // each goBack.
        for (int depth = int(shown.size()) - 2; depth >= 0; --depth) {
            stack->goBack();
            QCOMPARE(stack->viewControllers().size(), depth + 1);
            QVERIFY2(tabs->isTabBarShown() == (shown[depth] == '+'),
                     stack->topViewController()->metaObject()->className());
        }
        // Every other root shows it as well.
        for (int other = 0; other < int(tabs->viewControllers().size()); ++other) {
            tabs->tapTab(other);
            QVERIFY(tabs->isTabBarShown());
        }
    }

    // A category's episode diary hides the bar; back on the details (which hide it too) and on the
    // tab's root the bar is as they want it, and every tab can be reached again.
    void theEpisodeDiaryLeavesTheTabBarToTheStack_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("category");
        // One row for the conditions tab, and one per category for favourites.
        QTest::newRow("conditions, ARTROSI") << int(MyAppTabBarController::TabCategories) << "ARTROSI";
        for (const char* category : {"ARTROSI", "CISTITE"})
            QTest::addRow("favourites, %s", category) << int(MyAppTabBarController::TabFavorites) << category;
    }
    void theEpisodeDiaryLeavesTheTabBarToTheStack() {
        QFETCH(int, tab);
        QFETCH(QString, category);
        // Only the category under test gets changeFavorite, which the favourites case checks below
        // by the strip holding exactly one tile.
        for (const MyCategory& each : MyDataManager::instance().getAllCategories())
            if (each.details.categoryID == category.toStdString()) each.changeFavorite();
        show();
        tabs->tapTab(tab);
        auto* stack = qobject_cast<MyNavigationController*>(tabs->selectedViewController());
        QVERIFY(stack);
        QVERIFY(tabs->isTabBarShown());

        // The category's tile, on the root's list or on the favourites' strip.
        if (auto* categories = topOf<MyCategoriesSingleViewController>(stack)) {
            MyCategoryTableViewCell* tile = nullptr;
            // Stops at the first cell that shows the category.
            for (int row = 0; row < categories->tableView->numberOfRows(0) && !tile; ++row) {
                // Asked of the screen itself: the table makes cells only for the rows it shows.
                auto* cell = qobject_cast<MyCategoryTableViewCell*>(
                    categories->cellForRow(categories->tableView, {0, row}));
                // A cell may have no category, so that is checked before its identifier.
                if (cell && cell->category && cell->category->details.categoryID == category.toStdString())
                    tile = cell;
            }
            QVERIFY(tile);
            tile->onClick_cat();
        } else {
            auto* favourites = topOf<MyFavoritesViewController>(stack);
            QVERIFY(favourites);
            auto* strip =
                qobject_cast<MyFavoritesCategoriesTableViewCell*>(favourites->tableView->cellForRow({0, 0}));
            // One tile, the category marked above, so index 0 opens it.
            QCOMPARE(strip->objectsToShow.size(), size_t(1));
            strip->didSelectItemAtIndex(strip->myCarousel, 0);
        }
        auto* details = topOf<MyCategoryDetailsViewController>(stack);
        QVERIFY(details);
        QVERIFY(!tabs->isTabBarShown());
        // The tools row's episodes button opens the category's diary.
        qobject_cast<MyCategoryToolsTableViewCell*>(
            details->tableView->cellForRow({0, MyCategoryDetailsViewController::RowTools}))
            ->onClick_OpenEpisodes();
        QVERIFY(topOf<MyEpisodeDiaryViewController>(stack));
        QVERIFY(!tabs->isTabBarShown());

        stack->goBack();
        // Back from the diary the same details screen is on top again, still hiding the bar.
        QCOMPARE(stack->topViewController(), details);
        QVERIFY(!tabs->isTabBarShown());
        stack->goBack();
        QCOMPARE(stack->viewControllers().size(), 1);
        QVERIFY(tabs->isTabBarShown());
        // Each tab can be selected again, and each shows the bar on its root.
        for (int other = 0; other < int(tabs->viewControllers().size()); ++other) {
            tabs->tapTab(other);
            QCOMPARE(tabs->selectedIndex(), other);
            QVERIFY(tabs->isTabBarShown());
        }
    }

    void panelAfterLogin_data() {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("tab");
        // An empty owner means no therapy is added.
        QTest::newRow("no therapies") << ""
                                      << "" << int(MyAppTabBarController::TabCategories);
        // Only an ENABLED therapy of the signed-in user uT opens the therapies tab; each other row
        // expects categories.
        QTest::newRow("a live therapy") << "uT"
                                        << "ENABLED" << int(MyAppTabBarController::TabTherapies);
        QTest::newRow("only a withdrawn therapy") << "uT"
                                                  << "DISABLED" << int(MyAppTabBarController::TabCategories);
        QTest::newRow("another user's therapy") << "uOther"
                                                << "ENABLED" << int(MyAppTabBarController::TabCategories);
    }
    void panelAfterLogin() {
        QFETCH(QString, owner);
        QFETCH(QString, status);
        QFETCH(int, tab);
        show();
        // Starting on profile, a method that left the selection alone would fail every row.
        tabs->setSelectedIndex(MyAppTabBarController::TabProfile);
        if (!owner.isEmpty()) addTherapy(owner.toStdString(), status.toStdString());
        tabs->setCorrectPanelAfterLogin();
        QCOMPARE(tabs->selectedIndex(), tab);
    }

    // The catalogue's tabs open the therapy creator; what they open comes with them from the wiring.
    void catalogueRootsOpenTheTherapyCreator() {
        show();
        const MyProduct& product = MyDataManager::instance().getAllProducts().front();
        const MyCategory& category = MyDataManager::instance().getAllCategories().front();
        // Each of the three catalogue roots must carry both creator routes.
        for (auto* root : {tabs->categoriesViewController.data(), tabs->favoritesViewController.data(),
                           tabs->productsViewController.data()}) {
            const MyCatalogueRoutes& routes = MyCatalogueScreen::routesOf(root);
            QVERIFY(routes.therapyCreatorForCategory && routes.therapyCreatorForProduct);
            for (MyViewController* creator : {routes.therapyCreatorForCategory(*category.details.categoryID),
                                              routes.therapyCreatorForProduct(*product.details.productID)}) {
                QVERIFY(qobject_cast<MyTherapyModifierViewController*>(creator));
                // The test deletes each screen the routes return.
                delete creator;
            }
        }
    }

    // The category details' episode diary button opens the diary of its own category.
    void catalogueRoutesOpenTheCategorysEpisodeDiary() {
        // Routes come straight from MyAppTabRoots, with no window or controller.
        const MyCatalogueRoutes routes = MyAppTabRoots::catalogueRoutes();
        QVERIFY(routes.episodeDiary);
        std::unique_ptr<MyViewController> diary(routes.episodeDiary("ARTROSI"));
        // ARTROSI gets its own diary screen; the other categories below get the generic diary, its
        // form set to their category.
        QVERIFY(qobject_cast<MyEpisodes_Artrosi_ViewController*>(diary.get()));
        for (const char* category : {"CEFALEA_E_EMICRANIA", "CISTITE", "PCOS_INFERTILITA"}) {
            std::unique_ptr<MyViewController> other(routes.episodeDiary(category));
            auto* generic = qobject_cast<MyEpisodeDiaryViewController*>(other.get());
            QVERIFY(generic);
            QCOMPARE(generic->form().categoryID, std::string(category));
        }
        // A category with no diary gives null.
        QCOMPARE(routes.episodeDiary("NESSUNA"), nullptr);
    }
};

QTEST_MAIN(MyAppTabBarControllerTest)
#include "MyAppTabBarControllerTest.moc"
