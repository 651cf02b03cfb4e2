#pragma once

#include <QColor>
#include <QString>

namespace curavia {

class MyNavigationController;
class MyNavigationItem;

// The app's palette: the theme colour, and the one way every screen styles its navigation bar and
// its title.
class MyAppColors {
  public:
    static MyAppColors& instance();

    // "#009fe3": navigation titles, the selected tab's title, headers and highlights.
    QColor colorTopBarBackground() const { return colorTopBarBackground_; }
    void updateColors();
    QColor getColorTopBarBackground() const;

    // Bar background (through MyViewUtils::changeNavigationBarColor), buttons in the title colour,
    // title in the title colour and the bold system font of 20 points.
    void updateColorsOnNavigationBar(MyNavigationController* navigation, const QColor& backgroundColor,
                                     const QColor& titleColor);
    // A 200-point-wide label in the title's place: bold 16, centred, the colour given, shrinking
    // to fit.
    void updateTitleOnNavigationBar(MyNavigationItem* navigationItem, const QString& title,
                                    const QColor& color);

  private:
    MyAppColors();
    QColor colorTopBarBackground_;
};

}  // namespace curavia
