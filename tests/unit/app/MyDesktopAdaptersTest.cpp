/*
 * Tests the desktop adapters: preferences in a settings file, a notification scheduler that keeps
 * its requests in a JSON file, a keyring-backed secret store and an application-state watcher.
 * init captures each log line in `logged`, sets the Europe/Rome time zone and fixes the clock at
 * 9:00 on one day, so a trigger is due or not against a known time. Tests move the clock with
 * MyClock::advance or setFixed, and cleanup unfixes it and drops the log sink. Every file lives in
 * the fixture's one temporary folder, so each test uses its own file name.
 */
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>
#include <functional>

#include "MyTsTranslator.h"
#include "core/MyClock.h"
#include "core/MyDateFormatter.h"
#include "core/MyDevice.h"
#include "core/MyLog.h"
#include "platform/desktop/MyApplicationStateWatcher.h"
#include "platform/desktop/MyDesktopNotificationScheduler.h"
#include "platform/desktop/MyKeychainSecretStore.h"
#include "platform/desktop/MySettingsPreferences.h"

using namespace curavia;

namespace {
// The body key is always strlocReminderBody; two calls with the same arguments give equal
// requests, which the tests compare against.
MyNotificationRequest request(const std::string& id, const std::string& title, MyDateComponents when) {
    MyNotificationRequest r;
    r.identifier = id;
    r.titleKey = title;
    r.bodyKey = "strlocReminderBody";
    r.trigger = when;
    return r;
}
}  // namespace

class MyDesktopAdaptersTest : public QObject {
    Q_OBJECT
    QTemporaryDir folder;
    // Log lines captured by the sink set in init, cleared before each test.
    QStringList logged;

  private slots:
    void init() {
        logged.clear();
        MyLog::setStderrEnabled(false);
        // The sink holds `this`, so cleanup must remove it.
        MyLog::setSink([this](std::string_view line) {
            logged << QString::fromUtf8(line.data(), qsizetype(line.size()));
        });
        MyDevice::setTimeZoneId(std::string("Europe/Rome"));
        MyClock::setFixed(MyDateFormatter::date({2021, 3, 12, 9, 0, 0, 0}));
    }
    // The clock is unfixed and the sink removed, so neither lasts past this test.
    void cleanup() {
        MyLog::setSink(nullptr);
        MyClock::setFixed(std::nullopt);
    }

    void preferencesRoundTripThroughTheFile() {
        const QString file = folder.filePath("prefs.ini");
        {
            MySettingsPreferences preferences(file);
            preferences.setText("lastUser", std::string("uA"));
            // An empty text is stored as a value and reads back as "", not as absent.
            preferences.setText("empty", std::string());
            // A value wider than 32 bits, to check integers keep their full width.
            preferences.setInteger("count", 1LL << 40);
            preferences.setText("gone", std::string("x"));
            // Setting nullopt removes the key, so it reads back as absent.
            preferences.setText("gone", std::nullopt);
        }
        // Every save is on disk: a second reader sees it without any flush by the writer.
        MySettingsPreferences reread(file);
        QCOMPARE(reread.text("lastUser"), std::optional<std::string>("uA"));
        QCOMPARE(reread.text("empty"), std::optional<std::string>(""));
        QCOMPARE(reread.integer("count"), std::optional<long long>(1LL << 40));
        QCOMPARE(reread.text("gone"), std::optional<std::string>());
        // A text key read as an integer gives nothing rather than a converted value.
        QCOMPARE(reread.integer("lastUser"), std::optional<long long>());
    }

    void schedulerPersistsAndReplacesByIdentifier() {
        const auto file = std::filesystem::path(folder.filePath("reminders.json").toStdString());
        {
            MyDesktopNotificationScheduler scheduler(file, [](const QString&, const QString&) {});
            scheduler.add(request("th_1_0", "old", {2021, 3, 13, 11, 0, 0, 0}), nullptr);
            scheduler.add(request("th_1_1", "second", {2021, 3, 14, 11, 0, 0, 0}), nullptr);
            // Same identifier as the first: it replaces that request rather than adding a third.
            scheduler.add(request("th_1_0", "new", {2021, 3, 15, 11, 0, 0, 0}), nullptr);
        }
        MyDesktopNotificationScheduler reloaded(file, [](const QString&, const QString&) {});
        const auto pending = reloaded.pendingRequests();
        QCOMPARE(pending.size(), std::size_t(2));
        // The replaced request is written after the others, so the kept one comes first and the
        // new th_1_0 second.
        QCOMPARE(pending[0].identifier, std::string("th_1_1"));
        QCOMPARE(pending[1], request("th_1_0", "new", {2021, 3, 15, 11, 0, 0, 0}));
        reloaded.removeAllPendingRequests();
        // The clearing is saved to the file too: a fresh scheduler finds nothing.
        QVERIFY(MyDesktopNotificationScheduler(file, [](const QString&, const QString&) {})
                    .pendingRequests()
                    .empty());
    }

    void schedulerDeliversDueRequestsOnceTranslated() {
        const auto file = std::filesystem::path(folder.filePath("due.json").toStdString());
        QStringList shown;
        MyDesktopNotificationScheduler scheduler(
            file, [&](const QString& title, const QString&) { shown << title; });
        scheduler.add(request("due", "strlocReminderTitle", {2021, 3, 12, 9, 30, 0, 0}), nullptr);
        scheduler.add(request("later", "strlocLater", {2021, 3, 12, 10, 30, 0, 0}), nullptr);
        // At 9:00 neither request (9:30, 10:30) is due.
        QCOMPARE(scheduler.deliverDue(), 0);
        // At 9:31 only the 9:30 request is due.
        MyClock::advance(std::chrono::minutes(31));
        QCOMPARE(scheduler.deliverDue(), 1);
        // A delivered request is removed, so it doesn't show twice.
        QCOMPARE(scheduler.deliverDue(), 0);
        // Without a translator qtTrId answers the key.
        QCOMPARE(shown, QStringList{"strlocReminderTitle"});
        QCOMPARE(scheduler.pendingRequests().size(), std::size_t(1));
    }

    // An idle app is not woken: the scheduler sleeps until the next request, a minute at most, and
    // not at all with none pending.
    void schedulerSleepsUntilTheNextRequestAndNotAtAllWithNone() {
        const auto file = std::filesystem::path(folder.filePath("sleep.json").toStdString());
        MyDesktopNotificationScheduler scheduler(file, [](const QString&, const QString&) {});
        // Lets any start-up events run first, so the check sees the idle state.
        QCoreApplication::processEvents();
        QCOMPARE(scheduler.nextCheckIn(), std::optional<std::chrono::milliseconds>());
        scheduler.add(request("later", "strlocLater", {2021, 3, 12, 12, 0, 0, 0}), nullptr);
        // The only request is three hours ahead, so the wait is capped at one minute, 60 000 ms.
        QCOMPARE(scheduler.nextCheckIn(), std::optional(std::chrono::milliseconds(60'000)));
        scheduler.add(request("soon", "strlocSoon", {2021, 3, 12, 9, 0, 30, 0}), nullptr);
        // The 9:00:30 request is 30 seconds away, under the cap.
        QCOMPARE(scheduler.nextCheckIn(), std::optional(std::chrono::milliseconds(30'000)));
        MyClock::advance(std::chrono::seconds(30));
        QCOMPARE(scheduler.deliverDue(), 1);
        // With only the noon request left, the wait returns to the one-minute cap.
        QCOMPARE(scheduler.nextCheckIn(), std::optional(std::chrono::milliseconds(60'000)));
        scheduler.removeAllPendingRequests();
        QCOMPARE(scheduler.nextCheckIn(), std::optional<std::chrono::milliseconds>());
    }

    // A reminder is written when it shows, in the device's language then: the same request reads
    // in Italian on an Italian device and in English on an English one, with the product and the time.
    void reminderTextsInTheLanguageOfDelivery_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("it") << "curavia_it.ts";
        QTest::newRow("en") << "curavia_en.ts";
    }
    void reminderTextsInTheLanguageOfDelivery() {
        QFETCH(QString, file);
        test::MyTsTranslator language(file.toStdString());
        QVERIFY(!language.isEmpty());
        // The translator is installed only around texts() and removed right after, so the title
        // was translated during that call.
        QCoreApplication::installTranslator(&language);
        MyNotificationRequest reminder = request(
            "th_1_22-03-2021_11:00", "strlocTherapies_ReminderNotificationTitle", {2021, 3, 12, 9, 30, 0, 0});
        reminder.bodyKey = "strlocTherapies_ReminderNotificationBody";
        // The two arguments fill %1 and %2 in the translated body.
        reminder.bodyArguments = {"Flessimara 100% Gel", "11:00"};
        const auto [title, body] = MyDesktopNotificationScheduler::texts(reminder);
        QCoreApplication::removeTranslator(&language);

        // The title is the loaded file's translation of its key.
        QCOMPARE(title, language.translate("", "strlocTherapies_ReminderNotificationTitle"));
        QVERIFY(!title.isEmpty());
        QVERIFY2(body.contains("Flessimara 100% Gel") && body.contains("11:00") && !body.contains("%1") &&
                     !body.contains("%2"),
                 qPrintable(body));
        // The other language reads differently.
        test::MyTsTranslator other(file == "curavia_it.ts" ? "curavia_en.ts" : "curavia_it.ts");
        QVERIFY(title != other.translate("", "strlocTherapies_ReminderNotificationTitle"));

        // Kept across a restart with its arguments.
        QCOMPARE(MyDesktopNotificationScheduler::fromJson(MyDesktopNotificationScheduler::toJson(reminder)),
                 std::optional<MyNotificationRequest>(reminder));
    }

    // No notification service on the desktop (this test has no session bus): a due reminder shows
    // inside the app instead of only in the log.
    void withoutANotificationServiceTheAppShowsTheReminder() {
        const auto file = std::filesystem::path(folder.filePath("inapp.json").toStdString());
        // No show callback is given, so a due reminder goes to the in-app presenter.
        MyDesktopNotificationScheduler scheduler(file);
        // REMINDER has two actions, TAKEN and SNOOZE, each with a text key.
        scheduler.setNotificationCategories(
            {{"REMINDER", {{"TAKEN", "strlocTaken"}, {"SNOOZE", "strlocSnooze"}}, ""}});
        std::vector<MyNotificationResponse> answers;
        scheduler.setResponseHandler(
            [&](const MyNotificationResponse& response) { answers.push_back(response); });
        QStringList shown;
        std::function<void(const std::string&)> respond;
        scheduler.setInAppPresenter(
            [&](const MyDesktopNotificationScheduler::InAppNotification& notification) {
                shown << notification.title << notification.body;
                for (const auto& [identifier, label] : notification.actions)
                    shown << QString::fromStdString(identifier) + "=" + label;
                respond = notification.respond;
            });
        MyNotificationRequest reminder = request("due", "strlocTitle", {2021, 3, 12, 9, 30, 0, 0});
        reminder.bodyArguments = {"Cistimara"};
        reminder.categoryIdentifier = "REMINDER";
        // userInfo must come back unchanged in the response.
        reminder.userInfo = {{"elementID", "th_1_2021_03_12_0"}};
        scheduler.add(reminder, nullptr);
        MyClock::advance(std::chrono::minutes(31));
        QCOMPARE(scheduler.deliverDue(), 1);
        // The banner carries the same answers as the desktop's notification.
        QCOMPARE(shown, (QStringList{"strlocTitle", "strlocReminderBody", "TAKEN=strlocTaken",
                                     "SNOOZE=strlocSnooze"}));
        QVERIFY(respond);
        // Answering the banner calls the response handler with the request's identifier and the
        // chosen action.
        respond("TAKEN");
        QCOMPARE(answers.size(), std::size_t(1));
        QCOMPARE(answers[0].identifier, std::string("due"));
        QCOMPARE(answers[0].actionIdentifier, std::string("TAKEN"));
        QCOMPARE(answers[0].userInfo, reminder.userInfo);
    }

    // What fell due while the app was closed is not shown as new: the reminders of a kind that is
    // summed up become one notification that counts them (a reminder and its repeats once), and
    // a notification of another kind shows only within the hour.
    void remindersMissedWhileClosedAreSummedUp() {
        const auto file = std::filesystem::path(folder.filePath("missed.json").toStdString());
        // Reminders share the REMINDER category; the thread names which reminder a repeat belongs
        // to.
        const auto reminder = [](const std::string& id, const std::string& thread, MyDateComponents when) {
            MyNotificationRequest r = request(id, "strlocReminderTitle", when);
            r.categoryIdentifier = "REMINDER";
            r.threadIdentifier = thread;
            return r;
        };
        {
            // Nothing is delivered here: the clock still reads 9:00, and the requests go to the
            // file when this block ends.
            MyDesktopNotificationScheduler closing(file, [](const QString&, const QString&) {});
            closing.add(reminder("a", "a", {2021, 3, 12, 9, 30, 0, 0}), nullptr);
            closing.add(reminder("a_nudge1", "a", {2021, 3, 12, 9, 45, 0, 0}), nullptr);
            closing.add(reminder("b", "b", {2021, 3, 12, 7, 0, 0, 0}), nullptr);
            closing.add(request("plain-late", "strlocPlain", {2021, 3, 12, 9, 50, 0, 0}), nullptr);
            closing.add(request("plain-old", "strlocOld", {2021, 3, 12, 8, 0, 0, 0}), nullptr);
            closing.add(reminder("c", "c", {2021, 3, 12, 11, 0, 0, 0}), nullptr);
        }
        // Reopened at 10:00: a (9:30) and a_nudge1 (9:45) share thread a and count once, b (7:00)
        // counts as well, giving 2; plain-late (9:50) is within the hour and shows, plain-old
        // (8:00) doesn't; c (11:00) is not yet due.
        MyClock::setFixed(MyDateFormatter::date({2021, 3, 12, 10, 0, 0, 0}));
        QStringList shown;
        MyDesktopNotificationScheduler reopened(
            file, [&](const QString& title, const QString& body) { shown << title + "|" + body; });
        // The REMINDER summary's text is "%1", so the body is just the count.
        reopened.setNotificationCategories({{"REMINDER", {}, "%1"}});
        // Two notifications: plain-late and the one summary.
        QCOMPARE(reopened.deliverDue(), 2);
        QCOMPARE(shown, (QStringList{"strlocPlain|strlocReminderBody", "strlocReminderTitle|2"}));
        QCOMPARE(reopened.pendingRequests().size(), std::size_t(1));
        QCOMPARE(reopened.pendingRequests()[0].identifier, std::string("c"));
        // Due while the app runs, a reminder shows as itself.
        MyClock::setFixed(MyDateFormatter::date({2021, 3, 12, 11, 0, 0, 0}));
        QCOMPARE(reopened.deliverDue(), 1);
        QCOMPARE(shown.last(), QStringLiteral("strlocReminderTitle|strlocReminderBody"));
    }

    // A request due when it is added (a password-reset code) shows at once, not at the next check;
    // when nothing can show it, the log names it without its texts, which may hold the code.
    void aRequestDueWhenAddedShowsAtOnceAndItsTextsStayOutOfTheLog() {
        const auto file = std::filesystem::path(folder.filePath("now.json").toStdString());
        QStringList shown;
        {
            MyDesktopNotificationScheduler scheduler(
                file, [&](const QString& title, const QString& body) { shown << title << body; });
            // Due at 9:00, the fixed clock's time, so it is due as it is added.
            MyNotificationRequest code = request("password-reset", "strlocTitle", {2021, 3, 12, 9, 0, 0, 0});
            // With "%1" as the body key, the body is the argument itself.
            code.bodyKey = "%1";
            code.bodyArguments = {"K7QM-2XD9"};
            scheduler.add(code, nullptr);
            // No deliverDue call: the event loop alone must show it within one second.
            QTRY_COMPARE_WITH_TIMEOUT(shown, (QStringList{"strlocTitle", "K7QM-2XD9"}), 1000);
            QVERIFY(scheduler.pendingRequests().empty());
        }
        // No show callback, so the request can only be logged.
        MyDesktopNotificationScheduler unseen(
            std::filesystem::path(folder.filePath("unseen.json").toStdString()));
        MyNotificationRequest code = request("password-reset", "strlocTitle", {2021, 3, 12, 9, 0, 0, 0});
        code.bodyKey = "%1";
        code.bodyArguments = {"K7QM-2XD9"};
        unseen.add(code, nullptr);
        // The log names the request by its identifier exactly once, and the checks below keep its
        // body out.
        QTRY_VERIFY_WITH_TIMEOUT(logged.filter("password-reset").size() == 1, 1000);
        QVERIFY2(logged.filter("K7QM").isEmpty(), qPrintable(logged.join('\n')));
    }

    void damagedRemindersFileIsKeptAside() {
        const auto file = std::filesystem::path(folder.filePath("bad.json").toStdString());
        // Text that isn't valid JSON.
        std::ofstream(file) << "{not json";
        MyDesktopNotificationScheduler scheduler(file, [](const QString&, const QString&) {});
        QVERIFY(scheduler.pendingRequests().empty());
        // The unreadable file is moved aside to ".corrupt" and the scheduler starts empty.
        QVERIFY(std::filesystem::exists(file.string() + ".corrupt"));
    }

    void secretStoreWithoutKeyringKeepsNothing() {
        // The test's environment has no session bus, so no keyring.
        MyKeychainSecretStore store(QStringLiteral("CuraviaTest"));
        QVERIFY(!store.available());
        QVERIFY(!store.write("session.uA", "refresh-token-value"));
        QCOMPARE(store.read("session.uA"), std::optional<std::string>());
        store.remove("session.uA");
        // Exactly one log line about the store over write, read and remove, and never the value.
        QCOMPARE(logged.filter("Secret store").size(), 1);
        QVERIFY(logged.filter("refresh-token-value").isEmpty());
    }

    // A keyring that holds its answer back (it waits for the user to unlock it): the store stops
    // waiting, goes on without it, and the answer that comes after the store is gone reaches
    // nothing of it; one that answers in time is read.
    void aLateKeyringAnswerReachesNothingGone() {
        using Store = MyKeychainSecretStore;
        std::vector<std::function<void(const Store::Answer&)>> held;
        QList<Store::Request> asked;
        bool answerAtOnce = true;
        // First function: whether a keyring is there; second: sends a request and answers it now
        // or holds the answer for later.
        const Store::Keyring keyring{
            [] { return true; },
            [&](const Store::Request& request, auto answer) {
                asked << request;
                if (answerAtOnce)
                    answer({QKeychain::NoError, {}, QStringLiteral("token-in-time")});
                else
                    held.push_back(std::move(answer));
            }};
        auto store = std::make_unique<Store>(QStringLiteral("CuraviaTest"), keyring, 0);
        QVERIFY(store->available());
        // Answered at once, the read returns the keyring's secret.
        QCOMPARE(store->read("session.uA"), std::optional<std::string>("token-in-time"));
        QCOMPARE(asked.last().service, QStringLiteral("CuraviaTest"));
        QCOMPARE(asked.last().key, QStringLiteral("session.uA"));

        answerAtOnce = false;
        // The answer is held, so the write fails.
        QVERIFY(!store->write("session.uA", "refresh-token-value"));
        QCOMPARE(asked.last().kind, Store::Request::Write);
        QCOMPARE(held.size(), size_t(1));
        // The missed answer is logged once.
        QCOMPARE(logged.filter("the keyring did not answer").size(), 1);
        // The keyring is taken as absent for the session: nothing more is asked of it.
        QVERIFY(!store->available());
        QCOMPARE(store->read("session.uA"), std::optional<std::string>());
        // Only the read and the write reached the keyring; the read after the timeout asked
        // nothing.
        QCOMPARE(asked.size(), 2);

        // Late answers: one while the store lives, one after it is gone.
        held.front()({QKeychain::NoError, {}, {}});
        QVERIFY(!store->available());
        answerAtOnce = false;
        auto other = std::make_unique<Store>(QStringLiteral("CuraviaTest"), keyring, 0);
        // A second store also gets no answer, adding a second held answer.
        QCOMPARE(other->read("session.uB"), std::optional<std::string>());
        QCOMPARE(held.size(), size_t(2));
        store.reset();
        other.reset();
        // Both stores are gone before any held answer is called.
        for (auto& answer : held) answer({QKeychain::NoError, {}, QStringLiteral("late")});
        // Runs any events the late answers queued, before the log is checked.
        QCoreApplication::processEvents();
        QVERIFY(logged.filter("refresh-token-value").isEmpty());
    }

    void lifeCycleFromApplicationState() {
        QStringList calls;
        // One callback per step, in the order resign, background, foreground, active, terminate.
        MyApplicationStateWatcher watcher({[&] { calls << "resign"; }, [&] { calls << "background"; },
                                           [&] { calls << "foreground"; }, [&] { calls << "active"; },
                                           [&] { calls << "terminate"; }});
        for (auto state :
             {Qt::ApplicationActive, Qt::ApplicationInactive, Qt::ApplicationHidden, Qt::ApplicationActive})
            watcher.stateChanged(state);
        // The first Active gives only "active"; Inactive gives "resign", Hidden gives
        // "background", and Active after Hidden gives "foreground" then "active".
        QCOMPARE(calls, (QStringList{"active", "resign", "background", "foreground", "active"}));
    }
};

QTEST_MAIN(MyDesktopAdaptersTest)
#include "MyDesktopAdaptersTest.moc"
