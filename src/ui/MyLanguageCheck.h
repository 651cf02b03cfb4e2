#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace curavia {

// Tells apart, among the texts a patient sees, those that are neither the app's texts in the
// language it speaks now nor data shown as it is (names, the catalogue's content, dates): a literal
// left in a screen, or a text of the other language. The tour holds every drawn screen to it.
class MyLanguageCheck {
  public:
    // The app's texts: every key of the reference translation, looked up in the current language.
    MyLanguageCheck();

    // Data shown as it is: its words are accepted wherever they appear.
    void addData(const QString& text);
    // The words of `text` left once the app's texts (their parts between placeholders) and the data
    // are taken out; empty when the text is the app's or data.
    QStringList strangeWords(const QString& text) const;
    // False when the reference translation could not be read: nothing can then be told apart.
    bool isReady() const { return !pieces_.isEmpty(); }

  private:
    QStringList pieces_;  // longest first, so that a text is taken out before a shorter one inside it
    QSet<QString> dataWords_;
};

}  // namespace curavia
