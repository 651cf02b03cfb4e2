/*
 * Fills one diary row for an episode of any pathology form. For each form field the row owns a
 * caption label and a value label, which QML reads through the two list properties, and the title
 * comes from the form. setEpisode is the only entry point: it rebuilds the label pairs when the
 * field count changes, then sets every text, colour and value font again on each call.
 */
#include "screens/episodes/MyEpisodeTableViewCell.h"

#include "screens/episodes/MyEpisodeForm.h"
#include "ui/MyTexts.h"

namespace curavia {

MyEpisodeTableViewCell::MyEpisodeTableViewCell(QObject* parent) : MyTableViewCell(parent) {
    dataLabel->setFont(15, true);
}

void MyEpisodeTableViewCell::setEpisode(const MyEpisodeForm& form, const MyJson& details,
                                        std::optional<MyDate> episodeDate) {
    // A reused row keeps its labels when it shows the same pathology.
    if (valueLabels_.size() != qsizetype(form.fields.size())) {
        for (MyLabel* label : captionLabels_ + valueLabels_) label->deleteLater();
        captionLabels_.clear();
        valueLabels_.clear();
        for (std::size_t index = 0; index < form.fields.size(); ++index) {
            auto* caption = new MyLabel(this);
            caption->setFont(11);
            caption->setTextAlignment(MyLabel::AlignCenter);
            caption->setNumberOfLines(2);
            caption->setAdjustsFontSizeToFit(true);
            caption->setMinimumScaleFactor(0.7);
            auto* value = new MyLabel(this);
            value->setTextAlignment(MyLabel::AlignCenter);
            value->setNumberOfLines(2);
            captionLabels_.append(caption);
            valueLabels_.append(value);
        }
        emit labelsChanged();
    }
    dataLabel->setText(form.titleOf(details, episodeDate));
    for (std::size_t index = 0; index < form.fields.size(); ++index) {
        const MyEpisodeField& field = form.fields[index];
        const QColor color = field.chartColor.value_or(QColor(Qt::black));
        MyLabel* caption = captionLabels_[qsizetype(index)];
        MyLabel* value = valueLabels_[qsizetype(index)];
        caption->setText(MyTexts::text(field.labelKey));
        // A field with no chart colour gets a grey caption and a black value; a charted field
        // shows its caption and value in its chart colour.
        caption->setTextColor(field.chartColor.value_or(QColor(0x6d, 0x6d, 0x72)));
        value->setText(field.displayText(details));
        // Words (a choice, a date) a little smaller than numbers, so that two fit a line.
        const bool number = field.kind == MyEpisodeField::Number || field.kind == MyEpisodeField::YesNo;
        value->setFont(number ? 17 : 15, true);
        value->setTextColor(color);
    }
}

}  // namespace curavia
