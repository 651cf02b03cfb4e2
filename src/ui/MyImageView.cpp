/*
 * Keeps a picture name and resolves it through MyPictures for its URL and size; sizeToFit gives
 * the frame that size.
 */
#include "ui/MyImageView.h"

#include "ui/MyPictures.h"

namespace curavia {

MyImageView::MyImageView(const QRectF& frame, const QString& imageName, QObject* parent)
    : MyView(frame, parent) {
    setImageName(imageName);
}

void MyImageView::setImageName(const QString& name) {
    // The same name again sends no signal.
    if (imageName_ == name) return;
    imageName_ = name;
    emit imageNameChanged();
}

QSizeF MyImageView::imageSize() const {
    return MyPictures::pictureSize(imageName_);
}

void MyImageView::sizeToFit() {
    // Keeps the origin and takes whatever size pictureSize reports for the name.
    setFrame(QRectF(frame().topLeft(), imageSize()));
}

QUrl MyImageView::source() const {
    return MyPictures::pictureUrl(imageName_);
}

}  // namespace curavia
