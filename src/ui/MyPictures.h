#pragma once

#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace curavia {

// The one resolver of the app's package resources (pictures, catalogue files, ...). It searches,
// in order: the folders set with setRoots (tests, the tour), the installed data beside the
// executable (../share/curavia/resources), and the source tree's resources folder of a build.
// Pictures are found by the name the screens use ("logo_long.png"); a picture drawn as SVG under
// the same stem ("logo_long.svg") answers for it.
class MyResources {
  public:
    static QStringList roots();
    // Replaces the searched folders (empty: back to the standard ones).
    static void setRoots(const QStringList& roots);

    // Path of a file below a resources folder ("catalogue/products.txt"); empty when none has it.
    static QString resourcePath(const QString& relativePath);
    // Path of a picture below resources/pictures; empty when the name resolves to nothing.
    static QString picturePath(const QString& name);
    // The picture's own size in points; empty when there is no picture.
    static QSizeF pictureSize(const QString& name);
    // "image://pictures/<name>" for QML; empty when there is no picture.
    static QUrl pictureUrl(const QString& name);
    // The picture drawn at `requested` (one side may be 0: kept in proportion; empty: own size).
    static QImage loadPicture(const QString& name, const QSize& requested = {});
};

}  // namespace curavia
