#pragma once

#include "platform/MyBrowser.h"

namespace curavia {

// The system browser through QDesktopServices. Only web addresses (http, https) are opened as
// addresses; openFile opens a regular file of this device in the viewer the desktop has for it.
class MyDesktopBrowser : public MyBrowser {
  public:
    bool openUrl(const std::string& url) override;
    bool openFile(const std::filesystem::path& file) override;
};

}  // namespace curavia
