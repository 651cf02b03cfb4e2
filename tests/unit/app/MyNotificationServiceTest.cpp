/*
 * Runs the desktop reminder scheduler end to end against a private D-Bus session daemon, with a
 * fake freedesktop notifications service registered on it. initTestCase starts the daemon once and
 * exports the fake on a connection named "desktop". Each init builds fresh test services, an
 * Italian translator, and a scheduler on a second connection named "app". It also seeds one
 * two-day therapy, creates its reminders and opens the tab bar window. The test fixes the clock,
 * asks the scheduler to deliver what is due, reads what the fake recorded, and answers by emitting
 * ActionInvoked from the "desktop" connection. Outcomes are checked in the pending requests, the
 * diary in the store, the test database and the screen on top.
 */
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "MyTestServices.h"
#include "MyTsTranslator.h"
#include "app/MyAppTabBarController.h"
#include "app/MyAppWiring.h"
#include "core/MyClock.h"
#include "core/MyDateFormatter.h"
#include "platform/MyPlatform.h"
#include "platform/desktop/MyDesktopNotificationScheduler.h"
#include "screens/therapy/MyTherapyInfoViewController.h"
#include "store/MyCoreDataManager.h"
#include "therapy/MyTherapyManager.h"
#include "ui/MyNavigationController.h"
#include "ui/MyWindow.h"

using namespace curavia;

namespace {
// The well-known name and object path the fake claims in initTestCase; click also uses them as the
// path and interface of the signal it emits.
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
// One bound for the daemon's start, its first output line, every QTRY poll and the wait before
// killing the daemon.
constexpr int kWaitMs = 5000;
}  // namespace

// A desktop notification service of the test's own, on a private bus: it keeps what it is asked
// to show and answers as the desktop would when the patient clicks.
class MyFakeNotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

  public:
    // One Notify call as the fake received it; id is the entry's 1-based position in shown.
    struct Shown {
        uint id;
        QString summary;
        QString body;
        QStringList actions;
    };
    // Appended in call order, so test indices 0, 1 and 2 are the first, second and third
    // deliveries since init cleared the list.
    QList<Shown> shown;
    // Ids passed to CloseNotification, in call order.
    QList<uint> closed;

  public slots:
    // Exported as a D-Bus method through ExportAllSlots; the unnamed arguments (application name,
    // id to replace, icon, hints, timeout) are ignored. Every call therefore adds an entry and
    // returns its count as the new id: 1, then 2, and so on.
    uint Notify(const QString&, uint, const QString&, const QString& summary, const QString& body,
                const QStringList& actions, const QVariantMap&, int) {
        shown.append({uint(shown.size() + 1), summary, body, actions});
        return uint(shown.size());
    }
    void CloseNotification(uint id) { closed.append(id); }
    // Reports support for action buttons and body text.
    QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }
};

// Members are destroyed in reverse order, so the scheduler goes before the fake, the window, the
// daemon process and finally the socket folder.
class MyNotificationServiceTest : public QObject {
    Q_OBJECT
    QTemporaryDir busFolder;
    QProcess daemon;
    QString address;
    std::unique_ptr<test::MyTestServices> services;
    std::unique_ptr<test::MyTsTranslator> italian;
    std::unique_ptr<MyWindow> window;
    MyAppTabBarController* tabs = nullptr;
    MyFakeNotificationService desktop;
    std::shared_ptr<MyDesktopNotificationScheduler> scheduler;

    // connectToBus with the name "desktop" yields the connection opened in initTestCase, which
    // owns the notifications name. The signal therefore comes from the same sender as the service.
    // A failing QVERIFY here returns only from this helper.
    void click(uint id, const QString& action) {
        QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("desktop"));
        auto signal = QDBusMessage::createSignal(kPath, kService, QStringLiteral("ActionInvoked"));
        signal << id << action;
        QVERIFY(bus.send(signal));
    }
    // The reminders the engine schedules now fall due, and the scheduler shows them.
    void deliverAt(MyDate when, int expectedShown) {
        // The clock is fixed before deliverDue, so "due" is judged at this instant.
        MyClock::setFixed(when);
        scheduler->deliverDue();
        // expectedShown counts every Notify since init, not just this delivery; the wait covers
        // the round trip over the bus.
        QTRY_COMPARE_WITH_TIMEOUT(int(desktop.shown.size()), expectedShown, kWaitMs);
    }
    // Fetches the therapy and rebuilds its diary on every call, so it sees answers stored
    // asynchronously. It returns nullopt both for a missing element and for an element without a
    // status.
    std::optional<std::string> markOf(const std::string& elementID) {
        auto therapy = MyCoreDataManager::instance().fetch<MyTherapies>("th_1");
        const MyTherapyDiary diary = MyTherapyManager::instance().getTherapyDiary(*therapy);
        const auto* element = MyTherapyManager::instance().getDiaryElementByID(elementID, diary);
        return element ? element->status : std::nullopt;
    }
    // Linear search of the scheduler's pending requests by exact identifier.
    bool pending(const std::string& identifier) const {
        for (const auto& request : scheduler->pendingRequests())
            if (request.identifier == identifier) return true;
        return false;
    }

  private slots:
    void initTestCase() {
        // Without the daemon, the whole test case is skipped rather than failed.
        const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (program.isEmpty()) QSKIP("dbus-daemon is not installed (scripts/setup installs it)");
        // --nofork keeps the daemon as QProcess's own child, so terminate and kill reach it.
        // --print-address writes the bus address as the first line of output. unix:dir= places the
        // socket inside the temporary folder.
        daemon.start(program, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                               QStringLiteral("--nopidfile"), QStringLiteral("--print-address"),
                               QStringLiteral("--address=unix:dir=") + busFolder.path()});
        QVERIFY(daemon.waitForStarted(kWaitMs));
        QVERIFY(daemon.waitForReadyRead(kWaitMs));
        // Reads that first output line, trimmed of its newline, as the bus address.
        address = QString::fromUtf8(daemon.readLine()).trimmed();
        QVERIFY(!address.isEmpty());
        QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("desktop"));
        QVERIFY(bus.isConnected());
        // The fake's slots answer at kPath, and owning kService routes the scheduler's calls to
        // that name here.
        QVERIFY(bus.registerObject(kPath, &desktop, QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService(kService));
    }
    // Both named connections are dropped before the daemon stops; kill follows if it does not exit
    // within kWaitMs.
    void cleanupTestCase() {
        QDBusConnection::disconnectFromBus(QStringLiteral("desktop"));
        QDBusConnection::disconnectFromBus(QStringLiteral("app"));
        daemon.terminate();
        if (!daemon.waitForFinished(kWaitMs)) daemon.kill();
    }

    void init() {
        services = std::make_unique<test::MyTestServices>();
        italian = std::make_unique<test::MyTsTranslator>("curavia_it.ts");
        QCoreApplication::installTranslator(italian.get());
        // The scheduler keeps its requests in LocalNotifications.json under the test root and
        // talks over its own "app" connection, so every call crosses the bus to the fake.
        scheduler = std::make_shared<MyDesktopNotificationScheduler>(
            services->root / "LocalNotifications.json", QDBusConnection::connectToBus(address, "app"));
        scheduler->setNotificationCategories(MyTherapyManager::reminderCategories());
        scheduler->setResponseHandler(MyAppWiring::answerNotification);
        // Installed as the platform's local notifications before the reminders are created below.
        MyPlatform::setLocalNotifications(scheduler);

        // Signed in as uA, the user the therapy is given.
        services->signIn("uA");
        auto therapy = MyCoreDataManager::instance().fetchOrCreate<MyTherapies>(std::string("th_1"));
        therapy->setTherapyID(std::string("th_1"));
        therapy->setUserID(std::string("uA"));
        therapy->setProductID(std::string("p1"));
        therapy->setStartDate(MyDateFormatter::date({2021, 3, 12, 1, 0, 0, 0}));  // 00:00 UTC
        // Two days, one intake a day at 09:30, with the reminder enabled and its Italian text.
        therapy->setDurationDays(MyNumber(2));
        therapy->setTimesDaily(MyNumber(1));
        therapy->setReminderDailyTimings(std::string("09:30"));
        therapy->setReminderDailyEnabled(std::string("ENABLED"));
        therapy->setReminderDailyText(std::string("Prendi la terapia"));
        therapy->setStatus(std::string("ENABLED"));
        // The diary is built before the reminders are created from it; drainQueues then runs the
        // queued work before the window opens.
        MyTherapyManager::instance().updateCreateDiary(*therapy);
        MyTherapyManager::instance().createAllReminders();
        services->drainQueues();

        window = std::make_unique<MyWindow>();
        // Created with the window as parent; the fixture keeps only a raw pointer.
        tabs = new MyAppTabBarController(window.get());
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
        // Cleared so shown indices and Notify ids start at the first delivery of the test body.
        desktop.shown.clear();
    }
    void cleanup() {
        // Torn down in order: window, translator, scheduler, then the services that hold the
        // store.
        window.reset();
        QCoreApplication::removeTranslator(italian.get());
        scheduler.reset();
        services.reset();
    }

    // The reminder reaches the desktop's service with its two answers, translated, and the body
    // click; each answer does what the patient chose.
    void theDesktopsAnswersMarkSnoozeAndOpenTheDay() {
        deliverAt(MyDateFormatter::date({2021, 3, 12, 9, 28, 0, 0}), 1);
        // The delivery at 09:28 on the first day yields exactly one notification.
        const auto first = desktop.shown.at(0);
        QCOMPARE(first.summary, QStringLiteral("Promemoria terapia"));
        // Actions alternate key and label. "default" with an empty label is the body click; the
        // other two labels come from the Italian translation.
        QCOMPARE(first.actions, (QStringList{"default", "", "TAKEN", "Presa", "SNOOZE", "Rimanda 10 min"}));

        // Snooze: the reminder comes back in ten minutes, without its repeats.
        click(first.id, QStringLiteral("SNOOZE"));
        // The answer arrives over the bus, hence the wait. The snooze identifier joins therapy,
        // day as dd-MM-yyyy, time and a suffix.
        QTRY_VERIFY_WITH_TIMEOUT(pending("th_1_12-03-2021_09:30_snooze"), kWaitMs);
        QVERIFY(!pending("th_1_12-03-2021_09:30_nudge1"));
        // The first day's intake, id made of therapy, yyyy_MM_dd day and a trailing number, reads
        // DISABLED after the snooze.
        QCOMPARE(markOf("th_1_2021_03_12_0"), std::optional<std::string>("DISABLED"));

        // The body of the snoozed reminder opens the therapy's diary on that day.
        deliverAt(MyDateFormatter::date({2021, 3, 12, 9, 38, 0, 0}), 2);
        // The clock was fixed at 09:28 when SNOOZE was clicked, so ten minutes later is 09:38,
        // when the second notification appears. "default" is the body click.
        click(desktop.shown.at(1).id, QStringLiteral("default"));
        // Waits until the therapies stack exists and the info screen is on top of it.
        QTRY_VERIFY_WITH_TIMEOUT(tabs->therapiesNavigationController &&
                                     qobject_cast<MyTherapyInfoViewController*>(
                                         tabs->therapiesNavigationController->topViewController()),
                                 kWaitMs);
        QCOMPARE(tabs->selectedIndex(), int(MyAppTabBarController::TabTherapies));
        auto* diary = qobject_cast<MyTherapyInfoViewController*>(
            tabs->therapiesNavigationController->topViewController());
        QCOMPARE(diary->therapy()->therapyID(), std::optional<std::string>("th_1"));

        // Taken, on the next day's reminder: the intake is marked in the store and the cloud, and
        // its repeats are gone.
        deliverAt(MyDateFormatter::date({2021, 3, 13, 9, 28, 0, 0}), 3);
        // Before the answer, the second day's first repeat is pending.
        QVERIFY(pending("th_1_13-03-2021_09:30_nudge1"));
        click(desktop.shown.at(2).id, QStringLiteral("TAKEN"));
        // The TAKEN answer marks the second day's intake ENABLED.
        QTRY_COMPARE_WITH_TIMEOUT(markOf("th_1_2021_03_13_0"), std::optional<std::string>("ENABLED"),
                                  kWaitMs);
        // Runs the queued work so the write to the test database has happened before it is read.
        services->drainQueues();
        QVERIFY(!pending("th_1_13-03-2021_09:30_nudge1"));
        const MyJson sent = services->database->valueAt("prod/users/uA/therapies/th_1");
        // The diary text in the database at the user's therapy path equals the store's.
        QCOMPARE(QString::fromStdString(sent.value("diary", std::string())),
                 QString::fromStdString(*MyCoreDataManager::instance().fetch<MyTherapies>("th_1")->diary()));
        // Answering the second day leaves the first day's mark as it was.
        QCOMPARE(markOf("th_1_2021_03_12_0"), std::optional<std::string>("DISABLED"));
    }
};

QTEST_MAIN(MyNotificationServiceTest)
#include "MyNotificationServiceTest.moc"
