#pragma once

#include <string>

namespace curavia {

// Opens a web address in the system browser. Answers false when the address was not opened.
class MyBrowser {
  public:
    virtual ~MyBrowser() = default;
    virtual bool openUrl(const std::string& url) = 0;
};

}  // namespace curavia
