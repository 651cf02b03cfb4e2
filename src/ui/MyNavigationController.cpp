/*
 * Keeps a stack of screens in which only the top one is shown, and routes every push, pop and
 * replacement through one private change step. That step adopts new screens as children, rewrites
 * the stack, refreshes the stack model for the drawing and signals. It then runs the appearance
 * transitions of the old and the new top, releases the screens that left and tells the window. The
 * stack holds guarded pointers, so a screen deleted elsewhere drops out of every list that is
 * read.
 */
#include "ui/MyNavigationController.h"

#include "ui/MyTexts.h"
#include "ui/MyWindow.h"

namespace curavia {

MyNavigationController::MyNavigationController(MyViewController* rootViewController, QObject* parent)
    : MyViewController(parent), bar_(new MyNavigationBar(this)), stackModel_(new MyObjectListModel(this)) {
    // A null root leaves the stack empty.
    if (rootViewController) change({rootViewController}, false);
}

QList<MyViewController*> MyNavigationController::viewControllers() const {
    QList<MyViewController*> list;
    // Guarded entries turn null when their screen is destroyed; skipping them keeps the top, the
    // root and the back title to live screens.
    for (const auto& controller : stack_)
        if (controller) list.append(controller);
    return list;
}

QList<QObject*> MyNavigationController::viewControllerObjects() const {
    QList<QObject*> list;
    for (auto* controller : viewControllers()) list.append(controller);
    return list;
}

MyViewController* MyNavigationController::topViewController() const {
    const auto list = viewControllers();
    return list.isEmpty() ? nullptr : list.last();
}

MyViewController* MyNavigationController::rootViewController() const {
    const auto list = viewControllers();
    return list.isEmpty() ? nullptr : list.first();
}

QList<MyViewController*> MyNavigationController::shownChildViewControllers() const {
    auto* top = topViewController();
    return top ? QList<MyViewController*>{top} : QList<MyViewController*>{};
}

void MyNavigationController::change(QList<MyViewController*> stack, bool animated) {
    // Null entries are dropped first so that a null never becomes the top or a child.
    stack.removeAll(nullptr);
    const auto old = viewControllers();
    MyViewController* oldTop = topViewController();
    // New screens become children before the stack changes, so they are already adopted when the
    // model and the signal announce them.
    for (auto* controller : stack)
        if (!old.contains(controller)) adoptChild(controller);
    stack_.clear();
    for (auto* controller : stack) stack_.append(controller);
    lastChangeAnimated_ = animated;
    MyViewController* newTop = topViewController();
    stackModel_->update(viewControllerObjects());
    emit viewControllersChanged();

    // Transitions run only while this controller has appeared and the top really changed. Both
    // begins come before both ends, so the leaving and the arriving screen animate together.
    if (isAppeared() && oldTop != newTop) {
        if (oldTop) oldTop->beginAppearanceTransition(false, animated);
        if (newTop) newTop->beginAppearanceTransition(true, animated);
        if (oldTop) oldTop->endAppearanceTransition();
        if (newTop) newTop->endAppearanceTransition();
    }
    // Screens that left are released only after the transitions, so the old top is still a child
    // while it disappears.
    for (auto* controller : old)
        if (!stack.contains(controller)) releaseChild(controller);
    if (auto* window = this->window()) window->presentationChanged();
}

void MyNavigationController::pushViewController(MyViewController* controller, bool animated) {
    if (!controller || viewControllers().contains(controller)) return;
    auto stack = viewControllers();
    stack.append(controller);
    change(stack, animated);
}

MyViewController* MyNavigationController::popViewController(bool animated) {
    auto stack = viewControllers();
    if (stack.size() < 2) return nullptr;
    MyViewController* popped = stack.takeLast();
    change(stack, animated);
    return popped;
}

QList<MyViewController*> MyNavigationController::popToRootViewController(bool animated) {
    auto stack = viewControllers();
    if (stack.size() < 2) return {};
    return popToViewController(stack.first(), animated);
}

QList<MyViewController*> MyNavigationController::popToViewController(MyViewController* controller,
                                                                     bool animated) {
    auto stack = viewControllers();
    const auto index = stack.indexOf(controller);
    // Nothing is popped when the screen is absent or already on top. With the stack A, B, C, D and
    // controller B, the index is 1: C and D are answered, and A and B stay.
    if (index < 0 || index == stack.size() - 1) return {};
    auto popped = stack.mid(index + 1);
    stack.resize(index + 1);
    change(stack, animated);
    return popped;
}

void MyNavigationController::setViewControllers(const QList<MyViewController*>& controllers, bool animated) {
    change(controllers, animated);
}

void MyNavigationController::setNavigationBarHidden(bool hidden, bool animated) {
    // The animation flag is set before hidden, so the drawing already reads it when the hidden
    // change is signalled.
    bar_->setHiddenAnimated(animated);
    bar_->setHidden(hidden);
}

bool MyNavigationController::hidesBottomBar() const {
    MyViewController* top = topViewController();
    return top && top->hidesBottomBarWhenPushed();
}

QString MyNavigationController::backButtonTitle() const {
    const auto stack = viewControllers();
    if (stack.size() < 2) return {};
    // With the stack A, B the screen below the top is A: its back title wins, else its title.
    auto* below = stack[stack.size() - 2];
    QString back = below->navigationItem()->backButtonTitle();
    if (!back.isEmpty()) return back;
    return below->navigationItem()->title();
}

QString MyNavigationController::shortBackButtonTitle() {
    return MyTexts::text("strlocBack");
}

void MyNavigationController::goBack() {
    popViewController(true);
}

}  // namespace curavia
