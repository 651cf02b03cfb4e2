/*
 * Schedules local reminders on the desktop. Pending requests are kept in memory, written as a JSON
 * array to file_ whenever the list changes, and read back on start. A single-shot QTimer wakes
 * deliverDue at the earliest next fire time, capped at kLongestWait. deliverDue shows what fell
 * due since the last check, drops fired one-off dates and re-arms the timer. Notifications go to
 * the presenter if one was given, else to the freedesktop notification service over D-Bus, else to
 * the in-app presenter. shown_ maps D-Bus notification ids to requests so that action and close
 * signals reach the response handler or are forgotten, and mutex_ guards the shared lists.
 */
#include "platform/desktop/MyDesktopNotificationScheduler.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "core/MyClock.h"
#include "core/MyDateFormatter.h"
#include "core/MyPaths.h"
#include "core/MyUtils.h"

namespace curavia {

namespace {
// While a request is pending, the longest the scheduler sleeps: a change of the wall clock (a
// suspend, a new zone) is caught within it. With none pending it does not wake the app at all.
constexpr auto kLongestWait = std::chrono::minutes(1);
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

// The instant a request fires next after `after`: a full date fires at that instant; a time of day
// alone fires every day.
MyDate fireDate(const MyNotificationRequest& request, MyDate after) {
    // A trigger with a year is a one-off and is returned as it is, even when it lies before after.
    // For the daily case only the hour, minute and second are used; the trigger's day, month and
    // weekday are ignored.
    if (request.trigger.year > 0) return MyDateFormatter::date(request.trigger);
    MyDateComponents day = MyDateFormatter::components(after);
    day.hour = request.trigger.hour;
    day.minute = request.trigger.minute;
    day.second = request.trigger.second;
    MyDate candidate = MyDateFormatter::date(day);
    // Worked example: with after at 09:30, a trigger of 08:00 gives today 08:00, which is not
    // later, so tomorrow 08:00. A trigger exactly at after also moves to the next day.
    if (candidate <= after) {
        ++day.day;
        candidate = MyDateFormatter::date(day);
    }
    return candidate;
}

bool notificationServiceAvailable(QDBusConnection& bus) {
    if (!bus.isConnected() || !bus.interface()) return false;
    // The service counts as available when it is running now or when the bus can start it on
    // demand; both queries wait for their replies.
    return bus.interface()->isServiceRegistered(kService).value() ||
           bus.interface()->activatableServiceNames().value().contains(kService);
}
}  // namespace

MyDesktopNotificationScheduler::MyDesktopNotificationScheduler(std::filesystem::path file,
                                                               Presenter presenter, QObject* parent)
    : QObject(parent), file_(std::move(file)), presenter_(std::move(presenter)) {
    // With a presenter, show hands every notification to it and no D-Bus signals are subscribed.
    start();
}

MyDesktopNotificationScheduler::MyDesktopNotificationScheduler(std::filesystem::path file,
                                                               const QDBusConnection& bus, QObject* parent)
    : QObject(parent), file_(std::move(file)), bus_(bus) {
    start();
}

void MyDesktopNotificationScheduler::start() {
    load();
    startedAt_ = MyClock::now();
    // lastCheck_ starts kMissedLimit before launch, so the first check looks at everything that
    // fell due in that window.
    lastCheck_ = startedAt_ - std::chrono::duration_cast<std::chrono::milliseconds>(kMissedLimit);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { deliverDue(); });
    // The first check is queued instead of run here, so it happens once the event loop runs, after
    // the owner could set categories and handlers.
    QTimer::singleShot(0, this, [this] { deliverDue(); });
    if (presenter_) return;
    QDBusConnection bus = bus_.value_or(QDBusConnection::sessionBus());
    if (!bus.isConnected()) return;
    // The signals are subscribed from any sender; actionInvoked ignores ids that are not in
    // shown_.
    bus.connect(QString(), kPath, kService, QStringLiteral("ActionInvoked"), this,
                SLOT(actionInvoked(uint, QString)));
    bus.connect(QString(), kPath, kService, QStringLiteral("NotificationClosed"), this,
                SLOT(notificationClosed(uint, uint)));
}

void MyDesktopNotificationScheduler::setNotificationCategories(
    const std::vector<MyNotificationCategory>& categories) {
    std::lock_guard lock(mutex_);
    categories_ = categories;
}

void MyDesktopNotificationScheduler::setResponseHandler(ResponseHandler handler) {
    std::lock_guard lock(mutex_);
    responseHandler_ = std::move(handler);
}

void MyDesktopNotificationScheduler::requestAuthorization(
    std::function<void(bool, MyOptionalError)> completion) {
    // A desktop session shows notifications without asking.
    if (completion) completion(true, std::nullopt);
}

void MyDesktopNotificationScheduler::add(const MyNotificationRequest& request,
                                         std::function<void(MyOptionalError)> completion) {
    MyOptionalError error;
    {
        std::lock_guard lock(mutex_);
        // Re-adding an identifier replaces the earlier request. A failed save reaches the
        // completion, but the request stays pending in memory.
        std::erase_if(pending_, [&](const auto& r) { return r.identifier == request.identifier; });
        pending_.push_back(request);
        error = save();
    }
    // One already due (a code to be read now) is shown at once, not at the next check.
    if (fireDate(request, MyClock::now()) <= MyClock::now())
        QMetaObject::invokeMethod(
            this, [this] { deliverDue(); }, Qt::QueuedConnection);
    else
        QMetaObject::invokeMethod(this, [this] { scheduleNextCheck(); });
    // The completion runs on the caller's thread; a request that is already due is delivered later
    // from the event loop, never inside this call.
    if (completion) completion(error);
}

void MyDesktopNotificationScheduler::removePendingRequests(const std::vector<std::string>& identifiers) {
    {
        std::lock_guard lock(mutex_);
        const auto before = pending_.size();
        std::erase_if(pending_, [&](const auto& r) {
            return std::find(identifiers.begin(), identifiers.end(), r.identifier) != identifiers.end();
        });
        // The file is rewritten only when something was actually removed.
        if (pending_.size() != before) save();
    }
    // invokeMethod re-arms the timer on this object's thread; from that same thread it runs at
    // once.
    QMetaObject::invokeMethod(this, [this] { scheduleNextCheck(); });
}

void MyDesktopNotificationScheduler::removeDeliveredNotifications(
    const std::vector<std::string>& identifiers) {
    std::vector<uint> ids;
    {
        std::lock_guard lock(mutex_);
        // shown_ holds only notifications the D-Bus service acknowledged, so ones given to a
        // presenter cannot be closed here.
        for (auto it = shown_.begin(); it != shown_.end();) {
            if (std::find(identifiers.begin(), identifiers.end(), it->second.identifier) !=
                identifiers.end()) {
                ids.push_back(it->first);
                it = shown_.erase(it);
            } else {
                ++it;
            }
        }
    }
    closeNotifications(ids);
}

void MyDesktopNotificationScheduler::removeAllPendingRequests() {
    {
        std::lock_guard lock(mutex_);
        pending_.clear();
        save();
    }
    QMetaObject::invokeMethod(this, [this] { scheduleNextCheck(); });
}

void MyDesktopNotificationScheduler::removeAllDeliveredNotifications() {
    std::vector<uint> ids;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [id, request] : shown_) ids.push_back(id);
        shown_.clear();
    }
    closeNotifications(ids);
}

void MyDesktopNotificationScheduler::closeNotifications(const std::vector<uint>& ids) {
    if (ids.empty()) return;
    // The ids were collected under the lock and are copied into the posted task; each close is
    // sent without waiting for a reply.
    QMetaObject::invokeMethod(this, [this, ids] {
        QDBusConnection bus = bus_.value_or(QDBusConnection::sessionBus());
        if (!bus.isConnected()) return;
        for (uint id : ids) {
            auto call = QDBusMessage::createMethodCall(kService, kPath, kService,
                                                       QStringLiteral("CloseNotification"));
            call << id;
            bus.asyncCall(call);
        }
    });
}

std::vector<MyNotificationRequest> MyDesktopNotificationScheduler::pendingRequests() const {
    std::lock_guard lock(mutex_);
    return pending_;
}

int MyDesktopNotificationScheduler::deliverDue() {
    const MyDate now = MyClock::now();
    const MyDate missedBefore = now - std::chrono::duration_cast<std::chrono::milliseconds>(kMissedLimit);
    std::vector<MyNotificationRequest> due;
    {
        std::lock_guard lock(mutex_);
        // Requests are judged against the previous check, not against now, so a time of day that
        // passed between two checks still fires once.
        const MyDate after = lastCheck_.value_or(missedBefore);
        bool changed = false;
        std::vector<MyNotificationRequest> kept;
        // What fell due while the app was closed is not shown as if it were new: the threads of a
        // kind that can be summed up are counted into one notification of that kind.
        std::map<std::string, std::pair<MyNotificationRequest, std::set<std::string>>> missed;
        const auto summary = [&](const std::string& category) -> const MyNotificationCategory* {
            for (const auto& c : categories_)
                if (c.identifier == category && !c.summaryFormatKey.empty()) return &c;
            return nullptr;
        };
        for (auto& request : pending_) {
            const MyDate fire = fireDate(request, after);
            const bool isDue = fire <= now;
            // A request that was due before this launch and whose category has a summary format is
            // only collected: one entry per thread, or per identifier when it has no thread.
            if (isDue && fire < startedAt_ && summary(request.categoryIdentifier)) {
                auto& threads =
                    missed.try_emplace(request.categoryIdentifier, request, std::set<std::string>{})
                        .first->second.second;
                threads.insert(request.threadIdentifier.empty() ? request.identifier
                                                                : request.threadIdentifier);
            } else if (isDue && fire >= missedBefore) {
                // Due requests within kMissedLimit are shown on their own; older ones are only
                // logged.
                due.push_back(request);
            } else if (isDue) {
                MyUtils::log("Reminder " + request.identifier + " was due while the app was closed");
            }
            // A one-off that fired is dropped and causes a save, even one too old to show; daily
            // requests stay, as do one-offs not yet due.
            if (isDue && request.trigger.year > 0)
                changed = true;
            else
                kept.push_back(request);
        }
        for (const auto& [category, what] : missed) {
            MyNotificationRequest sum;
            // Worked example: three missed requests in category "dose" on threads a, a and b give
            // one notification, "dose-missed". Its body uses the summary key with the argument
            // "2", and its title comes from the first of them.
            sum.identifier = category + "-missed";
            sum.titleKey = what.first.titleKey;
            sum.bodyKey = summary(category)->summaryFormatKey;
            sum.bodyArguments = {std::to_string(what.second.size())};
            sum.badge = 0;
            due.push_back(std::move(sum));
        }
        pending_.swap(kept);
        // lastCheck_ advances even when nothing was due, so the next check starts where this one
        // ended.
        lastCheck_ = now;
        if (changed) save();
    }
    // Showing happens outside the lock, since actionsOf takes it again and presenters may call
    // back in.
    for (const auto& request : due) show(request);
    QMetaObject::invokeMethod(this, [this] { scheduleNextCheck(); });
    return int(due.size());
}

std::optional<std::chrono::milliseconds> MyDesktopNotificationScheduler::nextCheckIn() const {
    // Reports the interval the timer was last started with, not the time that remains.
    if (!timer_.isActive()) return std::nullopt;
    return std::chrono::milliseconds(timer_.interval());
}

void MyDesktopNotificationScheduler::scheduleNextCheck() {
    const MyDate now = MyClock::now();
    std::optional<MyDate> next;
    {
        std::lock_guard lock(mutex_);
        for (const auto& request : pending_) {
            // A time that passed since the last check gives a wait of zero, so deliverDue runs
            // right away.
            const MyDate fire = fireDate(request, lastCheck_.value_or(now));
            if (!next || fire < *next) next = fire;
        }
    }
    if (!next) {
        timer_.stop();
        return;
    }
    // Worked example: a fire time 3 h away waits 60000 ms, the cap, and one already past waits 0;
    // the cap also keeps the int cast in range.
    const auto wait = std::clamp(std::chrono::duration_cast<std::chrono::milliseconds>(*next - now),
                                 std::chrono::milliseconds(0),
                                 std::chrono::duration_cast<std::chrono::milliseconds>(kLongestWait));
    timer_.start(static_cast<int>(wait.count()));
}

std::pair<QString, QString> MyDesktopNotificationScheduler::texts(const MyNotificationRequest& request) {
    // One pass, so an argument that holds "%2" stays as it is.
    const QString format = qtTrId(request.bodyKey.c_str());
    QString body;
    // Only one digit follows %, so "%10" reads as %1 followed by 0. %0, or a number beyond the
    // arguments, is copied as it is.
    for (qsizetype i = 0; i < format.size(); ++i) {
        const int number =
            i + 1 < format.size() && format[i] == QLatin1Char('%') ? format[i + 1].digitValue() : -1;
        if (number >= 1 && number <= int(request.bodyArguments.size())) {
            body += QString::fromStdString(request.bodyArguments[std::size_t(number - 1)]);
            ++i;
        } else {
            body += format[i];
        }
    }
    return {qtTrId(request.titleKey.c_str()), body};
}

std::vector<std::pair<std::string, QString>> MyDesktopNotificationScheduler::actionsOf(
    const std::string& category) const {
    // Reads categories_ under the lock; a category with no match yields no actions.
    std::lock_guard lock(mutex_);
    std::vector<std::pair<std::string, QString>> actions;
    for (const auto& c : categories_)
        if (c.identifier == category)
            for (const auto& action : c.actions)
                actions.emplace_back(action.identifier, qtTrId(action.titleKey.c_str()));
    return actions;
}

void MyDesktopNotificationScheduler::respond(const MyNotificationRequest& request,
                                             const std::string& actionIdentifier) {
    ResponseHandler handler;
    {
        std::lock_guard lock(mutex_);
        handler = responseHandler_;
    }
    // The handler is copied under the lock and called outside it, so it may call back into the
    // scheduler.
    if (handler) handler({request.identifier, actionIdentifier, request.userInfo});
}

void MyDesktopNotificationScheduler::show(const MyNotificationRequest& request) {
    const auto [title, body] = texts(request);
    if (presenter_) {
        // The presenter gets only the title and body, with no actions and no way to respond.
        presenter_(title, body);
        return;
    }
    const auto actions = actionsOf(request.categoryIdentifier);
    QDBusConnection bus = bus_.value_or(QDBusConnection::sessionBus());
    if (!notificationServiceAvailable(bus)) {
        // The in-app presenter gets the actions and a callback that sends the chosen one through
        // respond, as a D-Bus action would.
        if (inAppPresenter_)
            inAppPresenter_({title, body, actions,
                             [this, request](const std::string& action) { respond(request, action); }});
        else
            // Not its texts: a body may hold a one-use code.
            MyUtils::log("Notification " + request.identifier +
                         " not shown: the desktop has no notification service");
        return;
    }
    // Pairs of key and label; the default key is the click on the body.
    QStringList keys{QString::fromLatin1(kNotificationDefaultAction), QString()};
    // Worked example: an action "take" labelled "Taken" gives keys [default key, "", "take",
    // "Taken"].
    for (const auto& [identifier, label] : actions) keys << QString::fromStdString(identifier) << label;
    auto call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
    // The arguments follow the Notify signature: application name, 0 to make a new notification
    // rather than replace one, no icon, summary, body, actions, no hints, and -1 to leave the
    // timeout to the server.
    call << QStringLiteral("Curavia") << uint(0) << QString() << title << body << keys << QVariantMap()
         << int(-1);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, request](QDBusPendingCallWatcher* w) {
        QDBusPendingReply<uint> reply = *w;
        if (reply.isError()) {
            MyUtils::log("Reminder not shown: " + reply.error().message().toStdString());
        } else {
            std::lock_guard lock(mutex_);
            // The request is remembered only once the server returns its id, so an action that
            // arrives before the reply finds nothing and is ignored.
            shown_[reply.value()] = request;
        }
        w->deleteLater();
    });
}

void MyDesktopNotificationScheduler::actionInvoked(uint id, const QString& actionKey) {
    std::optional<MyNotificationRequest> request;
    {
        std::lock_guard lock(mutex_);
        const auto found = shown_.find(id);
        if (found == shown_.end()) return;  // another app's notification
        request = found->second;
        // The entry is erased on the first action, so a notification is answered at most once.
        shown_.erase(found);
    }
    respond(*request, actionKey.toStdString());
}

// Closed notifications are forgotten, so shown_ holds only those still on screen.
void MyDesktopNotificationScheduler::notificationClosed(uint id, uint) {
    std::lock_guard lock(mutex_);
    shown_.erase(id);
}

MyJson MyDesktopNotificationScheduler::toJson(const MyNotificationRequest& request) {
    const auto& t = request.trigger;
    return MyJson{{"identifier", request.identifier},
                  {"titleKey", request.titleKey},
                  {"bodyKey", request.bodyKey},
                  {"bodyArguments", request.bodyArguments},
                  {"badge", request.badge},
                  {"repeats", request.repeats},
                  {"categoryIdentifier", request.categoryIdentifier},
                  {"threadIdentifier", request.threadIdentifier},
                  {"userInfo", request.userInfo},
                  {"trigger",
                   {{"year", t.year},
                    {"month", t.month},
                    {"day", t.day},
                    {"hour", t.hour},
                    {"minute", t.minute},
                    {"second", t.second},
                    {"weekday", t.weekday}}}};
}

std::optional<MyNotificationRequest> MyDesktopNotificationScheduler::fromJson(const MyJson& value) {
    if (!value.is_object()) return std::nullopt;
    const auto text = [&](const char* key) -> std::optional<std::string> {
        const auto it = value.find(key);
        if (it == value.end() || !it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    const auto number = [](const MyJson& map, const char* key) {
        const auto it = map.find(key);
        // A missing or non-integer number reads as 0, so a trigger without a year is a daily one.
        return it != map.end() && it->is_number_integer() ? it->get<int>() : 0;
    };
    MyNotificationRequest request;
    const auto identifier = text("identifier");
    const auto trigger = value.find("trigger");
    // Only an identifier and a trigger object are required; other fields default to empty, zero or
    // false.
    if (!identifier || trigger == value.end() || !trigger->is_object()) return std::nullopt;
    request.identifier = *identifier;
    request.titleKey = text("titleKey").value_or("");
    request.bodyKey = text("bodyKey").value_or("");
    request.badge = number(value, "badge");
    // A file written before arguments existed has none.
    if (const auto arguments = value.find("bodyArguments"); arguments != value.end() && arguments->is_array())
        for (const auto& argument : *arguments)
            if (argument.is_string()) request.bodyArguments.push_back(argument.get<std::string>());
    request.categoryIdentifier = text("categoryIdentifier").value_or("");
    request.threadIdentifier = text("threadIdentifier").value_or("");
    if (const auto info = value.find("userInfo"); info != value.end() && info->is_object())
        for (const auto& [key, item] : info->items())
            if (item.is_string()) request.userInfo[key] = item.get<std::string>();
    const auto repeats = value.find("repeats");
    request.repeats = repeats != value.end() && repeats->is_boolean() && repeats->get<bool>();
    request.trigger = {number(*trigger, "year"),   number(*trigger, "month"),  number(*trigger, "day"),
                       number(*trigger, "hour"),   number(*trigger, "minute"), number(*trigger, "second"),
                       number(*trigger, "weekday")};
    return request;
}

void MyDesktopNotificationScheduler::load() {
    std::ifstream in(file_, std::ios::binary);
    if (!in) return;  // nothing scheduled yet
    std::stringstream text;
    text << in.rdbuf();
    const MyJson list = MyJson::parse(text.str(), nullptr, false);
    // Anything other than a JSON array, such as a truncated file, is treated as damaged.
    if (!list.is_array()) {
        // Kept aside, not overwritten, so whatever it held can still be looked at.
        std::error_code ignored;
        auto aside = file_;
        aside += ".corrupt";
        // If the rename fails, the damaged file stays in place, and the next save replaces it.
        std::filesystem::rename(file_, aside, ignored);
        MyUtils::log("Error: the scheduled reminders file is damaged; moved to " + aside.string());
        return;
    }
    for (const auto& item : list) {
        // A bad entry is skipped on its own, and the rest of the list still loads.
        if (auto request = fromJson(item))
            pending_.push_back(*request);
        else
            MyUtils::log("Error: a scheduled reminder could not be read and was skipped");
    }
}

// Every caller holds mutex_, since this reads pending_.
MyOptionalError MyDesktopNotificationScheduler::save() {
    MyJson list = MyJson::array();
    for (const auto& request : pending_) list.push_back(toJson(request));
    // Owner-only, as the reminders name the patient's medicines.
    const auto failure = MyPaths::writeFileAtomically(file_, list.dump(1));
    // Only add passes the error on to its caller; the other callers discard it after the log line.
    if (!failure) return std::nullopt;
    MyUtils::log("Save error: " + *failure);
    return MyError{"MyDesktopNotificationScheduler", 1, "The reminders could not be saved: " + *failure};
}

}  // namespace curavia
