/*
 * Measures how long the therapy diary screen takes to reload its table and lay out its rows in a
 * QML window. The clock is fixed to the therapy's last day, and the therapy's diary is built and
 * saved with every other intake taken. The screen's controller is then drawn through the object
 * view component, and its list item is found by name. Each round calls reloadData and forces the
 * list to lay out again. Afterwards the therapy is disabled and the clock released.
 */
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <cstdlib>
#include <memory>
#include <string>

#include "MyBenchGui.h"
#include "core/MyClock.h"
#include "data/MyDataManager.h"
#include "screens/therapy/MyTherapyInfoViewController.h"
#include "screens/therapy/MyTherapyLayouts.h"
#include "store/MyCoreDataManager.h"
#include "therapy/MyTherapyManager.h"
#include "ui/MyLayouts.h"
#include "ui/MyQml.h"

namespace curavia {
namespace {

constexpr auto kDay = std::chrono::milliseconds(86'400'000);
// 1 January 2021, 00:00 UTC.
const MyDate kYearStart = dateFromMilliseconds(1'609'459'200'000);

using bench::ensureGuiApplication;

// The first drawn item of that name, searched through the drawn items (loaded layouts included).
QQuickItem* findItem(QQuickItem* item, const QString& name) {
    // Depth-first and item before children, so the first match in drawing order wins; answers
    // nullptr when no item in the subtree has the name.
    if (item->objectName() == name) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findItem(child, name)) return found;
    return nullptr;
}

// The therapy diary screen on the last day of a therapy of range(0) days, twice a day, every other
// intake taken: two rows a day. Each round reloads the table and lays out the rows on screen of a
// 390 × 844 window, as after a tap on an intake.
void BM_TherapyInfoReload(benchmark::State& state) {
    ensureGuiApplication();
    const long days = state.range(0);
    // Noon of the last therapy day: for 30 days, start plus 29 days plus half a day, so every
    // intake of the therapy lies up to today.
    MyClock::setFixed(kYearStart + (days - 1) * kDay + kDay / 2);
    MyDataManager::instance().initFromJson();

    // The id carries the day count, so the 30 and 365 runs each build a therapy of their own in
    // the shared store.
    const std::string id = "th_info_" + std::to_string(days);
    auto therapy = MyCoreDataManager::instance().fetchOrCreate<MyTherapies>(id);
    therapy->setTherapyID(id);
    therapy->setUserID(std::string("uInfo"));
    therapy->setProductID(MyDataManager::instance().getAllProducts().front().details.productID);
    therapy->setStartDate(kYearStart);
    therapy->setEndDate(kYearStart + days * kDay);
    therapy->setDurationDays(MyNumber(days));
    therapy->setTimesDaily(MyNumber(2));
    therapy->setReminderDailyTimings(std::string("08:00,20:00"));
    therapy->setReminderDailyEnabled(std::string("DISABLED"));
    therapy->setStatus(std::string("ENABLED"));
    auto& engine = MyTherapyManager::instance();
    MyTherapyDiary diary = engine.updateCreateDiary(*therapy);
    // Elements 0, 2, 4 and so on are marked taken before the save, so the screen shows both
    // states.
    for (std::size_t e = 0; e < diary.elements.size(); e += 2) diary.elements[e].status = "ENABLED";
    engine.saveTherapy(*therapy, diary);

    {
        // Locals here are destroyed in reverse order, so the drawn item, which holds the screen as
        // its object property, goes before the screen itself.
        MyTherapyInfoViewController screen(therapy);
        screen.loadViewIfNeeded();
        screen.reloadData();

        QQmlEngine qml;
        registerTherapyQml();
        MyQml::setUpEngine(qml);
        // Layout changes then apply at once, without animation.
        MyLayouts::instance().setAnimationsEnabled(false);
        QQuickWindow window;
        window.resize(390, 844);
        QQmlComponent component(
            &qml, QUrl(QStringLiteral("qrc") + MyLayouts::componentsFolder() + "MyObjectView.qml"));
        std::unique_ptr<QObject> drawn(component.createWithInitialProperties(
            {{QStringLiteral("object"), QVariant::fromValue<QObject*>(&screen)}}));
        auto* item = qobject_cast<QQuickItem*>(drawn.get());
        // The clock is released before returning, so later benchmarks do not run with this fixed
        // date.
        if (!item) {
            state.SkipWithError("the screen's layout did not load");
            MyClock::setFixed(std::nullopt);
            return;
        }
        item->setParentItem(window.contentItem());
        item->setSize(QSizeF(390, 844));
        // Ten rounds of events let queued work, such as loaded layouts, finish before the item
        // search.
        for (int round = 0; round < 10; ++round) QCoreApplication::processEvents();
        QObject* list = findItem(window.contentItem(), QStringLiteral("list"));
        if (!list) {
            state.SkipWithError("the screen has no table list");
            MyClock::setFixed(std::nullopt);
            return;
        }

        for (auto _ : state) {
            screen.reloadData();
            // forceLayout is called by name on the list, and its count is read through the
            // property system.
            QMetaObject::invokeMethod(list, "forceLayout");
            benchmark::DoNotOptimize(list->property("count"));
        }
        // Read after the loop, so these counters come from the table as the last reload left it.
        state.counters["rows"] = static_cast<double>(screen.tableView->tableModel()->rowCount());
        state.counters["cells_per_reload"] = static_cast<double>(screen.tableView->cellsMade());
        state.counters["cells_created"] = static_cast<double>(screen.tableView->cellsCreated());
    }

    // Left disabled and saved in the shared store for whatever runs after this benchmark.
    therapy->setStatus(std::string("DISABLED"));
    MyCoreDataManager::instance().save();
    MyClock::setFixed(std::nullopt);
}
BENCHMARK(BM_TherapyInfoReload)->Arg(30)->Arg(365)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace curavia
