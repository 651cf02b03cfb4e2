/*
 * Resolves a picture name to a resource path by trying the name and then its SVG and PNG siblings.
 * The size, the QML URL and the scaled image are all built from that path, and a name that
 * resolves to nothing makes each of them empty.
 */
#include "ui/MyPictures.h"

#include <QFileInfo>
#include <QImageReader>
#include <QStringList>

#include "core/MyResources.h"

namespace curavia {

namespace {
QString findPicture(const QString& name) {
    if (name.isEmpty()) return {};
    const QFileInfo info(name);
    // For "logo_long.png" the candidates are "logo_long.png" then "logo_long.svg"; the PNG sibling
    // is skipped as a duplicate, so the name as given is tried first.
    QStringList candidates{name};
    // A bare file name has the path ".", which must not turn into a "./" prefix.
    const QString stem = info.path() == QStringLiteral(".") ? info.completeBaseName()
                                                            : info.path() + '/' + info.completeBaseName();
    for (const char* extension : {".svg", ".png"}) {
        const QString candidate = stem + QLatin1String(extension);
        if (!candidates.contains(candidate)) candidates << candidate;
    }
    for (const QString& candidate : candidates) {
        // The resolver refuses names that would leave the resources folder.
        if (const auto path = MyResources::path("pictures", candidate.toStdString()))
            return QString::fromStdString(path->string());
    }
    return {};
}
}  // namespace

QString MyPictures::picturePath(const QString& name) {
    return findPicture(name);
}

QSizeF MyPictures::pictureSize(const QString& name) {
    const QString path = picturePath(name);
    if (path.isEmpty()) return {};
    QImageReader reader(path);
    const QSize size = reader.size();
    return size.isValid() ? QSizeF(size) : QSizeF();
}

QUrl MyPictures::pictureUrl(const QString& name) {
    if (picturePath(name).isEmpty()) return {};
    // The name is percent-encoded so that characters such as "/" stay within one image id; the
    // provider decodes it.
    return QUrl(QStringLiteral("image://pictures/") + QString::fromUtf8(QUrl::toPercentEncoding(name)));
}

QImage MyPictures::loadPicture(const QString& name, const QSize& requested) {
    const QString path = picturePath(name);
    if (path.isEmpty()) return {};
    QImageReader reader(path);
    const QSize own = reader.size();
    // Scaling happens only when the reader knows the picture's own size and at least one side was
    // asked for; otherwise the picture is read at its own size.
    if (own.isValid() && (requested.width() > 0 || requested.height() > 0)) {
        QSize target = requested;
        // A missing side follows the proportion: own size 200x100 with 0x50 requested gives a
        // width of 200*50/100 = 100, so 100x50. When both sides are given, such as 80x80, the
        // picture fits inside them with its aspect kept, giving 80x40.
        if (target.width() <= 0)
            target.setWidth(qMax(1, own.width() * target.height() / qMax(1, own.height())));
        if (target.height() <= 0)
            target.setHeight(qMax(1, own.height() * target.width() / qMax(1, own.width())));
        reader.setScaledSize(own.scaled(target, Qt::KeepAspectRatio));
    }
    return reader.read();
}

}  // namespace curavia
