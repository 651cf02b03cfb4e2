/*
 * Declares a text view that is a MyView, so it keeps the base's look, frame and tap handling, and
 * adds text colour, font size, alignment, editability and scrolling as properties that QML can
 * read. The text itself lives in text_ and is read and written through text and setText, which
 * notify with textChanged. replaceText and userEdit are the two edit entry points callable from
 * QML, and each answers a bool. The hook kept by setShouldChange has MyTextEdit's ShouldChange
 * type.
 */
#pragma once

#include <QtQml/qqmlregistration.h>
#include <functional>

#include "ui/MyTextField.h"
#include "ui/MyView.h"

namespace curavia {

// A scrollable, optionally editable block of text. Edits go through shouldChange like a text field's.
class MyTextView : public curavia::MyView {
    Q_OBJECT
    QML_ELEMENT
    MY_PROPERTY(QColor, textColor, setTextColor, QColor(Qt::black))
    MY_PROPERTY(double, fontSize, setFontSize, 17.0)
    MY_PROPERTY(int, textAlignment, setTextAlignment, 0)
    MY_PROPERTY(bool, editable, setEditable, true)
    MY_PROPERTY(bool, scrollEnabled, setScrollEnabled, true)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool firstResponder READ isFirstResponder NOTIFY firstResponderChanged)

  public:
    using ShouldChange = MyTextEdit::ShouldChange;

    explicit MyTextView(QObject* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    // The hook is moved in, so passing an empty function replaces any hook set before.
    void setShouldChange(ShouldChange hook) { shouldChange_ = std::move(hook); }

    Q_INVOKABLE bool replaceText(int start, int length, const QString& replacement);
    Q_INVOKABLE bool userEdit(const QString& newText);

    bool isFirstResponder() const { return firstResponder_; }
    Q_INVOKABLE void becomeFirstResponder();
    Q_INVOKABLE void resignFirstResponder();

  signals:
    void textChanged();
    void firstResponderChanged();
    void editingChanged();

  private:
    QString text_;
    bool firstResponder_ = false;
    ShouldChange shouldChange_;
};

}  // namespace curavia
