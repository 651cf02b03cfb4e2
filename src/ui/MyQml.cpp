/*
 * Registers the module's C++ types, its layout-lookup singleton and each generic QML component
 * once per process, and gives an engine the picture provider. setUpEngine calls the registration
 * itself, so setting up several engines registers the types once and adds a provider to each
 * engine.
 */
#include "ui/MyQml.h"

#include <QDir>
#include <QQmlEngine>

#include "ui/MyAlertController.h"
#include "ui/MyButton.h"
#include "ui/MyCarousel.h"
#include "ui/MyChartView.h"
#include "ui/MyDatePicker.h"
#include "ui/MyImageView.h"
#include "ui/MyLabel.h"
#include "ui/MyLayouts.h"
#include "ui/MyNavigationController.h"
#include "ui/MyPictureProvider.h"
#include "ui/MyProgressHUD.h"
#include "ui/MySlider.h"
#include "ui/MySwitch.h"
#include "ui/MyTabBarController.h"
#include "ui/MyTableView.h"
#include "ui/MyTextField.h"
#include "ui/MyTextView.h"
#include "ui/MyWindow.h"

namespace curavia {

namespace {
constexpr const char* kUri = "Curavia.Ui";
}

void MyQml::registerTypes() {
    // Registration is process-wide while engines come and go; the flag turns repeated calls into
    // no-ops.
    static bool registered = false;
    if (registered) return;
    registered = true;

    qmlRegisterType<MyView>(kUri, 1, 0, "MyView");
    qmlRegisterType<MyLabel>(kUri, 1, 0, "MyLabel");
    qmlRegisterType<MyButton>(kUri, 1, 0, "MyButton");
    qmlRegisterType<MyImageView>(kUri, 1, 0, "MyImageView");
    qmlRegisterType<MyTextField>(kUri, 1, 0, "MyTextField");
    qmlRegisterType<MyTextView>(kUri, 1, 0, "MyTextView");
    qmlRegisterType<MySwitch>(kUri, 1, 0, "MySwitch");
    qmlRegisterType<MySlider>(kUri, 1, 0, "MySlider");
    qmlRegisterType<MyDatePicker>(kUri, 1, 0, "MyDatePicker");
    qmlRegisterType<MyChartView>(kUri, 1, 0, "MyChartView");
    qmlRegisterType<MyChartSeries>(kUri, 1, 0, "MyChartSeries");
    qmlRegisterType<MyCarousel>(kUri, 1, 0, "MyCarousel");
    qmlRegisterType<MyProgressHUD>(kUri, 1, 0, "MyProgressHUD");
    qmlRegisterType<MyTableView>(kUri, 1, 0, "MyTableView");
    qmlRegisterType<MyTableViewCell>(kUri, 1, 0, "MyTableViewCell");
    qmlRegisterType<MyBarButtonItem>(kUri, 1, 0, "MyBarButtonItem");
    qmlRegisterType<MyNavigationItem>(kUri, 1, 0, "MyNavigationItem");
    qmlRegisterType<MyTabBarItem>(kUri, 1, 0, "MyTabBarItem");
    qmlRegisterType<MyViewController>(kUri, 1, 0, "MyViewController");
    qmlRegisterType<MyNavigationController>(kUri, 1, 0, "MyNavigationController");
    qmlRegisterType<MyNavigationBar>(kUri, 1, 0, "MyNavigationBar");
    qmlRegisterType<MyTabBarController>(kUri, 1, 0, "MyTabBarController");
    qmlRegisterType<MyTabBar>(kUri, 1, 0, "MyTabBar");
    // The alert types can be used from QML but not created there; an attempt to create one reports
    // "made in code".
    qmlRegisterUncreatableType<MyAlertController>(kUri, 1, 0, "MyAlertController", "made in code");
    qmlRegisterUncreatableType<MyAlertAction>(kUri, 1, 0, "MyAlertAction", "made in code");
    qmlRegisterType<MyWindow>(kUri, 1, 0, "MyWindow");
    // One lookup shared by every engine (the app's, the tour's, the tests'); no engine owns it.
    qmlRegisterSingletonType<MyLayouts>(kUri, 1, 0, "MyLayouts", [](QQmlEngine*, QJSEngine*) -> QObject* {
        // C++ ownership keeps an engine from deleting the shared instance when the engine lets go
        // of it.
        QJSEngine::setObjectOwnership(&MyLayouts::instance(), QJSEngine::CppOwnership);
        return &MyLayouts::instance();
    });

    // Every generic component, by its file name.
    const QDir components(MyLayouts::componentsFolder());
    // Each .qml file becomes a type named after its file: "qrc" plus
    // ":/qt/qml/Curavia/Ui/Name.qml" gives a qrc URL, and chopping the four characters of ".qml"
    // gives the type name "Name".
    for (const QString& file : components.entryList({QStringLiteral("*.qml")}, QDir::Files))
        qmlRegisterType(QUrl(QStringLiteral("qrc") + components.filePath(file)), kUri, 1, 0,
                        file.chopped(4).toUtf8().constData());
}

void MyQml::setUpEngine(QQmlEngine& engine) {
    registerTypes();
    // The check keeps a second setup of the same engine from adding a second provider under
    // "pictures".
    if (!engine.imageProvider(QStringLiteral("pictures")))
        engine.addImageProvider(QStringLiteral("pictures"), new MyPictureProvider());
}

}  // namespace curavia
