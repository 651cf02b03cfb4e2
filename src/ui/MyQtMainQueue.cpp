/*
 * Queues work as a call on the Qt application object, so it runs later on that object's thread;
 * empty work, or no application, is dropped.
 */
#include "ui/MyQtMainQueue.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace curavia {

void MyQtMainQueue::async(std::function<void()> work) {
    if (!work || !QCoreApplication::instance()) return;
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
}

}  // namespace curavia
