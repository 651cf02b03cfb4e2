#include "app/MySelfTest.h"

#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTextStream>
#include <memory>

#include "account/MyApp.h"
#include "app/MyAppDelegate.h"
#include "app/MyAppWiring.h"
#include "core/MyPaths.h"
#include "data/MyDataManager.h"
#include "platform/MyMemoryPreferences.h"
#include "platform/MyMemorySecretStore.h"
#include "platform/MyPlatform.h"
#include "platform/MyRecordingNotificationScheduler.h"
#include "screens/account/MyAppTabBarController.h"
#include "screens/account/MyAutoSingleLabelTableViewCell.h"
#include "screens/account/MyLoginViewController.h"
#include "screens/account/MyModifierStringOneLineViewController.h"
#include "screens/account/MyPrivacyPolicyViewController.h"
#include "screens/account/MyProfileViewController.h"
#include "screens/account/MyRegistrationViewController.h"
#include "screens/catalogue/MyCategoriesSingleViewController.h"
#include "screens/catalogue/MyCategoryDetailsViewController.h"
#include "screens/catalogue/MyFavoritesViewController.h"
#include "screens/catalogue/MyProductInfoViewController.h"
#include "screens/catalogue/MyProductsViewController.h"
#include "screens/therapy/MyTherapiesViewController.h"
#include "screens/therapy/MyTherapyDailyTimesTableViewCell.h"
#include "screens/therapy/MyTherapyInfoViewController.h"
#include "screens/therapy/MyTherapyModifierViewController.h"
#include "screens/therapy/MyTherapyModifier_Reminder_TableViewCell.h"
#include "screens/therapy/MyTherapyProductTableViewCell.h"
#include "screens/therapy/MyTherapyTableViewCell.h"
#include "store/MyCoreDataManager.h"
#include "store/MyEntities.h"
#include "ui/MyLayouts.h"
#include "ui/MySnapshot.h"
#include "ui/MyTableViewCell.h"
#include "ui/MyViewController.h"
#include "ui/MyWindow.h"

namespace curavia {

namespace {
template <typename T>
MySelfTest::Maker plain() {
    return [] { return new T(); };
}
const MyCategory& aCategory() {
    return MyDataManager::instance().getAllCategories().front();
}
const MyProduct& aProduct() {
    return MyDataManager::instance().getAllProducts().front();
}
}  // namespace

std::map<QString, MySelfTest::Maker>& MySelfTest::makers() {
    // One line per class that has a layout; a layout without its line is drawn with a plain object of
    // its kind, which most layouts do not accept.
    static std::map<QString, Maker> table = {
        {"MyAppTabBarController", plain<MyAppTabBarController>()},
        {"MyAutoSingleLabelTableViewCell", plain<MyAutoSingleLabelTableViewCell>()},
        {"MyLoginViewController", plain<MyLoginViewController>()},
        {"MyModifierStringOneLineViewController",
         [] {
             return new MyModifierStringOneLineViewController(
                 QStringLiteral("Giulia"), QStringLiteral("Nome"), QStringLiteral("Profilo"));
         }},
        {"MyPrivacyPolicyViewController", plain<MyPrivacyPolicyViewController>()},
        {"MyProfileViewController", plain<MyProfileViewController>()},
        {"MyRegistrationViewController", plain<MyRegistrationViewController>()},
        {"MyCategoriesSingleViewController", plain<MyCategoriesSingleViewController>()},
        {"MyCategoryTableViewCell", plain<MyCategoryTableViewCell>()},
        {"MyCategoryDetailsViewController", [] { return new MyCategoryDetailsViewController(aCategory()); }},
        {"MyCategoryTitleTableViewCell", plain<MyCategoryTitleTableViewCell>()},
        {"MyCategoryToolsTableViewCell", plain<MyCategoryToolsTableViewCell>()},
        {"MyCategoryDescTableViewCell", plain<MyCategoryDescTableViewCell>()},
        {"MyCategoryInfosTableViewCell", plain<MyCategoryInfosTableViewCell>()},
        {"MyCategoryProductsTableViewCell", plain<MyCategoryProductsTableViewCell>()},
        {"MyCategoryInfoViewController",
         [] {
             const auto& infos = aCategory().infos.elements;
             return new MyCategoryInfoViewController(aCategory(),
                                                     infos.empty() ? MyCategoryInfo() : infos.front());
         }},
        {"MyFavoritesViewController", plain<MyFavoritesViewController>()},
        {"MyFavoritesCategoriesTableViewCell", plain<MyFavoritesCategoriesTableViewCell>()},
        {"MyFavoritesProductsTableViewCell", plain<MyFavoritesProductsTableViewCell>()},
        {"MyProductsViewController", plain<MyProductsViewController>()},
        {"MyProductTableViewCell", plain<MyProductTableViewCell>()},
        {"MyProductInfoViewController", [] { return new MyProductInfoViewController(aProduct()); }},
        {"MyProductInfoImageTableViewCell", plain<MyProductInfoImageTableViewCell>()},
        {"MyProductInfoDescTableViewCell", plain<MyProductInfoDescTableViewCell>()},
        {"MyProductInfoInfosTableViewCell", plain<MyProductInfoInfosTableViewCell>()},
        {"MyTherapiesViewController", plain<MyTherapiesViewController>()},
        {"MyTherapyTableViewCell", plain<MyTherapyTableViewCell>()},
        {"MyTherapyDailyTimesTableViewCell", plain<MyTherapyDailyTimesTableViewCell>()},
        {"MyTherapyProductTableViewCell", plain<MyTherapyProductTableViewCell>()},
        {"MyTherapyModifier_Reminder_TableViewCell", plain<MyTherapyModifier_Reminder_TableViewCell>()},
        {"MyTherapyModifierViewController",
         [] { return MyTherapyModifierViewController::initWithProduct(*aProduct().details.productID); }},
        {"MyTherapyInfoViewController",
         [] {
             auto therapy = MyCoreDataManager::instance().fetchOrCreate<MyTherapies>("th_selftest");
             therapy->setTherapyID(std::string("th_selftest"));
             therapy->setProductID(aProduct().details.productID);
             therapy->setStatus(std::string("ENABLED"));
             return new MyTherapyInfoViewController(therapy);
         }},
    };
    return table;
}

namespace {
// A layout's own class when a maker knows it, else the base of its kind.
std::unique_ptr<QObject> objectFor(const QString& name) {
    const auto& table = MySelfTest::makers();
    if (const auto it = table.find(name); it != table.end()) return std::unique_ptr<QObject>(it->second());
    if (name.endsWith(QStringLiteral("TableViewCell"))) return std::make_unique<MyTableViewCell>();
    return std::make_unique<MyViewController>(name);
}
}  // namespace

int MySelfTest::run() {
    QTextStream out(stdout);
    // The screens load against services in a folder of their own: nothing of the user's is touched.
    QTemporaryDir data;
    if (!data.isValid()) {
        out << "self-test: no temporary folder\n";
        return 1;
    }
    MyPaths::setRoot(data.path().toStdString());
    MyPlatform::setPreferences(std::make_shared<MyMemoryPreferences>());
    MyPlatform::setSecrets(std::make_shared<MyMemorySecretStore>());
    MyPlatform::setLocalNotifications(std::make_shared<MyRecordingNotificationScheduler>());
    MyLaunchOptions embedded;
    if (!MyAppDelegate::configureCloud(embedded)) {
        out << "self-test: the embedded cloud could not be opened\n";
        return 1;
    }
    MyAppWiring::startServices();

    QQmlEngine engine;
    int failures = 0;
    const auto report = [&](const QString& name, const MySnapshot::Result& result) {
        const bool ok = !result.image.isNull() && result.warnings.isEmpty();
        out << (ok ? "ok   " : "FAIL ") << name << '\n';
        for (const auto& warning : result.warnings) out << "     " << warning << '\n';
        if (!ok) ++failures;
    };
    const auto layouts = MyLayouts::allLayouts();
    for (const auto& [name, url] : layouts) {
        auto object = objectFor(name);
        MyWindow window;
        if (auto* controller = qobject_cast<MyViewController*>(object.get())) {
            // Shown in a window, the way the app shows it.
            window.setRootViewController(controller);
            window.makeKeyAndVisible();
            report(name, MySnapshot::render(engine, window));
            window.setRootViewController(nullptr);
        } else {
            report(name, MySnapshot::render(engine, object.get(), QSize(390, 120)));
        }
    }
    MyWindow window;
    auto* tabs = new MyAppTabBarController(&window);
    window.setRootViewController(tabs);
    window.makeKeyAndVisible();
    report(QStringLiteral("window with the main tab bar"), MySnapshot::render(engine, window));

    out << layouts.size() + 1 << " layouts, " << failures << " failed\n";
    MyApp::reset();
    MyDataManager::resetInstance();
    MyCoreDataManager::resetInstance();
    MyPaths::setRoot(std::nullopt);
    return failures;
}

}  // namespace curavia
