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
    // Observers may add or remove observers while they run, so call a copy; one removed by an
    // earlier observer of this post (a screen that an earlier reload destroyed, say) is skipped.
    std::vector<std::pair<Token, Observer>> observers;
    {
        std::lock_guard lock(mutex_);
        for (const Entry& entry : entries_)
            if (entry.name == name) observers.emplace_back(entry.token, entry.observer);
    }
    const auto stillObserving = [this](Token token) {
        std::lock_guard lock(mutex_);
        return std::any_of(entries_.begin(), entries_.end(),
                           [token](const Entry& entry) { return entry.token == token; });
    };
    for (const auto& [token, observer] : observers)
        if (stillObserving(token)) observer(userInfo);
}

}  // namespace curavia
