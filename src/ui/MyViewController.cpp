/*
 * Implements a screen's life cycle, containment and modal presentation. Appearance runs in two
 * halves: beginAppearanceTransition moves state_ to Appearing or Disappearing and runs the will
 * hooks, and endAppearanceTransition settles it and runs the did hooks; both recurse into the
 * shown children. Presenting and dismissing link presented_ and presenting_ and drive those halves
 * on the presented screen and, for the full-screen style, on the root of the presenter's container
 * chain, then tell the window. The HUD methods share hud_ and timer_, and the static alerts
 * present over the key window's top screen.
 */
#include "ui/MyViewController.h"

#include "core/MyUtils.h"
#include "ui/MyAlertController.h"
#include "ui/MyNavigationController.h"
#include "ui/MyTabBarController.h"
#include "ui/MyTexts.h"
#include "ui/MyWindow.h"

namespace curavia {

MyViewController::MyViewController(QObject* parent) : MyViewController(QString(), parent) {}

MyViewController::MyViewController(const QString& layoutName, QObject* parent)
    : QObject(parent),
      layoutName_(layoutName),
      view_(new MyView(this)),
      navigationItem_(new MyNavigationItem(this)),
      tabBarItem_(new MyTabBarItem(this)) {
    view_->setBackgroundColor(Qt::white);
}

MyViewController::~MyViewController() {
    if (timer_) timer_->stop();
}

void MyViewController::setTitle(const QString& title) {
    // Both items get the title even when it equals title_, so items changed elsewhere are brought
    // back in line; only the signal is skipped.
    navigationItem_->setTitle(title);
    tabBarItem_->setTitle(title);
    if (title == title_) return;
    title_ = title;
    emit titleChanged();
}

// --- life cycle ---

void MyViewController::loadViewIfNeeded() {
    if (loaded_) return;
    loaded_ = true;
    viewDidLoad();
}

void MyViewController::beginAppearanceTransition(bool appearing, bool animated) {
    if (appearing) {
        // A screen already Appearing or Appeared gets no second will-appear, and no signal or
        // forwarding to children happens.
        if (isAppeared()) return;
        loadViewIfNeeded();
        // Loading may have changed what the parent shows (a screen that pushes another at once).
        if (parent_ && !parent_->shownChildViewControllers().contains(this)) return;
        // viewDidLoad runs arbitrary code that may already have begun this appearance, so checking
        // again keeps viewWillAppear from running twice.
        if (isAppeared()) return;
        state_ = State::Appearing;
        animated_ = animated;
        viewWillAppear(animated);
    } else {
        if (!isAppeared()) return;
        state_ = State::Disappearing;
        animated_ = animated;
        viewWillDisappear(animated);
    }
    emit appearanceChanged();
    // Children are forwarded after the parent's own hook and signal, so a child's viewWillAppear
    // runs after its container's.
    for (auto* child : shownChildViewControllers()) child->beginAppearanceTransition(appearing, animated);
}

void MyViewController::endAppearanceTransition() {
    if (state_ == State::Appearing) {
        state_ = State::Appeared;
        viewDidAppear(animated_);
    } else if (state_ == State::Disappearing) {
        state_ = State::Disappeared;
        viewDidDisappear(animated_);
    } else {
        // An end with no begin pending changes nothing and is not forwarded to the children.
        return;
    }
    for (auto* child : shownChildViewControllers()) child->endAppearanceTransition();
}

// --- containment ---

void MyViewController::adoptChild(MyViewController* child) {
    if (!child) return;
    // Only an unparented controller becomes owned; releaseChild deletes the child later only in
    // that case.
    if (!child->parent()) child->setParent(this);
    child->parent_ = this;
}

void MyViewController::releaseChild(MyViewController* child) {
    if (!child || child->parent_ != this) return;
    // Whatever the child or anything inside it presents is dismissed before the child is unlinked.
    child->dismissEverythingWithin();
    child->parent_ = nullptr;
    if (child->parent() == this) child->deleteLater();
}

MyNavigationController* MyViewController::navigationController() const {
    for (auto* up = parent_.data(); up; up = up->parent_)
        if (auto* navigation = qobject_cast<MyNavigationController*>(up)) return navigation;
    return nullptr;
}

MyTabBarController* MyViewController::tabBarController() const {
    for (auto* up = parent_.data(); up; up = up->parent_)
        if (auto* tabBar = qobject_cast<MyTabBarController*>(up)) return tabBar;
    return nullptr;
}

MyWindow* MyViewController::window() const {
    // Walks up containers first, then across presentation links, so a screen inside a presented
    // navigation stack reaches the presenter's chain and finally the root that holds window_.
    const MyViewController* up = this;
    for (;;) {
        if (up->parent_)
            up = up->parent_;
        else if (up->presenting_)
            up = up->presenting_;
        else
            break;
    }
    return up->window_;
}

void MyViewController::notifyWindow() {
    if (auto* window = this->window()) window->presentationChanged();
}

// --- modal presentation ---

MyViewController* MyViewController::presentationContextRoot() {
    // The outermost container stands for the whole chain: a screen in a navigation stack in a tab
    // bar yields the tab bar, whose transitions reach the screen through the children it shows.
    MyViewController* root = this;
    while (root->parent_) root = root->parent_;
    return root;
}

bool MyViewController::coversPresenter() const {
    return modalPresentationStyle() == PresentationFullScreen;
}

MyViewController* MyViewController::presentingViewController() const {
    // presenting_ is set only on the controller that was presented, so a screen inside a presented
    // container answers that container's presenter.
    for (const MyViewController* up = this; up; up = up->parent_)
        if (up->presenting_) return up->presenting_;
    return nullptr;
}

void MyViewController::presentViewController(MyViewController* controller, bool animated,
                                             std::function<void()> completion) {
    if (!controller || controller == this) return;
    if (presented_) {
        MyUtils::log("Error: " + std::string(metaObject()->className()) + " already presents a screen; " +
                     controller->metaObject()->className() + " is not presented");
        return;
    }
    // Taken into ownership only when unparented; finishDismissal deletes it later only in that
    // case.
    if (!controller->parent()) controller->setParent(this);
    presented_ = controller;
    controller->presenting_ = this;

    MyViewController* context = presentationContextRoot();
    // When the presenter's hierarchy is not shown, only the links are set and no hooks run.
    const bool shown = context->isAppeared();
    const bool covers = controller->coversPresenter();
    if (shown) {
        // The covered context begins disappearing before the new screen begins appearing, and the
        // ends follow in the same order; styles other than full screen leave the presenter
        // appeared.
        if (covers) context->beginAppearanceTransition(false, animated);
        controller->beginAppearanceTransition(true, animated);
        if (covers) context->endAppearanceTransition();
        controller->endAppearanceTransition();
    }
    emit presentationChanged();
    notifyWindow();
    if (completion) completion();
}

void MyViewController::dismissViewController(bool animated, std::function<void()> completion) {
    // Called on a presenter, this dismisses what it presents; called on a presented screen or a
    // screen inside one, it dismisses that presentation.
    MyViewController* presenter = presented_ ? this : presentingViewController();
    if (!presenter) return;
    MyWindow* window = presenter->window();
    // Screens presented above go first, each finished without animation, so teardown runs from the
    // top down.
    presenter->presented_->dismissEverythingWithin();
    presenter->finishDismissal(animated);
    if (window) window->presentationChanged();
    if (completion) completion();
}

void MyViewController::dismissEverythingWithin() {
    // Depth-first over every child, shown or not, before this screen's own presentation.
    for (auto* child : childViewControllers()) child->dismissEverythingWithin();
    if (presented_) {
        presented_->dismissEverythingWithin();
        finishDismissal(false);
    }
}

void MyViewController::finishDismissal(bool animated) {
    MyViewController* controller = presented_;
    if (!controller) return;
    MyViewController* context = presentationContextRoot();
    const bool covers = controller->coversPresenter();
    // A screen presented while its presenter was hidden never appeared, so it gets no disappear
    // hooks and the context is not made to reappear.
    const bool shown = controller->isAppeared();
    if (shown) {
        controller->beginAppearanceTransition(false, animated);
        if (covers) context->beginAppearanceTransition(true, animated);
        controller->endAppearanceTransition();
        if (covers) context->endAppearanceTransition();
    }
    // The links are cleared only after the hooks, so viewWillDisappear can still reach
    // presentingViewController and window.
    presented_ = nullptr;
    controller->presenting_ = nullptr;
    emit presentationChanged();
    if (controller->parent() == this) controller->deleteLater();
}

// --- progress overlay ---

void MyViewController::showHUD(const QString& label) {
    // A held HUD is hidden without animation and deleted later before its replacement is made.
    if (hud_) {
        hud_->hide(false);
        hud_->deleteLater();
    }
    hud_ = new MyProgressHUD(view_);
    hud_->setLabelText(label);
    hud_->show(false);
    emit hudChanged();

    if (timer_) {
        timer_->stop();
        timer_->deleteLater();
    }
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    // If hideHUDWithDuration runs within these 300 ms, it drops the timer, so showHudNow never
    // fires for a short task.
    timer_->setInterval(300);
    connect(timer_, &QTimer::timeout, this, &MyViewController::showHudNow);
    timer_->start();
}

void MyViewController::showHudNow() {
    if (hud_) hud_->show(true);
}

void MyViewController::hideHUDWithDuration(double seconds) {
    if (timer_) {
        timer_->stop();
        timer_->deleteLater();
        timer_ = nullptr;
    }
    // hideHUD passes 0.3 and so animates; only an exact 0 hides at once, and hud_ is kept.
    if (hud_) hud_->hide(seconds != 0);
}

// --- plain alerts ---

MyAlertController* MyViewController::alertWithTitle(const QString& title, const QString& message) {
    MyWindow* window = MyWindow::keyWindow();
    // The method is static, so the alert is presented by the key window's top screen, not by the
    // caller.
    MyViewController* top = window ? window->topViewController() : nullptr;
    if (!top) {
        MyUtils::log("Error: no window to show the alert \"" + title.toStdString() + "\"");
        return nullptr;
    }
    auto* alert = new MyAlertController(title, message, MyAlertController::StyleAlert);
    // The button text goes through MyTexts, so while no translation is loaded it shows the key
    // itself.
    alert->addAction(new MyAlertAction(MyTexts::text("strlocAlertButtonOk"), MyAlertAction::StyleDefault));
    top->presentViewController(alert, true);
    return alert;
}

MyAlertController* MyViewController::alertWithTitle(const QString& title, const MyError& error) {
    return alertWithTitle(title, QString::fromStdString(error.description));
}

}  // namespace curavia
