#include "MyQuickTestMain.h"

#include <QApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

#include "ui/MyQml.h"

namespace curavia::test {

namespace {
class Setup : public QObject {
    Q_OBJECT
  public:
    explicit Setup(std::function<QObject*(QQmlEngine*)> makeFixture) : makeFixture_(std::move(makeFixture)) {}

  public slots:
    void qmlEngineAvailable(QQmlEngine* engine) {
        MyQml::setUpEngine(*engine);
        engine->rootContext()->setContextProperty("fixture", makeFixture_(engine));
    }

  private:
    std::function<QObject*(QQmlEngine*)> makeFixture_;
};
}  // namespace

int runQuickTests(int argc, char** argv, const char* name,
                  std::function<QObject*(QQmlEngine* engine)> makeFixture,
                  const std::function<void()>& prepare) {
    QApplication app(argc, argv);
    if (prepare) prepare();
    Setup setup(std::move(makeFixture));
    return quick_test_main_with_setup(argc, argv, name, nullptr, &setup);
}

}  // namespace curavia::test

#include "MyQuickTestMain.moc"
