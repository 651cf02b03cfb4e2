#pragma once

#include <QStringList>

class QQuickItem;

namespace curavia {

// Reads a drawn screen the way a screen reader and a finger meet it. Every control that acts (an
// item with an acting accessible role, or one that takes taps) must have a role and a name, and be
// at least 44 × 44 points. The self-test and the tour fail on what it finds.
class MyAccessibilityAudit {
  public:
    static constexpr double kMinimumTarget = 44.0;

    // One line per fault, naming the item and where it is drawn; empty when the screen is sound.
    static QStringList findings(const QQuickItem* root);
};

}  // namespace curavia
