/*
 * Keeps secrets in the desktop keyring. Each read, write or remove becomes a Request handed to the
 * Keyring's start function, and the store then waits for its single answer in a local event loop
 * for at most answerTimeoutMs_. The keyring's presence is probed once, on the first available()
 * call. After that, available_ can only fall, through markUnavailable, when a request times out or
 * the keyring reports a missing backend, and the first such reason is logged once. systemKeyring
 * wires the probe to the session-bus check and the start function to self-deleting QtKeychain
 * jobs.
 */
#include "platform/desktop/MyKeychainSecretStore.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include "core/MyUtils.h"

namespace curavia {

namespace {
// These errors mean there is no usable keyring rather than a failed entry, so they turn the whole
// store off; every other error is only logged.
bool backendMissing(QKeychain::Error error) {
    return error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented ||
           error == QKeychain::OtherError;
}

// A QtKeychain job on the heap that deletes itself once it has answered: a keyring that answers
// after the store stopped waiting still finds its job alive, and the answer goes only to `answer`.
void startJob(const MyKeychainSecretStore::Request& request,
              std::function<void(const MyKeychainSecretStore::Answer&)> answer) {
    using Request = MyKeychainSecretStore::Request;
    QKeychain::Job* job = nullptr;
    if (request.kind == Request::Read) {
        job = new QKeychain::ReadPasswordJob(request.service);
    } else if (request.kind == Request::Write) {
        auto* write = new QKeychain::WritePasswordJob(request.service);
        write->setTextData(request.secret);
        job = write;
    } else {
        job = new QKeychain::DeletePasswordJob(request.service);
    }
    // Auto-delete frees the job after it emits finished, so nothing here owns it or has to delete
    // it.
    job->setAutoDelete(true);
    // Without a plain-file fallback, a job with no keyring fails instead of writing the secret
    // somewhere else.
    job->setInsecureFallback(false);
    job->setKey(request.key);
    // The job is both sender and context, so the connection dies with the job. The cast fills the
    // secret only for reads; writes and removes answer with it empty.
    QObject::connect(job, &QKeychain::Job::finished, job, [answer = std::move(answer)](QKeychain::Job* done) {
        MyKeychainSecretStore::Answer result{done->error(), done->errorString(), {}};
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done)) result.secret = read->textData();
        answer(result);
    });
    job->start();
}
}  // namespace

MyKeychainSecretStore::Keyring MyKeychainSecretStore::systemKeyring() {
    return {&MyKeychainSecretStore::keyringOnSessionBus, &startJob};
}

MyKeychainSecretStore::MyKeychainSecretStore(QString service, Keyring keyring, int answerTimeoutMs)
    : service_(std::move(service)), keyring_(std::move(keyring)), answerTimeoutMs_(answerTimeoutMs) {}

// If the keyring answers synchronously inside start, the answer is already set and no loop runs.
// Otherwise a nested event loop spins until the callback quits it or the timer fires.
std::optional<MyKeychainSecretStore::Answer> MyKeychainSecretStore::ask(Request request) const {
    // What the request and the waiting share. The answer reaches only this, never the store or the
    // waiting's frame, which may both be gone when a late answer comes.
    struct Waiting {
        std::optional<Answer> answer;
        QPointer<QEventLoop> loop;
    };
    auto waiting = std::make_shared<Waiting>();
    request.service = service_;
    keyring_.start(request, [waiting](const Answer& answer) {
        // Only the first answer counts; once the marker below is set, every later answer is
        // ignored.
        if (waiting->answer) return;
        waiting->answer = answer;
        // The loop lives on ask's stack, so the QPointer is null after ask returns and a late
        // callback cannot touch a destroyed loop.
        if (waiting->loop) waiting->loop->quit();
    });
    if (!waiting->answer) {
        QEventLoop loop;
        waiting->loop = &loop;
        // The timer uses the loop as its context, so it is dropped if the loop is gone before it
        // fires.
        QTimer::singleShot(answerTimeoutMs_, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // An empty answer here means the timer, not the keyring, ended the wait.
    std::optional<Answer> answer = std::move(waiting->answer);
    // A late answer finds the request closed and is dropped.
    waiting->answer = Answer{QKeychain::OtherError, QStringLiteral("came too late"), {}};
    return answer;
}

// Answers true when the Secret Service or a KWallet daemon is either registered now or can be
// started by D-Bus activation; the keyring itself is never asked anything.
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
    // The probe runs only once per store, even with several threads calling. Later calls just read
    // available_, which markUnavailable may have cleared since; it is never set back to true.
    std::call_once(probed_, [this] {
        const bool found = keyring_.present && keyring_.present();
        std::lock_guard lock(mutex_);
        available_ = found;
    });
    {
        std::lock_guard lock(mutex_);
        if (available_) return true;
    }
    // Every false answer goes through markUnavailable, but its told_ flag keeps the log to a
    // single line.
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
    const auto answer = ask({Request::Read, {}, QString::fromStdString(key), {}});
    // After a timeout the keyring counts as absent, so later calls return at once instead of
    // waiting another full timeout.
    if (!answer) {
        markUnavailable(QStringLiteral("the keyring did not answer"));
        return std::nullopt;
    }
    if (answer->error == QKeychain::NoError) return answer->secret.toStdString();
    // A missing entry is the normal empty case and is neither logged nor held against the keyring.
    if (answer->error != QKeychain::EntryNotFound) {
        if (backendMissing(answer->error))
            markUnavailable(answer->errorString);
        else
            MyUtils::log("Secret store: read failed: " + answer->errorString.toStdString());
    }
    return std::nullopt;
}

bool MyKeychainSecretStore::write(const std::string& key, const std::string& secret) {
    if (!available()) return false;
    const auto answer =
        ask({Request::Write, {}, QString::fromStdString(key), QString::fromStdString(secret)});
    if (!answer) {
        markUnavailable(QStringLiteral("the keyring did not answer"));
        return false;
    }
    // Failures are split as in read, except that a write has no not-found case.
    if (answer->error == QKeychain::NoError) return true;
    if (backendMissing(answer->error))
        markUnavailable(answer->errorString);
    else
        MyUtils::log("Secret store: write failed: " + answer->errorString.toStdString());
    return false;
}

// Any keyring error other than a timeout is ignored here, a missing entry included.
void MyKeychainSecretStore::remove(const std::string& key) {
    if (!available()) return;
    if (!ask({Request::Remove, {}, QString::fromStdString(key), {}}))
        markUnavailable(QStringLiteral("the keyring did not answer"));
}

}  // namespace curavia
