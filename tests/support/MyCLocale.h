#pragma once

#include <clocale>
#include <string>

namespace curavia::test {

// The C library's locale set to another one for a scope, as Qt sets it in the running app (an
// Italian desktop writes "66,7" with printf); the previous one is put back at the end.
class MyCLocale {
  public:
    explicit MyCLocale(const char* name) : previous_(std::setlocale(LC_ALL, nullptr)) {
        set_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~MyCLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
    MyCLocale(const MyCLocale&) = delete;
    MyCLocale& operator=(const MyCLocale&) = delete;

    // False when the system lacks the locale (scripts/setup makes it_IT.UTF-8).
    bool isSet() const { return set_; }

  private:
    std::string previous_;
    bool set_ = false;
};

}  // namespace curavia::test
