/*
 * Keeps a list of tab controllers, the selected index into it, and whether the bar is shown.
 * Changing the list or the selection emits the change signals and rewires the watches on the
 * selected tab. While this controller is on screen, it also runs appearance transitions: the old
 * screen begins disappearing and the new one appearing, then both end. watchSelected and watchTop
 * follow the selected navigation stack's top screen, so tabBarShownChanged fires whenever that
 * screen's wish to hide the bar can change.
 */
#include "ui/MyTabBarController.h"

#include "ui/MyNavigationController.h"

namespace curavia {

MyTabBarController::MyTabBarController(QObject* parent) : MyTabBarController(QString(), parent) {}

MyTabBarController::MyTabBarController(const QString& layoutName, QObject* parent)
    : MyViewController(layoutName, parent), bar_(new MyTabBar(this)) {}

QList<MyViewController*> MyTabBarController::viewControllers() const {
    QList<MyViewController*> list;
    for (const auto& controller : tabs_)
        if (controller) list.append(controller);
    return list;
}

QList<QObject*> MyTabBarController::viewControllerObjects() const {
    QList<QObject*> list;
    for (auto* controller : viewControllers()) list.append(controller);
    return list;
}

MyViewController* MyTabBarController::selectedViewController() const {
    const auto list = viewControllers();
    // The index is checked against the current list, so any index out of range, including -1,
    // yields null.
    return selectedIndex_ >= 0 && selectedIndex_ < list.size() ? list[selectedIndex_] : nullptr;
}

QList<MyViewController*> MyTabBarController::shownChildViewControllers() const {
    auto* selected = selectedViewController();
    return selected ? QList<MyViewController*>{selected} : QList<MyViewController*>{};
}

void MyTabBarController::setViewControllers(const QList<MyViewController*>& controllers) {
    const auto old = viewControllers();
    MyViewController* oldSelected = selectedViewController();
    tabs_.clear();
    for (auto* controller : controllers) {
        if (!controller) continue;
        adoptChild(controller);
        tabs_.append(controller);
    }
    // The first tab is selected whenever a list is set, even if the old selection is still in it;
    // an empty list gives -1.
    const int index = controllers.isEmpty() ? -1 : 0;
    selectedIndex_ = index;
    MyViewController* newSelected = selectedViewController();
    emit viewControllersChanged();
    emit selectedIndexChanged();
    watchSelected();
    // Transitions run only while this controller is on screen and the shown tab really changes;
    // both begins come before both ends.
    if (isAppeared() && oldSelected != newSelected) {
        if (oldSelected) oldSelected->beginAppearanceTransition(false, false);
        if (newSelected) newSelected->beginAppearanceTransition(true, false);
        if (oldSelected) oldSelected->endAppearanceTransition();
        if (newSelected) newSelected->endAppearanceTransition();
    }
    // Old tabs missing from the new list are released only after the new selection has been made
    // to appear.
    for (auto* controller : old)
        if (!controllers.contains(controller)) releaseChild(controller);
}

void MyTabBarController::setSelectedIndex(int index) {
    const auto list = viewControllers();
    // Selecting the index that is already selected does nothing and emits nothing.
    if (index < 0 || index >= list.size() || index == selectedIndex_) return;
    MyViewController* oldSelected = selectedViewController();
    selectedIndex_ = index;
    MyViewController* newSelected = selectedViewController();
    emit selectedIndexChanged();
    watchSelected();
    if (isAppeared()) {
        if (oldSelected) oldSelected->beginAppearanceTransition(false, false);
        // newSelected cannot be null here, because the index was checked against the list of
        // non-null tabs.
        newSelected->beginAppearanceTransition(true, false);
        if (oldSelected) oldSelected->endAppearanceTransition();
        newSelected->endAppearanceTransition();
    }
}

void MyTabBarController::tapTab(int index) {
    const auto list = viewControllers();
    if (index < 0 || index >= list.size()) return;
    MyViewController* controller = list[index];
    // The delegate may refuse the tap; then neither the selection nor didSelect happens.
    if (delegate_ && !delegate_->shouldSelect(this, controller)) return;
    // A tap on the current tab does not select it again; if that tab is a navigation stack, the
    // stack is popped to its root.
    if (index == selectedIndex_) {
        if (auto* navigation = qobject_cast<MyNavigationController*>(controller))
            navigation->popToRootViewController(true);
    } else {
        setSelectedIndex(index);
    }
    if (delegate_) delegate_->didSelect(this, controller);
}

bool MyTabBarController::isTabBarShown() const {
    MyViewController* selected = selectedViewController();
    // With no tab selected, the bar is shown.
    if (!selected) return true;
    // A navigation stack answers through hidesBottomBar, and any other screen through its own
    // hidesBottomBarWhenPushed.
    if (auto* navigation = qobject_cast<MyNavigationController*>(selected))
        return !navigation->hidesBottomBar();
    return !selected->hidesBottomBarWhenPushed();
}

void MyTabBarController::watchSelected() {
    // The previous watch is dropped first, so only the currently selected tab's stack is followed.
    disconnect(selectedWatch_);
    if (auto* navigation = qobject_cast<MyNavigationController*>(selectedViewController()))
        selectedWatch_ = connect(navigation, &MyNavigationController::viewControllersChanged, this,
                                 &MyTabBarController::watchTop);
    // watchTop is called even when the tab is not a stack, so the top watch and tabBarShownChanged
    // follow the new tab.
    watchTop();
}

void MyTabBarController::watchTop() {
    // The screen on top decides; it may change its wish while it is there.
    disconnect(topWatch_);
    MyViewController* top = selectedViewController();
    if (auto* navigation = qobject_cast<MyNavigationController*>(top)) top = navigation->topViewController();
    if (top)
        topWatch_ = connect(top, &MyViewController::hidesBottomBarWhenPushedChanged, this,
                            &MyTabBarController::tabBarShownChanged);
    // tabBarShownChanged is emitted unconditionally, so listeners recheck isTabBarShown after each
    // selection or stack change, even when the answer is the same.
    emit tabBarShownChanged();
}

}  // namespace curavia
