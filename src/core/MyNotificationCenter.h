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

    // An observer of the shared center for as long as this object lives (a screen's member, say).
    class Observation {
      public:
        Observation(const std::string& name, Observer observer)
            : token_(instance().addObserver(name, std::move(observer))) {}
        ~Observation() { instance().removeObserver(token_); }
        Observation(const Observation&) = delete;
        Observation& operator=(const Observation&) = delete;

      private:
        Token token_;
    };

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
