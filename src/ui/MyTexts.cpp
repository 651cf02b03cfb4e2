#include "ui/MyTexts.h"

#include <QCoreApplication>

namespace curavia {

QString MyTexts::text(const char* key) {
    return qtTrId(key);
}

QString MyTexts::format(const char* key, const QStringList& arguments) {
    const QString pattern = qtTrId(key);
    if (pattern == QLatin1String(key)) return QStringList{pattern, arguments.join(' ')}.join(' ');
    QString result = pattern;
    // Placeholders filled one by one from the highest, so "%1" never eats the start of "%10".
    for (qsizetype i = arguments.size(); i >= 1; --i)
        result.replace(QLatin1Char('%') + QString::number(i), arguments[i - 1]);
    return result;
}

}  // namespace curavia
