#include "ui/MyResources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QMutex>

namespace curavia {

namespace {
QMutex mutex;
QStringList explicitRoots;
QHash<QString, QString> pictureCache;  // name -> path ("" when none)

QStringList standardRoots() {
    QStringList roots;
    if (QCoreApplication::instance())
        roots << QDir(QCoreApplication::applicationDirPath())
                     .filePath(QStringLiteral("../share/curavia/resources"));
#ifdef CURAVIA_SOURCE_RESOURCES_DIR
    roots << QStringLiteral(CURAVIA_SOURCE_RESOURCES_DIR);
#endif
    return roots;
}

QString findPicture(const QString& name) {
    if (name.isEmpty() || name.contains(QStringLiteral("..")) || QDir::isAbsolutePath(name)) return {};
    const QFileInfo info(name);
    QStringList candidates{name};
    const QString stem = info.path() == QStringLiteral(".") ? info.completeBaseName()
                                                            : info.path() + '/' + info.completeBaseName();
    for (const char* extension : {".svg", ".png"}) {
        const QString candidate = stem + QLatin1String(extension);
        if (!candidates.contains(candidate)) candidates << candidate;
    }
    for (const QString& candidate : candidates) {
        const QString path = MyResources::resourcePath(QStringLiteral("pictures/") + candidate);
        if (!path.isEmpty()) return path;
    }
    return {};
}
}  // namespace

QStringList MyResources::roots() {
    QMutexLocker lock(&mutex);
    return explicitRoots.isEmpty() ? standardRoots() : explicitRoots;
}

void MyResources::setRoots(const QStringList& roots) {
    QMutexLocker lock(&mutex);
    explicitRoots = roots;
    pictureCache.clear();
}

QString MyResources::resourcePath(const QString& relativePath) {
    if (relativePath.isEmpty() || relativePath.contains(QStringLiteral("..")) ||
        QDir::isAbsolutePath(relativePath))
        return {};
    for (const QString& root : roots()) {
        const QFileInfo info(QDir(root).filePath(relativePath));
        if (info.isFile()) return info.absoluteFilePath();
    }
    return {};
}

QString MyResources::picturePath(const QString& name) {
    {
        QMutexLocker lock(&mutex);
        const auto cached = pictureCache.constFind(name);
        if (cached != pictureCache.constEnd()) return *cached;
    }
    const QString path = findPicture(name);
    QMutexLocker lock(&mutex);
    pictureCache.insert(name, path);
    return path;
}

QSizeF MyResources::pictureSize(const QString& name) {
    const QString path = picturePath(name);
    if (path.isEmpty()) return {};
    QImageReader reader(path);
    const QSize size = reader.size();
    return size.isValid() ? QSizeF(size) : QSizeF();
}

QUrl MyResources::pictureUrl(const QString& name) {
    if (picturePath(name).isEmpty()) return {};
    return QUrl(QStringLiteral("image://pictures/") + QString::fromUtf8(QUrl::toPercentEncoding(name)));
}

QImage MyResources::loadPicture(const QString& name, const QSize& requested) {
    const QString path = picturePath(name);
    if (path.isEmpty()) return {};
    QImageReader reader(path);
    const QSize own = reader.size();
    if (own.isValid() && (requested.width() > 0 || requested.height() > 0)) {
        QSize target = requested;
        if (target.width() <= 0)
            target.setWidth(qMax(1, own.width() * target.height() / qMax(1, own.height())));
        if (target.height() <= 0)
            target.setHeight(qMax(1, own.height() * target.width() / qMax(1, own.width())));
        reader.setScaledSize(own.scaled(target, Qt::KeepAspectRatio));
    }
    return reader.read();
}

}  // namespace curavia
