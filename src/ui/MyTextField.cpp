/*
 * Implements the editing rule the text controls share and the one-line field built on it. A user's
 * whole new text is reduced to the one middle range that differs. That range is checked against
 * the text's bounds and the screen's filter. Only an applied edit changes the text and emits
 * editingChanged. setText bypasses the filter, and a hidden or disabled field cannot take focus.
 */
#include "ui/MyTextField.h"

#include <algorithm>

namespace curavia {

std::optional<MyTextEdit> MyTextEdit::between(const QString& before, const QString& after) {
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix]) ++prefix;
    qsizetype suffix = 0;
    // Limiting the suffix to shorter - prefix keeps the two ends from overlapping. For "cat" to
    // "cart": prefix 2, suffix 1, giving start 2, length 0 and replacement "r".
    while (suffix < shorter - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    MyTextEdit edit{int(prefix), int(before.size() - prefix - suffix),
                    after.mid(prefix, after.size() - prefix - suffix)};
    if (edit.length == 0 && edit.replacement.isEmpty()) return std::nullopt;
    return edit;
}

MyTextEdit::Outcome MyTextEdit::apply(QString& text, int start, int length, const QString& replacement,
                                      const ShouldChange& shouldChange) {
    if (start < 0 || length < 0 || start + length > text.size()) return Ignored;
    // The filter is asked before the no-op check, so it can see edits that turn out to change
    // nothing.
    if (shouldChange && !shouldChange(start, length, replacement)) return Refused;
    QString changed = text;
    changed.replace(start, length, replacement);
    // Writing "a" over "a" leaves the text equal, so the edit is Ignored and no signal follows.
    if (changed == text) return Ignored;
    text = changed;
    return Applied;
}

void MyTextField::setText(const QString& text) {
    if (text_ == text) return;
    text_ = text;
    emit textChanged();
}

bool MyTextField::replaceText(int start, int length, const QString& replacement) {
    // A disabled field ignores every edit without asking the filter.
    const auto outcome =
        enabled() ? MyTextEdit::apply(text_, start, length, replacement, shouldChange_) : MyTextEdit::Ignored;
    // A refused edit redraws the kept text too.
    if (outcome != MyTextEdit::Ignored) emit textChanged();
    if (outcome == MyTextEdit::Applied) emit editingChanged();
    return outcome == MyTextEdit::Applied;
}

bool MyTextField::userEdit(const QString& newText) {
    const auto edit = MyTextEdit::between(text_, newText);
    return edit && replaceText(edit->start, edit->length, edit->replacement);
}

bool MyTextField::returnKey() {
    emit returnPressed();
    // returnPressed is emitted whatever the hook answers.
    return shouldReturn_ ? shouldReturn_() : true;
}

void MyTextField::becomeFirstResponder() {
    if (firstResponder_ || hidden() || !enabled()) return;
    firstResponder_ = true;
    emit firstResponderChanged();
}

void MyTextField::resignFirstResponder() {
    if (!firstResponder_) return;
    firstResponder_ = false;
    emit firstResponderChanged();
}

}  // namespace curavia
