/*
 * Declares the chooser's product row. The constructor styles the outlets once, and setProduct
 * fills them from the product, showing an absent text as an empty label.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include "records/MyProduct.h"
#include "ui/MyImageView.h"
#include "ui/MyLabel.h"
#include "ui/MyOutlet.h"
#include "ui/MyTableViewCell.h"

namespace curavia {

// A product of the chooser: picture, name and kind.
class MyTherapyProductTableViewCell : public curavia::MyTableViewCell {
    Q_OBJECT
    QML_ELEMENT
    MY_OUTLET(MyImageView, productImage)
    MY_OUTLET(MyLabel, productName)
    MY_OUTLET(MyLabel, productType)

  public:
    explicit MyTherapyProductTableViewCell(QObject* parent = nullptr);
    void setProduct(const MyProduct& product);
};

}  // namespace curavia
