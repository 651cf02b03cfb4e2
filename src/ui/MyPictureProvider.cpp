/*
 * Serves QML image requests by loading the named package picture at the requested size and
 * reporting the size actually produced.
 */
#include "ui/MyPictureProvider.h"

#include <QUrl>

#include "ui/MyPictures.h"

namespace curavia {

MyPictureProvider::MyPictureProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage MyPictureProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    // The id is decoded because pictureUrl percent-encodes the name.
    QImage image = MyPictures::loadPicture(QUrl::fromPercentEncoding(id.toUtf8()), requestedSize);
    if (size) *size = image.size();
    return image;
}

}  // namespace curavia
