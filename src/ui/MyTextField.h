#pragma once

#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

#include "ui/MyView.h"

namespace curavia {

// One edit of a text: the UTF-16 range (start, length) replaced by `replacement`.
struct MyTextEdit {
    // The screen's filter of an edit, as a text field's or text view's delegate would decide.
    using ShouldChange = std::function<bool(int start, int length, const QString& replacement)>;
    enum Outcome { Ignored, Refused, Applied };

    int start = 0;
    int length = 0;
    QString replacement;

    // The edit that turns `before` into `after` (the middle part where they differ); absent when equal.
    static std::optional<MyTextEdit> between(const QString& before, const QString& after);

    // The one editing rule of the text controls: an edit outside the text, or one that changes
    // nothing, is ignored; the filter may refuse it (the text stays); else it is applied to `text`.
    static Outcome apply(QString& text, int start, int length, const QString& replacement,
                         const ShouldChange& shouldChange);
};

// A one-line text field. The screen decides what may be typed (shouldChange, as the text field's
// delegate would) and what the return key does (shouldReturn). Edits by the user or a test go through
// replaceText, which asks shouldChange first; setText from code is never filtered.
class MyTextField : public curavia::MyView {
    Q_OBJECT
    QML_ELEMENT
    MY_PROPERTY(QString, placeholder, setPlaceholder, QString())
    MY_PROPERTY(QColor, textColor, setTextColor, QColor(Qt::black))
    MY_PROPERTY(double, fontSize, setFontSize, 17.0)
    MY_PROPERTY(int, textAlignment, setTextAlignment, 0)
    MY_PROPERTY(bool, secureTextEntry, setSecureTextEntry, false)
    MY_PROPERTY(int, keyboardType, setKeyboardType, KeyboardDefault)
    MY_PROPERTY(int, clearButtonMode, setClearButtonMode, ClearNever)
    MY_PROPERTY(int, borderStyle, setBorderStyle, BorderRoundedRect)
    MY_PROPERTY(bool, enabled, setEnabled, true)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool firstResponder READ isFirstResponder NOTIFY firstResponderChanged)

  public:
    enum KeyboardType {
        KeyboardDefault,
        KeyboardEmailAddress,
        KeyboardNumberPad,
        KeyboardDecimalPad,
        KeyboardPhonePad,
        KeyboardURL
    };
    Q_ENUM(KeyboardType)
    enum ClearButtonMode { ClearNever, ClearWhileEditing, ClearUnlessEditing, ClearAlways };
    Q_ENUM(ClearButtonMode)
    enum BorderStyle { BorderNone, BorderLine, BorderBezel, BorderRoundedRect };
    Q_ENUM(BorderStyle)

    // (start, length) of the UTF-16 range to replace, and the replacing text.
    using ShouldChange = MyTextEdit::ShouldChange;

    using MyView::MyView;

    QString text() const { return text_; }
    void setText(const QString& text);

    void setShouldChange(ShouldChange hook) { shouldChange_ = std::move(hook); }
    void setShouldReturn(std::function<bool()> hook) { shouldReturn_ = std::move(hook); }

    // An edit: applied when shouldChange allows it. Answers whether the text changed.
    Q_INVOKABLE bool replaceText(int start, int length, const QString& replacement);
    // The whole text as the user left it after an edit; the change is found and checked as above.
    Q_INVOKABLE bool userEdit(const QString& newText);
    // The return key; answers shouldReturn's answer (true when there is none).
    Q_INVOKABLE bool returnKey();

    bool isFirstResponder() const { return firstResponder_; }
    Q_INVOKABLE void becomeFirstResponder();
    Q_INVOKABLE void resignFirstResponder();

  signals:
    void textChanged();
    void firstResponderChanged();
    // The user changed the text (not emitted for setText).
    void editingChanged();
    void returnPressed();

  private:
    QString text_;
    bool firstResponder_ = false;
    ShouldChange shouldChange_;
    std::function<bool()> shouldReturn_;
};

}  // namespace curavia
