/*
 * Tests how view controllers load and appear as they are pushed, popped, presented, dismissed and
 * switched between tabs, plus the window's banners, alerts, the progress overlay and theme
 * colours. Screen writes each life-cycle call into the shared journal as "name:call", so a test
 * compares the exact order of load and appearance calls against an expected list. init empties the
 * journal and throws log output away before each test, and cleanup removes the sink afterwards. A
 * window has to be made key and visible before any screen loads or appears. Deleted controllers
 * are checked through QPointer after posted deferred deletions have run.
 */
#include <QSignalSpy>
#include <QtTest>

#include "MyTsTranslator.h"
#include "core/MyClock.h"
#include "core/MyLog.h"
#include "ui/MyAlertController.h"
#include "ui/MyAppColors.h"
#include "ui/MyLabel.h"
#include "ui/MyNavigationController.h"
#include "ui/MyTabBarController.h"
#include "ui/MyWindow.h"

using namespace curavia;

namespace {

// Every life-cycle call lands in one shared journal, as "<name>:<call>".
QStringList journal;

// A controller that records its load and its four appearance calls under its own name. onLoad runs
// inside viewDidLoad, so a test can act while the screen is loading.
class Screen : public MyViewController {
    Q_OBJECT
  public:
    explicit Screen(const QString& name) : name_(name) {}
    std::function<void(Screen*)> onLoad;
    void viewDidLoad() override {
        journal << name_ + ":load";
        if (onLoad) onLoad(this);
    }
    void viewWillAppear(bool) override { journal << name_ + ":willAppear"; }
    void viewDidAppear(bool) override { journal << name_ + ":didAppear"; }
    void viewWillDisappear(bool) override { journal << name_ + ":willDisappear"; }
    void viewDidDisappear(bool) override { journal << name_ + ":didDisappear"; }

  private:
    QString name_;
};

// A tab delegate that refuses the tab at index refused and records "should" and "did" in call
// order.
class Veto : public MyTabBarControllerDelegate {
  public:
    // -1 matches the index of no controller in the tab list, so nothing is refused.
    int refused = -1;
    QStringList calls;
    bool shouldSelect(MyTabBarController* tabs, MyViewController* controller) override {
        calls << "should";
        // Only the tab at the refused index is vetoed; every other tab is allowed.
        return tabs->viewControllers().indexOf(controller) != refused;
    }
    void didSelect(MyTabBarController*, MyViewController*) override { calls << "did"; }
};

}  // namespace

class MyViewControllerTest : public QObject {
    Q_OBJECT
  private slots:
    // Runs before each test: it empties the shared journal and sends log lines to a sink that
    // drops them.
    void init() {
        journal.clear();
        MyLog::setStderrEnabled(false);
        MyLog::setSink([](std::string_view) {});
    }
    void cleanup() { MyLog::setSink(nullptr); }

    void navigationPushAndPopDriveTheLifeCycle() {
        auto* root = new Screen("root");
        MyNavigationController navigation(root);
        QCOMPARE(root->navigationController(), &navigation);
        QVERIFY(journal.isEmpty());  // nothing loads before the stack is shown

        MyWindow window;
        window.setRootViewController(&navigation);
        window.makeKeyAndVisible();
        // Making the window key and visible loads the root, then runs its willAppear and
        // didAppear.
        QCOMPARE(journal, (QStringList{"root:load", "root:willAppear", "root:didAppear"}));

        journal.clear();
        auto* detail = new Screen("detail");
        navigation.pushViewController(detail, true);
        QCOMPARE(navigation.topViewController(), detail);
        QCOMPARE(detail->parent(), &navigation);
        // The old top's willDisappear comes before the new screen loads, and its didDisappear
        // comes before the new screen's didAppear.
        QCOMPARE(journal, (QStringList{"root:willDisappear", "detail:load", "detail:willAppear",
                                       "root:didDisappear", "detail:didAppear"}));

        journal.clear();
        QPointer<MyViewController> popped = navigation.popViewController(true);
        QCOMPARE(popped.data(), detail);
        QCOMPARE(navigation.viewControllers(), QList<MyViewController*>{root});
        // Loaded once only: coming back is an appearance, not a load.
        QCOMPARE(journal, (QStringList{"detail:willDisappear", "root:willAppear", "detail:didDisappear",
                                       "root:didAppear"}));
        // With only the root left, a pop removes nothing and returns null.
        QCOMPARE(navigation.popViewController(true), nullptr);  // the root stays
        // The popped screen is deleted through a deferred delete, so posted events are run before
        // the QPointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(popped.isNull());

        journal.clear();
        navigation.pushViewController(new Screen("a"), false);
        navigation.pushViewController(new Screen("b"), false);
        // popToRootViewController returns the controllers it removed, here a and b.
        const auto gone = navigation.popToRootViewController(true);
        QCOMPARE(gone.size(), 2);
        QCOMPARE(navigation.topViewController(), root);
        // However the pop runs, the root's last call is didAppear.
        QCOMPARE(journal.filter("root:").last(), QString("root:didAppear"));
    }

    void aScreenThatPushesWhileLoadingLeavesTheNewTopShown() {
        auto* login = new Screen("login");
        // Pushing from inside viewDidLoad, before login has appeared.
        login->onLoad = [](Screen* self) {
            self->navigationController()->pushViewController(new Screen("register"), false);
        };
        MyNavigationController navigation(login);
        MyWindow window;
        window.setRootViewController(&navigation);
        window.makeKeyAndVisible();
        QCOMPARE(journal,
                 (QStringList{"login:load", "register:load", "register:willAppear", "register:didAppear"}));
        // Login loaded but never appeared, because register replaced it as top during the load.
        QVERIFY(!login->isAppeared());

        journal.clear();
        navigation.popViewController(false);
        QCOMPARE(journal, (QStringList{"register:willDisappear", "login:willAppear", "register:didDisappear",
                                       "login:didAppear"}));
    }

    void fullScreenPresentationCoversAndUncoversThePresenter() {
        auto* home = new Screen("home");
        MyTabBarController tabs;
        tabs.setViewControllers({new MyNavigationController(home)});
        MyWindow window;
        window.setRootViewController(&tabs);
        window.makeKeyAndVisible();
        journal.clear();

        auto* login = new Screen("login");
        auto* stack = new MyNavigationController(login);
        stack->setModalPresentationStyle(MyViewController::PresentationFullScreen);
        bool completed = false;
        // The completion is checked right after the call, so it runs before presentViewController
        // returns, even with animation on.
        tabs.presentViewController(stack, true, [&] { completed = true; });
        QVERIFY(completed);
        QCOMPARE(tabs.presentedViewController(), stack);
        // Login's presenter is the tab controller that presented the stack holding it, not login's
        // own stack.
        QCOMPARE(login->presentingViewController(), &tabs);
        // The window keeps the chain of presented controllers, from the bottom up.
        QCOMPARE(window.presentedViewControllers(), QList<MyViewController*>{stack});
        QCOMPARE(window.topViewController(), stack);
        QCOMPARE(journal, (QStringList{"home:willDisappear", "login:load", "login:willAppear",
                                       "home:didDisappear", "login:didAppear"}));

        // A second presentation on a presenting screen is refused.
        auto* other = new Screen("other");
        // Tabs already presents the stack, so this presentation is refused and does not take the
        // screen.
        tabs.presentViewController(other, false);
        QCOMPARE(tabs.presentedViewController(), stack);
        // The refused screen was never adopted, so the test deletes it.
        delete other;

        // A screen that presents dismisses what it presents; one that does not, the stack holding it.
        auto* alert = new MyAlertController("t", "m", MyAlertController::StyleAlert);
        login->presentViewController(alert, false);
        QCOMPARE(window.presentedViewControllers(), (QList<MyViewController*>{stack, alert}));
        // Login presents the alert, so this dismisses the alert and leaves the stack.
        login->dismissViewController(false);
        QCOMPARE(window.presentedViewControllers(), QList<MyViewController*>{stack});
        journal.clear();
        QPointer<MyViewController> gone = stack;
        // Login now presents nothing, so the stack holding it is dismissed from its presenter, and
        // home appears again.
        login->dismissViewController(true);
        QCOMPARE(tabs.presentedViewController(), nullptr);
        QCOMPARE(login->presentedViewController(), nullptr);
        QVERIFY(window.presentedViewControllers().isEmpty());
        QCOMPARE(journal, (QStringList{"login:willDisappear", "home:willAppear", "login:didDisappear",
                                       "home:didAppear"}));
        // The dismissed stack is deleted through a deferred delete once posted events run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(gone.isNull());

        // Dismissing from below takes everything presented above along.
        auto* again = new MyNavigationController(new Screen("again"));
        tabs.presentViewController(again, false);
        auto* over = new MyAlertController("t", "m", MyAlertController::StyleAlert);
        again->topViewController()->presentViewController(over, false);
        // Dismissing at the tab level also removes the alert presented on top of the stack.
        tabs.dismissViewController(false);
        QVERIFY(window.presentedViewControllers().isEmpty());
        QCOMPARE(again->topViewController()->presentedViewController(), nullptr);
    }

    // A banner stays until the patient dismisses it (a reminder or a code must not go while the
    // patient looks away); the last five are kept, newest first, to be read again.
    void bannersStayUntilDismissedAndTheLastOnesAreKept() {
        // A fixed clock makes the banner's shownAt equal to MyClock::now().
        MyClock::setFixed(dateFromMilliseconds(1'615'540'000'000));
        MyWindow window;
        window.showBanner("Promemoria", "Flessimara Gel alle 09:00");
        // The banner stays through event processing; it does not go away by itself.
        QCoreApplication::processEvents();
        QVERIFY(window.bannerShown());
        // Six more banners follow the first, seven in all, and each new one replaces the one on
        // screen.
        for (int index = 1; index <= 6; ++index)
            window.showBanner("Avviso " + QString::number(index), "testo");
        QCOMPARE(window.bannerTitle(), QString("Avviso 6"));
        window.hideBanner();
        QVERIFY(!window.bannerShown());
        // Only kRecentBanners of the seven are kept.
        QCOMPARE(window.recentBanners().size(), MyWindow::kRecentBanners);
        QStringList titles;
        for (const auto& banner : window.recentBanners()) titles << banner.title;
        // Newest first: the first banner and Avviso 1 have been dropped, leaving the last five.
        QCOMPARE(titles, (QStringList{"Avviso 6", "Avviso 5", "Avviso 4", "Avviso 3", "Avviso 2"}));
        QCOMPARE(window.recentBanners().front().shownAt, MyClock::now());
        // Unfixing the clock gives later tests the real time.
        MyClock::setFixed(std::nullopt);
    }

    void alertsAreAnsweredByTappingTheirActions() {
        auto* home = new Screen("home");
        MyWindow window;
        window.setRootViewController(home);
        window.makeKeyAndVisible();

        // The button's text is the app's own, in the device's language.
        test::MyTsTranslator italian;
        // The translator is installed only while the alert is built, and the button title is read
        // after it is removed, so the text is fixed when the alert is made.
        QCoreApplication::installTranslator(&italian);
        MyAlertController* plain =
            MyViewController::alertWithTitle("Errore", MyError{"auth", 17009, "Password errata"});
        QCoreApplication::removeTranslator(&italian);
        QVERIFY(plain);
        // alertWithTitle presents the alert on the key window's top controller.
        QCOMPARE(home->presentedViewController(), plain);
        QCOMPARE(plain->title(), QString("Errore"));
        QCOMPARE(plain->message(), QString("Password errata"));
        QCOMPARE(plain->actions().size(), 1);
        QCOMPARE(plain->actions()[0]->title(), QString("Ok"));
        journal.clear();
        // Tapping by title returns true when an action with that title exists.
        QVERIFY(plain->tapAction(QString("Ok")));
        QCOMPARE(home->presentedViewController(), nullptr);
        QVERIFY(journal.isEmpty());  // an alert covers nothing: the screen stays shown

        // An alert with a text field: the handler runs after dismissal and reads the field.
        auto* reset = new MyAlertController("Recupero", "Indirizzo", MyAlertController::StyleAlert);
        // The callback configures the new field before it is returned.
        MyTextField* field = reset->addTextField([](MyTextField* f) { f->setPlaceholder("email"); });
        QString sent;
        bool presentedWhenRun = true;
        reset->addAction(new MyAlertAction("Annulla", MyAlertAction::StyleCancel));
        // The handler reads the field through reset and records whether home still presents
        // anything when the handler runs.
        reset->addAction(new MyAlertAction("Recupera", MyAlertAction::StyleDefault, [&](MyAlertAction*) {
            sent = reset->textFields()[0]->text();
            presentedWhenRun = home->presentedViewController() != nullptr;
        }));
        home->presentViewController(reset, true);
        QCOMPARE(field->placeholder(), QString("email"));
        // Simulates the user typing into the field.
        field->userEdit("a@b.it");
        QVERIFY(reset->tapAction(QString("Recupera")));
        QCOMPARE(sent, QString("a@b.it"));
        // Home presented nothing by then, so the handler ran after dismissal.
        QVERIFY(!presentedWhenRun);

        // Action sheets take no text fields; a tap outside is their cancel action.
        auto* sheet = new MyAlertController("", "Menu", MyAlertController::StyleActionSheet);
        // An action sheet refuses text fields by returning null.
        QCOMPARE(sheet->addTextField(), nullptr);
        QString chosen;
        sheet->addAction(new MyAlertAction("Elimina", MyAlertAction::StyleDestructive,
                                           [&](MyAlertAction* a) { chosen = a->title(); }));
        sheet->addAction(new MyAlertAction("Annulla", MyAlertAction::StyleCancel,
                                           [&](MyAlertAction* a) { chosen = a->title(); }));
        home->presentViewController(sheet, true);
        // A tap outside runs the sheet's cancel handler, Annulla, and then closes the sheet.
        sheet->tapOutside();
        QCOMPARE(chosen, QString("Annulla"));
        QCOMPARE(home->presentedViewController(), nullptr);
    }

    // An action sheet shown without a cancel action gets the platform's Cancel, after the others;
    // Cancel, a tap outside and Escape each close it and run no other action. An alert gets none,
    // and Escape takes the cancel action an alert has.
    void everyActionSheetHasAWayOut() {
        auto* home = new Screen("home");
        MyWindow window;
        window.setRootViewController(home);
        window.makeKeyAndVisible();
        // The same sheet setup is closed each way in turn: the added Cancel button, a tap outside,
        // and cancel() for Escape.
        for (const QString way : {"cancel", "outside", "escape"}) {
            QString chosen;
            auto* sheet = new MyAlertController("", "Menu", MyAlertController::StyleActionSheet);
            sheet->addAction(new MyAlertAction("Elimina", MyAlertAction::StyleDestructive,
                                               [&](MyAlertAction* a) { chosen = a->title(); }));
            home->presentViewController(sheet, false);
            // Presenting the sheet appended a cancel action at index 1, after Elimina.
            QCOMPARE(sheet->actions().size(), 2);
            QCOMPARE(sheet->actions()[1]->style(), int(MyAlertAction::StyleCancel));
            // With no translator installed, the title is the untranslated string key.
            QCOMPARE(sheet->actions()[1]->title(), QString("strlocAlertButtonCancel"));  // no translator
            if (way == "cancel")
                sheet->tapAction(1);
            else if (way == "outside")
                sheet->tapOutside();
            else
                sheet->cancel();
            QCOMPARE(home->presentedViewController(), nullptr);
            // The added Cancel has no handler, and Elimina's handler did not run.
            QVERIFY(chosen.isEmpty());
        }

        // A sheet with its own cancel action keeps just that one, even shown again.
        auto* own = new MyAlertController("", "Menu", MyAlertController::StyleActionSheet);
        own->addAction(new MyAlertAction("Annulla", MyAlertAction::StyleCancel));
        home->presentViewController(own, false);
        // Hiding and showing again runs the appearance transitions a second time, which must not
        // add another cancel action.
        own->beginAppearanceTransition(false, false);
        own->endAppearanceTransition();
        own->beginAppearanceTransition(true, false);
        own->endAppearanceTransition();
        QCOMPARE(own->actions().size(), 1);
        // Closes this sheet through its own cancel action.
        own->tapOutside();

        QString chosen;
        auto* alert = new MyAlertController("t", "m", MyAlertController::StyleAlert);
        alert->addAction(new MyAlertAction("Ok", MyAlertAction::StyleDefault,
                                           [&](MyAlertAction* a) { chosen = a->title(); }));
        home->presentViewController(alert, false);
        QCOMPARE(alert->actions().size(), 1);
        // An alert ignores a tap outside and ignores cancel() while it has no cancel action.
        alert->tapOutside();
        alert->cancel();
        QCOMPARE(home->presentedViewController(), alert);  // an alert closes only by its buttons
        // A cancel action added after presentation is the one that cancel() then runs.
        alert->addAction(new MyAlertAction("No", MyAlertAction::StyleCancel,
                                           [&](MyAlertAction* a) { chosen = a->title(); }));
        alert->cancel();
        QCOMPARE(chosen, QString("No"));
        QCOMPARE(home->presentedViewController(), nullptr);
    }

    // No window has been made key in this test, so there is nothing to present on and no alert is
    // made.
    void alertsNeedAKeyWindow() { QCOMPARE(MyViewController::alertWithTitle("t", "m"), nullptr); }

    void tabSelectionAsksTheDelegateAndMovesTheAppearance() {
        auto* first = new Screen("first");
        auto* second = new Screen("second");
        auto* deep = new Screen("deep");
        auto* firstStack = new MyNavigationController(first);
        MyTabBarController tabs;
        tabs.setViewControllers({firstStack, new MyNavigationController(second)});
        Veto veto;
        tabs.setDelegate(&veto);
        // The first tab is selected before anything is shown.
        QCOMPARE(tabs.selectedIndex(), 0);
        // A screen nested in a tab's navigation controller still finds the tab controller.
        QCOMPARE(first->tabBarController(), &tabs);

        MyWindow window;
        window.setRootViewController(&tabs);
        window.makeKeyAndVisible();
        QCOMPARE(journal, (QStringList{"first:load", "first:willAppear", "first:didAppear"}));
        // A tab's screens load only when that tab is first shown.
        QVERIFY(!second->isViewLoaded());  // a tab loads when first shown

        journal.clear();
        // A tap asks the delegate first, then reports the change, and moves the appearance calls
        // from the first tab to the second.
        tabs.tapTab(1);
        QCOMPARE(tabs.selectedIndex(), 1);
        QCOMPARE(veto.calls, (QStringList{"should", "did"}));
        QCOMPARE(journal, (QStringList{"first:willDisappear", "second:load", "second:willAppear",
                                       "first:didDisappear", "second:didAppear"}));

        veto.refused = 0;
        veto.calls.clear();
        // The delegate refuses tab 0, so selection stays on 1 and "did" is never called.
        tabs.tapTab(0);
        QCOMPARE(tabs.selectedIndex(), 1);
        QCOMPARE(veto.calls, QStringList{"should"});

        // Selection in code does not ask; a tap on the selected tab goes back to its root.
        tabs.setSelectedIndex(0);
        // Selecting in code did not consult the delegate.
        QCOMPARE(veto.calls, QStringList{"should"});
        firstStack->pushViewController(deep, false);
        firstStack->pushViewController(new Screen("deeper"), false);
        veto.refused = -1;
        // With nothing refused, tapping the tab already selected pops its stack back to the root.
        tabs.tapTab(0);
        QCOMPARE(firstStack->topViewController(), first);
    }

    // The tab bar shows what the screen on top of the selected tab wishes, after any sequence of
    // moves. A step is one move; the marks say which screens hide the bar (H) and which want it
    // (+), and the expected bar after the move. Stacks: tab 0 is "a" (root, wants it), tab 1 is "x"
    // (root, wants it).
    void theTabBarIsTheWishOfTheScreenOnTop_data() {
        // Each row is one list of steps, and each step is read by the test function below.
        QTest::addColumn<QStringList>("steps");
        // push NAME H|+ | pop | root | tab N | tap N | present | dismiss | wish NAME H|+ | replace
        // NAME.. ; each followed by "=shown" or "=hidden".
        QTest::newRow("push a hiding screen, pop it") << QStringList{"push b H =hidden", "pop =shown"};
        QTest::newRow("a screen that wants the bar above one that hides it")
            << QStringList{"push b H =hidden", "push c + =shown", "pop =hidden", "pop =shown"};
        QTest::newRow("back to the root at once")
            << QStringList{"push b H =hidden", "push c H =hidden", "root =shown"};
        QTest::newRow("a tap on the selected tab")
            << QStringList{"push b H =hidden", "push c + =shown", "tap 0 =shown", "push d H =hidden"};
        QTest::newRow("switching tabs and back")
            << QStringList{"push b H =hidden", "tab 1 =shown", "tab 0 =hidden", "pop =shown", "tab 1 =shown"};
        QTest::newRow("the other tab's own hiding screen") << QStringList{
            "tab 1 =shown", "push y H =hidden", "tab 0 =shown", "tab 1 =hidden", "root =shown"};
        // A page sheet presented over a hiding screen leaves the bar hidden, and dismissing it
        // changes nothing.
        QTest::newRow("a screen presented over a hiding one and dismissed")
            << QStringList{"push b H =hidden", "present =hidden", "dismiss =hidden", "pop =shown"};
        QTest::newRow("presented over a root and dismissed")
            << QStringList{"present =shown", "dismiss =shown"};
        QTest::newRow("the top screen changes its wish")
            << QStringList{"push b + =shown", "wish b H =hidden", "wish b + =shown"};
        QTest::newRow("a screen below changes its wish")
            << QStringList{"push b H =hidden", "push c + =shown", "wish b + =shown", "wish c H =hidden"};
        // Replacing the stack with just a brings the bar back; a later hiding push hides it again.
        QTest::newRow("the stack replaced")
            << QStringList{"push b H =hidden", "replace a =shown", "push e H =hidden"};
    }
    void theTabBarIsTheWishOfTheScreenOnTop() {
        QFETCH(QStringList, steps);
        // Held as QPointer, so a screen deleted after being popped reads as null and made() builds
        // it again.
        QMap<QString, QPointer<Screen>> screens;
        const auto made = [&](const QString& name) {
            // A missing name and a deleted screen both give a null pointer here, and either way a
            // new Screen is created.
            if (!screens.value(name)) screens[name] = new Screen(name);
            return screens[name].data();
        };
        auto* first = new MyNavigationController(made("a"));
        auto* second = new MyNavigationController(made("x"));
        MyTabBarController tabs;
        tabs.setViewControllers({first, second});
        MyWindow window;
        window.setRootViewController(&tabs);
        window.makeKeyAndVisible();
        QVERIFY(tabs.isTabBarShown());
        QSignalSpy told(&tabs, &MyTabBarController::tabBarShownChanged);
        bool shown = true;
        for (const QString& step : steps) {
            const QStringList words = step.split(' ');
            const QString move = words[0];
            // Read again at every step, because tab and tap moves change which stack is selected.
            auto* stack = qobject_cast<MyNavigationController*>(tabs.selectedViewController());
            if (move == "push") {
                Screen* screen = made(words[1]);
                screen->setHidesBottomBarWhenPushed(words[2] == "H");
                stack->pushViewController(screen, false);
            } else if (move == "pop") {
                stack->goBack();
            } else if (move == "root") {
                // Goes back to the root in one move, passing over any hiding screens in between.
                stack->popToRootViewController(true);
            } else if (move == "tab") {
                tabs.setSelectedIndex(words[1].toInt());
            } else if (move == "tap") {
                tabs.tapTab(words[1].toInt());
            } else if (move == "present") {
                // A page sheet, so the screen below stays in the stack and the bar should follow
                // its wish.
                auto* sheet = new Screen("sheet");
                sheet->setModalPresentationStyle(MyViewController::PresentationPageSheet);
                stack->topViewController()->presentViewController(sheet, false);
            } else if (move == "dismiss") {
                stack->topViewController()->dismissViewController(false);
            } else if (move == "wish") {
                // Changes the wish of a screen that is already in a stack, which the bar must
                // follow when that screen is on top.
                screens[words[1]]->setHidesBottomBarWhenPushed(words[2] == "H");
            } else if (move == "replace") {
                stack->setViewControllers({made(words[1])}, false);
            }
            // The expected state is the step's last word.
            const bool expected = words.last() == "=shown";
            QVERIFY2(tabs.isTabBarShown() == expected, qPrintable(step));
            // Whoever draws the bar hears of every change.
            if (expected != shown) QVERIFY2(!told.isEmpty(), qPrintable(step));
            told.clear();
            shown = expected;
        }
    }

    void theOverlayShowsAtOnceThenAnimatedAfterThreeTenths() {
        Screen screen("hud");
        // The overlay shows at once without animation and starts a single-shot 300 ms timer.
        screen.showHUD("Accesso");
        MyProgressHUD* first = screen.hud();
        QVERIFY(first);
        QVERIFY(first->isShown());
        QVERIFY(!first->isAnimated());
        QCOMPARE(first->labelText(), QString("Accesso"));
        QVERIFY(screen.timer() && screen.timer()->isActive() && screen.timer()->isSingleShot());
        QCOMPARE(screen.timer()->interval(), 300);
        // Waits up to 2000 ms for the timer to switch the overlay to animated.
        QTRY_VERIFY_WITH_TIMEOUT(first->isAnimated(), 2000);
        QVERIFY(first->isShown());

        // A new overlay replaces the held one (which goes without animation) and its timer.
        screen.showHUD();
        // The replaced overlay may be deleted or only hidden and still; the test accepts either.
        QPointer<MyProgressHUD> old = first;
        QVERIFY(screen.hud() != first);
        QVERIFY(old.isNull() || (!old->isShown() && !old->isAnimated()));
        QCOMPARE(screen.hud()->labelText(), QString());

        // hideHUD drops the timer before it fires: the overlay hides, animated, and stays hidden.
        MyProgressHUD* second = screen.hud();
        // Hiding clears the timer, so no delayed show can turn the overlay back on.
        screen.hideHUD();
        QCOMPARE(screen.timer(), nullptr);
        QVERIFY(!second->isShown());
        QVERIFY(second->isAnimated());
        // Waiting past the 300 ms shows that nothing brings the hidden overlay back.
        QTest::qWait(400);
        QVERIFY(!second->isShown());

        screen.showHUD("x");
        // A zero duration hides the overlay without animation.
        screen.hideHUDWithDuration(0);
        QVERIFY(!screen.hud()->isShown());
        QVERIFY(!screen.hud()->isAnimated());
    }

    void themeStylesTheBarAndTheTitle() {
        MyNavigationController navigation(new Screen("s"));
        MyAppColors& colors = MyAppColors::instance();
        // instance() returns the same object on every call.
        QCOMPARE(&colors, &MyAppColors::instance());
        QCOMPARE(colors.colorTopBarBackground(), QColor(0x00, 0x9f, 0xe3));

        // White bar background, with tint and title in the top-bar colour.
        colors.updateColorsOnNavigationBar(&navigation, Qt::white, colors.colorTopBarBackground());
        MyNavigationBar* bar = navigation.navigationBar();
        QCOMPARE(bar->barTintColor(), QColor(Qt::white));
        QVERIFY(!bar->translucent());
        QCOMPARE(bar->tintColor(), colors.colorTopBarBackground());
        QCOMPARE(bar->titleColor(), colors.colorTopBarBackground());
        // The bar title is 20 points and bold.
        QCOMPARE(bar->titleFontSize(), 20.0);
        QVERIFY(bar->titleBold());

        MyViewController* top = navigation.topViewController();
        const QString longTitle = QString("Un titolo molto lungo ").repeated(5);
        colors.updateTitleOnNavigationBar(top->navigationItem(), longTitle, Qt::red);
        auto* label = qobject_cast<MyLabel*>(top->navigationItem()->titleView());
        QVERIFY(label);
        // The title label has a fixed 200 by 44 frame at y 2, however long the title; the text
        // shrinks to fit instead.
        QCOMPARE(label->frame(), QRectF(0, 2, 200, 44));
        QCOMPARE(label->text(), longTitle);
        QCOMPARE(label->fontSize(), 16.0);
        QVERIFY(label->bold());
        QVERIFY(label->adjustsFontSizeToFit());
        QCOMPARE(label->textAlignment(), int(MyLabel::AlignCenter));
        QCOMPARE(label->textColor(), QColor(Qt::red));
        // The label's background is fully transparent.
        QCOMPARE(label->backgroundColor().alpha(), 0);

        // The title also names the tab.
        top->setTitle("Profilo");
        QCOMPARE(top->navigationItem()->title(), QString("Profilo"));
        // Setting a screen's title also sets its navigation item and tab bar item titles.
        QCOMPARE(top->tabBarItem()->title(), QString("Profilo"));
    }
};

QTEST_MAIN(MyViewControllerTest)
#include "MyViewControllerTest.moc"
