#include "core/MyNotificationCenter.h"

#include <algorithm>

namespace curavia {

MyNotificationCenter& MyNotificationCenter::instance() {
    static MyNotificationCenter center;
    return center;
}

MyNotificationCenter::Token MyNotificationCenter::addObserver(const std::string& name, Observer observer) {
    std::lock_guard lock(mutex_);
    const Token token = next_++;
    entries_.push_back({token, name, std::move(observer)});
    return token;
}

void MyNotificationCenter::removeObserver(Token token) {
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [token](const Entry& entry) { return entry.token == token; });
}

void MyNotificationCenter::post(const std::string& name, const MyUserInfo& userInfo) {
    // Observers may add or remove observers while they run, so call a copy.
    std::vector<Observer> observers;
    {
        std::lock_guard lock(mutex_);
        for (const Entry& entry : entries_)
            if (entry.name == name) observers.push_back(entry.observer);
    }
    for (const Observer& observer : observers) observer(userInfo);
}

}  // namespace curavia
