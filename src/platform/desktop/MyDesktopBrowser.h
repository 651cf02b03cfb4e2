#pragma once

#include "platform/MyBrowser.h"

namespace curavia {

// The system browser through QDesktopServices. Only web addresses (http, https) are opened.
class MyDesktopBrowser : public MyBrowser {
  public:
    bool openUrl(const std::string& url) override;
};

}  // namespace curavia
