#pragma once

#include "records/MyProduct.h"
#include "ui/MyImageView.h"
#include "ui/MyLabel.h"
#include "ui/MyTableViewCell.h"

namespace curavia {

// A product of the chooser: picture, name and kind.
class MyTherapyProductTableViewCell : public MyTableViewCell {
    Q_OBJECT
    Q_PROPERTY(curavia::MyImageView* productImage MEMBER productImage CONSTANT)
    Q_PROPERTY(curavia::MyLabel* productName MEMBER productName CONSTANT)
    Q_PROPERTY(curavia::MyLabel* productType MEMBER productType CONSTANT)

  public:
    explicit MyTherapyProductTableViewCell(QObject* parent = nullptr);
    void setProduct(const MyProduct& product);

    MyImageView* productImage = new MyImageView(this);
    MyLabel* productName = new MyLabel(this);
    MyLabel* productType = new MyLabel(this);
};

}  // namespace curavia
