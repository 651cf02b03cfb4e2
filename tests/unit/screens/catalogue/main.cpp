#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>
#include <memory>

#include "CatalogueLayoutFixture.h"
#include "MyTestServices.h"
#include "core/MyLog.h"
#include "data/MyDataManager.h"
#include "ui/MyLayouts.h"
#include "ui/MyQml.h"

namespace {

// The services a row needs (favourite marks) and an engine set up as the app's, with `fixture`.
class Setup : public QObject {
    Q_OBJECT
  public slots:
    void applicationAvailable() {
        curavia::MyLog::setStderrEnabled(false);
        services = std::make_unique<curavia::test::MyTestServices>();
        services->signIn("uid-layouts");
        curavia::MyDataManager::instance().initFromJson();
        curavia::MyLayouts::instance().setAnimationsEnabled(false);
    }
    void qmlEngineAvailable(QQmlEngine* engine) {
        curavia::MyQml::setUpEngine(*engine);
        engine->rootContext()->setContextProperty("fixture", new curavia::CatalogueLayoutFixture(engine));
    }
    void cleanupTestCase() { services.reset(); }

  private:
    std::unique_ptr<curavia::test::MyTestServices> services;
};

}  // namespace

QUICK_TEST_MAIN_WITH_SETUP(curavia_catalogue_layouts, Setup)

#include "main.moc"
