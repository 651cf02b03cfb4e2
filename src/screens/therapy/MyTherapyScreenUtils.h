#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

namespace curavia {

class MyView;

// What the therapy screens share: the adherence colours and the look of the white boxes (summary
// figures and cards).
class MyTherapyScreenUtils {
  public:
    // Adherence percentage p: below 50 red, below 75 "FF8E3F", else "18C13F".
    static QColor adherenceColor(float percentage);
    // The platform's standard colours.
    static QColor systemRed() { return QColor(0xff, 0x3b, 0x30); }
    static QColor lightGray() { return QColor::fromRgbF(2.0f / 3, 2.0f / 3, 2.0f / 3); }
    static QColor systemBlue() { return QColor(0x00, 0x7a, 0xff); }

    // The card look (MyViewUtils::styleCard) with a border of the colour, on white.
    static void styleBox(MyView* box, const QColor& borderColor);

    static QString toQString(const std::optional<std::string>& text) {
        return text ? QString::fromStdString(*text) : QString();
    }
};

}  // namespace curavia
