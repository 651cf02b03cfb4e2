/*
 * Keeps one installed adapter per port: a function-local static shared_ptr for each port type, all
 * behind one mutex. Each getter answers a copy of its slot's pointer, so a caller keeps its
 * adapter alive even when another is installed meanwhile. Each setter replaces the slot, and
 * installing an empty pointer empties it again.
 */
#include "platform/MyPlatform.h"

#include <mutex>

#include "platform/MyAuthService.h"
#include "platform/MyBrowser.h"
#include "platform/MyLocalNotificationScheduler.h"
#include "platform/MyMailComposer.h"
#include "platform/MyMessaging.h"
#include "platform/MyPreferences.h"
#include "platform/MyRealtimeDatabase.h"
#include "platform/MySecretStore.h"

namespace curavia {

namespace {
// One lock for all slots, held only while a pointer is copied or replaced, never while an adapter
// is called.
std::mutex platformMutex;

// Each template argument gets its own static, so each port has a separate slot; it starts empty,
// so a port never installed reads as nullptr.
template <typename Port>
std::shared_ptr<Port>& slot() {
    static std::shared_ptr<Port> installed;
    return installed;
}

template <typename Port>
std::shared_ptr<Port> get() {
    // The copy is taken under the lock, so a concurrent put cannot swap the pointer while it is
    // being copied.
    std::lock_guard lock(platformMutex);
    return slot<Port>();
}

template <typename Port>
void put(std::shared_ptr<Port> adapter) {
    // The previous adapter loses the slot's reference here; if no caller holds a copy, it is
    // destroyed while the lock is still held.
    std::lock_guard lock(platformMutex);
    slot<Port>() = std::move(adapter);
}
}  // namespace

std::shared_ptr<MyLocalNotificationScheduler> MyPlatform::localNotifications() {
    return get<MyLocalNotificationScheduler>();
}
void MyPlatform::setLocalNotifications(std::shared_ptr<MyLocalNotificationScheduler> s) {
    put(std::move(s));
}
std::shared_ptr<MyAuthService> MyPlatform::auth() {
    return get<MyAuthService>();
}
void MyPlatform::setAuth(std::shared_ptr<MyAuthService> a) {
    put(std::move(a));
}
std::shared_ptr<MyRealtimeDatabase> MyPlatform::database() {
    return get<MyRealtimeDatabase>();
}
void MyPlatform::setDatabase(std::shared_ptr<MyRealtimeDatabase> d) {
    put(std::move(d));
}
std::shared_ptr<MyMessaging> MyPlatform::messaging() {
    return get<MyMessaging>();
}
void MyPlatform::setMessaging(std::shared_ptr<MyMessaging> m) {
    put(std::move(m));
}
std::shared_ptr<MyPreferences> MyPlatform::preferences() {
    return get<MyPreferences>();
}
void MyPlatform::setPreferences(std::shared_ptr<MyPreferences> p) {
    put(std::move(p));
}
std::shared_ptr<MySecretStore> MyPlatform::secrets() {
    return get<MySecretStore>();
}
void MyPlatform::setSecrets(std::shared_ptr<MySecretStore> s) {
    put(std::move(s));
}
std::shared_ptr<MyBrowser> MyPlatform::browser() {
    return get<MyBrowser>();
}
void MyPlatform::setBrowser(std::shared_ptr<MyBrowser> b) {
    put(std::move(b));
}
std::shared_ptr<MyMailComposer> MyPlatform::mailComposer() {
    return get<MyMailComposer>();
}
void MyPlatform::setMailComposer(std::shared_ptr<MyMailComposer> m) {
    put(std::move(m));
}

}  // namespace curavia
