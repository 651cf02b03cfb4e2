#pragma once

#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QUrl>

namespace curavia {

// The package's pictures for the screens, found through the resource resolver (core/MyResources)
// under "pictures/". Pictures are asked for by the name the screens use ("logo_long.png"); a picture
// drawn as SVG under the same stem ("logo_long.svg") answers for it.
class MyPictures {
  public:
    // Path of the picture; empty when the name resolves to nothing.
    static QString picturePath(const QString& name);
    // The picture's own size in points; empty when there is no picture.
    static QSizeF pictureSize(const QString& name);
    // "image://pictures/<name>" for QML; empty when there is no picture.
    static QUrl pictureUrl(const QString& name);
    // The picture drawn at `requested` (one side may be 0: kept in proportion; empty: own size).
    static QImage loadPicture(const QString& name, const QSize& requested = {});
};

}  // namespace curavia
