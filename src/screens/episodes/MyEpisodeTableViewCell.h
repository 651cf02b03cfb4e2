#pragma once

#include <QList>

#include <optional>

#include "core/MyDate.h"
#include "core/MyJson.h"
#include "ui/MyLabel.h"
#include "ui/MyTableViewCell.h"

namespace curavia {

struct MyEpisodeForm;

// One episode of a pathology's diary: its date, then each value of the form under its caption,
// charted values in their chart colours. Details that cannot be read show 0, "NO", "–" and no date.
class MyEpisodeTableViewCell : public MyTableViewCell {
    Q_OBJECT
    Q_PROPERTY(curavia::MyLabel* dataLabel MEMBER dataLabel CONSTANT)
    Q_PROPERTY(QList<QObject*> captionLabels READ captionLabelObjects NOTIFY labelsChanged)
    Q_PROPERTY(QList<QObject*> valueLabels READ valueLabelObjects NOTIFY labelsChanged)

  public:
    explicit MyEpisodeTableViewCell(QObject* parent = nullptr);

    void setEpisode(const MyEpisodeForm& form, const MyJson& details, std::optional<MyDate> episodeDate);

    int valueCount() const { return int(valueLabels_.size()); }
    MyLabel* captionLabel(int index) const { return captionLabels_.value(index); }
    MyLabel* valueLabel(int index) const { return valueLabels_.value(index); }

    MyLabel* dataLabel = new MyLabel(this);

  signals:
    void labelsChanged();

  private:
    QList<QObject*> captionLabelObjects() const;
    QList<QObject*> valueLabelObjects() const;

    QList<MyLabel*> captionLabels_;
    QList<MyLabel*> valueLabels_;
};

}  // namespace curavia
