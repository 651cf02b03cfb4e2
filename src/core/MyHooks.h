#pragma once

#include <memory>
#include <mutex>

namespace curavia {

// The one door from a lower room to a service of a higher room. The lower room declares what it
// asks as a struct of std::function members and calls them through MyHooks<ThatStruct>; the app's
// wiring (or a test) installs the functions. Nothing installed, or a member left empty, means the
// service is absent: the caller then does nothing, or answers its default.
template <typename Hooks>
class MyHooks {
  public:
    static void install(Hooks hooks) {
        auto installed = std::make_shared<const Hooks>(std::move(hooks));
        std::lock_guard lock(mutex_);
        installed_ = std::move(installed);
    }

    // The installed hooks, or a set of empty ones; safe from any thread. Keep the pointer while
    // calling, so a new installation cannot pull the functions away.
    static std::shared_ptr<const Hooks> installed() {
        static const auto none = std::make_shared<const Hooks>();
        std::lock_guard lock(mutex_);
        return installed_ ? installed_ : none;
    }

  private:
    static inline std::mutex mutex_;
    static inline std::shared_ptr<const Hooks> installed_;
};

}  // namespace curavia
