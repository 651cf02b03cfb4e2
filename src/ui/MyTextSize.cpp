/*
 * Keeps the app's single text scale and where it came from. At launch a stored choice, saved as
 * its percent, wins. Otherwise the platform's font size against the 12-point reference gives a
 * scale clamped to 1.0–2.0, and the nearest choice is the one ticked. A check scale overrides both
 * until it is ended. apply drops the platform and check scales, and every change emits
 * scaleChanged once.
 */
#include "ui/MyTextSize.h"

#include <QFont>
#include <QGuiApplication>
#include <QJSEngine>
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/MyPlatform.h"
#include "platform/MyPreferences.h"

namespace curavia {

namespace {
constexpr std::array kChoices = {MyTextSize::Normal, MyTextSize::Large, MyTextSize::ExtraLarge};
// Qt's font size where the platform gives none (QFont's default).
constexpr double kReferencePointSize = 12.0;

// Rounded so the stored integers are whole percents (100, 130, 160) that compare exactly.
long long percentOf(MyTextSize::Choice choice) {
    return std::lround(MyTextSize::scaleOf(choice) * 100);
}
}  // namespace

MyTextSize& MyTextSize::instance() {
    static MyTextSize* shared = new MyTextSize();  // lives as long as the process; engines share it
    return *shared;
}

MyTextSize* MyTextSize::create(QQmlEngine*, QJSEngine*) {
    // C++ ownership keeps every engine's garbage collector from deleting the one process-wide
    // instance.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

double MyTextSize::scaleOf(Choice choice) {
    switch (choice) {
        case Large:
            return 1.3;
        case ExtraLarge:
            return 1.6;
        case Normal:
            break;
    }
    return 1.0;
}

MyTextSize::Choice MyTextSize::nearestChoice(double scale) {
    Choice nearest = Normal;
    for (const Choice choice : kChoices)
        if (std::abs(scaleOf(choice) - scale) < std::abs(scaleOf(nearest) - scale)) nearest = choice;
    return nearest;
}

std::optional<double> MyTextSize::platformScale() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return std::nullopt;
    const double size = QGuiApplication::font().pointSizeF();
    // A size equal to the reference counts as no platform setting. A size of 15.6 points gives
    // 1.3.
    if (size <= 0 || size == kReferencePointSize) return std::nullopt;
    return size / kReferencePointSize;
}

void MyTextSize::restore(std::optional<double> platform) {
    const auto preferences = MyPlatform::preferences();
    const auto stored = preferences ? preferences->integer(kPreferenceKey) : std::nullopt;
    for (const Choice choice : kChoices) {
        // A stored value that matches no choice's percent is passed over as if nothing were
        // stored.
        if (stored && *stored == percentOf(choice)) {
            apply(choice);
            return;
        }
    }
    if (!platform) {
        apply(Normal);
        return;
    }
    choice_ = nearestChoice(*platform);
    // A platform scale of 2.4 is held at 2.0 while ExtraLarge is ticked; 0.9 becomes 1.0 with
    // Normal ticked.
    platformScale_ = std::clamp(*platform, scaleOf(Normal), kLargestScale);
    checkScale_.reset();
    emit scaleChanged();
}

void MyTextSize::choose(Choice choice) {
    apply(choice);
    if (const auto preferences = MyPlatform::preferences()) {
        preferences->setInteger(kPreferenceKey, percentOf(choice));
        preferences->flush();
    }
}

void MyTextSize::apply(Choice choice) {
    // Returns early only when nothing would change. A platform or check scale still in force makes
    // even the same choice reset and signal.
    if (choice_ == choice && !checkScale_ && !platformScale_) return;
    choice_ = choice;
    platformScale_.reset();
    checkScale_.reset();
    emit scaleChanged();
}

void MyTextSize::applyCheckScale(double scale) {
    if (checkScale_ == scale) return;
    checkScale_ = scale;
    emit scaleChanged();
}

void MyTextSize::endCheckScale() {
    if (!checkScale_) return;
    checkScale_.reset();
    emit scaleChanged();
}

}  // namespace curavia
