#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QSizeF>
#include <QStringList>
#include <QUrl>

#include "ui/MyProperty.h"

class QJSEngine;
class QQmlEngine;

namespace curavia {

// Finds the QML that draws a controller, a table row or a view. Layouts are named after their
// class (MyLoginViewController.qml, MyCategoryTableViewCell.qml) and live in the layout folders:
// the folders of the screen rooms' QML modules (":/qt/qml/Curavia/Screens/<Room>/", declared with
// curavia_qml_module), the resource folder ":/curavia/layouts/" (the app's launch screen, added with
// the CMake function curavia_add_layouts) and any folder added with addSearchPath. The lookup
// tries the object's layout name, then its class and each base class in turn; a base class of this
// room answers its generic component (a plain screen, a navigation stack, a label, ...).
//
// The loaded item gets the object in a required property named after its kind: `controller` for
// controllers, `cell` for table rows, `view` for other views (and the roots of the screens' and
// rows' layouts the view or row they draw, see MyObjectView.qml).
class MyLayouts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Off for screenshots: transitions and fades then end at once.
    MY_PROPERTY(bool, animationsEnabled, setAnimationsEnabled, true)

  public:
    static MyLayouts& instance();
    // One lookup shared by every engine (the app's, the tour's, the tests'); no engine owns it.
    static MyLayouts* create(QQmlEngine*, QJSEngine*);

    // Searched before the resource folder; a resource (":/...") or file-system folder.
    static void addSearchPath(const QString& folder);
    static QStringList searchPaths();

    Q_INVOKABLE QUrl urlFor(QObject* object) const;
    Q_INVOKABLE QString inputName(QObject* object) const;
    // Containers and alerts draw over the whole space they get (and handle the safe area).
    Q_INVOKABLE bool drawsFullSpace(QObject* object) const;
    Q_INVOKABLE bool isAlert(QObject* object) const;
    // The package pictures, for the components that draw pictures named by a property.
    Q_INVOKABLE QUrl pictureUrl(const QString& name) const;
    Q_INVOKABLE QSizeF pictureSize(const QString& name) const;
    // The translated text of a key, for what the components say themselves (a wheel's name).
    Q_INVOKABLE QString text(const QString& key) const;
    // Every layout file in the layout folders, by name ("MyLoginViewController" -> url).
    static QList<QPair<QString, QUrl>> allLayouts();

    // The folder of the generic components: the resource folder of the module Curavia.Ui.
    static QString componentsFolder() { return QStringLiteral(":/qt/qml/Curavia/Ui/"); }

  private:
    MyLayouts() = default;
};

}  // namespace curavia
