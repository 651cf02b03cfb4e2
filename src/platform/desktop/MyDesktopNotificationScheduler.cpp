#include "platform/desktop/MyDesktopNotificationScheduler.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>
#include <algorithm>
#include <fstream>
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
    if (request.trigger.year > 0) return MyDateFormatter::date(request.trigger);
    MyDateComponents day = MyDateFormatter::components(after);
    day.hour = request.trigger.hour;
    day.minute = request.trigger.minute;
    day.second = request.trigger.second;
    MyDate candidate = MyDateFormatter::date(day);
    if (candidate <= after) {
        ++day.day;
        candidate = MyDateFormatter::date(day);
    }
    return candidate;
}

bool notificationServiceAvailable(QDBusConnection& bus) {
    if (!bus.isConnected() || !bus.interface()) return false;
    return bus.interface()->isServiceRegistered(kService).value() ||
           bus.interface()->activatableServiceNames().value().contains(kService);
}
}  // namespace

MyDesktopNotificationScheduler::MyDesktopNotificationScheduler(std::filesystem::path file,
                                                               Presenter presenter, QObject* parent)
    : QObject(parent), file_(std::move(file)), presenter_(std::move(presenter)) {
    load();
    lastCheck_ = MyClock::now() - std::chrono::duration_cast<std::chrono::milliseconds>(kMissedLimit);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { deliverDue(); });
    QTimer::singleShot(0, this, [this] { deliverDue(); });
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
    if (completion) completion(error);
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
        ids.swap(shownIds_);
    }
    if (ids.empty()) return;
    QMetaObject::invokeMethod(this, [ids] {
        QDBusConnection bus = QDBusConnection::sessionBus();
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
        const MyDate after = lastCheck_.value_or(missedBefore);
        bool changed = false;
        std::vector<MyNotificationRequest> kept;
        for (auto& request : pending_) {
            const MyDate fire = fireDate(request, after);
            const bool isDue = fire <= now;
            if (isDue && fire >= missedBefore)
                due.push_back(request);
            else if (isDue)
                MyUtils::log("Reminder " + request.identifier + " was due while the app was closed");
            if (isDue && request.trigger.year > 0)
                changed = true;
            else
                kept.push_back(request);
        }
        pending_.swap(kept);
        lastCheck_ = now;
        if (changed) save();
    }
    for (const auto& request : due) {
        const auto [title, body] = texts(request);
        show(request.identifier, title, body);
    }
    QMetaObject::invokeMethod(this, [this] { scheduleNextCheck(); });
    return int(due.size());
}

std::optional<std::chrono::milliseconds> MyDesktopNotificationScheduler::nextCheckIn() const {
    if (!timer_.isActive()) return std::nullopt;
    return std::chrono::milliseconds(timer_.interval());
}

void MyDesktopNotificationScheduler::scheduleNextCheck() {
    const MyDate now = MyClock::now();
    std::optional<MyDate> next;
    {
        std::lock_guard lock(mutex_);
        for (const auto& request : pending_) {
            const MyDate fire = fireDate(request, lastCheck_.value_or(now));
            if (!next || fire < *next) next = fire;
        }
    }
    if (!next) {
        timer_.stop();
        return;
    }
    const auto wait = std::clamp(std::chrono::duration_cast<std::chrono::milliseconds>(*next - now),
                                 std::chrono::milliseconds(0),
                                 std::chrono::duration_cast<std::chrono::milliseconds>(kLongestWait));
    timer_.start(static_cast<int>(wait.count()));
}

std::pair<QString, QString> MyDesktopNotificationScheduler::texts(const MyNotificationRequest& request) {
    // One pass, so an argument that holds "%2" stays as it is.
    const QString format = qtTrId(request.bodyKey.c_str());
    QString body;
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

void MyDesktopNotificationScheduler::show(const std::string& identifier, const QString& title,
                                          const QString& body) {
    if (presenter_) {
        presenter_(title, body);
        return;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!notificationServiceAvailable(bus)) {
        if (inAppPresenter_)
            inAppPresenter_(title, body);
        else
            // Not its texts: a body may hold a one-use code.
            MyUtils::log("Notification " + identifier +
                         " not shown: the desktop has no notification service");
        return;
    }
    auto call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
    call << QStringLiteral("Curavia") << uint(0) << QString() << title << body << QStringList()
         << QVariantMap() << int(-1);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        QDBusPendingReply<uint> reply = *w;
        if (reply.isError()) {
            MyUtils::log("Reminder not shown: " + reply.error().message().toStdString());
        } else {
            std::lock_guard lock(mutex_);
            shownIds_.push_back(reply.value());
        }
        w->deleteLater();
    });
}

MyJson MyDesktopNotificationScheduler::toJson(const MyNotificationRequest& request) {
    const auto& t = request.trigger;
    return MyJson{{"identifier", request.identifier},
                  {"titleKey", request.titleKey},
                  {"bodyKey", request.bodyKey},
                  {"bodyArguments", request.bodyArguments},
                  {"badge", request.badge},
                  {"repeats", request.repeats},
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
        return it != map.end() && it->is_number_integer() ? it->get<int>() : 0;
    };
    MyNotificationRequest request;
    const auto identifier = text("identifier");
    const auto trigger = value.find("trigger");
    if (!identifier || trigger == value.end() || !trigger->is_object()) return std::nullopt;
    request.identifier = *identifier;
    request.titleKey = text("titleKey").value_or("");
    request.bodyKey = text("bodyKey").value_or("");
    request.badge = number(value, "badge");
    // A file written before arguments existed has none.
    if (const auto arguments = value.find("bodyArguments"); arguments != value.end() && arguments->is_array())
        for (const auto& argument : *arguments)
            if (argument.is_string()) request.bodyArguments.push_back(argument.get<std::string>());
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
    if (!list.is_array()) {
        // Kept aside, not overwritten, so whatever it held can still be looked at.
        std::error_code ignored;
        auto aside = file_;
        aside += ".corrupt";
        std::filesystem::rename(file_, aside, ignored);
        MyUtils::log("Error: the scheduled reminders file is damaged; moved to " + aside.string());
        return;
    }
    for (const auto& item : list) {
        if (auto request = fromJson(item))
            pending_.push_back(*request);
        else
            MyUtils::log("Error: a scheduled reminder could not be read and was skipped");
    }
}

MyOptionalError MyDesktopNotificationScheduler::save() {
    MyJson list = MyJson::array();
    for (const auto& request : pending_) list.push_back(toJson(request));
    // Owner-only, as the reminders name the patient's medicines.
    const auto failure = MyPaths::writeFileAtomically(file_, list.dump(1));
    if (!failure) return std::nullopt;
    MyUtils::log("Save error: " + *failure);
    return MyError{"MyDesktopNotificationScheduler", 1, "The reminders could not be saved: " + *failure};
}

}  // namespace curavia
