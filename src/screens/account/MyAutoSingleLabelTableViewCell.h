#pragma once

#include <QtQml/qqmlregistration.h>

#include "ui/MyLabel.h"
#include "ui/MyOutlet.h"
#include "ui/MyTableViewCell.h"

namespace curavia {

// The generic row of one label whose height follows its text.
class MyAutoSingleLabelTableViewCell : public curavia::MyTableViewCell {
    Q_OBJECT
    QML_ELEMENT
    MY_OUTLET(MyLabel, myLabel)

  public:
    explicit MyAutoSingleLabelTableViewCell(QObject* parent = nullptr);

    void setMyLabelText(const QString& text) { myLabel->setText(text); }
    void prepareForReuse() override { myLabel->setText(QString()); }
};

}  // namespace curavia
