#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include "ui/MyAccessibilityAudit.h"

class QQmlEngine;
class QObject;

namespace curavia {

class MyWindow;

// Draws what a window shows (its root and the screens presented over it) offscreen, with
// animations off, for the tour's screenshots and for looking at layouts. QML warnings met while
// drawing are collected: a clean layout draws without any. Each dialog a layout declares is opened
// and closed once after the drawing, so a dialog that cannot load (a module missing from the
// machine) is a warning too. So are the texts drawn cut short (elided
// or stopped at their line count), but for those marked as a cut preview (`property bool cutPreview`
// on the Text, which the screen's rules ask for), and what the accessibility audit finds.
class MySnapshot {
  public:
    struct Result {
        QImage image;
        QStringList warnings;
        QStringList accessibility;
        // "<text>" in <the nearest named item>, for each visible text cut short.
        QStringList truncated;
        // Every text shown or spoken, with its place (see MyAccessibilityAudit).
        QList<MyAccessibilityAudit::ShownText> shown;
    };
    static Result render(QQmlEngine& engine, MyWindow& window);
    // Draws any controller or view alone, at the given size.
    static Result render(QQmlEngine& engine, QObject* object, const QSize& size);
    // Writes the PNG; answers false (with the reason in `error`) when it cannot.
    static bool savePng(QQmlEngine& engine, MyWindow& window, const QString& path, QString* error = nullptr);
};

}  // namespace curavia
