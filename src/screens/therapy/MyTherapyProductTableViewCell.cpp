#include "screens/therapy/MyTherapyProductTableViewCell.h"

#include "screens/therapy/MyTherapyScreenUtils.h"

namespace curavia {

MyTherapyProductTableViewCell::MyTherapyProductTableViewCell(QObject* parent) : MyTableViewCell(parent) {
    productImage->setContentMode(MyImageView::ScaleAspectFit);
    productName->setFont(17, true);
    productType->setFont(14);
    productType->setTextColor(QColor(0x6d, 0x6d, 0x72));
    // The row grows with its texts: a long name takes a second line at a large text size.
    productName->setNumberOfLines(0);
    productType->setNumberOfLines(0);
}

void MyTherapyProductTableViewCell::setProduct(const MyProduct& product) {
    productImage->setImageName(MyTherapyScreenUtils::toQString(product.graphics.image));
    productName->setText(MyTherapyScreenUtils::toQString(product.details.productName));
    productType->setText(MyTherapyScreenUtils::toQString(product.details.productType));
}

}  // namespace curavia
