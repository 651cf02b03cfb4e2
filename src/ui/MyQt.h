/*
 * Static converters between the core's text, colour and time types and Qt's. Strings go through
 * std::string, colours through RGBA floating components, and dates through milliseconds since the
 * epoch.
 */
#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>
#include <string>

#include "core/MyColor.h"
#include "core/MyDate.h"

namespace curavia {

// Conversions between the core's vocabulary and Qt's, for the screens that sit between them.
class MyQt {
  public:
    static QString toQString(const std::string& text) { return QString::fromStdString(text); }
    static std::string toStdString(const QString& text) { return text.toStdString(); }

    static QColor toQColor(const MyColor& color) {
        // Each component is narrowed to float before QColor takes it, so a round trip through
        // toMyColor may not give back the exact values.
        return QColor::fromRgbF(float(color.red), float(color.green), float(color.blue), float(color.alpha));
    }
    static MyColor toMyColor(const QColor& color) {
        return MyColor{color.redF(), color.greenF(), color.blueF(), color.alphaF()};
    }

    static QDateTime toQDateTime(MyDate date) {
        return QDateTime::fromMSecsSinceEpoch(date.time_since_epoch().count());
    }
    static MyDate toMyDate(const QDateTime& date) {
        return MyDate(std::chrono::milliseconds(date.toMSecsSinceEpoch()));
    }
};

}  // namespace curavia
