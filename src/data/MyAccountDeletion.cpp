#include "data/MyAccountDeletion.h"

#include <filesystem>
#include <vector>

#include "account/MyApp.h"
#include "account/MyLoginManager.h"
#include "account/MyNetworkLoginManager.h"
#include "account/MyNetworkManager.h"
#include "account/MyNetworkUserManager.h"
#include "core/MyDispatch.h"
#include "core/MyPaths.h"
#include "core/MyUtils.h"
#include "data/MyAdminManager.h"
#include "data/MyPatientData.h"
#include "platform/MyLocalNotifications.h"
#include "platform/MyMailComposer.h"
#include "platform/MyPlatform.h"
#include "platform/MyRealtimeDatabase.h"
#include "store/MyCoreDataManager.h"

namespace curavia {

namespace {

// Conditional removals of the node tried before the deletion gives up (another device writing).
constexpr int kRemovalAttempts = 5;

MyError noDatabase() {
    return MyError{kDatabaseErrorDomain, kDatabaseErrorNetwork, "No cloud database is configured."};
}

// The answer of a removal: the error, and whether the node may have gone all the same (a removal was
// sent and its answer lost). A failed read, or a write the cloud refused, removed nothing.
using RemovalDone = std::function<void(MyOptionalError error, bool unsure)>;

// Removes the node with a conditional write of null, so that a write of another device that lands
// in between is not kept. Completes on the main queue; an absent node counts as removed.
void removeNode(const std::string& path, int attempt, RemovalDone done) {
    const auto database = MyPlatform::database();
    if (!database) {
        done(noDatabase(), false);
        return;
    }
    database->readVersioned(path, [database, path, attempt, done](MyJson value, std::string version,
                                                                  MyOptionalError error) {
        MyDispatch::main().async([database, path, attempt, done, value = std::move(value),
                                  version = std::move(version), error = std::move(error)] {
            if (error) return done(error, false);
            if (value.is_null()) return done(std::nullopt, false);
            database->setValueIfVersion(
                path, nullptr, version, [path, attempt, done](MyOptionalError removeError) {
                    const bool fromDatabase = removeError && removeError->domain == kDatabaseErrorDomain;
                    const bool stale = fromDatabase && removeError->code == kDatabaseErrorDataStale;
                    if (stale && attempt + 1 < kRemovalAttempts) return removeNode(path, attempt + 1, done);
                    // Only a stale version or a refusal of the rules says for sure that nothing
                    // was written; an answer that was lost or garbled does not.
                    const bool refused = fromDatabase && removeError->code == kDatabaseErrorPermissionDenied;
                    done(removeError, removeError && !stale && !refused);
                });
        });
    });
}

// The node is gone: the account follows, then the device's data. An account the service no longer
// knows was deleted by an earlier try whose answer was lost.
void deleteAccountThenDevice(const std::string& userId, const MyAccountDeletion::Completion& completion,
                             MyOptionalError finishedError) {
    MyApp::networkManager().loginManager().deleteAccount([userId, completion,
                                                          finishedError](MyOptionalError error) {
        if (error && !(error->domain == kAuthErrorDomain && error->code == kAuthErrorUserNotFound)) {
            MyUtils::log("MyAccountDeletion: the account could not be deleted; the device keeps its data");
            if (completion) completion(error);
            return;
        }
        const auto deviceError = MyAccountDeletion::removeDeviceData(userId);
        if (completion) completion(deviceError ? deviceError : finishedError);
    });
}

// Nothing was deleted: the mark goes, and the user's writes and live updates resume, for the user to
// try again.
void resumeSync(const std::string& userId) {
    MyApp::loginManager().loginUser().saveDeletionPending(userId, false);
    MyApp::networkManager().liveUpdates().start(userId);
    MyApp::networkManager().replayOutbox(nullptr);
}

// The removal of the node failed. When it surely removed nothing, or the node reads as still there,
// the user's sync resumes. When the node reads null the removal did happen (its answer was lost) and
// the deletion goes on. When nobody can tell (the node cannot be read either), the mark stays and the
// next sign-in finds out (resumePending): sync until then could bring back a node that went.
void nodeRemovalFailed(const std::string& userId, const MyError& nodeError, bool unsure,
                       const MyAccountDeletion::Completion& completion) {
    const auto database = MyPlatform::database();
    if (!unsure || !database) {
        MyUtils::log("MyAccountDeletion: the cloud node could not be removed; nothing was deleted");
        resumeSync(userId);
        if (completion) completion(nodeError);
        return;
    }
    database->readValue(MyNetworkUserManager::getUserPath(userId), [userId, nodeError, completion](
                                                                       MyJson value, MyOptionalError error) {
        MyDispatch::main().async([userId, nodeError, completion, value = std::move(value), error] {
            if (error) {
                MyUtils::log(
                    "MyAccountDeletion: whether the cloud node went is not known; the next sign-in "
                    "finds out");
            } else if (value.is_null()) {
                MyUtils::log("MyAccountDeletion: the node went although its removal's answer was lost");
                deleteAccountThenDevice(userId, completion, std::nullopt);
                return;
            } else {
                MyUtils::log("MyAccountDeletion: the cloud node could not be removed; nothing was deleted");
                resumeSync(userId);
            }
            if (completion) completion(nodeError);
        });
    });
}

// Every file the app wrote in its own folders from the user's data: the reports, the attachments
// of mails (kept when no mail program took them) and the administrator's exports. They are remade at
// will, so none outlives a deletion. What the patient saved into a folder of their own choosing is
// theirs and stays.
void removeFilesWritten() {
    std::error_code ignored;
    std::filesystem::remove_all(MyDoctorReport::folder(), ignored);
    std::filesystem::remove_all(MyAdminManager::exportDirectory(), ignored);
    std::vector<std::filesystem::path> mails;
    for (const auto& entry : std::filesystem::directory_iterator(MyPaths::documentsDirectory(), ignored))
        if (entry.path().filename().string().starts_with(kMailFolderPrefix) && entry.is_directory(ignored) &&
            !entry.is_symlink(ignored))
            mails.push_back(entry.path());
    for (const auto& mail : mails) std::filesystem::remove_all(mail, ignored);
}

}  // namespace

void MyAccountDeletion::deleteSignedInAccount(const std::string& password, Completion completion) {
    MyUtils::logCurrentMethod("MyAccountDeletion:deleteSignedInAccount");
    const auto userId = MyApp::loginManager().getUserLoggedId();
    if (!userId) {
        if (completion) completion(MyError{kAuthErrorDomain, kAuthErrorInternal, "Nobody is signed in."});
        return;
    }
    // The password is used for this sign-in only: it is neither kept nor logged.
    MyApp::loginManager().reauthenticate(password, [userId = *userId, completion](MyOptionalError error) {
        if (error) {
            if (completion) completion(error);
            return;
        }
        // From the mark on, the outbox starts no write of the user's.
        MyApp::loginManager().loginUser().saveDeletionPending(userId, true);
        // No change of the node may come back from the cloud while it goes.
        MyApp::networkManager().liveUpdates().stop();
        // A write already on its way could land after the removal and bring the node back: the
        // removal waits until it was answered (taken or failed; the database's own time limit bounds
        // the wait). With the mark set, nothing more is sent meanwhile.
        MyApp::networkManager().replayOutbox([userId, completion] {
            removeNode(MyNetworkUserManager::getUserPath(userId), 0,
                       [userId, completion](MyOptionalError nodeError, bool unsure) {
                           if (nodeError) return nodeRemovalFailed(userId, *nodeError, unsure, completion);
                           deleteAccountThenDevice(userId, completion, std::nullopt);
                       });
        });
    });
}

bool MyAccountDeletion::isPending(const std::string& userId) {
    return MyApp::loginManager().loginUser().isDeletionPending(userId);
}

void MyAccountDeletion::resumePending(const std::string& userId, std::function<void()> goOn,
                                      Completion completion) {
    MyUtils::logCurrentMethod("MyAccountDeletion:resumePending");
    const auto database = MyPlatform::database();
    if (!database) {
        if (completion) completion(noDatabase());
        return;
    }
    database->readValue(MyNetworkUserManager::getUserPath(userId), [userId, goOn, completion](
                                                                       MyJson value, MyOptionalError error) {
        MyDispatch::main().async(
            [userId, goOn, completion, value = std::move(value), error = std::move(error)] {
                if (error) {
                    if (completion) completion(error);
                    return;
                }
                if (!value.is_null()) {
                    // The deletion never reached the cloud: the account stays as it was.
                    MyUtils::log(
                        "MyAccountDeletion: the node is still there; the earlier deletion did not happen");
                    MyApp::loginManager().loginUser().saveDeletionPending(userId, false);
                    if (goOn) goOn();
                    return;
                }
                MyUtils::log("MyAccountDeletion: finishing the deletion that broke off after the node went");
                deleteAccountThenDevice(userId, completion,
                                        MyError{kAccountDeletionDomain, kAccountDeletionFinished,
                                                "The account was deleted, as asked earlier on this device."});
            });
    });
}

MyOptionalError MyAccountDeletion::removeDeviceData(const std::string& userId) {
    MyUtils::logCurrentMethod("MyAccountDeletion:removeDeviceData");
    auto& network = MyApp::networkManager();
    network.liveUpdates().stop();
    const std::string node = MyNetworkUserManager::getUserPath(userId);
    // Every write of the user lies below the node ("/": not a user whose id this one begins).
    network.outbox().removePending(node + "/");
    network.outbox().removeRefused(node + "/");
    network.recordBases().removeUnder(node);
    MyOptionalError error;
    auto& store = MyCoreDataManager::instance();
    // The profile's row is the one keyed by the user id; one saved from a profile without its userID
    // field would escape the removal by userID, so it is marked as the user's first.
    if (const auto profile = store.fetch<MyUserDetails>(userId); profile && profile->userID() != userId)
        profile->setUserID(userId);
    if (!store.deleteEntitiesWhere("userID", userId)) {
        MyUtils::log("MyAccountDeletion: the device's copy of the user's data could not be removed");
        error = MyError{kAccountDeletionDomain, kAccountDeletionDeviceDataKept,
                        "The account is deleted, but its data on this device could not be removed."};
    }
    removeFilesWritten();
    // Only the signed-in user's reminders are ever scheduled.
    MyLocalNotifications::resetAllLocalNotifications();
    MyApp::loginManager().forgetDeletedUser(userId);
    return error;
}

}  // namespace curavia
