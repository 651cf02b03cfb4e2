#pragma once

#include <filesystem>

#include "platform/MyMailComposer.h"

namespace curavia {

// The desktop's mail client through xdg-email. The attachments are first saved into a folder of
// their own below `folder`; when no mail client takes the mail they stay there and the outcome
// says where, so the user can send them by hand.
class MyDesktopMailComposer : public MyMailComposer {
  public:
    explicit MyDesktopMailComposer(std::filesystem::path folder);

    void compose(const MyMail& mail, std::function<void(const MyMailOutcome& outcome)> completion) override;

  private:
    std::filesystem::path folder_;
};

}  // namespace curavia
