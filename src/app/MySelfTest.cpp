/*
 * Renders every registered layout once, offscreen, against in-memory services and the embedded
 * cloud in a temporary folder, and reports each as ok or FAIL. Each layout is backed by the class
 * a maker builds, or by a base table cell or view controller. Controllers are shown in a window
 * and cells are drawn alone. The main tab bar in a window is rendered last. Shared singletons and
 * the data root are reset afterwards, and the count of failures is the result.
 */
#include "app/MySelfTest.h"

#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTextStream>
#include <memory>

#include "account/MyApp.h"
#include "app/MyAppDelegate.h"
#include "app/MyAppTabBarController.h"
#include "app/MyAppWiring.h"
#include "core/MyPaths.h"
#include "data/MyDataManager.h"
#include "platform/MyMemoryPreferences.h"
#include "platform/MyMemorySecretStore.h"
#include "platform/MyPlatform.h"
#include "platform/MyRecordingNotificationScheduler.h"
#include "store/MyCoreDataManager.h"
#include "ui/MyLayoutMakers.h"
#include "ui/MyLayouts.h"
#include "ui/MySnapshot.h"
#include "ui/MyTableViewCell.h"
#include "ui/MyViewController.h"
#include "ui/MyWindow.h"

namespace curavia {

namespace {
// A layout's own class when a maker knows it, else the base of its kind.
std::unique_ptr<QObject> objectFor(const QString& name) {
    const auto table = MyLayoutMakers::all();
    // A registered maker wins; the maker's new object is owned by the returned pointer.
    if (const auto it = table.find(name); it != table.end()) return std::unique_ptr<QObject>(it->second());
    // Otherwise a name ending in "TableViewCell" gets the base cell, and any other name a base
    // view controller named after the layout.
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
    // Default options name neither a dev server nor a file, so installCloud opens the embedded
    // cloud.
    MyLaunchOptions embedded;
    if (!MyAppWiring::installCloud(embedded)) {
        out << "self-test: the embedded cloud could not be opened\n";
        return 1;
    }
    MyAppWiring::startServices();
    // The makers are added after the services start, and before the first layout is created.
    MyAppWiring::addLayoutMakers();

    QQmlEngine engine;
    int failures = 0;
    const auto report = [&](const QString& name, const MySnapshot::Result& result) {
        // A layout passes only with a rendered image, no warnings and no accessibility findings.
        const bool ok = !result.image.isNull() && result.warnings.isEmpty() && result.accessibility.isEmpty();
        out << (ok ? "ok   " : "FAIL ") << name << '\n';
        for (const auto& warning : result.warnings) out << "     " << warning << '\n';
        for (const auto& finding : result.accessibility) out << "     accessibility: " << finding << '\n';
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
            // Detaches the controller, which stays owned by `object`, before the window and the
            // object leave scope.
            window.setRootViewController(nullptr);
        } else {
            // A cell is drawn on its own at 390 × 120.
            report(name, MySnapshot::render(engine, object.get(), QSize(390, 120)));
        }
    }
    MyWindow window;
    // The window is the tab bar's QObject parent.
    auto* tabs = new MyAppTabBarController(&window);
    window.setRootViewController(tabs);
    window.makeKeyAndVisible();
    report(QStringLiteral("window with the main tab bar"), MySnapshot::render(engine, window));

    // The count adds one for the tab bar window.
    out << layouts.size() + 1 << " layouts, " << failures << " failed\n";
    // Resets the singletons and the data root the run set up, so nothing of this run stays in the
    // process.
    MyApp::reset();
    MyDataManager::resetInstance();
    MyCoreDataManager::resetInstance();
    MyPaths::setRoot(std::nullopt);
    // Returned as the exit code: 0 when every layout passed.
    return failures;
}

}  // namespace curavia
