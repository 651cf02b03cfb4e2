#pragma once

#include <QQuickImageProvider>

namespace curavia {

// "image://pictures/<name>" in QML: the package picture of that name, drawn at the size asked for
// (SVG pictures stay sharp at any size).
class MyPictureProvider : public QQuickImageProvider {
  public:
    MyPictureProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

}  // namespace curavia
