#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "core/MyJson.h"
#include "platform/MyLocalNotificationScheduler.h"

namespace curavia {

// The local notifications of a desktop app: pending requests are kept in a JSON file of the app
// data folder, so they survive a restart, and a timer delivers the due ones while the app runs
// through the desktop notification service (org.freedesktop.Notifications), or inside the app when
// there is none (a log line when the app shows nothing either). It sleeps until the next request is
// due, waking at least once a minute while one is pending and never while none is. Title and body keys are
// translated at delivery, in the language of that moment. Safe from any thread; the timer and the delivery
// run on the thread that made the scheduler.
class MyDesktopNotificationScheduler : public QObject, public MyLocalNotificationScheduler {
    Q_OBJECT

  public:
    // What a delivery shows: the translated title and body.
    using Presenter = std::function<void(const QString& title, const QString& body)>;
    // A delivery shown inside the app: its texts, its answers (identifier and translated label)
    // and what to call with the identifier of the answer chosen (kNotificationDefaultAction for
    // the body).
    struct InAppNotification {
        QString title;
        QString body;
        std::vector<std::pair<std::string, QString>> actions;
        std::function<void(const std::string& actionIdentifier)> respond;
    };
    using InAppPresenter = std::function<void(const InAppNotification& notification)>;

    static constexpr const char* kFileName = "LocalNotifications.json";
    // A notification whose time passed longer ago than this while the app was closed is dropped
    // unseen, unless its kind is summed up (see MyNotificationCategory).
    static constexpr std::chrono::minutes kMissedLimit{60};

    // Requests in `file`; an empty presenter shows through the desktop notification service.
    explicit MyDesktopNotificationScheduler(std::filesystem::path file, Presenter presenter = {},
                                            QObject* parent = nullptr);
    // The same, showing through the notification service on `bus` rather than the session bus.
    MyDesktopNotificationScheduler(std::filesystem::path file, const QDBusConnection& bus,
                                   QObject* parent = nullptr);

    void requestAuthorization(std::function<void(bool granted, MyOptionalError error)> completion) override;
    void setNotificationCategories(const std::vector<MyNotificationCategory>& categories) override;
    void setResponseHandler(ResponseHandler handler) override;
    void add(const MyNotificationRequest& request,
             std::function<void(MyOptionalError error)> completion) override;
    void removePendingRequests(const std::vector<std::string>& identifiers) override;
    void removeDeliveredNotifications(const std::vector<std::string>& identifiers) override;
    void removeAllPendingRequests() override;
    void removeAllDeliveredNotifications() override;
    std::vector<MyNotificationRequest> pendingRequests() const override;

    // What shows a due request when the desktop has no notification service.
    void setInAppPresenter(InAppPresenter presenter) { inAppPresenter_ = std::move(presenter); }
    // The request's title and body as delivered now: translated, the body's %1, %2... filled.
    static std::pair<QString, QString> texts(const MyNotificationRequest& request);

    // Delivers every request due by now; answers how many were shown.
    int deliverDue();
    // How long until the scheduler next wakes to deliver: the next request's time, at most a
    // minute; absent when nothing is pending, so an idle app is not woken.
    std::optional<std::chrono::milliseconds> nextCheckIn() const;

    static MyJson toJson(const MyNotificationRequest& request);
    static std::optional<MyNotificationRequest> fromJson(const MyJson& value);

  private:
    // The notification service's signals: an answer chosen, a notification gone.
    Q_SLOT void actionInvoked(uint id, const QString& actionKey);
    Q_SLOT void notificationClosed(uint id, uint reason);
    void start();
    void load();
    MyOptionalError save();
    void scheduleNextCheck();
    void show(const MyNotificationRequest& request);
    // The category's answers, translated now.
    std::vector<std::pair<std::string, QString>> actionsOf(const std::string& category) const;
    void respond(const MyNotificationRequest& request, const std::string& actionIdentifier);
    void closeNotifications(const std::vector<uint>& ids);

    std::filesystem::path file_;
    Presenter presenter_;
    InAppPresenter inAppPresenter_;
    std::optional<QDBusConnection> bus_;  // absent: the session bus
    QTimer timer_;
    mutable std::mutex mutex_;
    std::vector<MyNotificationRequest> pending_;
    std::vector<MyNotificationCategory> categories_;
    ResponseHandler responseHandler_;
    // What the notification service shows now, by its id.
    std::map<uint, MyNotificationRequest> shown_;
    std::optional<MyDate> lastCheck_;
    MyDate startedAt_{};
};

}  // namespace curavia
