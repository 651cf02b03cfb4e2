#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace curavia {

// The log sink: stderr, plus a size-capped file in the app data folder once one is set.
// Tests replace the sink to read or silence what is written. No secret may be written here.
class MyLog {
  public:
    using Sink = std::function<void(std::string_view line)>;

    static void write(std::string_view line);

    // Replaces the whole sink (nullptr restores stderr + file).
    static void setSink(Sink sink);
    // Keeps a copy of every line in `folder`/curavia.log (owner-only), rolled over to curavia.log.1
    // past maxBytes; an empty folder stops the copy.
    static void setFile(const std::filesystem::path& folder,
                        std::uintmax_t maxBytes = std::uintmax_t{1024} * 1024);
    static void setStderrEnabled(bool enabled);

    // Description of the calling thread for the log line ("main" or a number).
    static std::string currentThreadDescription();
    // Names the calling thread as the main thread.
    static void markMainThread();
};

}  // namespace curavia
