#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

class QQmlEngine;
class QObject;

namespace curavia {

class MyWindow;

// Draws what a window shows (its root and the screens presented over it) offscreen, with
// animations off, for the tour's screenshots and for looking at layouts. QML warnings met while
// drawing are collected: a clean layout draws without any. What the accessibility audit finds on
// the drawn screen is collected beside them.
class MySnapshot {
  public:
    struct Result {
        QImage image;
        QStringList warnings;
        QStringList accessibility;
    };
    static Result render(QQmlEngine& engine, MyWindow& window);
    // Draws any controller or view alone, at the given size.
    static Result render(QQmlEngine& engine, QObject* object, const QSize& size);
    // Writes the PNG; answers false (with the reason in `error`) when it cannot.
    static bool savePng(QQmlEngine& engine, MyWindow& window, const QString& path, QString* error = nullptr);
};

}  // namespace curavia
