#pragma once

#include <QtQml/qqmlregistration.h>

#include "ui/MyView.h"

namespace curavia {

// A text label. numberOfLines 0 means as many lines as the text needs; adjustsFontSizeToFit shrinks
// the font (down to minimumScaleFactor of fontSize) until the text fits the label's width. The text
// stands in the middle of the label's height, or from its top with alignsTop (a preview that fills
// a card from the top, however short it is). cutPreview marks a label whose rules ask for a text cut
// short (a preview of a longer text); any other label cut short at a large text size is a fault of
// the layout, which the tour reports.
class MyLabel : public curavia::MyView {
    Q_OBJECT
    QML_ELEMENT
    MY_PROPERTY(QString, text, setText, QString())
    MY_PROPERTY(QColor, textColor, setTextColor, QColor(Qt::black))
    MY_PROPERTY(double, fontSize, setFontSize, 17.0)
    MY_PROPERTY(bool, bold, setBold, false)
    MY_PROPERTY(int, textAlignment, setTextAlignment, AlignLeft)
    MY_PROPERTY(int, numberOfLines, setNumberOfLines, 1)
    MY_PROPERTY(bool, adjustsFontSizeToFit, setAdjustsFontSizeToFit, false)
    MY_PROPERTY(double, minimumScaleFactor, setMinimumScaleFactor, 0.0)
    MY_PROPERTY(bool, alignsTop, setAlignsTop, false)
    MY_PROPERTY(bool, cutPreview, setCutPreview, false)

  public:
    enum TextAlignment { AlignLeft, AlignCenter, AlignRight, AlignJustified };
    Q_ENUM(TextAlignment)

    using MyView::MyView;
    MyLabel(const QRectF& frame, const QString& text, QObject* parent = nullptr);

    // The system font of the given size, regular or bold.
    void setFont(double size, bool bold = false);
};

}  // namespace curavia
