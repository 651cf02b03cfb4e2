#include <QtTest>
#include <memory>

#include "MyTestServices.h"
#include "app/MyAppTabBarController.h"
#include "app/MyAppWiring.h"
#include "core/MyLog.h"
#include "core/MyNotificationCenter.h"
#include "data/MyDataManager.h"
#include "screens/catalogue/MyCatalogueUi.h"
#include "screens/therapy/MyTherapyModifierViewController.h"
#include "store/MyCoreDataManager.h"
#include "store/MyEntities.h"
#include "ui/MyNavigationController.h"
#include "ui/MyWindow.h"

using namespace curavia;

class MyAppTabBarControllerTest : public QObject {
    Q_OBJECT
    std::unique_ptr<test::MyTestServices> services;
    std::unique_ptr<MyWindow> window;
    MyAppTabBarController* tabs = nullptr;

    void show() {
        window = std::make_unique<MyWindow>();
        tabs = new MyAppTabBarController(window.get());
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
    }
    void addTherapy(const std::string& user, const std::string& status) {
        auto therapy = MyCoreDataManager::instance().fetchOrCreate<MyTherapies>("th_" + user + status);
        therapy->setTherapyID("th_" + user + status);
        therapy->setUserID(user);
        therapy->setStatus(status);
        MyCoreDataManager::instance().save();
    }

  private slots:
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
        QVERIFY(!tabs->tabBar()->translucent());
    }

    void loggedOutPresentsTheLoginScreenFullScreen() {
        show();
        QVERIFY(!tabs->presentedViewController());
        // Also from another thread: the screen moves to the main queue itself.
        std::thread([] { MyNotificationCenter::instance().post("EVENT_LOGGED_OUT"); }).join();
        QVERIFY(!tabs->presentedViewController());
        services->drainQueues();
        auto* presented = qobject_cast<MyNavigationController*>(tabs->presentedViewController());
        QVERIFY(presented);
        QCOMPARE(presented->modalPresentationStyle(), int(MyViewController::PresentationFullScreen));
        QCOMPARE(QString(presented->viewControllers().front()->metaObject()->className()),
                 QStringLiteral("curavia::MyLoginViewController"));
    }

    void panelAfterLogin_data() {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("tab");
        QTest::newRow("no therapies") << ""
                                      << "" << int(MyAppTabBarController::TabCategories);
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
        for (auto* root : {tabs->categoriesViewController.data(), tabs->favoritesViewController.data(),
                           tabs->productsViewController.data()}) {
            const MyCatalogueRoutes& routes = MyCatalogueScreen::routesOf(root);
            QVERIFY(routes.therapyCreatorForCategory && routes.therapyCreatorForProduct);
            for (MyViewController* creator : {routes.therapyCreatorForCategory(*category.details.categoryID),
                                              routes.therapyCreatorForProduct(*product.details.productID)}) {
                QVERIFY(qobject_cast<MyTherapyModifierViewController*>(creator));
                delete creator;
            }
        }
    }
};

QTEST_MAIN(MyAppTabBarControllerTest)
#include "MyAppTabBarControllerTest.moc"
