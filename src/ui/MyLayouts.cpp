/*
 * Finds the QML file that draws an object. It tries a layout the object names, then a file named
 * after each class up the object's class chain, then the generic component of a base class.
 * Folders are searched in a fixed order: folders added at run time, then the module folders in the
 * resources, then the built-in layouts folder. Results are cached by name, and adding a folder
 * drops the cache. One instance serves QML under C++ ownership and also passes pictures and texts
 * through.
 */
#include "ui/MyLayouts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJSEngine>
#include <QMetaObject>

#include "ui/MyAlertController.h"
#include "ui/MyNavigationController.h"
#include "ui/MyPictures.h"
#include "ui/MyTabBarController.h"
#include "ui/MyTableViewCell.h"
#include "ui/MyTexts.h"

namespace curavia {

namespace {
QStringList extraPaths;
// A miss is cached as an empty string, so a missing layout is not searched for again.
QHash<QString, QString> fileCache;  // layout name -> path ("" when none)

// The generic component of each base class of this room.
const QHash<QString, QString>& genericComponents() {
    // Keys are class names without their namespace, as shortName gives them.
    static const QHash<QString, QString> components{
        {"MyView", "MyViewView"},
        {"MyLabel", "MyLabelView"},
        {"MyButton", "MyButtonView"},
        {"MyImageView", "MyImageViewView"},
        {"MyTextField", "MyTextFieldView"},
        {"MyTextView", "MyTextViewView"},
        {"MySwitch", "MySwitchView"},
        {"MySlider", "MySliderView"},
        {"MyDatePicker", "MyDatePickerView"},
        {"MyChartView", "MyChartViewView"},
        {"MyCarousel", "MyCarouselView"},
        {"MyProgressHUD", "MyHudView"},
        {"MyTableView", "MyTableViewView"},
        {"MyTableViewCell", "MyTableViewCellView"},
        {"MyViewController", "MyScreenLayout"},
        {"MyNavigationController", "MyNavigationView"},
        {"MyTabBarController", "MyTabBarView"},
        {"MyAlertController", "MyAlertView"},
    };
    return components;
}

QString shortName(const QMetaObject* meta) {
    QString name = QString::fromLatin1(meta->className());
    const auto colons = name.lastIndexOf(QStringLiteral("::"));
    // Example: "curavia::MyLabel" gives "MyLabel"; a name without "::" is returned as it is.
    return colons < 0 ? name : name.mid(colons + 2);
}

QUrl urlOfFile(const QString& path) {
    // A resource path ":/x" becomes "qrc:/x"; any other path becomes a file URL.
    return path.startsWith(':') ? QUrl(QStringLiteral("qrc") + path) : QUrl::fromLocalFile(path);
}

// The folder of every QML module of ours but the generic components', found once: the resources
// of the linked libraries are all there before the first lookup.
const QStringList& moduleFolders() {
    static const QStringList folders = [] {
        QStringList found;
        QDirIterator files(QStringLiteral(":/qt/qml/Curavia"), {QStringLiteral("qmldir")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString folder = QFileInfo(files.next()).path() + QLatin1Char('/');
            // The generic components' folder is left out; those files are reached only through the
            // table at the top.
            if (folder != MyLayouts::componentsFolder()) found << folder;
        }
        // Sorting fixes the search order, whatever order the iterator walks in.
        found.sort();
        return found;
    }();
    return folders;
}

QString layoutFile(const QString& name) {
    const auto cached = fileCache.constFind(name);
    if (cached != fileCache.constEnd()) return *cached;
    QString found;
    for (const QString& folder : MyLayouts::searchPaths()) {
        const QString path = QDir(folder).filePath(name + QStringLiteral(".qml"));
        if (QFile::exists(path)) {
            found = path;
            // The first folder that has the file wins, so a folder added at run time overrides a
            // module's file of the same name.
            break;
        }
    }
    fileCache.insert(name, found);
    return found;
}
}  // namespace

MyLayouts& MyLayouts::instance() {
    static auto* layouts = new MyLayouts();  // lives as long as the process, like the QML engines using it
    return *layouts;
}

MyLayouts* MyLayouts::create(QQmlEngine*, QJSEngine*) {
    // C++ ownership keeps any QML engine from deleting the shared instance.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void MyLayouts::addSearchPath(const QString& folder) {
    // A folder already listed is ignored. A new one clears the cache, because an earlier miss or
    // lower-priority hit may now resolve differently.
    if (extraPaths.contains(folder)) return;
    extraPaths.append(folder);
    fileCache.clear();
}

QStringList MyLayouts::searchPaths() {
    return extraPaths + moduleFolders() + QStringList{QStringLiteral(":/curavia/layouts/")};
}

QUrl MyLayouts::urlFor(QObject* object) const {
    if (!object) return {};
    QString named;
    if (auto* controller = qobject_cast<MyViewController*>(object))
        named = controller->layoutName();
    else if (auto* cell = qobject_cast<MyTableViewCell*>(object))
        named = cell->layoutName();
    // A named layout with no file falls back to the class chain.
    if (!named.isEmpty()) {
        const QString path = layoutFile(named);
        if (!path.isEmpty()) return urlOfFile(path);
    }
    // Example: for a class derived from MyLabel with no file of its own, the derived name is tried
    // first. Then MyLabel.qml is tried, then the MyLabelView component. At each level a file beats
    // the generic component, so the search never reaches MyView.
    for (const QMetaObject* meta = object->metaObject(); meta; meta = meta->superClass()) {
        const QString name = shortName(meta);
        const QString path = layoutFile(name);
        if (!path.isEmpty()) return urlOfFile(path);
        const auto generic = genericComponents().constFind(name);
        if (generic != genericComponents().constEnd())
            return urlOfFile(componentsFolder() + *generic + QStringLiteral(".qml"));
    }
    // An empty URL when no class in the chain matched, as for a plain QObject.
    return {};
}

QString MyLayouts::inputName(QObject* object) const {
    // The name under which the layout receives the object: "controller", "cell" or "view".
    if (qobject_cast<MyViewController*>(object)) return QStringLiteral("controller");
    if (qobject_cast<MyTableViewCell*>(object)) return QStringLiteral("cell");
    return QStringLiteral("view");
}

bool MyLayouts::drawsFullSpace(QObject* object) const {
    // Only navigation, tab bar and alert controllers take the full space.
    return qobject_cast<MyNavigationController*>(object) || qobject_cast<MyTabBarController*>(object) ||
           qobject_cast<MyAlertController*>(object);
}

bool MyLayouts::isAlert(QObject* object) const {
    return qobject_cast<MyAlertController*>(object);
}

QUrl MyLayouts::pictureUrl(const QString& name) const {
    return MyPictures::pictureUrl(name);
}

QSizeF MyLayouts::pictureSize(const QString& name) const {
    return MyPictures::pictureSize(name);
}

QString MyLayouts::text(const QString& key) const {
    return MyTexts::text(key.toUtf8().constData());
}

QList<QPair<QString, QUrl>> MyLayouts::allLayouts() {
    QList<QPair<QString, QUrl>> layouts;
    QStringList seen;
    for (const QString& folder : searchPaths()) {
        const QDir dir(folder);
        for (const QString& file : dir.entryList({QStringLiteral("*.qml")}, QDir::Files, QDir::Name)) {
            // chopped(4) drops the ".qml" suffix.
            const QString name = file.chopped(4);
            // A name already found in an earlier folder is skipped, matching the first-wins order
            // of layoutFile.
            if (seen.contains(name)) continue;
            seen << name;
            layouts.append({name, urlOfFile(dir.filePath(file))});
        }
    }
    return layouts;
}

}  // namespace curavia
