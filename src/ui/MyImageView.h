#pragma once

#include <QtQml/qqmlregistration.h>
#include <QSizeF>
#include <QUrl>

#include "ui/MyView.h"

namespace curavia {

// Shows a picture of the app's package, by name ("logo_long.png"). A name that resolves to no
// picture shows nothing.
class MyImageView : public curavia::MyView {
    Q_OBJECT
    QML_ELEMENT
    MY_PROPERTY(int, contentMode, setContentMode, ScaleToFill)
    Q_PROPERTY(QString imageName READ imageName WRITE setImageName NOTIFY imageNameChanged)
    Q_PROPERTY(QUrl source READ source NOTIFY imageNameChanged)

  public:
    enum ContentMode { ScaleToFill, ScaleAspectFit, ScaleAspectFill, Center };
    Q_ENUM(ContentMode)

    using MyView::MyView;
    MyImageView(const QRectF& frame, const QString& imageName, QObject* parent = nullptr);

    QString imageName() const { return imageName_; }
    void setImageName(const QString& name);
    // The empty name removes the picture.
    void removeImage() { setImageName(QString()); }
    // The picture's own size (empty when the name resolves to nothing).
    QSizeF imageSize() const;
    // Makes the frame as large as the picture.
    void sizeToFit();
    QUrl source() const;

  signals:
    void imageNameChanged();

  private:
    QString imageName_;
};

}  // namespace curavia
