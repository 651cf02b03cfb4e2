#pragma once

#include <QString>
#include <mutex>
#include <optional>

#include "platform/MySecretStore.h"

namespace curavia {

// Secrets in the desktop keyring (Secret Service or KWallet) through QtKeychain, never in a plain
// file. Without a keyring on the session bus it keeps nothing: writes answer false, reads absent,
// and one log line says so.
class MyKeychainSecretStore : public MySecretStore {
  public:
    // `service` names the app's entries in the keyring.
    explicit MyKeychainSecretStore(QString service = QStringLiteral("Curavia"));

    bool available() const override;
    std::optional<std::string> read(const std::string& key) const override;
    bool write(const std::string& key, const std::string& secret) override;
    void remove(const std::string& key) override;

    // Whether a keyring answers on the session bus.
    static bool keyringOnSessionBus();

  private:
    void markUnavailable(const QString& reason) const;
    QString service_;
    mutable std::once_flag probed_;
    mutable std::mutex mutex_;
    mutable bool available_ = false;
    mutable bool told_ = false;
};

}  // namespace curavia
