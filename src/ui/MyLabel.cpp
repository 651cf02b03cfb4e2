/*
 * Adds the label's constructor from a frame and text, and a font setter.
 */
#include "ui/MyLabel.h"

namespace curavia {

MyLabel::MyLabel(const QRectF& frame, const QString& text, QObject* parent) : MyView(frame, parent) {
    setText(text);
}

// Sets the two properties in turn, size first.
void MyLabel::setFont(double size, bool bold) {
    setFontSize(size);
    setBold(bold);
}

}  // namespace curavia
