/*
 * Runs the real app against in-memory device adapters in a throwaway data folder, signs in the
 * tour's patient, then walks every tab by pressing controls the way a patient would. runWalk sets
 * up the platform and the cloud account, launches the delegate and builds a Walker that draws the
 * app's window in its own QQuickView. While the walker lives it is also the global `listening`, so
 * the process-wide message handler can hand it QML warnings. Walker::walk recurses through
 * screens, records a Place before each press and returns to it with goBackTo. check() runs after
 * every step and adds each distinct fault once, and the exit code is non-zero when any fault was
 * found.
 */
#include "app/MyAppWalk.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEventLoop>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <random>

#include "account/MyApp.h"
#include "account/MyLoginManager.h"
#include "app/MyAppDelegate.h"
#include "app/MyAppTabBarController.h"
#include "app/MyTourRun.h"
#include "core/MyLog.h"
#include "core/MyPaths.h"
#include "platform/MyMailComposer.h"
#include "platform/MyMemoryPreferences.h"
#include "platform/MyMemorySecretStore.h"
#include "platform/MyPlatform.h"
#include "platform/MyRecordingBrowser.h"
#include "platform/MyRecordingNotificationScheduler.h"
#include "screens/account/MyLoginViewController.h"
#include "ui/MyAccessibilityAudit.h"
#include "ui/MyAlertController.h"
#include "ui/MyLayouts.h"
#include "ui/MyNavigationController.h"
#include "ui/MyQml.h"
#include "ui/MyWindow.h"

namespace curavia {

namespace {
// The walk's bounds: levels below a tab's root, presses tried on each level, presses in all.
constexpr int kDepth = 3;
// Breadth shrinks with depth: at most 14 presses on a tab's root, 6 on each screen reached from it
// and 3 one level further, so one tab costs at most 14 + 14·6 + 14·6·3 = 350 presses.
constexpr int kBreadth[kDepth] = {14, 6, 3};
// Counted in presses_ across all tabs; once reached, every walk level returns at its next entry.
constexpr int kMostPresses = 450;

// Roles whose press a patient makes; text fields, date wheels and sliders take typing or turning.
bool isPressable(int role) {
    // Roles left out here, PageTab among them, are never pressed by walk; tabs are reached only
    // through pressTab.
    return role == QAccessible::Button || role == QAccessible::ListItem || role == QAccessible::CheckBox ||
           role == QAccessible::RadioButton || role == QAccessible::Link || role == QAccessible::MenuItem;
}

// No mail client in a walk: every composition fails, as on a machine without one.
class NoMailClient : public MyMailComposer {
  public:
    // Answers at once, inside the call, so a screen waiting on the completion sees the failure
    // before compose returns.
    void compose(const MyMail&, std::function<void(const MyMailOutcome&)> completion) override {
        if (completion) completion({MyMailOutcome::Kind::Failed, {}, "no mail client"});
    }
};

// Declared ahead so that the free message handler Qt calls can reach the walker through
// `listening`.
class Walker;
// QML's messages while walking; each is a fault.
Walker* listening = nullptr;
// The handler that was installed before gatherQmlMessage; each message is passed on to it, so the
// usual logging still happens.
QtMessageHandler previousHandler = nullptr;
// Declared here and defined after Walker, because it calls a member of the then complete class.
void hearMessage(const QString& message);
void gatherQmlMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // A null category reads as empty, which matches none of the QML categories below.
    const QLatin1String category(context.category ? context.category : "");
    const bool qml = category == QLatin1String("qml") || category == QLatin1String("js") ||
                     category.startsWith(QLatin1String("qt.qml")) ||
                     category.startsWith(QLatin1String("qt.quick"));
    // Only warnings and worse, only from the qml, js, qt.qml* or qt.quick* categories, and only
    // while a walker listens; debug and info messages never become faults.
    if (listening && qml && type != QtDebugMsg && type != QtInfoMsg) hearMessage(message);
    if (previousHandler) previousHandler(type, context, message);
}

// Where the app stands: the selected tab, its stack, and the presented screens.
struct Place {
    // Stays -1 until here() fills it from the tab bar.
    int tab = -1;
    QList<MyViewController*> stack;
    QList<MyViewController*> presented;
    // Member-wise equality: the same tab index and the very same controller pointers in the same
    // order, so a screen replaced by a new instance of its class is a different place.
    bool operator==(const Place&) const = default;
};

class Walker {
  public:
    Walker(QQmlEngine& engine, MyWindow& window, MyAppTabBarController& tabs, quint32 seed)
        : window_(window), tabs_(tabs), view_(&engine, nullptr), random_(seed) {
        view_.setResizeMode(QQuickView::SizeRootObjectToView);
        view_.resize(window.size().toSize());
        // Set before setSource so the root QML object is created with `window` already bound.
        view_.setInitialProperties({{QStringLiteral("window"), QVariant::fromValue<QObject*>(&window)}});
        view_.setSource(QUrl(QStringLiteral("qrc") + MyLayouts::componentsFolder() + "MyWindowView.qml"));
        view_.show();
        // Lets the first layout finish before signIn looks for the login screen.
        settle();
    }

    const QStringList& faults() const { return faults_; }
    int presses() const { return presses_; }
    // A QML warning or error, held against the step that caused it.
    void hear(const QString& message) { messagesSeen_ << message; }

    bool signIn() {
        // Waits up to 100 × 20 ms for the login screen to be presented.
        for (int turn = 0; turn < 100 && !loginScreen(); ++turn) settle(20);
        MyLoginViewController* login = loginScreen();
        // faultIf(true, …) answers true, so this records the fault and returns false.
        if (!login) return !faultIf(true, QStringLiteral("sign-in"), QStringLiteral("no login screen"));
        login->usernameField->userEdit(QString::fromUtf8(kTourEmail));
        login->passwordField->userEdit(QString::fromUtf8(kTourPassword));
        login->loginButtonPressed();
        // The embedded cloud answers from its worker thread.
        for (int turn = 0; turn < 200 && loginScreen(); ++turn) settle(20);
        // An alert left on top after signing in is answered with its first action.
        if (auto* alert = qobject_cast<MyAlertController*>(window_.topViewController())) alert->tapAction(0);
        settle();
        return !faultIf(loginScreen() != nullptr, QStringLiteral("sign-in"),
                        QStringLiteral("still signed out"));
    }

    // For each tab the path restarts with its title. The tab is selected by pressing it when the
    // bar offers it, else by index, its stack is popped to the root without animation, and the
    // root is checked and walked.
    void walkEveryTab() {
        const auto stacks = tabs_.viewControllers();
        for (int tab = 0; tab < stacks.size(); ++tab) {
            path_ = {QStringLiteral("tab ") + stacks[tab]->tabBarItem()->title()};
            if (!pressTab(tab)) tabs_.setSelectedIndex(tab);
            if (auto* stack = selectedStack()) stack->popToRootViewController(false);
            settle();
            check();
            walk(0);
        }
    }

  private:
    // --- moving ---

    // Lets the app run: for `waitMs` on the event loop (answers from the cloud's worker arrive as
    // events), then until nothing is left to do.
    void settle(int waitMs = 0) {
        if (waitMs > 0) {
            QEventLoop wait;
            QTimer::singleShot(waitMs, &wait, &QEventLoop::quit);
            wait.exec();
        }
        // Six rounds, each processing events and then deferred deletions, so work posted in one
        // round (a deleteLater, a queued signal) runs in a later one.
        for (int round = 0; round < 6; ++round) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    MyNavigationController* selectedStack() const {
        return qobject_cast<MyNavigationController*>(tabs_.selectedViewController());
    }

    // The login screen is found only as the root of a presented navigation stack.
    MyLoginViewController* loginScreen() const {
        for (auto* presented : window_.presentedViewControllers())
            if (auto* stack = qobject_cast<MyNavigationController*>(presented))
                if (auto* login = qobject_cast<MyLoginViewController*>(stack->rootViewController()))
                    return login;
        return nullptr;
    }

    Place here() const {
        Place place;
        place.tab = tabs_.selectedIndex();
        if (auto* stack = selectedStack()) place.stack = stack->viewControllers();
        place.presented = window_.presentedViewControllers();
        return place;
    }

    // The controls a patient can reach now: those of the top presentation when there is one.
    QList<MyAccessibilityAudit::Control> reachable() {
        auto controls = MyAccessibilityAudit::controls(view_.rootObject());
        const auto presented = window_.presentedViewControllers();
        if (presented.isEmpty()) return controls;
        QObject* top = presented.last();
        QList<MyAccessibilityAudit::Control> onTop;
        for (const auto& control : controls)
            for (QQuickItem* up = control.item; up; up = up->parentItem())
                if (up->property("controller").value<QObject*>() == top) {
                    onTop.append(control);
                    break;
                }
        return onTop;
    }

    // A QML dialog (the folder of "Download my data") is the platform's: closed as a patient would.
    void closeQmlDialogs() {
        // Looks through every descendant of the root object and rejects each visible one whose
        // class inherits QQuickAbstractDialog.
        for (QObject* dialog : view_.rootObject()->findChildren<QObject*>())
            if (dialog->inherits("QQuickAbstractDialog") && dialog->property("visible").toBool())
                QMetaObject::invokeMethod(dialog, "reject");
    }

    QQuickItem* findControl(const QString& name, int ordinal) {
        int seen = 0;
        for (const auto& control : reachable())
            if (control.name == name && seen++ == ordinal) return control.item;
        return nullptr;
    }

    bool pressTab(int tab) {
        const QString title = tabs_.viewControllers().value(tab)->tabBarItem()->title();
        for (const auto& control : reachable())
            if (control.role == QAccessible::PageTab && control.name == title) {
                MyAccessibilityAudit::press(control.item);
                settle();
                // True only when the press really selected the tab; callers fall back to
                // setSelectedIndex otherwise.
                return tabs_.selectedIndex() == tab;
            }
        // False when no drawn tab bears that title, as when the bar is hidden.
        return false;
    }

    // Back to where the walk stood; false when that place is gone (a deleted screen).
    bool goBackTo(const Place& place) {
        if (loginScreen()) {
            // The press signed the patient out: in again, as the patient would.
            signIn();
            // The sign-in rebuilds the screens, so the old place is treated as gone and the caller
            // ends its level.
            return false;
        }
        // Dismisses the newest presentation until as many remain as at the place, for at most five
        // turns.
        for (int turn = 0; turn < 5 && window_.presentedViewControllers().size() > place.presented.size();
             ++turn) {
            window_.presentedViewControllers().last()->dismissViewController(false);
            settle();
        }
        if (tabs_.selectedIndex() != place.tab) {
            if (!pressTab(place.tab)) tabs_.setSelectedIndex(place.tab);
            settle();
        }
        MyNavigationController* stack = selectedStack();
        // Pops one screen per turn by pressing Back as a patient would, and checks that each pop
        // lands on the screen just below.
        while (stack && stack->viewControllers().size() > place.stack.size()) {
            const auto before = stack->viewControllers();
            MyViewController* previous = before[before.size() - 2];
            QQuickItem* back = findControl(MyNavigationController::shortBackButtonTitle(), 0);
            if (faultIf(!back, QStringLiteral("no Back on a screen above its tab's root"))) {
                // With no Back reachable the fault is recorded and the stack goes back directly,
                // so the walk can go on.
                stack->goBack();
            } else {
                path_ << QStringLiteral("Back");
                MyAccessibilityAudit::press(back);
            }
            settle();
            faultIf(stack->topViewController() != previous,
                    QStringLiteral("Back did not return to the screen before"));
            check();
            // Only a pressed Back added a step to the path.
            if (back) path_.removeLast();
            // Ends when a turn removed no screen, so a Back that does not pop cannot loop forever.
            if (stack->viewControllers().size() >= before.size()) break;
        }
        // Equal only when tab, stack and presentations are exactly those of the place; otherwise
        // the caller ends that level.
        return here() == place;
    }

    // Presses up to kBreadth[depth] controls of the current screen in shuffled order, checks after
    // each, goes one level deeper when the press moved somewhere, and comes back to the start
    // before the next press.
    void walk(int depth) {
        const Place start = here();
        // One entry per control, by name and its rank among those of the same name.
        QList<QPair<QString, int>> entries;
        QHash<QString, int> ranks;
        for (const auto& control : reachable()) {
            if (!isPressable(control.role) || control.name.isEmpty()) continue;
            if (control.name == MyNavigationController::shortBackButtonTitle()) continue;
            // Name plus rank re-finds a control after going back, since item pointers may not
            // outlive a return: the second "Delete" becomes ("Delete", 1).
            entries.append({control.name, ranks[control.name]++});
        }
        // Uses the seeded engine, so the same seed on the same screens presses in the same order.
        std::shuffle(entries.begin(), entries.end(), random_);
        int tried = 0;
        for (const auto& [name, rank] : entries) {
            if (presses_ >= kMostPresses || tried >= kBreadth[depth]) return;
            // Before every press except the first the walk must stand where it started; if it
            // cannot get back, this level ends.
            if (here() != start && !goBackTo(start)) return;
            QQuickItem* item = findControl(name, rank);
            // A control that was listed but is no longer reachable is skipped and does not count
            // toward the breadth.
            if (!item) continue;
            ++tried;
            ++presses_;
            path_ << QStringLiteral("\"%1\"").arg(name);
            MyAccessibilityAudit::press(item);
            settle();
            // Dialogs are closed before checking, so the check looks at the screen beneath them.
            closeQmlDialogs();
            settle();
            check();
            // depth + 1 < kDepth keeps depth within 0 to 2, the indices of kBreadth; nothing goes
            // deeper after a press that signed out.
            if (here() != start && depth + 1 < kDepth && !loginScreen()) walk(depth + 1);
            const bool back = here() == start || goBackTo(start);
            path_.removeLast();
            // The start could not be restored, so the remaining entries of this level are dropped.
            if (!back) return;
        }
    }

    // --- checking ---

    bool faultIf(bool fault, const QString& what) {
        // The path is joined into a line such as `tab X > "Add" > Back`.
        return faultIf(fault, path_.join(QStringLiteral(" > ")), what);
    }
    bool faultIf(bool fault, const QString& where, const QString& what) {
        if (!fault) return false;
        const QString line = what + QStringLiteral(" — ") + where;
        // A fault already held is not added again, so a screen met on many paths reports it once,
        // with the first path.
        if (!faults_.contains(line)) faults_ << line;
        return true;
    }

    QString screenName() const {
        MyViewController* top = window_.topViewController();
        // The class name without its namespace prefix.
        return top ? QString::fromLatin1(top->metaObject()->className()).remove(QStringLiteral("curavia::"))
                   : QStringLiteral("no screen");
    }

    void check() {
        QStringList messages;
        // Takes the held messages and leaves the held list empty for the next step.
        std::swap(messages, messagesSeen_);
        for (const auto& message : messages) faultIf(true, QStringLiteral("QML: ") + message);
        // While the login screen is presented no other check applies.
        if (loginScreen()) return;
        const auto presented = window_.presentedViewControllers();
        bool covered = false;
        // Any presented screen that covers its presenter hides the tab stack, and the tab bar and
        // title checks below are skipped.
        for (auto* screen : presented) covered = covered || screen->coversPresenter();

        // The tab bar: drawn exactly when the screen on top of the selected tab wants it.
        int tabsDrawn = 0;
        for (const auto& control : MyAccessibilityAudit::controls(view_.rootObject()))
            if (control.role == QAccessible::PageTab) ++tabsDrawn;
        MyNavigationController* stack = selectedStack();
        MyViewController* top = stack ? stack->topViewController() : nullptr;
        if (!covered && top) {
            const bool wanted = !top->hidesBottomBarWhenPushed();
            faultIf(wanted && tabsDrawn == 0, QStringLiteral("the tab bar is missing on ") + screenName());
            faultIf(!wanted && tabsDrawn > 0, QStringLiteral("the tab bar shows on ") + screenName());
            // When the bar is drawn, it must show one tab for each of the tab bar's stacks.
            faultIf(tabsDrawn > 0 && tabsDrawn != int(tabs_.viewControllers().size()),
                    QStringLiteral("the tab bar lacks tabs"));
            // Every root can be reached: from a root by the tab bar, from above by Back.
            if (stack->viewControllers().size() == 1)
                faultIf(tabsDrawn == 0,
                        QStringLiteral("a tab's root without the tab bar: the other tabs are out of reach"));
        }

        // A title, and something drawn below the bars.
        MyViewController* shown = window_.topViewController();
        // An alert passes with any one of a title, a message or an action.
        if (auto* alert = qobject_cast<MyAlertController*>(shown)) {
            faultIf(alert->title().isEmpty() && alert->message().isEmpty() && alert->actions().isEmpty(),
                    QStringLiteral("an empty alert"));
        } else if (!covered && top) {
            // A screen's title is its navigation title text or a title view.
            faultIf(top->navigationItem()->title().isEmpty() && !top->navigationItem()->titleView(),
                    QStringLiteral("no title on ") + screenName());
        }
        // Samples every sixth pixel in each direction between 60 px below the top safe area and 60
        // px above the bottom one, stopping at two colours; one colour means blank. A height of
        // 844 with safe areas 47 and 34 samples rows 107 to 783.
        const QImage image = view_.grabWindow();
        QSet<QRgb> colours;
        const int from = int(window_.safeAreaTop()) + 60;
        const int to = image.height() - int(window_.safeAreaBottom()) - 60;
        for (int y = from; y < to && colours.size() < 2; y += 6)
            for (int x = 0; x < image.width() && colours.size() < 2; x += 6)
                colours.insert(image.pixel(x, y));
        faultIf(colours.size() < 2, QStringLiteral("a blank screen: ") + screenName());

        const auto reading = MyAccessibilityAudit::read(view_.contentItem());
        // Each text the audit reports as truncated is a fault of its own.
        for (const auto& text : reading.truncated) faultIf(true, QStringLiteral("text cut: ") + text);
    }

    MyWindow& window_;
    MyAppTabBarController& tabs_;
    QQuickView view_;
    std::mt19937 random_;
    // The steps from the tab's root to the current press, printed with each fault.
    QStringList path_;
    QStringList faults_;
    QStringList messagesSeen_;
    int presses_ = 0;
};

// Reached only from gatherQmlMessage after it has seen `listening` set.
void hearMessage(const QString& message) {
    listening->hear(message);
}
}  // namespace

int runWalk() {
    QTextStream out(stdout);
    QTextStream err(stderr);
    bool seedGiven = false;
    // seedGiven stays false when the variable is unset or not a number, and a random seed is drawn
    // instead.
    const quint32 seed = quint32(qEnvironmentVariableIntValue("CURAVIA_WALK_SEED", &seedGiven));
    const quint32 used = seedGiven ? seed : QRandomGenerator::global()->generate();
    // Flushed at once so the seed is printed before the walk starts.
    out << "walk: seed " << used << " (CURAVIA_WALK_SEED=" << used << " replays it)\n";
    out.flush();

    QTemporaryDir data;
    if (!data.isValid()) {
        err << "walk: no temporary folder\n";
        return 1;
    }
    // All app data goes under the temporary folder, removed when `data` leaves scope at the end of
    // runWalk.
    MyPaths::setRoot(data.path().toStdString());
    // The in-memory and recording adapters are installed before the account is seeded and the app
    // launched, so neither touches the machine's settings, keychain or notifications.
    MyPlatform::setPreferences(std::make_shared<MyMemoryPreferences>());
    MyPlatform::setSecrets(std::make_shared<MyMemorySecretStore>());
    MyPlatform::setLocalNotifications(std::make_shared<MyRecordingNotificationScheduler>());
    MyPlatform::setBrowser(std::make_shared<MyRecordingBrowser>());
    MyPlatform::setMailComposer(std::make_shared<NoMailClient>());
    if (!seedTourAccount()) {
        err << "walk: the account could not be seeded\n";
        return 1;
    }
    // Turns off the app log's copy on stderr, which carries only the walk's own errors and faults.
    MyLog::setStderrEnabled(false);

    QQmlEngine engine;
    MyQml::setUpEngine(engine);
    // The walk presses and looks at once: nothing moves between the two.
    MyLayouts::instance().setAnimationsEnabled(false);
    MyAppDelegate* delegate = MyAppDelegate::instance();
    MyLaunchOptions options;
    // Exit code 1 when launch fails or yields no tab bar.
    if (!delegate->didFinishLaunching(options) || !delegate->mainViewController()) return 1;

    Walker walker(engine, *delegate->window(), *delegate->mainViewController(), used);
    listening = &walker;
    // Installed after the walker is built, so messages from its first load of the window view are
    // not held.
    previousHandler = qInstallMessageHandler(gatherQmlMessage);
    // Warnings the engine reports as signals are held as well.
    QObject::connect(&engine, &QQmlEngine::warnings, [&walker](const QList<QQmlError>& warnings) {
        for (const auto& warning : warnings) walker.hear(warning.toString());
    });
    // No walk when sign-in fails; its fault is still printed below.
    if (walker.signIn()) walker.walkEveryTab();
    // Restored while the walker is still alive, so the handler never reaches a destroyed walker.
    qInstallMessageHandler(previousHandler);
    listening = nullptr;

    for (const auto& fault : walker.faults()) err << "walk fault: " << fault << '\n';
    out << "walk: " << walker.presses() << " presses, " << walker.faults().size() << " faults, seed " << used
        << '\n';
    return walker.faults().isEmpty() ? 0 : 1;
}

}  // namespace curavia
