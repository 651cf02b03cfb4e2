#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QQuickItem;

namespace curavia {

// Reads a drawn screen the way a screen reader and a finger meet it. Every control that acts (an
// item with an acting accessible role, or one that takes taps) must have a role and a name, and be
// at least 44 × 44 points. The self-test and the tour fail on what it finds. The same walk notes the
// texts a patient sees cut short, which the tour holds against the larger text sizes, and every
// text shown or spoken, which the tour holds to the app's language.
class MyAccessibilityAudit {
  public:
    static constexpr double kMinimumTarget = 44.0;

    struct ShownText {
        QString text;
        // The nearest named item.
        QString place;
    };

    struct Reading {
        // One line per fault, naming the item and where it is drawn; empty when the screen is sound.
        QStringList findings;
        // "<text>" in <the nearest named item>, for each visible text drawn cut short (elided or
        // stopped at its line count), but for those marked as a cut preview (`property bool
        // cutPreview` on the Text), which the screen's rules ask for.
        QStringList truncated;
        // Every visible text drawn, and the accessible name of every control that acts.
        QList<ShownText> shown;
    };
    // Both readings of a drawn screen, in one walk of its items.
    static Reading read(const QQuickItem* root);

    // A control as a screen reader lists it: drawn, not hidden from it, with an acting role.
    struct Control {
        QQuickItem* item = nullptr;
        QString name;
        int role = 0;
    };
    // Every such control under the root, in drawing order.
    static QList<Control> controls(QQuickItem* root);
    // What a screen reader's "press" does on the control (its Accessible.onPressAction).
    static void press(QQuickItem* item);
};

}  // namespace curavia
