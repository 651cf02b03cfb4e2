#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace curavia {

// Rows of the catalogue screens, made and filled in C++ for the layout tests.
class CatalogueLayoutFixture : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Fixture)
    QML_SINGLETON
  public:
    using QObject::QObject;
    static CatalogueLayoutFixture* create(QQmlEngine*, QJSEngine*) { return new CatalogueLayoutFixture(); }
    // A filled row of the named class; nullptr for a class this room does not have.
    Q_INVOKABLE QObject* makeCell(const QString& className);
    // A window of the given size showing, pushed on a navigation stack, the shipped product with the
    // most text, every information entry open.
    Q_INVOKABLE QObject* makeLongestProductWindow(qreal width, qreal height);
};

}  // namespace curavia
