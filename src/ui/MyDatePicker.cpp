/*
 * Keeps one picked instant and derives its calendar fields in the device's time zone on each read.
 * Code sets the instant as given. A user's pick is normalised field by field, bounded by the
 * minimum and maximum dates, and then runs the action.
 */
#include "ui/MyDatePicker.h"

#include <QTimeZone>
#include <algorithm>

#include "core/MyClock.h"
#include "core/MyDevice.h"
#include "ui/MyQt.h"

namespace curavia {

namespace {
// When the device's zone id names no valid zone, the system zone is used instead.
QTimeZone deviceZone() {
    QTimeZone zone(QByteArray::fromStdString(MyDevice::timeZoneId()));
    return zone.isValid() ? zone : QTimeZone::systemTimeZone();
}
}  // namespace

// The picker starts at the clock's current time.
MyDatePicker::MyDatePicker(QObject* parent) : MyView(parent), date_(MyQt::toQDateTime(MyClock::now())) {}

void MyDatePicker::setDate(const QDateTime& date) {
    // An invalid date is ignored and the old instant stays.
    if (!date.isValid() || date == date_) return;
    date_ = date;
    emit dateChanged();
}

MyDate MyDatePicker::myDate() const {
    return MyQt::toMyDate(date_);
}

void MyDatePicker::setMyDate(MyDate date) {
    setDate(MyQt::toQDateTime(date));
}

// The zone is looked up again on every read, and each field getter converts the instant anew.
QDateTime MyDatePicker::local() const {
    return date_.toTimeZone(deviceZone());
}

int MyDatePicker::year() const {
    return local().date().year();
}
int MyDatePicker::month() const {
    return local().date().month();
}
int MyDatePicker::day() const {
    return local().date().day();
}
int MyDatePicker::hour() const {
    return local().time().hour();
}
int MyDatePicker::minute() const {
    return local().time().minute();
}
int MyDatePicker::daysInMonth() const {
    return local().date().daysInMonth();
}

void MyDatePicker::userSetComponents(int year, int month, int day, int hour, int minute) {
    if (hidden() || !userInteractionEnabled()) return;
    month = std::clamp(month, 1, 12);
    // Example: year 2023, month 2, day 31 gives day 28.
    day = std::clamp(day, 1, QDate(year, month, 1).daysInMonth());
    const int interval = std::clamp(minuteInterval(), 1, 30);
    // The interval is held to 1..30, so 0 acts as 1. Example: interval 15, minute 44 gives 44 / 15
    // * 15 = 30.
    minute = std::clamp(minute, 0, 59) / interval * interval;
    QDateTime picked(QDate(year, month, day), QTime(std::clamp(hour, 0, 23), minute), deviceZone());
    // Bounds are applied after rounding, so a bound's own minutes may fall off the interval.
    if (minimumDate().isValid() && picked < minimumDate()) picked = minimumDate();
    if (maximumDate().isValid() && picked > maximumDate()) picked = maximumDate();
    setDate(picked);
    // The action runs on every accepted pick, even when the date did not change; a copy is called
    // so the action may replace itself.
    if (action_) {
        auto action = action_;
        action();
    }
}

}  // namespace curavia
