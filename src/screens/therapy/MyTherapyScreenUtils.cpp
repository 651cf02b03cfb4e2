#include "screens/therapy/MyTherapyScreenUtils.h"

#include <QByteArray>

#include "core/MyUtils.h"
#include "ui/MyQt.h"
#include "ui/MyView.h"

namespace curavia {

QString MyTherapyScreenUtils::text(const char* key) {
    return qtTrId(key);
}

QString MyTherapyScreenUtils::format(const char* key, const QStringList& arguments) {
    const QString pattern = qtTrId(key);
    if (pattern == QLatin1String(key)) return QStringList{pattern, arguments.join(' ')}.join(' ');
    QString result = pattern;
    // Placeholders filled one by one from the highest, so "%1" never eats the start of "%10".
    for (qsizetype i = arguments.size(); i >= 1; --i)
        result.replace(QLatin1Char('%') + QString::number(i), arguments[i - 1]);
    return result;
}

QColor MyTherapyScreenUtils::adherenceColor(float percentage) {
    if (percentage < 50.0f) return systemRed();
    if (percentage < 75.0f) return MyQt::toQColor(MyUtils::colorFromHexString(std::string("FF8E3F")));
    return MyQt::toQColor(MyUtils::colorFromHexString(std::string("18C13F")));
}

void MyTherapyScreenUtils::styleBox(MyView* box, const QColor& borderColor) {
    box->setCornerRadius(5);
    box->setBorderColor(borderColor);
    box->setBorderWidth(1.5);
    box->setShadowColor(Qt::black);
    box->setShadowOpacity(0.6);
    box->setShadowRadius(1.5);
    box->setShadowOffset(QPointF(2, 2));
    box->setBackgroundColor(Qt::white);
}

}  // namespace curavia
