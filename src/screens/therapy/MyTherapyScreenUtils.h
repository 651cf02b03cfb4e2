#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

namespace curavia {

class MyView;

// What the therapy screens share: their texts by key, the adherence colours and the look of the
// white boxes (summary figures and cards).
class MyTherapyScreenUtils {
  public:
    // The text of the key (the key itself while no translation is loaded).
    static QString text(const char* key);
    // The text of the key used as a format, %1, %2 ... filled in order. Without a translation the
    // key is followed by the arguments, so that what was filled in stays visible.
    static QString format(const char* key, const QStringList& arguments);

    // Adherence percentage p: below 50 red, below 75 "FF8E3F", else "18C13F".
    static QColor adherenceColor(float percentage);
    // The platform's standard colours.
    static QColor systemRed() { return QColor(0xff, 0x3b, 0x30); }
    static QColor lightGray() { return QColor::fromRgbF(2.0f / 3, 2.0f / 3, 2.0f / 3); }
    static QColor systemBlue() { return QColor(0x00, 0x7a, 0xff); }

    // Corner radius 5, border 1.5 of the colour, black shadow 0.6 / 1.5 / (2, 2), white background.
    static void styleBox(MyView* box, const QColor& borderColor);

    static QString toQString(const std::optional<std::string>& text) {
        return text ? QString::fromStdString(*text) : QString();
    }
};

}  // namespace curavia
