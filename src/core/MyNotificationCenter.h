#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace curavia {

using MyUserInfo = std::map<std::string, std::string>;

// Named events with a user-info map. Observers run on the posting thread, in the order they were
// added.
class MyNotificationCenter {
  public:
    using Observer = std::function<void(const MyUserInfo& userInfo)>;
    using Token = std::uint64_t;

    static MyNotificationCenter& instance();

    Token addObserver(const std::string& name, Observer observer);
    void removeObserver(Token token);
    void post(const std::string& name, const MyUserInfo& userInfo = {});

  private:
    struct Entry {
        Token token;
        std::string name;
        Observer observer;
    };
    std::mutex mutex_;
    std::vector<Entry> entries_;
    Token next_ = 1;
};

}  // namespace curavia
