/*
 * Renders every generic component and a whole window offscreen through MySnapshot. Each render
 * must raise no QML warning and must produce an image of the expected size with the colours the
 * objects set. hasPixelNear searches a rectangle for a colour within a tolerance, so anti-aliased
 * title text still counts, while flat backgrounds are compared pixel for pixel. The window test
 * also covers a presented alert, and writing the image as a PNG to a good and a bad path.
 */
#include <QQmlEngine>
#include <QtTest>

#include "ui/MyAlertController.h"
#include "ui/MyAppColors.h"
#include "ui/MyButton.h"
#include "ui/MyCarousel.h"
#include "ui/MyChartView.h"
#include "ui/MyDatePicker.h"
#include "ui/MyImageView.h"
#include "ui/MyLabel.h"
#include "ui/MyNavigationController.h"
#include "ui/MyProgressHUD.h"
#include "ui/MySlider.h"
#include "ui/MySnapshot.h"
#include "ui/MySwitch.h"
#include "ui/MyTabBarController.h"
#include "ui/MyTableView.h"
#include "ui/MyTextField.h"
#include "ui/MyTextView.h"
#include "ui/MyWindow.h"

using namespace curavia;

namespace {

// Scans the area inclusively, row by row, and stops at the first pixel whose red, green and blue
// each differ from color by less than 12. For a target of (200, 30, 40), the pixel (190, 40, 45)
// matches, while (188, 30, 40) does not, because 200 − 188 = 12.
bool hasPixelNear(const QImage& image, const QRect& area, const QColor& color) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (qAbs(pixel.red() - color.red()) < 12 && qAbs(pixel.green() - color.green()) < 12 &&
                qAbs(pixel.blue() - color.blue()) < 12)
                return true;
        }
    // No pixel in the area came close enough.
    return false;
}

}  // namespace

// Every generic component draws offscreen without a QML warning, and a whole window is drawn as
// its objects say.
class MySnapshotTest : public QObject {
    Q_OBJECT
  private slots:
    void everyGenericComponentDrawsCleanly() {
        QQmlEngine engine;
        QObject owner;
        // The chart gets a series, the sheet gets two actions and the HUD is shown, so these are
        // drawn with content rather than as empty frames.
        auto* series = new MyChartView(&owner);
        series->addSeries("a", Qt::red)->setPoints({{1, 2}, {3, 4}});
        // An action sheet with an empty title and the message "Menu".
        auto* sheet = new MyAlertController("", "Menu", MyAlertController::StyleActionSheet, &owner);
        sheet->addAction(new MyAlertAction("Elimina", MyAlertAction::StyleDestructive));
        sheet->addAction(new MyAlertAction("Annulla", MyAlertAction::StyleCancel));
        auto* hud = new MyProgressHUD(&owner);
        hud->show(false);
        // Every component is a child of owner, so all of them are deleted when the test ends.
        const QList<QObject*> objects{new MyView(&owner),
                                      new MyLabel(&owner),
                                      new MyButton(&owner),
                                      new MyImageView(&owner),
                                      new MyTextField(&owner),
                                      new MyTextView(&owner),
                                      new MySwitch(&owner),
                                      new MySlider(&owner),
                                      new MyDatePicker(&owner),
                                      series,
                                      new MyCarousel(&owner),
                                      new MyTableView(&owner),
                                      new MyTableViewCell(&owner),
                                      new MyViewController(&owner),
                                      new MyNavigationController(new MyViewController(), &owner),
                                      new MyTabBarController(&owner),
                                      sheet,
                                      hud};
        for (QObject* object : objects) {
            // Each component is drawn at 390 × 300; the failure message starts with the class
            // name, so it shows which component raised the warnings.
            const auto result = MySnapshot::render(engine, object, QSize(390, 300));
            QVERIFY2(result.warnings.isEmpty(), qPrintable(QString(object->metaObject()->className()) + ": " +
                                                           result.warnings.join('\n')));
            QCOMPARE(result.image.size(), QSize(390, 300));
        }
    }

    void aWindowIsDrawnAsItsObjectsSay() {
        auto* screen = new MyViewController();
        auto* navigation = new MyNavigationController(screen);
        // Builds the usual stack of a window, a tab bar, a navigation controller and a screen,
        // plus a second tab.
        MyTabBarController tabs;
        tabs.setViewControllers({navigation, new MyViewController()});
        MyWindow window;
        window.setRootViewController(&tabs);
        window.makeKeyAndVisible();
        MyAppColors& colors = MyAppColors::instance();
        // The bar colours and the title are set through the shared MyAppColors; the title is drawn
        // in the top bar's background colour, which the pixel search below looks for.
        colors.updateColorsOnNavigationBar(navigation, Qt::white, colors.colorTopBarBackground());
        colors.updateTitleOnNavigationBar(screen->navigationItem(), "Categorie",
                                          colors.colorTopBarBackground());
        screen->view()->setBackgroundColor(QColor("#ffeedd"));

        QQmlEngine engine;
        // Without a size argument the window is drawn at 390 × 844, as the next check expects.
        auto result = MySnapshot::render(engine, window);
        QVERIFY2(result.warnings.isEmpty(), qPrintable(result.warnings.join('\n')));
        QCOMPARE(result.image.size(), QSize(390, 844));
        // The title in the theme colour on the bar, the screen's background below it.
        QVERIFY(hasPixelNear(result.image, QRect(100, 47, 190, 44), colors.colorTopBarBackground()));
        // A flat fill below the bar, so one exact pixel is compared.
        QCOMPARE(result.image.pixelColor(195, 400), QColor("#ffeedd"));

        // An alert dims the window.
        QVERIFY(MyViewController::alertWithTitle("Errore", "Messaggio"));
        // The window is drawn again after the alert is presented, and the alert shows in the
        // window's image.
        result = MySnapshot::render(engine, window);
        QVERIFY2(result.warnings.isEmpty(), qPrintable(result.warnings.join('\n')));
        // The pixel at (20, 400) lies on the screen's background, away from the middle; its
        // lightness must fall more than 30 below that of #ffeedd, so a faint tint does not pass.
        QVERIFY(result.image.pixelColor(20, 400).lightness() < QColor("#ffeedd").lightness() - 30);

        QString error;
        QTemporaryDir folder;
        // savePng renders the window and writes the file, which then reads back at the window's
        // size.
        QVERIFY(MySnapshot::savePng(engine, window, folder.filePath("window.png"), &error));
        QCOMPARE(QImage(folder.filePath("window.png")).size(), QSize(390, 844));
        // The folder missing/ is never created inside the temporary folder, so the write fails,
        // savePng returns false and error is filled.
        QVERIFY(!MySnapshot::savePng(engine, window, folder.filePath("missing/window.png"), &error));
        QVERIFY(!error.isEmpty());
    }
};

QTEST_MAIN(MySnapshotTest)
#include "MySnapshotTest.moc"
