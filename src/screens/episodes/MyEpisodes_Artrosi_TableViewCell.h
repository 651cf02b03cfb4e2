#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <optional>

#include "core/MyNumber.h"
#include "records/MyEpisodeDetails.h"
#include "ui/MyLabel.h"
#include "ui/MyOutlet.h"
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
class MyEpisodes_Artrosi_TableViewCell : public curavia::MyTableViewCell {
    Q_OBJECT
    QML_ELEMENT
    MY_OUTLET(MyLabel, dataLabel)
    MY_OUTLET(MyLabel, el01_Label)
    MY_OUTLET(MyLabel, el01_Val)
    MY_OUTLET(MyLabel, el02_Label)
    MY_OUTLET(MyLabel, el02_Val)
    MY_OUTLET(MyLabel, el03_Label)
    MY_OUTLET(MyLabel, el03_Val)
    MY_OUTLET(MyLabel, el04_Label)
    MY_OUTLET(MyLabel, el04_val)

  public:
    explicit MyEpisodes_Artrosi_TableViewCell(QObject* parent = nullptr);

    void setEpisode(const MyEpisodeDetails_Artrosi& details);

    // A stored value as shown and charted: absent is 0.
    static long valueOf(const std::optional<MyNumber>& number);
};

}  // namespace curavia
