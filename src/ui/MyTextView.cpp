/*
 * Implements the multi-line text view's editing the same way as the one-line field. setText
 * replaces the text unfiltered, while user edits are reduced to one range and passed through the
 * shared rule and the screen's filter. Here editable, not enabled, gates both editing and taking
 * focus.
 */
#include "ui/MyTextView.h"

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
    // A view that is not editable ignores every edit without asking the filter.
    const auto outcome = editable() ? MyTextEdit::apply(text_, start, length, replacement, shouldChange_)
                                    : MyTextEdit::Ignored;
    // A refused edit redraws the kept text too.
    if (outcome != MyTextEdit::Ignored) emit textChanged();
    if (outcome == MyTextEdit::Applied) emit editingChanged();
    return outcome == MyTextEdit::Applied;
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
