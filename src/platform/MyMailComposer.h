#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace curavia {

struct MyMailAttachment {
    std::string data;  // the file's bytes
    std::string mimeType;
    std::string fileName;
};

struct MyMail {
    std::vector<std::string> recipients;
    std::string subject;
    std::string body;
    std::vector<MyMailAttachment> attachments;
};

// How a composition ended. Saved: no mail client could take the mail; the attachments were saved
// into `folder` for the user to send by hand.
struct MyMailOutcome {
    enum class Kind { Handed, Saved, Failed };
    Kind kind = Kind::Failed;
    std::filesystem::path folder;
    std::string message;
};

// Where a mail's attachments are saved for the mail client, in the app's documents folder:
// "mail-<ms>". They stay there when no mail client takes them, until the account is deleted.
inline constexpr std::string_view kMailFolderPrefix = "mail-";

// Hands a mail with attachments to the user's mail client. The completion runs on the main queue.
class MyMailComposer {
  public:
    virtual ~MyMailComposer() = default;
    virtual void compose(const MyMail& mail,
                         std::function<void(const MyMailOutcome& outcome)> completion) = 0;
};

}  // namespace curavia
