#pragma once

#include <filesystem>
#include <string>

namespace curavia {

// Opens a web address in the system browser, and a file of the device in its viewer. Answers false when the
// address was not opened.
class MyBrowser {
  public:
    virtual ~MyBrowser() = default;
    virtual bool openUrl(const std::string& url) = 0;
    // Opens a file of this device (a report) in the application the system has for its kind.
    // Answers false when it was not opened; a browser that opens no files answers false.
    virtual bool openFile(const std::filesystem::path&) { return false; }
};

}  // namespace curavia
