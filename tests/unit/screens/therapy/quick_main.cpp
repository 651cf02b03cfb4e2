#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

#include "MyTherapyLayoutFixture.h"
#include "ui/MyQml.h"

namespace {

class Setup : public QObject {
    Q_OBJECT
  public slots:
    void qmlEngineAvailable(QQmlEngine* engine) {
        curavia::MyQml::setUpEngine(*engine);
        engine->rootContext()->setContextProperty("fixture", new curavia::MyTherapyLayoutFixture(engine));
    }
};

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    Setup setup;
    return quick_test_main_with_setup(argc, argv, "curavia_screens_therapy", nullptr, &setup);
}

#include "quick_main.moc"
