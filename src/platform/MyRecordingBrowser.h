#pragma once

#include <string>
#include <vector>

#include "platform/MyBrowser.h"

namespace curavia {

// A browser that keeps the addresses it is asked to open, in order (tests and offscreen runs).
class MyRecordingBrowser : public MyBrowser {
  public:
    bool openUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }

    std::vector<std::string> opened;
};

}  // namespace curavia
