/*
 * Collects the app's texts in the current language as pieces, which are the parts between
 * placeholders that hold a letter. Month and weekday names are added as data words. strangeWords
 * strips markup and blanks each piece found as a whole word. It then reports every remaining word
 * of two or more letters that is not a data word.
 */
#include "ui/MyLanguageCheck.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>

#include "core/MyDateFormatter.h"
#include "core/MyResources.h"
#include "ui/MyTexts.h"

namespace curavia {

namespace {
// The keys of the reference translation, Italian, which every language has.
QStringList referenceKeys() {
    QStringList keys;
    const auto path = MyResources::path("translations", "curavia_it.ts");
    // A missing or unreadable file gives no keys, which leaves isReady false.
    if (!path) return keys;
    QFile file(QString::fromStdString(path->string()));
    if (!file.open(QIODevice::ReadOnly)) return keys;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        // The id attribute of each message element is a key; all other elements are skipped.
        if (xml.isStartElement() && xml.name() == QLatin1String("message"))
            keys << xml.attributes().value(QStringLiteral("id")).toString();
    }
    return keys;
}

const QRegularExpression& wordPattern() {
    static const QRegularExpression words(QStringLiteral("\\p{L}+"));
    return words;
}

bool isLetterAt(const QString& text, qsizetype at) {
    return at >= 0 && at < text.size() && text.at(at).isLetter();
}

// Takes every whole-word occurrence of the piece out of the text (blanked, so that the words on
// either side stay apart).
void takeOut(QString& text, const QString& piece) {
    // A piece that begins or ends with a non-letter, such as "(", needs no letter boundary on that
    // side.
    const bool wordStart = piece.front().isLetter();
    const bool wordEnd = piece.back().isLetter();
    // The search resumes one past each match's start; blanking keeps the length, so positions stay
    // valid.
    for (qsizetype at = text.indexOf(piece, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(piece, at + 1, Qt::CaseInsensitive)) {
        // A match glued to a letter on a word side is part of a longer word and is left in place.
        if ((wordStart && isLetterAt(text, at - 1)) || (wordEnd && isLetterAt(text, at + piece.size())))
            continue;
        text.replace(at, piece.size(), QString(piece.size(), QLatin1Char(' ')));
    }
}
}  // namespace

MyLanguageCheck::MyLanguageCheck() {
    static const QRegularExpression placeholder(QStringLiteral("%\\d+"));
    for (const QString& key : referenceKeys()) {
        const QByteArray id = key.toUtf8();
        const QString text = MyTexts::text(id.constData());
        // A key that comes back unchanged has no text in the current language and adds nothing.
        if (text == key) continue;
        // Example: "Hello %1, you have %2 visits" splits into "Hello", ", you have" and "visits"
        // once trimmed; a part with no letter, such as ",", is dropped.
        for (const QString& part : text.split(placeholder)) {
            const QString piece = part.trimmed();
            if (piece.contains(wordPattern())) pieces_ << piece;
        }
    }
    // Sorting longest first before removeDuplicates keeps that order, since removeDuplicates keeps
    // the first of each.
    std::sort(pieces_.begin(), pieces_.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    pieces_.removeDuplicates();
    // Month and weekday names, as the dates on the screens spell them in the device's language.
    for (int month = 1; month <= 12; ++month) {
        // Noon on the first of each month gives every month name, and days 1 to 7 of one month
        // give each weekday once.
        const MyDate day = MyDateFormatter::date({.year = 2024, .month = month, .day = 1, .hour = 12});
        // The pattern yields full and short names in both the formatting and standalone forms.
        addData(QString::fromStdString(MyDateFormatter::format(day, "MMMM MMM LLLL LLL")));
    }
    for (int day = 1; day <= 7; ++day) {
        const MyDate date = MyDateFormatter::date({.year = 2024, .month = 1, .day = day, .hour = 12});
        addData(QString::fromStdString(MyDateFormatter::format(date, "EEEE EEE")));
    }
}

void MyLanguageCheck::addData(const QString& text) {
    // Words are lowercased, so data matches in any case.
    for (const auto& word : wordPattern().globalMatch(text)) dataWords_.insert(word.captured().toLower());
}

QStringList MyLanguageCheck::strangeWords(const QString& text) const {
    // Tags and entities such as "&amp;" become spaces, so their letters are never counted as
    // words.
    static const QRegularExpression markup(QStringLiteral("<[^>]*>|&\\w+;"));
    QString rest = QString(text).replace(markup, QStringLiteral(" "));
    for (const QString& piece : pieces_)
        if (rest.contains(piece, Qt::CaseInsensitive)) takeOut(rest, piece);
    QStringList strange;
    for (const auto& match : wordPattern().globalMatch(rest)) {
        const QString word = match.captured();
        // A lone letter is a unit or an initial, not a sentence left untranslated.
        if (word.size() > 1 && !dataWords_.contains(word.toLower())) strange << word;
    }
    return strange;
}

}  // namespace curavia
