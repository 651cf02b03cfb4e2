// The app: a phone-sized window over our screens, the launch sequence, and two modes for checks
// without a display: --self-test and --tour DIR.
#include <QApplication>
#include <QCommandLineParser>
#include <QCryptographicHash>
#include <QDir>
#include <QLibraryInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLocale>
#include <QQmlEngine>
#include <QQuickView>
#include <QSettings>
#include <QTimer>
#include <QTranslator>
#include <chrono>

#include <sys/stat.h>

#include "app/MyAppDelegate.h"
#include "app/MyAppWalk.h"
#include "app/MyAppWiring.h"
#include "app/MySelfTest.h"
#include "app/MyTourRun.h"
#include "core/MyDispatch.h"
#include "core/MyInstanceLock.h"
#include "core/MyLog.h"
#include "core/MyPaths.h"
#include "core/MyResources.h"
#include "ui/MyLayouts.h"
#include "ui/MyQml.h"
#include "ui/MyQtMainQueue.h"
#include "ui/MyViewController.h"

using namespace curavia;

namespace {
// The device's language when the app has it, Italian being the reference; English otherwise.
void loadTranslations(QApplication& app) {
    auto* translator = new QTranslator(&app);
    const QString folder = QStringLiteral(":/curavia/translations");
    const QString language = QLocale().name().section('_', 0, 0) == "it" ? "it" : "en";
    if (translator->load(QStringLiteral("curavia_") + language, folder))
        app.installTranslator(translator);
    else
        MyLog::write("Error: no translation for " + language.toStdString());
}

// The local socket through which a second start on the same data folder asks the running app to
// come forward: one name per data folder.
QString instanceSocketName() {
    const QByteArray folder = QByteArray::fromStdString(MyPaths::appDataDirectory().string());
    return QStringLiteral("curavia-") +
           QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(16));
}

// A second start finds the window already open: it is raised and given the focus.
void listenForSecondStarts(QLocalServer& server, QWindow& window) {
    // The lock is held, so a socket left there belongs to an instance that is gone.
    QLocalServer::removeServer(instanceSocketName());
    server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server.listen(instanceSocketName())) return;
    QObject::connect(&server, &QLocalServer::newConnection, &window, [&server, &window] {
        while (QLocalSocket* socket = server.nextPendingConnection()) socket->deleteLater();
        window.showNormal();
        window.raise();
        window.requestActivate();
        MyLog::write("A second start of Curavia brought this window forward.");
    });
}

// Asks the running app to come forward; answers whether it was reached.
bool bringRunningInstanceForward() {
    QLocalSocket socket;
    socket.connectToServer(instanceSocketName());
    return socket.waitForConnected(1000);
}

// How long the launch screen stays up before the screens replace it.
constexpr std::chrono::milliseconds kLaunchPause{1000};
}  // namespace

int main(int argc, char* argv[]) {
    // The app's files are the patient's health data: owner-only from their first byte.
    ::umask(077);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Curavia"));
    QApplication::setApplicationName(QStringLiteral("Curavia"));
    MyLog::markMainThread();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Curavia, the patients' companion"));
    parser.addHelpOption();
    const QCommandLineOption selfTest(
        QStringLiteral("self-test"), QStringLiteral("Load every layout offscreen; fail on any QML warning."));
    const QCommandLineOption tour(
        QStringLiteral("tour"),
        QStringLiteral("Save a picture of every screen into <dir>, on a seeded account."),
        QStringLiteral("dir"));
    const QCommandLineOption firebase(
        QStringLiteral("firebase-config"),
        QStringLiteral("Use the Firebase project of this google-services.json or GoogleService-Info.plist."),
        QStringLiteral("file"));
    const QCommandLineOption cloudUrl(
        QStringLiteral("cloud-url"),
        QStringLiteral("Use the dev server at this address (http://127.0.0.1:PORT)."), QStringLiteral("url"));
    const QCommandLineOption walk(
        QStringLiteral("walk"),
        QStringLiteral("Walk the app offscreen on a seeded account, pressing every control; fail on a fault "
                       "(CURAVIA_WALK_SEED replays an order)."));
    parser.addOptions({selfTest, tour, walk, firebase, cloudUrl});
    parser.process(app);

    MyDispatch::setMain(std::make_shared<MyQtMainQueue>());
    MyQml::registerTypes();
    loadTranslations(app);

    if (parser.isSet(selfTest)) return MySelfTest::run() == 0 ? 0 : 1;
    if (parser.isSet(tour)) return runTour(parser.value(tour));
    if (parser.isSet(walk)) return runWalk();

    // One instance per data folder: two would each send and rewrite the other's queued cloud writes.
    std::string lockFailure;
    const auto instanceLock =
        MyInstanceLock::acquire(MyPaths::appDataDirectory() / MyInstanceLock::kFileName, lockFailure);
    if (!instanceLock) {
        const bool raised = bringRunningInstanceForward();
        MyLog::write("Error: Curavia does not start: " + lockFailure +
                     ". Only one Curavia may run on a data folder; " +
                     (raised ? "its window was brought forward." : "close the other one first."));
        return 3;
    }
    // An install made before its files were owner-only is narrowed at every start.
    MyPaths::narrowToOwner(MyPaths::appDataDirectory());
    MyPaths::narrowToOwner(MyPaths::documentsDirectory());

    MyLog::setFile(MyPaths::appDataDirectory());
    QQmlEngine engine;
    MyQml::setUpEngine(engine);
    QQuickView view(&engine, nullptr);
    view.setTitle(QStringLiteral("Curavia"));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(390, 844);
    QLocalServer secondStarts;
    listenForSecondStarts(secondStarts, view);

    // The launch screen shows at once and stays up during the launch's pause, with the event loop
    // running.
    MyWindow launchWindow;
    MyViewController launchScreen(QStringLiteral("MyLaunchScreen"));
    launchWindow.setRootViewController(&launchScreen);
    launchWindow.makeKeyAndVisible();
    view.setInitialProperties({{QStringLiteral("window"), QVariant::fromValue<QObject*>(&launchWindow)}});
    view.setSource(QUrl(QStringLiteral("qrc") + MyLayouts::componentsFolder() + "MyWindowView.qml"));
    view.show();

    // The firebase settings key names a project configuration when no option does.
    MyLaunchOptions options;
    const QSettings settings;
    if (parser.isSet(cloudUrl)) options.cloudUrl = parser.value(cloudUrl);
    if (parser.isSet(firebase))
        options.firebaseConfigFile = parser.value(firebase);
    else if (settings.contains(QStringLiteral("cloud/firebaseConfig")))
        options.firebaseConfigFile = settings.value(QStringLiteral("cloud/firebaseConfig")).toString();

    MyAppWiring::installDeviceAdapters();
    QTimer::singleShot(kLaunchPause, &view, [&view, options] {
        MyAppDelegate* delegate = MyAppDelegate::instance();
        if (!delegate->didFinishLaunching(options)) {
            QCoreApplication::exit(1);
            return;
        }
        // The window of screens replaces the launch screen's, drawn afresh once the launch's queued
        // work has run: the login screen is then presented, and the tabs behind it wait.
        MyDispatch::main().async([&view, delegate] {
            view.setSource(QUrl());
            view.setInitialProperties(
                {{QStringLiteral("window"), QVariant::fromValue<QObject*>(delegate->window())}});
            view.setSource(QUrl(QStringLiteral("qrc") + MyLayouts::componentsFolder() + "MyWindowView.qml"));
        });
    });
    return QApplication::exec();
}
