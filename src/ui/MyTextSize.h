#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <optional>

class QJSEngine;
class QQmlEngine;

namespace curavia {

// The patient's text size, one for the whole app: every font the components draw is multiplied by
// the scale (MyTheme.qml reads it), so a change shows on every screen at once. The choice is kept in
// the preferences; before any choice the platform's own font scale, where it reports one, is the
// scale (held between 1.0 and 2.0), and the choice nearest to it is the one shown as ticked.
class MyTextSize : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double scale READ scale NOTIFY scaleChanged)
    Q_PROPERTY(Choice choice READ choice NOTIFY scaleChanged)

  public:
    enum Choice { Normal, Large, ExtraLarge };
    Q_ENUM(Choice)
    // Preferences integer: the scale in percent (100, 130, 160).
    static constexpr const char* kPreferenceKey = "CURAVIA_TEXT_SIZE";
    // The largest scale the screens are made for (and checked at); a platform's larger one is held there.
    static constexpr double kLargestScale = 2.0;

    static MyTextSize& instance();
    // One scale shared by every engine (the app's, the tour's, the tests'); no engine owns it.
    static MyTextSize* create(QQmlEngine*, QJSEngine*);

    static double scaleOf(Choice choice);
    // The choice nearest to a scale (a platform's 1.15 is normal, its 1.5 extra large).
    static Choice nearestChoice(double scale);
    // The scale of the platform's font against Qt's own default size, when the platform sets one.
    static std::optional<double> platformScale();

    double scale() const { return checkScale_.value_or(platformScale_.value_or(scaleOf(choice_))); }
    Choice choice() const { return choice_; }

    // At launch: the stored choice, else the platform's scale, else normal.
    void restore(std::optional<double> platform = platformScale());
    // The patient's choice: applied at once and stored.
    void choose(Choice choice);
    // Applied without storing it (tests); ends the platform's scale and a check's scale.
    void apply(Choice choice);
    // Any scale, for the checks only (the tour's pictures at 1.6 and 2.0); neither stored nor a
    // choice: choice() stays, and endCheckScale() goes back to the scale before it.
    void applyCheckScale(double scale);
    void endCheckScale();

  signals:
    void scaleChanged();

  private:
    MyTextSize() = default;
    Choice choice_ = Normal;
    // The platform's font scale, followed until the patient chooses.
    std::optional<double> platformScale_;
    std::optional<double> checkScale_;
};

}  // namespace curavia
