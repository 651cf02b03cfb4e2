/*
 * Unit tests for the UI layer under Qt Test, one private slot per component behaviour. They check
 * that text edits pass through a filter, that controls run their actions only for user input, and
 * that the date picker works in the device time zone. They also cover how the carousel uses its
 * data source and delegate, how layouts are looked up by class, that main-queue work runs on the
 * event loop thread, and how pictures resolve under a resource root. Tests that change
 * process-wide state set it first; the device zone and resource root are reset to nullopt at the
 * end, so later tests see defaults.
 */
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <thread>

#include "core/MyDevice.h"
#include "core/MyResources.h"
#include "ui/MyButton.h"
#include "ui/MyCarousel.h"
#include "ui/MyDatePicker.h"
#include "ui/MyLayouts.h"
#include "ui/MyNavigationController.h"
#include "ui/MyPictures.h"
#include "ui/MyQtMainQueue.h"
#include "ui/MySlider.h"
#include "ui/MySwitch.h"
#include "ui/MyTabBarController.h"
#include "ui/MyTableView.h"
#include "ui/MyTextField.h"

using namespace curavia;

namespace {

// Has no members, so its class name does the work: the layout test writes a QML file with that
// name. Its inherited constructor also takes a name string.
class MyProfileViewController : public MyViewController {
    Q_OBJECT
  public:
    using MyViewController::MyViewController;
};
// Has no members, so the layout lookup must fall back to the base tab bar's layout; tab bars are
// also the case that draws the full space.
class MyAppTabs : public MyTabBarController {
    Q_OBJECT
};

// A data source that, like the catalogue's carousels, gives a bare panel for an index outside its
// list and ignores taps there.
class Cards : public MyCarouselDataSource, public MyCarouselDelegate {
  public:
    // The items that really exist; a card at an index at or past this size gets no inner view.
    QStringList elements{"a", "b"};
    // The count reported to the carousel, kept apart from elements so a test can claim more items
    // than exist.
    int count = 2;
    // Indices that reached didSelectItemAtIndex and fell inside elements, in call order.
    QList<int> opened;
    int numberOfItems(MyCarousel*) override { return count; }
    MyView* viewForItemAtIndex(MyCarousel* carousel, int index) override {
        // The panel is sized from the carousel: a 400x200 carousel gives 300x160, which matches
        // the itemWidth of 300 checked later.
        auto* panel =
            new MyView(QRectF(0, 0, 0.75 * carousel->size().width(), 0.8 * carousel->size().height()));
        if (index < elements.size()) panel->addSubview(new MyView(QRectF(10, 10, 20, 20)));
        return panel;
    }
    double valueForOption(MyCarousel*, Option option, double value) override {
        // Only the spacing option is overridden, to 1.1; every other option keeps the value the
        // carousel proposed.
        return option == Option::Spacing ? 1.1 : value;
    }
    void didSelectItemAtIndex(MyCarousel*, int index) override {
        // Only an upper bound is checked here, so a -1 would be recorded; the expected list {1}
        // therefore relies on the carousel not forwarding -1.
        if (index < elements.size()) opened << index;
    }
};

}  // namespace

class MyViewsTest : public QObject {
    Q_OBJECT
  private slots:
    // Each row holds the text before, the text the user proposes, whether the filter accepts it,
    // and the start, length and replacement the field must derive from the two texts.
    void textFieldEditsGoThroughShouldChange_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("replacement");
        QTest::newRow("typed at the end") << "abc"
                                          << "abcd" << true << 3 << 0 << "d";
        QTest::newRow("deleted inside") << "abcd"
                                        << "abd" << true << 2 << 1 << "";
        QTest::newRow("paste that fits") << "" << QString(10, 'x') << true << 0 << 0 << QString(10, 'x');
        // The existing 3 plus the 150 inserted make 153, over the limit of 100, so the whole
        // insert is refused rather than cut down.
        QTest::newRow("paste past the limit, refused whole")
            << "abc"
            << "abc" + QString(150, 'y') << false << 3 << 0 << QString(150, 'y');
        // The common prefix "hello " is 6 long and nothing is removed, so the change is start 6,
        // length 0, replacement "there ".
        QTest::newRow("replaced in the middle") << "hello world"
                                                << "hello there world" << true << 6 << 0 << "there ";
    }
    void textFieldEditsGoThroughShouldChange() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, accepted);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, replacement);

        MyTextField field;
        field.setText(before);
        QList<std::tuple<int, int, QString>> asked;
        field.setShouldChange([&](int s, int l, const QString& r) {
            asked.append({s, l, r});
            // Predicts the length after the edit as current minus removed plus inserted; for the
            // refused paste, 3 - 0 + 150 = 153.
            return field.text().size() - l + r.size() <= 100;  // a length limit in UTF-16 units
        });
        QSignalSpy edited(&field, &MyTextField::editingChanged);
        QSignalSpy changed(&field, &MyTextField::textChanged);
        // userEdit returns the filter's verdict, and the filter must be asked exactly once per
        // edit.
        QCOMPARE(field.userEdit(after), accepted);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0], std::make_tuple(start, length, replacement));
        QCOMPARE(field.text(), accepted ? after : before);
        // editingChanged fires only when the edit is actually applied.
        QCOMPARE(edited.count(), accepted ? 1 : 0);
        QCOMPARE(changed.count(), 1);  // a refusal also signals, so the drawing shows the kept text
    }

    void codeSetsTextUnfilteredAndTheReturnKeyAsksTheScreen() {
        MyTextField field;
        // This filter refuses everything, which shows that setText from code bypasses it.
        field.setShouldChange([](int, int, const QString&) { return false; });
        field.setText("from code");
        QCOMPARE(field.text(), QString("from code"));
        // With no shouldReturn handler set, the return key reports true.
        QCOMPARE(field.returnKey(), true);
        int returns = 0;
        // The handler gives up focus itself and returns false, and returnKey passes that false
        // back.
        field.setShouldReturn([&] {
            ++returns;
            field.resignFirstResponder();
            return false;
        });
        field.becomeFirstResponder();
        QVERIFY(field.isFirstResponder());
        QCOMPARE(field.returnKey(), false);
        QCOMPARE(returns, 1);
        QVERIFY(!field.isFirstResponder());
        field.setEnabled(false);
        // A disabled field also refuses replaceText.
        QVERIFY(!field.replaceText(0, 0, "x"));
    }

    void controlsRunTheirActionOnlyForTheUser() {
        int taps = 0;
        MyButton button;
        button.setAction([&] { ++taps; });
        // Only this tap counts: a disabled button and a hidden button both ignore tap.
        button.tap();
        button.setEnabled(false);
        button.tap();
        button.setEnabled(true);
        button.setHidden(true);
        button.tap();
        QCOMPARE(taps, 1);

        int flips = 0;
        MySwitch toggle;
        toggle.setAction([&] {
            ++flips;
            QVERIFY(toggle.on());
        });
        // setOn(false) from code runs no action here; toggle does, and the action already sees the
        // new state.
        toggle.setOn(false);
        toggle.toggle();
        QCOMPARE(flips, 1);

        MySlider slider;
        slider.setMinimumValue(0);
        slider.setMaximumValue(10);
        double seen = -1;
        slider.setAction([&] { seen = slider.value(); });
        // 42 is clamped to the maximum of 10, and a change made from code leaves the action unrun.
        slider.setValue(42);
        QCOMPARE(slider.value(), 10.0);
        QCOMPARE(seen, -1.0);
        // 6.9 lies inside 0..10, so it passes through unchanged and reaches the action.
        slider.userSetValue(6.9);
        QCOMPARE(seen, 6.9);
    }

    void datePickerPicksInTheDeviceZone() {
        // The device zone is global state, so it is cleared at the end of the test.
        MyDevice::setTimeZoneId(std::string("Europe/Rome"));
        MyDatePicker picker;
        picker.setMode(MyDatePicker::ModeTime);
        picker.setMinuteInterval(5);
        picker.setDate(QDateTime(QDate(2021, 3, 12), QTime(8, 0), Qt::UTC));
        QCOMPARE(picker.hour(), 9);  // Rome is UTC+1 in March
        QCOMPARE(picker.daysInMonth(), 31);
        int picks = 0;
        picker.setAction([&] { ++picks; });
        // Month 2, day 31, 11:07 local time. Besides the clamps checked below, 11:05 in a zone one
        // hour ahead of UTC is 10:05 UTC, and this single user change runs the action once.
        picker.userSetComponents(2021, 2, 31, 11, 7);
        QCOMPARE(picks, 1);
        QCOMPARE(picker.day(), 28);    // past the month's end: its last day
        QCOMPARE(picker.minute(), 5);  // cut to the interval
        QCOMPARE(picker.date().toUTC(), QDateTime(QDate(2021, 2, 28), QTime(10, 5), Qt::UTC));
        picker.setMinimumDate(QDateTime(QDate(2021, 3, 1), QTime(0, 0), Qt::UTC));
        // Components earlier than the minimum are raised to the minimum date itself.
        picker.userSetComponents(2020, 1, 1, 0, 0);
        QCOMPARE(picker.date(), picker.minimumDate());
        MyDevice::setTimeZoneId(std::nullopt);
    }

    void carouselBuildsCardsAndIgnoresTapsOutsideItsList() {
        MyCarousel carousel;
        Cards cards;
        carousel.setFrame(QRectF(0, 0, 400, 200));
        carousel.setDataSource(&cards);
        carousel.setDelegate(&cards);
        carousel.reloadData();
        QCOMPARE(carousel.numberOfItems(), 2);
        QCOMPARE(carousel.spacing(), 1.1);
        // 0.75 of the 400-wide frame.
        QCOMPARE(carousel.itemWidth(), 300.0);
        // An index past the list returns nullptr, not a view.
        QCOMPARE(carousel.itemViewAtIndex(2), nullptr);

        // The data source counts more items than it has: the extra card is a bare panel.
        cards.count = 3;
        carousel.reloadData();
        QCOMPARE(carousel.numberOfItems(), 3);
        QVERIFY(carousel.itemViewAtIndex(2)->subviews().isEmpty());
        QCOMPARE(carousel.itemViewAtIndex(0)->subviews().size(), 1);
        // Taps at 2 (the bare card), 5 and -1 are all dropped; only the tap at 1 reaches opened.
        carousel.selectItem(2);
        carousel.selectItem(5);
        carousel.selectItem(-1);
        carousel.selectItem(1);
        QCOMPARE(cards.opened, QList<int>{1});

        // A new drawn size rebuilds the cards for it.
        carousel.reportSize(200, 100);
        // 0.75 of the new width of 200.
        QCOMPARE(carousel.itemWidth(), 150.0);

        carousel.setDataSource(nullptr);
        carousel.setDelegate(nullptr);
        // With no data source the count falls to 0, and the selection that follows must do
        // nothing.
        carousel.reloadData();
        QCOMPARE(carousel.numberOfItems(), 0);
        carousel.selectItem(0);
    }

    void layoutsAreFoundByClassThenByBaseClass() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // A layout named after the subclass, in a temporary search path; its content only needs to
        // be valid QML.
        QFile layout(folder.filePath("MyProfileViewController.qml"));
        QVERIFY(layout.open(QIODevice::WriteOnly));
        layout.write("import QtQuick\nItem {}\n");
        layout.close();
        MyLayouts::addSearchPath(folder.path());
        MyLayouts& layouts = MyLayouts::instance();

        MyProfileViewController profile;
        QCOMPARE(layouts.urlFor(&profile),
                 QUrl::fromLocalFile(folder.filePath("MyProfileViewController.qml")));
        // A controller's layout receives the controller under the input name "controller".
        QCOMPARE(layouts.inputName(&profile), QString("controller"));
        // No layout exists for the given name, so the lookup falls back to the class name.
        MyProfileViewController named(QString("MyPrivacyPolicyViewController"));
        QCOMPARE(layouts.urlFor(&named).fileName(),
                 QString("MyProfileViewController.qml"));  // no such layout: by class
        MyAppTabs tabs;
        // No file exists for this subclass, so the lookup climbs to the base tab bar's built-in
        // layout.
        QCOMPARE(layouts.urlFor(&tabs), QUrl("qrc:/qt/qml/Curavia/Ui/MyTabBarView.qml"));
        MyNavigationController navigation;
        QCOMPARE(layouts.urlFor(&navigation), QUrl("qrc:/qt/qml/Curavia/Ui/MyNavigationView.qml"));
        MyViewController plain;
        QCOMPARE(layouts.urlFor(&plain), QUrl("qrc:/qt/qml/Curavia/Ui/MyScreenLayout.qml"));
        MyTableViewCell cell;
        QCOMPARE(layouts.urlFor(&cell), QUrl("qrc:/qt/qml/Curavia/Ui/MyTableViewCellView.qml"));
        QCOMPARE(layouts.inputName(&cell), QString("cell"));
        MySwitch toggle;
        QCOMPARE(layouts.urlFor(&toggle), QUrl("qrc:/qt/qml/Curavia/Ui/MySwitchView.qml"));
        QCOMPARE(layouts.inputName(&toggle), QString("view"));
        // Tab bars draw the full space; ordinary controllers do not.
        QVERIFY(layouts.drawsFullSpace(&tabs));
        QVERIFY(!layouts.drawsFullSpace(&profile));
        // Every generic component the lookup answers is in the resources.
        for (const QUrl& url :
             {layouts.urlFor(&tabs), layouts.urlFor(&plain), layouts.urlFor(&cell), layouts.urlFor(&toggle)})
            QVERIFY2(QFile::exists(":" + url.path()), qPrintable(url.toString()));
    }

    void theQtMainQueueRunsWorkOnTheEventLoopThread() {
        MyQtMainQueue queue;
        QThread* ranOn = nullptr;
        // The work is posted from a plain std::thread, which is joined before the checks.
        std::thread poster([&] { queue.async([&] { ranOn = QThread::currentThread(); }); });
        poster.join();
        QCOMPARE(ranOn, nullptr);  // nothing runs before the loop turns
        // QTRY_COMPARE spins the event loop until the work has run, and it must run on the
        // application's thread.
        QTRY_COMPARE(ranOn, QCoreApplication::instance()->thread());
    }

    void picturesResolveByNameWithTheirSvgStandIn() {
        QTemporaryDir root;
        // Pictures are looked up in a pictures folder under the resource root.
        QVERIFY(QDir(root.path()).mkpath("pictures"));
        QFile svg(root.filePath("pictures/logo_long.svg"));
        QVERIFY(svg.open(QIODevice::WriteOnly));
        svg.write(
            "<svg xmlns='http://www.w3.org/2000/svg' width='120' height='30'>"
            "<rect width='120' height='30' fill='#009fe3'/></svg>");
        svg.close();
        MyResources::setRoot(root.path().toStdString());

        // Asking for a .png name finds the .svg file with the same base name.
        QCOMPARE(MyPictures::picturePath("logo_long.png"), root.filePath("pictures/logo_long.svg"));
        // The size comes from the SVG's width and height attributes.
        QCOMPARE(MyPictures::pictureSize("logo_long.png"), QSizeF(120, 30));
        QCOMPARE(MyPictures::pictureUrl("logo_long.png"), QUrl("image://pictures/logo_long.png"));
        // The requested width is 240 with height 0, so the height follows the 120:30 ratio and
        // comes out at 60.
        const QImage drawn = MyPictures::loadPicture("logo_long.png", QSize(240, 0));
        QCOMPARE(drawn.size(), QSize(240, 60));
        // The fill colour must survive rasterizing.
        QCOMPARE(QColor(drawn.pixel(10, 10)), QColor("#009fe3"));

        // A missing file, an empty name, a path climbing out of pictures and an absolute path must
        // all resolve to nothing.
        for (const QString& name : {QString("missing.png"), QString(), QString("../pictures/logo_long.svg"),
                                    root.filePath("pictures/logo_long.svg")}) {
            QCOMPARE(MyPictures::picturePath(name), QString());
            QCOMPARE(MyPictures::pictureUrl(name), QUrl());
            QVERIFY(MyPictures::pictureSize(name).isEmpty());
        }
        // The resource root is process-wide, so it is cleared for later tests.
        MyResources::setRoot(std::nullopt);
    }
};

QTEST_MAIN(MyViewsTest)
#include "MyViewsTest.moc"
