#pragma once

#include <QtQml/qqmllist.h>
#include <QtQml/qqmlregistration.h>
#include <QList>

#include <optional>

#include "core/MyDate.h"
#include "core/MyJson.h"
#include "ui/MyLabel.h"
#include "ui/MyOutlet.h"
#include "ui/MyTableViewCell.h"

namespace curavia {

struct MyEpisodeForm;

// One episode of a pathology's diary: its date, then each value of the form under its caption,
// charted values in their chart colours. Details that cannot be read show 0, "NO", "–" and no date.
class MyEpisodeTableViewCell : public curavia::MyTableViewCell {
    Q_OBJECT
    QML_ELEMENT
    MY_OUTLET(MyLabel, dataLabel)
    Q_PROPERTY(QQmlListProperty<curavia::MyLabel> captionLabels READ captionLabelList NOTIFY labelsChanged)
    Q_PROPERTY(QQmlListProperty<curavia::MyLabel> valueLabels READ valueLabelList NOTIFY labelsChanged)

  public:
    explicit MyEpisodeTableViewCell(QObject* parent = nullptr);

    void setEpisode(const MyEpisodeForm& form, const MyJson& details, std::optional<MyDate> episodeDate);

    int valueCount() const { return int(valueLabels_.size()); }
    MyLabel* captionLabel(int index) const { return captionLabels_.value(index); }
    MyLabel* valueLabel(int index) const { return valueLabels_.value(index); }

  signals:
    void labelsChanged();

  private:
    QQmlListProperty<MyLabel> captionLabelList() { return {this, &captionLabels_}; }
    QQmlListProperty<MyLabel> valueLabelList() { return {this, &valueLabels_}; }

    QList<MyLabel*> captionLabels_;
    QList<MyLabel*> valueLabels_;
};

}  // namespace curavia
