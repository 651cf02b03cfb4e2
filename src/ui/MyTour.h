#pragma once

#include <QString>
#include <QStringList>

#include "ui/MyLanguageCheck.h"
#include "ui/MySnapshot.h"

class QQmlEngine;

namespace curavia {

class MyWindow;

// The tour: screenshots of every screen, taken offscreen while steps drive the app's screens the
// way a patient would. Each room offers a step function `void run<Room>Tour(MyTour&)` that the app
// calls in order; a step moves the screens and calls snap().
class MyTour {
  public:
    MyTour(QQmlEngine& engine, MyWindow& window, const QString& folder);

    // Lets pending work and events run, then saves what the window shows as "<NN>-<name>.png", the
    // same at the largest text size as "<NN>-<name>-large.png", at 360 points wide as
    // "<NN>-<name>-narrow.png", and at the corner of text scale 2.0 on 320 points as
    // "<NN>-<name>-largest.png". Answers false when a picture could not be written.
    bool snap(const QString& name);
    // Runs pending events and main-queue work until the app is idle (bounded).
    void settle();

    MyWindow& window() { return window_; }
    QQmlEngine& engine() { return engine_; }
    // QML warnings met while drawing, what the accessibility audit found on each picture, and the
    // pictures written.
    const QStringList& warnings() const { return warnings_; }
    const QStringList& accessibility() const { return accessibility_; }
    const QStringList& files() const { return files_; }
    // Texts cut short at extra large text and at the largest corner ("<picture>: <text> in <place>"):
    // each is a fault, but for the cut previews the screens' rules ask for (see MySnapshot).
    const QStringList& truncations() const { return truncations_; }
    // Narrow width's cut texts, for information: a narrow phone at normal size.
    const QStringList& narrowTruncations() const { return narrowTruncations_; }
    // The texts of each picture that are neither the app's texts in the current language nor data
    // ("<picture>: "<text>" in <place>: <the words>"): a literal left in a screen or a text of the
    // other language. The steps name the data they show (names typed in, the catalogue) here.
    MyLanguageCheck& language() { return language_; }
    const QStringList& foreignTexts() const { return foreignTexts_; }

  private:
    // What the window shows at a text scale and a width; the patient's size and the window's width
    // are put back.
    MySnapshot::Result renderAt(double scale, double width);

    QQmlEngine& engine_;
    MyWindow& window_;
    QString folder_;
    QStringList warnings_;
    QStringList accessibility_;
    QStringList files_;
    QStringList truncations_;
    QStringList narrowTruncations_;
    MyLanguageCheck language_;
    QStringList foreignTexts_;
    int shots_ = 0;
};

}  // namespace curavia
