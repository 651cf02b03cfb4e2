/*
 * Runs the Qt Quick test files inside a QApplication, giving every QML engine the app's engine
 * setup through a slot.
 */
#include "MyQuickTestMain.h"

#include <QApplication>
#include <QQmlEngine>
#include <QtQuickTest>

#include "ui/MyQml.h"

namespace curavia::test {

namespace {
class Setup : public QObject {
    Q_OBJECT
  public slots:
    void qmlEngineAvailable(QQmlEngine* engine) { MyQml::setUpEngine(*engine); }
};
}  // namespace

int runQuickTests(int argc, char** argv, const char* name, const std::function<void()>& prepare) {
    QApplication app(argc, argv);
    if (prepare) prepare();
    Setup setup;
    // The slot is found by its name, qmlEngineAvailable, and is called for each test file's
    // engine.
    return quick_test_main_with_setup(argc, argv, name, nullptr, &setup);
}

}  // namespace curavia::test

#include "MyQuickTestMain.moc"
