#pragma once

#include <qt6keychain/keychain.h>
#include <QString>
#include <functional>
#include <mutex>
#include <optional>

#include "platform/MySecretStore.h"

namespace curavia {

// Secrets in the desktop keyring (Secret Service or KWallet) through QtKeychain, never in a plain
// file. Without a keyring on the session bus it keeps nothing: writes answer false, reads absent,
// and one log line says so.
class MyKeychainSecretStore : public MySecretStore {
  public:
    // One request to the keyring and its answer.
    struct Request {
        enum Kind { Read, Write, Remove } kind = Read;
        QString service;
        QString key;
        QString secret;
    };
    struct Answer {
        QKeychain::Error error = QKeychain::NoError;
        QString errorString;
        QString secret;
    };
    // The keyring as the store sees it: whether one is there, and a request that answers once,
    // on the caller's thread, maybe long after the store stopped waiting (a keyring that asks the
    // user to unlock it). The answer may come after the store is gone.
    struct Keyring {
        std::function<bool()> present;
        std::function<void(const Request&, std::function<void(const Answer&)> answer)> start;
    };
    // The session bus's keyring through QtKeychain.
    static Keyring systemKeyring();

    // A keyring that does not answer in this time is treated as absent.
    static constexpr int kAnswerTimeoutMs = 5000;

    // `service` names the app's entries in the keyring.
    explicit MyKeychainSecretStore(QString service = QStringLiteral("Curavia"),
                                   Keyring keyring = systemKeyring(), int answerTimeoutMs = kAnswerTimeoutMs);

    bool available() const override;
    std::optional<std::string> read(const std::string& key) const override;
    bool write(const std::string& key, const std::string& secret) override;
    void remove(const std::string& key) override;

    // Whether a keyring answers on the session bus.
    static bool keyringOnSessionBus();

  private:
    // The keyring's answer, or none when it did not come in time.
    std::optional<Answer> ask(Request request) const;
    void markUnavailable(const QString& reason) const;
    QString service_;
    Keyring keyring_;
    int answerTimeoutMs_;
    mutable std::once_flag probed_;
    mutable std::mutex mutex_;
    mutable bool available_ = false;
    mutable bool told_ = false;
};

}  // namespace curavia
