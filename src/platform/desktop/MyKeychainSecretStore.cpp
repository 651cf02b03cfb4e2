#include "platform/desktop/MyKeychainSecretStore.h"

#include <qt6keychain/keychain.h>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QEventLoop>
#include <QTimer>

#include "core/MyUtils.h"

namespace curavia {

namespace {
// A keyring that does not answer in this time is treated as absent.
constexpr int kJobTimeoutMs = 5000;

// Runs a QtKeychain job to its end in a local event loop; false when it did not finish in time.
bool runJob(QKeychain::Job& job) {
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(kJobTimeoutMs, &loop, &QEventLoop::quit);
    job.start();
    if (!finished) loop.exec();
    return finished;
}

bool backendMissing(QKeychain::Error error) {
    return error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented ||
           error == QKeychain::OtherError;
}
}  // namespace

MyKeychainSecretStore::MyKeychainSecretStore(QString service) : service_(std::move(service)) {}

bool MyKeychainSecretStore::keyringOnSessionBus() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) return false;
    const QStringList names = {QStringLiteral("org.freedesktop.secrets"), QStringLiteral("org.kde.kwalletd6"),
                               QStringLiteral("org.kde.kwalletd5")};
    const QStringList activatable = bus.interface()->activatableServiceNames().value();
    for (const QString& name : names)
        if (bus.interface()->isServiceRegistered(name).value() || activatable.contains(name)) return true;
    return false;
}

bool MyKeychainSecretStore::available() const {
    std::call_once(probed_, [this] {
        const bool found = keyringOnSessionBus();
        std::lock_guard lock(mutex_);
        available_ = found;
    });
    {
        std::lock_guard lock(mutex_);
        if (available_) return true;
    }
    markUnavailable(QStringLiteral("no keyring on the session bus"));
    return false;
}

void MyKeychainSecretStore::markUnavailable(const QString& reason) const {
    std::lock_guard lock(mutex_);
    available_ = false;
    if (told_) return;
    told_ = true;
    MyUtils::log("Secret store: " + reason.toStdString() +
                 "; no session is kept and the user signs in by hand.");
}

std::optional<std::string> MyKeychainSecretStore::read(const std::string& key) const {
    if (!available()) return std::nullopt;
    QKeychain::ReadPasswordJob job(service_);
    job.setKey(QString::fromStdString(key));
    if (!runJob(job)) {
        markUnavailable(QStringLiteral("the keyring did not answer"));
        return std::nullopt;
    }
    if (job.error() == QKeychain::NoError) return job.textData().toStdString();
    if (job.error() != QKeychain::EntryNotFound) {
        if (backendMissing(job.error()))
            markUnavailable(job.errorString());
        else
            MyUtils::log("Secret store: read failed: " + job.errorString().toStdString());
    }
    return std::nullopt;
}

bool MyKeychainSecretStore::write(const std::string& key, const std::string& secret) {
    if (!available()) return false;
    QKeychain::WritePasswordJob job(service_);
    job.setKey(QString::fromStdString(key));
    job.setTextData(QString::fromStdString(secret));
    if (!runJob(job)) {
        markUnavailable(QStringLiteral("the keyring did not answer"));
        return false;
    }
    if (job.error() == QKeychain::NoError) return true;
    if (backendMissing(job.error()))
        markUnavailable(job.errorString());
    else
        MyUtils::log("Secret store: write failed: " + job.errorString().toStdString());
    return false;
}

void MyKeychainSecretStore::remove(const std::string& key) {
    if (!available()) return;
    QKeychain::DeletePasswordJob job(service_);
    job.setKey(QString::fromStdString(key));
    if (!runJob(job)) markUnavailable(QStringLiteral("the keyring did not answer"));
}

}  // namespace curavia
