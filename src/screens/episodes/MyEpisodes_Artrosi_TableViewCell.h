#pragma once

#include <QColor>
#include <optional>

#include "core/MyNumber.h"
#include "records/MyEpisodeDetails.h"
#include "ui/MyLabel.h"
#include "ui/MyTableViewCell.h"

namespace curavia {

// The colours of the three osteoarthritis values, the same in the chart and in the rows.
namespace MyArtrosiColors {
inline const QColor rigidityMorning{0xcd, 0x39, 0x39};
inline const QColor painMorning{0x2b, 0x9f, 0xd0};
inline const QColor painDay{0x56, 0x90, 0x59};
}  // namespace MyArtrosiColors

// One osteoarthritis episode of the diary: its date, the three values in their colours and whether
// anti-inflammatories were used. Details that cannot be read show 0, "NO" and no date.
class MyEpisodes_Artrosi_TableViewCell : public MyTableViewCell {
    Q_OBJECT
    Q_PROPERTY(curavia::MyLabel* dataLabel MEMBER dataLabel CONSTANT)
    Q_PROPERTY(curavia::MyLabel* el01_Label MEMBER el01_Label CONSTANT)
    Q_PROPERTY(curavia::MyLabel* el01_Val MEMBER el01_Val CONSTANT)
    Q_PROPERTY(curavia::MyLabel* el02_Label MEMBER el02_Label CONSTANT)
    Q_PROPERTY(curavia::MyLabel* el02_Val MEMBER el02_Val CONSTANT)
    Q_PROPERTY(curavia::MyLabel* el03_Label MEMBER el03_Label CONSTANT)
    Q_PROPERTY(curavia::MyLabel* el03_Val MEMBER el03_Val CONSTANT)
    Q_PROPERTY(curavia::MyLabel* el04_Label MEMBER el04_Label CONSTANT)
    Q_PROPERTY(curavia::MyLabel* el04_val MEMBER el04_val CONSTANT)

  public:
    explicit MyEpisodes_Artrosi_TableViewCell(QObject* parent = nullptr);

    void setEpisode(const MyEpisodeDetails_Artrosi& details);

    // A stored value as shown and charted: absent is 0.
    static long valueOf(const std::optional<MyNumber>& number);

    MyLabel* dataLabel = new MyLabel(this);
    MyLabel* el01_Label = new MyLabel(this);
    MyLabel* el01_Val = new MyLabel(this);
    MyLabel* el02_Label = new MyLabel(this);
    MyLabel* el02_Val = new MyLabel(this);
    MyLabel* el03_Label = new MyLabel(this);
    MyLabel* el03_Val = new MyLabel(this);
    MyLabel* el04_Label = new MyLabel(this);
    MyLabel* el04_val = new MyLabel(this);
};

}  // namespace curavia
