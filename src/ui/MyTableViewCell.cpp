/*
 * Builds a table row with its own main-text label, detail-text label and picture, swaps its
 * accessory view, records the reuse identifier and layout the table gives it, and composes what a
 * screen reader says for it.
 */
#include "ui/MyTableViewCell.h"

namespace curavia {

MyTableViewCell::MyTableViewCell(QObject* parent)
    : MyView(parent),
      textLabel_(new MyLabel(this)),
      detailTextLabel_(new MyLabel(this)),
      imageView_(new MyImageView(this)) {
    setBackgroundColor(Qt::white);
    detailTextLabel_->setTextColor(QColor(0x8a, 0x8a, 0x8e));
    imageView_->setContentMode(MyImageView::ScaleAspectFit);
}

void MyTableViewCell::setAccessoryView(MyView* view) {
    if (view == accessoryView_) return;
    MyView* old = accessoryView_;
    if (view && !view->parent()) view->setParent(this);
    accessoryView_ = view;
    emit accessoryViewChanged();
    // The old view is deleted only if the row owns it, and only after the change is announced; a
    // view parented elsewhere is left to its owner.
    if (old && old->parent() == this) old->deleteLater();
}

void MyTableViewCell::setReuse(const QString& identifier, const QString& layoutName) {
    reuseIdentifier_ = identifier;
    layoutName_ = layoutName;
}

QString MyTableViewCell::accessibleName() const {
    if (!accessibilityLabel().isEmpty()) return accessibilityLabel();
    QStringList texts;
    for (const MyLabel* label : findChildren<MyLabel*>())
        if (!label->hidden() && !label->text().trimmed().isEmpty()) texts << label->text().simplified();
    return texts.join(QStringLiteral(", "));
}

}  // namespace curavia
