#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <thread>

#include "platform/firebase/MyHttpClient.h"

namespace curavia {

struct MyCurlOptions {
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds timeout{30'000};
    std::size_t maxBodyBytes = 128u << 20;
};

// The libcurl transport: one worker thread drives every transfer through a multi handle, so a slow
// request never holds up the others. TLS peers and host names are always verified, redirects are not
// followed (they would carry the tokens elsewhere) and only http and https are spoken.
class MyCurlHttpClient final : public MyHttpClient {
  public:
    explicit MyCurlHttpClient(MyCurlOptions options = {});
    // Transfers still running end with a "cancelled" failure.
    ~MyCurlHttpClient() override;

    void send(MyHttpRequest request, Handler handler) override;
    void after(std::chrono::milliseconds delay, std::function<void()> work) override;

  private:
    struct Worker;
    std::shared_ptr<Worker> worker_;
    std::thread thread_;
};

}  // namespace curavia
