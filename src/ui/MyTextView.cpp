#include "ui/MyTextView.h"

#include "ui/MyTextField.h"

namespace curavia {

MyTextView::MyTextView(QObject* parent) : MyView(parent) {
    setBackgroundColor(Qt::white);
}

void MyTextView::setText(const QString& text) {
    if (text_ == text) return;
    text_ = text;
    emit textChanged();
}

bool MyTextView::replaceText(int start, int length, const QString& replacement) {
    if (!editable() || start < 0 || length < 0 || start + length > text_.size()) return false;
    if (shouldChange_ && !shouldChange_(start, length, replacement)) {
        emit textChanged();
        return false;
    }
    QString changed = text_;
    changed.replace(start, length, replacement);
    if (changed == text_) return false;
    text_ = changed;
    emit textChanged();
    emit editingChanged();
    return true;
}

bool MyTextView::userEdit(const QString& newText) {
    const auto edit = MyTextEdit::between(text_, newText);
    return edit && replaceText(edit->start, edit->length, edit->replacement);
}

void MyTextView::becomeFirstResponder() {
    if (firstResponder_ || hidden() || !editable()) return;
    firstResponder_ = true;
    emit firstResponderChanged();
}

void MyTextView::resignFirstResponder() {
    if (!firstResponder_) return;
    firstResponder_ = false;
    emit firstResponderChanged();
}

}  // namespace curavia
