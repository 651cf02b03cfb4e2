#include "ui/MyImageView.h"

#include "ui/MyResources.h"

namespace curavia {

MyImageView::MyImageView(const QRectF& frame, const QString& imageName, QObject* parent)
    : MyView(frame, parent) {
    setImageName(imageName);
}

void MyImageView::setImageName(const QString& name) {
    if (imageName_ == name) return;
    imageName_ = name;
    emit imageNameChanged();
}

QSizeF MyImageView::imageSize() const {
    return MyResources::pictureSize(imageName_);
}

void MyImageView::sizeToFit() {
    setFrame(QRectF(frame().topLeft(), imageSize()));
}

QUrl MyImageView::source() const {
    return MyResources::pictureUrl(imageName_);
}

}  // namespace curavia
