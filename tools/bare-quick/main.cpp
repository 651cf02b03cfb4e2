// The smallest Qt Quick app of the same Qt as Curavia: one phone-sized window with a title and a
// button. The launch benchmark (scripts/bench) measures Curavia against it.
#include <QGuiApplication>
#include <QQuickView>
#include <QUrl>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(390, 844);
    view.setSource(QUrl(QStringLiteral("qrc:/bare/Main.qml")));
    view.show();
    return QGuiApplication::exec();
}
