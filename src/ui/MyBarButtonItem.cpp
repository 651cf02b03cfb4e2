/*
 * Makes bar button items from a title, an image, a system item or a custom view; each factory
 * returns a new item with no parent. A tap on an enabled item emits tapped, then runs the stored
 * action.
 */
#include "ui/MyBarButtonItem.h"

#include "platform/MyAppSettings.h"
#include "ui/MyTexts.h"

namespace curavia {

MyBarButtonItem::MyBarButtonItem(QObject* parent) : QObject(parent) {}

MyBarButtonItem::MyBarButtonItem(MyView* customView, QObject* parent)
    : QObject(parent), customView_(customView) {
    // A custom view that already has a parent keeps it; only a view without one is parented to the
    // item.
    if (customView && !customView->parent()) customView->setParent(this);
}

MyBarButtonItem* MyBarButtonItem::withTitle(const QString& title, std::function<void()> action) {
    auto* item = new MyBarButtonItem();
    item->setTitle(title);
    item->setAction(std::move(action));
    return item;
}

MyBarButtonItem* MyBarButtonItem::withImage(const QString& imageName, std::function<void()> action) {
    auto* item = new MyBarButtonItem();
    item->setImageName(imageName);
    item->setAction(std::move(action));
    return item;
}

MyBarButtonItem* MyBarButtonItem::withSystemItem(SystemItem systemItem, std::function<void()> action) {
    auto* item = new MyBarButtonItem();
    item->setSystemItem(systemItem);
    item->setAction(std::move(action));
    return item;
}

MyBarButtonItem* MyBarButtonItem::logo() {
    auto* item = withImage(QStringLiteral("logo_long.png"), [] { MyAppSettings::openWebSite(); });
    item->setAccessibilityLabel(MyTexts::text("strlocA11yWebSite"));
    return item;
}

void MyBarButtonItem::tap() {
    if (!enabled()) return;
    emit tapped();
    if (action_) {
        // The action is copied before it runs, so it still runs whole even if it replaces or
        // clears action_.
        auto action = action_;
        action();
    }
}

}  // namespace curavia
