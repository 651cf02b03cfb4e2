/*
 * Keeps a window's root controller and the modal screens above it, one key window for the whole
 * process, and a single banner. The root's appearance runs when the root is set on a visible
 * window or when the window first becomes visible. presentationChanged rebuilds the list model
 * from a walk of the controller tree. answerBanner hands a tap to the callback given to showBanner
 * exactly once.
 */
#include "ui/MyWindow.h"

#include "core/MyClock.h"
#include "ui/MyViewController.h"

namespace curavia {

namespace {
// Guarded pointer, so it reads null once the key window object is destroyed.
QPointer<MyWindow> theKeyWindow;

// Depth first: presentations made by child controllers come before the controller's own, and each
// presented screen is followed by what it presents. Example: the root has child A, A presents B,
// and the root presents C; the result is [B, C].
void collectPresented(MyViewController* controller, QList<MyViewController*>& into) {
    if (!controller) return;
    for (auto* child : controller->childViewControllers()) collectPresented(child, into);
    if (auto* presented = controller->presentedViewController()) {
        into.append(presented);
        collectPresented(presented, into);
    }
}
}  // namespace

MyWindow::MyWindow(QObject* parent) : QObject(parent), presentedModel_(new MyObjectListModel(this)) {}

MyWindow::~MyWindow() {
    // The back pointer is cleared only while it still names this window, since another window may
    // now hold that controller.
    if (root_ && root_->window_ == this) root_->window_ = nullptr;
    if (theKeyWindow == this) theKeyWindow = nullptr;
}

MyViewController* MyWindow::rootViewController() const {
    return root_;
}

void MyWindow::setRootViewController(MyViewController* controller) {
    if (controller == root_) return;
    MyViewController* old = root_;
    root_ = controller;
    if (controller) controller->window_ = this;
    // Both transitions begin before either ends, so they overlap. An invisible window skips them,
    // and makeKeyAndVisible runs the root's appearance later.
    if (visible_) {
        if (old) old->beginAppearanceTransition(false, false);
        if (controller) controller->beginAppearanceTransition(true, false);
        if (old) old->endAppearanceTransition();
        if (controller) controller->endAppearanceTransition();
    }
    if (old && old->window_ == this) old->window_ = nullptr;
    emit rootViewControllerChanged();
    // The presented list hangs off the root, so the model must be rebuilt.
    presentationChanged();
}

void MyWindow::makeKeyAndVisible() {
    theKeyWindow = this;
    // The window becomes key on every call, but the root appears only on the first.
    if (visible_) return;
    visible_ = true;
    if (root_) {
        root_->beginAppearanceTransition(true, false);
        root_->endAppearanceTransition();
    }
}

MyWindow* MyWindow::keyWindow() {
    return theKeyWindow;
}

QList<MyViewController*> MyWindow::presentedViewControllers() const {
    QList<MyViewController*> list;
    collectPresented(root_, list);
    return list;
}

MyViewController* MyWindow::topViewController() const {
    const auto presented = presentedViewControllers();
    return presented.isEmpty() ? root_.data() : presented.last();
}

void MyWindow::presentationChanged() {
    QList<QObject*> objects;
    for (auto* controller : presentedViewControllers()) objects.append(controller);
    presentedModel_->update(objects);
}

void MyWindow::showBanner(const QString& title, const QString& message, const QStringList& actions,
                          std::function<void(int)> answer) {
    bannerAnswer_ = std::move(answer);
    setBannerTitle(title);
    setBannerMessage(message);
    // Without an answer, no buttons are shown, since nothing would hear their taps.
    setBannerActions(bannerAnswer_ ? actions : QStringList());
    setBannerShown(true);
    recentBanners_.prepend({title, message, MyClock::now()});
    // prepend puts the newest first, so trimming drops the oldest.
    if (recentBanners_.size() > kRecentBanners) recentBanners_.resize(kRecentBanners);
}

void MyWindow::hideBanner() {
    bannerAnswer_ = nullptr;
    setBannerShown(false);
}

void MyWindow::answerBanner(int action) {
    // The callback is moved out before hideBanner clears it. It still runs, and a banner it shows
    // is not hidden afterwards.
    const auto answer = std::move(bannerAnswer_);
    hideBanner();
    if (answer) answer(action);
}

}  // namespace curavia
