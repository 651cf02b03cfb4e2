#pragma once

#include <string>
#include <vector>

#include "platform/MyBrowser.h"

namespace curavia {

// A browser that keeps the addresses and files it is asked to open, in order (tests and offscreen runs).
class MyRecordingBrowser : public MyBrowser {
  public:
    bool openUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }

    bool openFile(const std::filesystem::path& file) override {
        openedFiles.push_back(file);
        return true;
    }

    std::vector<std::string> opened;
    std::vector<std::filesystem::path> openedFiles;
};

}  // namespace curavia
