/*
 * Stands in for the cloud services: sign-in, a realtime JSON database and topic messaging. Each
 * fake does its work at the moment of the call and only posts the completion to the main or
 * background dispatch queue, so a test sees answers only after it drains the queues. Public fields
 * let a test script failures (offline, refused reads, queued write errors, failing subscriptions)
 * and inspect what arrived (operations, reset mails, topics). Listeners and connection observers
 * hear only what the test sends through tell, end and reportConnected.
 */
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/MyDispatch.h"
#include "platform/MyAuthService.h"
#include "platform/MyMessaging.h"
#include "platform/MyRealtimeDatabase.h"

namespace curavia::test {

// A scriptable authentication service: accounts in memory, answers on the main queue.
class MyFakeAuthService : public MyAuthService {
  public:
    void addAccount(const std::string& email, const std::string& password, const std::string& uid) {
        // accounts_ maps an e-mail address to its password and uid; adding the same address again
        // replaces both.
        accounts_[email] = {password, uid};
    }
    void signInAs(const std::string& uid, const std::string& email = "") {
        // Sets the user at once, with no completion and no queue step, and with the third field
        // false, unlike a password sign-in, which sets it true.
        current_ = MyAuthUser{uid, email, false};
    }

    void signIn(const std::string& email, const std::string& password, UserCompletion completion) override {
        std::optional<MyAuthUser> user;
        MyOptionalError error;
        const auto found = accounts_.find(email);
        // Checked in this order, so an offline fake answers with the network error even for an
        // unknown address or a wrong password.
        if (offline)
            error = MyError{kAuthErrorDomain, kAuthErrorNetwork, "The network is down."};
        else if (found == accounts_.end())
            error = MyError{kAuthErrorDomain, kAuthErrorUserNotFound, "There is no user record."};
        else if (found->second.first != password)
            error = MyError{kAuthErrorDomain, kAuthErrorWrongPassword, "The password is invalid."};
        else
            user = current_ = MyAuthUser{found->second.second, email, true};
        answer(std::move(completion), user, error);
    }
    void signUp(const std::string& email, const std::string& password, UserCompletion completion) override {
        if (accounts_.count(email)) {
            answer(std::move(completion), std::nullopt,
                   MyError{kAuthErrorDomain, kAuthErrorEmailAlreadyInUse, "In use."});
            return;
        }
        // The uid follows the number of accounts: on an empty fake the first sign-up gets "uid1",
        // and after two added accounts the next gets "uid3".
        const std::string uid = "uid" + std::to_string(accounts_.size() + 1);
        addAccount(email, password, uid);
        current_ = MyAuthUser{uid, email, false};
        answer(std::move(completion), current_, std::nullopt);
    }
    void sendPasswordReset(const std::string& email,
                           std::function<void(MyOptionalError)> completion) override {
        // Recorded and answered with success whether or not offline is set.
        resetMails.push_back(email);
        MyDispatch::main().async([completion] {
            if (completion) completion(std::nullopt);
        });
    }
    MyPasswordResetChannel passwordResetChannel() const override { return resetChannel; }
    // A code of `resetCodes` sets its account's password once; one of `expiredCodes` is refused as
    // expired, any other as wrong.
    void confirmPasswordReset(
        const std::string& code, const std::string& newPassword,
        std::function<void(std::optional<std::string>, MyOptionalError)> completion) override {
        std::optional<std::string> email;
        MyOptionalError error;
        const auto found = resetCodes.find(code);
        // Expired codes are checked before valid ones, so a code in both sets is refused as
        // expired and stays in resetCodes.
        if (offline)
            error = MyError{kAuthErrorDomain, kAuthErrorNetwork, "The network is down."};
        else if (expiredCodes.count(code))
            error = MyError{kAuthErrorDomain, kAuthErrorExpiredActionCode, "Expired code."};
        else if (found == resetCodes.end())
            error = MyError{kAuthErrorDomain, kAuthErrorInvalidActionCode, "Wrong code."};
        else {
            email = found->second;
            accounts_[*email].first = newPassword;
            // Erasing the code makes it single-use: a second confirm with it gets the invalid-code
            // error.
            resetCodes.erase(found);
        }
        MyDispatch::main().async([completion, email, error] {
            if (completion) completion(email, error);
        });
    }
    void signOut() override { current_.reset(); }
    // Deletes the signed-in account: it cannot sign in any more.
    void deleteAccount(std::function<void(MyOptionalError)> completion) override {
        MyOptionalError error;
        if (offline)
            error = MyError{kAuthErrorDomain, kAuthErrorNetwork, "The network is down."};
        else if (!current_)
            error = MyError{kAuthErrorDomain, kAuthErrorInvalidUserToken, "Nobody is signed in."};
        else {
            // Removes every entry whose uid is the signed-in one, whatever its e-mail address.
            std::erase_if(accounts_,
                          [this](const auto& account) { return account.second.second == current_->uid; });
            current_.reset();
        }
        MyDispatch::main().async([completion, error] {
            if (completion) completion(error);
        });
    }
    std::optional<MyAuthUser> currentUser() const override { return current_; }
    std::optional<std::string> sessionSecret() const override {
        if (!current_) return std::nullopt;
        // The secret is derived from the uid, so restoreSession and resumeSessionOffline can check
        // it without storing it.
        return "session-of-" + current_->uid;
    }
    void restoreSession(const std::string& secret, UserCompletion completion) override {
        if (offline) {
            answer(std::move(completion), std::nullopt,
                   MyError{kAuthErrorDomain, kAuthErrorNetwork, "The network is down."});
            return;
        }
        for (const auto& [email, account] : accounts_) {
            // Accepts only "session-of-<uid>" of an existing account whose secret is not a key of
            // revoked; the bool stored there is never read. After deleteAccount the secret fails,
            // as its account is gone.
            if (secret == "session-of-" + account.second && !revoked.count(secret)) {
                current_ = MyAuthUser{account.second, email, true};
                answer(std::move(completion), current_, std::nullopt);
                return;
            }
        }
        answer(std::move(completion), std::nullopt,
               MyError{kAuthErrorDomain, kAuthErrorInvalidCredentials, "Expired."});
    }

    // A renewal that replaced the current session's secret, as a rotating token service does.
    void renewSecret(const std::string& secret) {
        // Does nothing when nobody is signed in.
        if (current_) sessionSecretRenewed(*current_, secret);
    }
    bool resumeSessionOffline(const std::string& secret, const MyAuthUser& user) override {
        // Ignores offline and the accounts: only the secret has to match the given user's uid.
        if (secret != "session-of-" + user.uid) return false;
        current_ = user;
        return true;
    }

    std::vector<std::string> resetMails;
    MyPasswordResetChannel resetChannel = MyPasswordResetChannel::Mail;
    std::map<std::string, std::string> resetCodes;  // code -> the account's e-mail address
    std::set<std::string> expiredCodes;
    std::map<std::string, bool> revoked;
    bool offline = false;  // sign-ins and session restores cannot reach the service

  private:
    // Every user completion runs later on the main queue, never inside the call that asked for it.
    void answer(UserCompletion completion, std::optional<MyAuthUser> user, MyOptionalError error) {
        MyDispatch::main().async([completion, user, error] {
            if (completion) completion(user, error);
        });
    }
    std::map<std::string, std::pair<std::string, std::string>> accounts_;
    std::optional<MyAuthUser> current_;
};

// A JSON tree in memory with the database's merge semantics. It can be taken offline (writes and
// reads fail with the network error), made to refuse reads, and given the errors of the next writes.
// It records what reached it.
class MyFakeRealtimeDatabase : public MyRealtimeDatabase {
  public:
    void readValue(const std::string& path,
                   std::function<void(MyJson, MyOptionalError)> completion) override {
        // Every call is recorded, including reads that then fail offline or are refused.
        operations.push_back("read " + path);
        MyOptionalError error;
        MyJson value;
        // offline is checked first, so an offline fake reports the network error even when
        // refuseReads is also set.
        if (offline)
            error = networkError();
        else if (refuseReads)
            error = MyError{kDatabaseErrorDomain, kDatabaseErrorPermissionDenied, "Permission denied"};
        else
            value = valueAt(path);
        // Reads answer on the background queue but writes on the main one, so a test must drain
        // both to see a read followed by a write.
        MyDispatch::background().async(
            [completion, value = std::move(value), error]() mutable { completion(std::move(value), error); });
    }
    void updateChildValues(const std::string& path, const MyJson& children,
                           std::function<void(MyOptionalError)> completion) override {
        MyOptionalError error;
        if (offline) {
            // An offline write is neither recorded nor consumes one of writeErrors.
            error = networkError();
        } else if (!writeErrors.empty()) {
            operations.push_back("refused " + path);
            // Each queued error answers exactly one write, recorded as "refused <path>", and
            // leaves the tree untouched.
            error = writeErrors.front();
            writeErrors.pop_front();
        } else {
            operations.push_back("update " + path);
            // "users/u1" becomes the pointer "/users/u1", and operator[] creates missing parents;
            // a node that is not an object is replaced by an empty one, then each given child
            // replaces its whole value while other children stay.
            MyJson& node = tree[MyJson::json_pointer("/" + path)];
            if (!node.is_object()) node = MyJson::object();
            for (auto member = children.begin(); member != children.end(); ++member)
                node[member.key()] = member.value();
        }
        MyDispatch::main().async([completion, error] {
            if (completion) completion(error);
        });
    }
    // The version of a location is its JSON text. Versioned reads are not recorded.
    void readVersioned(const std::string& path,
                       std::function<void(MyJson, std::string, MyOptionalError)> completion) override {
        MyOptionalError error;
        MyJson value;
        if (offline)
            error = networkError();
        else
            value = valueAt(path);
        // On an error the value is null, and a missing location reads as null too, so both give
        // the version "null", the text setValueIfVersion compares against.
        std::string version = value.dump();
        MyDispatch::background().async(
            [this, completion, value = std::move(value), version, error]() mutable {
                // Runs on the background queue after the snapshot and version were taken, before
                // the completion, so a write made here makes the caller's version stale.
                if (afterVersionedRead) afterVersionedRead();
                completion(std::move(value), version, error);
            });
    }
    // Recorded as an update of the location, as the record reached the cloud.
    void setValueIfVersion(const std::string& path, const MyJson& value, const std::string& version,
                           std::function<void(MyOptionalError)> completion) override {
        MyOptionalError error;
        if (offline) {
            error = networkError();
        } else if (!writeErrors.empty()) {
            operations.push_back("refused " + path);
            error = writeErrors.front();
            writeErrors.pop_front();
        } else if (valueAt(path).dump() != version) {
            ++staleWrites;
            error = MyError{kDatabaseErrorDomain, kDatabaseErrorDataStale, "The location changed."};
        } else {
            operations.push_back("update " + path);
            // Replaces the whole location, unlike the merge of updateChildValues.
            tree[MyJson::json_pointer("/" + path)] = value;
        }
        MyDispatch::main().async([completion, error] {
            if (completion) completion(error);
        });
    }
    void observeConnected(std::function<void(bool)> observer) override {
        observers_.push_back(std::move(observer));
    }
    // Listeners hear what the test tells them (tell, end); the first put is the test's to send too.
    MyListenerId listen(const std::string& path, std::function<void(MyDatabaseEvent)> onEvent,
                        std::function<void(MyError)> onEnd) override {
        operations.push_back("listen " + path);
        // Ids start at 1 and are never reused, even after stopListening.
        listeners_[++lastListener_] = {std::move(onEvent), std::move(onEnd)};
        return lastListener_;
    }
    void stopListening(MyListenerId listener) override { listeners_.erase(listener); }
    std::size_t listenerCount() const { return listeners_.size(); }
    void tell(const MyDatabaseEvent& event) {
        // Each listener gets its own post with a copy of its callback, so an event already told is
        // still delivered after stopListening.
        for (const auto& [id, listener] : listeners_)
            MyDispatch::main().async([onEvent = listener.first, event] { onEvent(event); });
    }
    void end(const MyError& why) {
        // Moving the map out removes every listener before any onEnd runs, so listenerCount is
        // zero right after end.
        auto ended = std::move(listeners_);
        listeners_.clear();
        for (const auto& [id, listener] : ended)
            MyDispatch::main().async([onEnd = listener.second, why] { onEnd(why); });
    }

    void reportConnected(bool connected) {
        for (const auto& observer : observers_)
            MyDispatch::main().async([observer, connected] { observer(connected); });
    }
    MyJson valueAt(const std::string& path) const {
        const auto pointer = MyJson::json_pointer("/" + path);
        // A missing location gives null JSON instead of throwing.
        return tree.contains(pointer) ? tree.at(pointer) : MyJson();
    }
    static MyError networkError() {
        return MyError{kDatabaseErrorDomain, kDatabaseErrorNetwork, "The network is down."};
    }

    MyJson tree = MyJson::object();
    bool offline = false;
    bool refuseReads = false;
    std::deque<MyError> writeErrors;           // the answers of the next writes, one each
    std::function<void()> afterVersionedRead;  // another device's write between a read and a write
    int staleWrites = 0;
    std::vector<std::string> operations;

  private:
    std::vector<std::function<void(bool)>> observers_;
    std::map<MyListenerId, std::pair<std::function<void(MyDatabaseEvent)>, std::function<void(MyError)>>>
        listeners_;
    MyListenerId lastListener_ = 0;
};

// Messaging that records subscriptions, optionally failing them.
class MyFakeMessaging : public MyMessaging {
  public:
    void setTokenHandler(std::function<void(const std::string&)> handler) override {
        handler_ = std::move(handler);
    }
    void subscribe(const std::string& topic, std::function<void(MyOptionalError)> completion) override {
        // Recorded even when the subscription then fails.
        topics.push_back(topic);
        MyOptionalError error;
        if (failSubscriptions) error = MyError{"messaging", 501, "Topics are not supported here."};
        MyDispatch::main().async([completion, error] {
            if (completion) completion(error);
        });
    }
    void deliverToken(const std::string& token) {
        // Runs the handler at once, not through a queue; without a handler the token is dropped.
        if (handler_) handler_(token);
    }

    std::vector<std::string> topics;
    bool failSubscriptions = false;

  private:
    std::function<void(const std::string&)> handler_;
};

}  // namespace curavia::test
