/*
 * Draws a QML component offscreen into an image and gathers the warnings met on the way.
 * renderComponent is the shared path: it hooks the engine's warnings signal and the global Qt
 * message handler into the result and turns animations off. It then builds the component in a
 * throwaway window, grabs it, reads the accessibility audit and opens each dialog, and finally
 * undoes the hooks. The two render overloads each pick a wrapper QML file and its one initial
 * property. savePng renders a window, writes it, and reports failure or warnings through the error
 * string.
 */
#include "ui/MySnapshot.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <memory>
#include <utility>

#include "ui/MyAccessibilityAudit.h"
#include "ui/MyLayouts.h"
#include "ui/MyQml.h"
#include "ui/MyWindow.h"

namespace curavia {

namespace {
// Messages of the QML engine and of the dialogs' own loading (a module missing from the machine is
// told through these), gathered while a layout is drawn.
QStringList* gathered = nullptr;
// The handler that was installed before drawing; each message is passed on to it, and it is put
// back afterwards.
QtMessageHandler previousHandler = nullptr;

// A null category is read as empty, so a message without a category is never gathered.
bool isQmlMessage(const QMessageLogContext& context) {
    const QLatin1String category(context.category ? context.category : "");
    return category == QLatin1String("qml") || category == QLatin1String("js") ||
           category.startsWith(QLatin1String("qt.qml")) ||
           category.startsWith(QLatin1String("qt.quick.dialogs"));
}

void gatherQmlMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Debug and info messages are left out; warnings and worse from the QML categories are kept,
    // and only while gathered points at a result.
    if (gathered && type != QtDebugMsg && type != QtInfoMsg && isQmlMessage(context)) *gathered << message;
    if (previousHandler) previousHandler(type, context, message);
}

// Each dialog the layout declares is opened once and closed, so that what it needs is loaded in
// the real engine: a dialog that cannot be made shows as a warning like any other.
void openEveryDialog(QObject* layout) {
    for (QObject* dialog : layout->findChildren<QObject*>()) {
        // Only objects whose class inherits QQuickAbstractDialog are opened; every other child is
        // skipped.
        if (!dialog->inherits("QQuickAbstractDialog")) continue;
        QMetaObject::invokeMethod(dialog, "open");
        // Five rounds of events let the opened dialog build and load its contents before it is
        // closed.
        for (int round = 0; round < 5; ++round) QCoreApplication::processEvents();
        QMetaObject::invokeMethod(dialog, "close");
        QCoreApplication::processEvents();
    }
}

MySnapshot::Result renderComponent(QQmlEngine& engine, const QUrl& url, const QVariantMap& properties,
                                   const QSize& size) {
    MySnapshot::Result result;
    // setUpEngine runs before either hook is in place, so messages it logs are not gathered.
    MyQml::setUpEngine(engine);
    auto connection =
        QObject::connect(&engine, &QQmlEngine::warnings, [&result](const QList<QQmlError>& warnings) {
            for (const auto& warning : warnings) result.warnings << warning.toString();
        });
    // gathered is set before the handler is installed, so the handler never sees a half-ready
    // state.
    gathered = &result.warnings;
    previousHandler = qInstallMessageHandler(gatherQmlMessages);
    MyLayouts& layouts = MyLayouts::instance();
    const bool animations = layouts.animationsEnabled();
    // The current animation setting is kept so it can be restored; with animations off, the grab
    // shows the final state of each binding.
    layouts.setAnimationsEnabled(false);

    QQuickWindow window;
    window.setColor(Qt::white);
    window.resize(size);
    QQmlComponent component(&engine, url);
    // The unique_ptr deletes the object before the window goes out of scope. A null result, or an
    // object that is not a QQuickItem, takes the else branch, which reports the component's errors
    // instead.
    std::unique_ptr<QObject> object(component.createWithInitialProperties(properties));
    if (auto* item = qobject_cast<QQuickItem*>(object.get())) {
        // Parenting to the content item places the object in the window's scene, and its size is
        // set to the window's so the layout fills it.
        item->setParentItem(window.contentItem());
        item->setSize(size);
        window.show();
        // Loaders and pictures load synchronously; a few rounds of events settle the bindings.
        for (int round = 0; round < 10; ++round) QCoreApplication::processEvents();
        result.image = window.grabWindow();
        auto reading = MyAccessibilityAudit::read(window.contentItem());
        result.accessibility = std::move(reading.findings);
        result.truncated = std::move(reading.truncated);
        result.shown = std::move(reading.shown);
        // Dialogs are opened only after the grab, so they never appear in the image.
        openEveryDialog(item);
        window.hide();
    } else {
        for (const auto& error : component.errors()) result.warnings << error.toString();
    }
    // The object is deleted while the hooks are still in place, so warnings raised during its
    // destruction are gathered too.
    object.reset();
    layouts.setAnimationsEnabled(animations);
    QObject::disconnect(connection);
    qInstallMessageHandler(previousHandler);
    gathered = nullptr;
    // The engine's signal and its log line tell the same warning.
    result.warnings.removeDuplicates();
    return result;
}
}  // namespace

MySnapshot::Result MySnapshot::render(QQmlEngine& engine, MyWindow& window) {
    // QSizeF::toSize rounds the window's size to whole pixels, and that becomes the drawing size.
    const QSize size = window.size().toSize();
    return renderComponent(engine,
                           QUrl(QStringLiteral("qrc") + MyLayouts::componentsFolder() + "MyWindowView.qml"),
                           {{QStringLiteral("window"), QVariant::fromValue<QObject*>(&window)}}, size);
}

MySnapshot::Result MySnapshot::render(QQmlEngine& engine, QObject* object, const QSize& size) {
    return renderComponent(engine,
                           QUrl(QStringLiteral("qrc") + MyLayouts::componentsFolder() + "MyObjectView.qml"),
                           {{QStringLiteral("object"), QVariant::fromValue(object)}}, size);
}

bool MySnapshot::savePng(QQmlEngine& engine, MyWindow& window, const QString& path, QString* error) {
    const Result result = render(engine, window);
    // A null image means nothing was grabbed; the gathered warnings, when there are any, are given
    // as the reason.
    if (result.image.isNull()) {
        if (error)
            *error =
                result.warnings.isEmpty() ? QStringLiteral("nothing was drawn") : result.warnings.join('\n');
        return false;
    }
    if (!result.image.save(path, "PNG")) {
        if (error) *error = QStringLiteral("cannot write ") + path;
        return false;
    }
    // On success error still receives the warnings, which are empty when the layout drew without
    // any.
    if (error) *error = result.warnings.join('\n');
    return true;
}

}  // namespace curavia
