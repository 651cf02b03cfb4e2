#pragma once

#include <QtQml/qqmlregistration.h>
#include <QDateTime>
#include <functional>

#include "core/MyDate.h"
#include "ui/MyView.h"

namespace curavia {

// A date and/or time picker. The calendar fields it shows are those of the device's time zone.
// setDate from code keeps the instant as given; a user's pick is cut to the minute interval,
// kept within the minimum and maximum dates, and runs the action.
class MyDatePicker : public curavia::MyView {
    Q_OBJECT
    QML_ELEMENT
    MY_PROPERTY(int, mode, setMode, ModeDateAndTime)
    MY_PROPERTY(int, minuteInterval, setMinuteInterval, 1)
    MY_PROPERTY(QDateTime, minimumDate, setMinimumDate, QDateTime())
    MY_PROPERTY(QDateTime, maximumDate, setMaximumDate, QDateTime())
    Q_PROPERTY(QDateTime date READ date WRITE setDate NOTIFY dateChanged)
    Q_PROPERTY(int year READ year NOTIFY dateChanged)
    Q_PROPERTY(int month READ month NOTIFY dateChanged)
    Q_PROPERTY(int day READ day NOTIFY dateChanged)
    Q_PROPERTY(int hour READ hour NOTIFY dateChanged)
    Q_PROPERTY(int minute READ minute NOTIFY dateChanged)
    Q_PROPERTY(int daysInMonth READ daysInMonth NOTIFY dateChanged)

  public:
    enum Mode { ModeTime, ModeDate, ModeDateAndTime };
    Q_ENUM(Mode)

    explicit MyDatePicker(QObject* parent = nullptr);

    QDateTime date() const { return date_; }
    void setDate(const QDateTime& date);
    MyDate myDate() const;
    void setMyDate(MyDate date);

    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int daysInMonth() const;

    void setAction(std::function<void()> action) { action_ = std::move(action); }
    // The user picks calendar fields (from the layout or a test); a day past the month's end
    // becomes the month's last day.
    Q_INVOKABLE void userSetComponents(int year, int month, int day, int hour, int minute);

  signals:
    void dateChanged();

  private:
    QDateTime local() const;
    QDateTime date_;
    std::function<void()> action_;
};

}  // namespace curavia
