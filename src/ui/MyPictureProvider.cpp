#include "ui/MyPictureProvider.h"

#include <QUrl>

#include "ui/MyResources.h"

namespace curavia {

MyPictureProvider::MyPictureProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage MyPictureProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    QImage image = MyResources::loadPicture(QUrl::fromPercentEncoding(id.toUtf8()), requestedSize);
    if (size) *size = image.size();
    return image;
}

}  // namespace curavia
