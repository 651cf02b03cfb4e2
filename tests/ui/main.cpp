#include <QApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

#include "UiTestFixture.h"
#include "ui/MyQml.h"

namespace {

// Every QML test gets an engine set up as the app's, and `fixture` with screens made in C++.
class Setup : public QObject {
    Q_OBJECT
  public slots:
    void qmlEngineAvailable(QQmlEngine* engine) {
        curavia::MyQml::setUpEngine(*engine);
        engine->rootContext()->setContextProperty("fixture", new curavia::UiTestFixture(engine));
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);  // Qt Charts draws through the widgets' graphics scene
    Setup setup;
    return quick_test_main_with_setup(argc, argv, "curavia_ui", nullptr, &setup);
}

#include "main.moc"
