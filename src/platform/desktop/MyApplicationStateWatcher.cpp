/*
 * Turns Qt's single application-state signal into the separate life-cycle callbacks of Handlers.
 * It tracks the last state and whether the app is in the background, so each transition fires only
 * the callbacks that apply. The constructor also forwards aboutToQuit as willTerminate; without a
 * running QGuiApplication nothing is connected.
 */
#include "platform/desktop/MyApplicationStateWatcher.h"

#include <QGuiApplication>

namespace curavia {

MyApplicationStateWatcher::MyApplicationStateWatcher(Handlers handlers, QObject* parent)
    : QObject(parent), handlers_(std::move(handlers)) {
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this,
                &MyApplicationStateWatcher::stateChanged);
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { call(handlers_.willTerminate); });
    }
}

void MyApplicationStateWatcher::stateChanged(Qt::ApplicationState state) {
    // Repeated states are ignored, and state_ starts as Inactive, so a first Inactive report fires
    // nothing.
    if (state == state_) return;
    const bool wasActive = state_ == Qt::ApplicationActive;
    state_ = state;
    switch (state) {
        case Qt::ApplicationActive:
            // willEnterForeground fires only when returning from Hidden or Suspended, not from
            // Inactive.
            if (background_) call(handlers_.willEnterForeground);
            background_ = false;
            call(handlers_.didBecomeActive);
            break;
        case Qt::ApplicationInactive:
            if (wasActive) call(handlers_.willResignActive);
            break;
        case Qt::ApplicationHidden:
        case Qt::ApplicationSuspended:
            if (wasActive) call(handlers_.willResignActive);
            if (!background_) call(handlers_.didEnterBackground);
            background_ = true;
            break;
    }
}

}  // namespace curavia
