#pragma once

#include "ui/MyLabel.h"
#include "ui/MyTableViewCell.h"

namespace curavia {

// The generic row of one label whose height follows its text.
class MyAutoSingleLabelTableViewCell : public MyTableViewCell {
    Q_OBJECT
    Q_PROPERTY(curavia::MyLabel* myLabel MEMBER myLabel CONSTANT)

  public:
    explicit MyAutoSingleLabelTableViewCell(QObject* parent = nullptr);

    MyLabel* myLabel = new MyLabel(this);

    void setMyLabelText(const QString& text) { myLabel->setText(text); }
    void prepareForReuse() override { myLabel->setText(QString()); }
};

}  // namespace curavia
