/*
 * Sets the row's label to wrap over any number of lines at size 17, so each row's height follows
 * its text.
 */
#include "screens/account/MyAutoSingleLabelTableViewCell.h"

namespace curavia {

MyAutoSingleLabelTableViewCell::MyAutoSingleLabelTableViewCell(QObject* parent) : MyTableViewCell(parent) {
    myLabel->setNumberOfLines(0);
    myLabel->setFontSize(17);
}

}  // namespace curavia
