/*
 * Builds the cloud paths under prod/users/<user id>, reads one user's node or every user's node
 * from the platform database into the local store, and sends single records as merge writes under
 * the signed-in user's node. checkUser first replays the network manager's outbox, then reads the
 * node, copies its records as merge bases, parses it into a MyUser, and on the main queue saves it
 * in one batch and sets the bases before the completion runs. The update methods build a record
 * from app objects and hand it to writeRecord, which checks the signed-in user and the record id
 * before merging. kindOf, mergeRecord and storeRecord route a record by its path, and recordMerged
 * stores a merge result only while that same user is still signed in.
 */
#include "account/MyNetworkUserManager.h"

#include "account/MyApp.h"
#include "account/MyLoginManager.h"
#include "account/MyNetworkManager.h"
#include "core/MyDispatch.h"
#include "core/MyUtils.h"
#include "platform/MyPlatform.h"
#include "platform/MyRealtimeDatabase.h"
#include "records/MyRecordMerge.h"
#include "records/MyUser.h"
#include "records/MyUserEpisode.h"
#include "records/MyUserTherapy.h"
#include "store/MyCoreDataManager.h"

namespace curavia {

namespace {

// Permission-denied error answered when no user id is logged in; a new value is built on each
// call.
MyError notSignedIn() {
    return MyError{kDatabaseErrorDomain, kDatabaseErrorPermissionDenied, "Nobody is signed in."};
}

// Network-class error for when MyPlatform::database() returns nothing.
MyError noDatabase() {
    return MyError{kDatabaseErrorDomain, kDatabaseErrorNetwork, "No cloud database is configured."};
}

// Writes a record's map under the signed-in user's node; `location` builds the path from the user id.
void writeRecord(const char* tag, const std::function<std::string(const std::string&)>& location,
                 const MyJson& map, MyNetworkUserManager::WriteCompletion completion,
                 const std::optional<std::string>& recordId = "profile") {
    MyUtils::logCurrentMethod(tag);
    const auto userId = MyApp::loginManager().getUserLoggedId();
    // The user id is looked up when the write is sent, not when the record was built, so a
    // sign-out in between turns the write into notSignedIn without touching the cloud.
    if (!userId) {
        if (completion) completion(notSignedIn());
        return;
    }
    // Without its id the record would be merged into its whole collection.
    if (!recordId || recordId->empty() || recordId->find_first_of("/.#$[]") != std::string::npos) {
        MyUtils::log(std::string(tag) + ": the record has no usable id, not sent");
        if (completion)
            completion(
                MyError{kDatabaseErrorDomain, kDatabaseErrorInvalidData, "The record has no usable id."});
        return;
    }
    // Copied into a std::string, so the callback does not depend on the caller's `tag` pointer
    // staying valid.
    const std::string responseTag = std::string(tag) + ":response";
    // The string the callback receives is ignored; only the error, std::nullopt on success,
    // reaches the completion.
    MyApp::networkManager().mergeRecordOnRef(
        location(*userId), map, [responseTag, completion](MyOptionalError error, const std::string&) {
            MyUtils::logCurrentMethod(responseTag);
            if (completion) completion(error);
        });
}

// The records of a user's node just read, copied: the device's bases of their next changes.
std::vector<std::pair<std::string, MyJson>> basesOf(const MyJson& node, const std::string& userId) {
    std::vector<std::pair<std::string, MyJson>> records;
    // A null, array or scalar node gives an empty list, so not even the profile base is recorded.
    if (!node.is_object()) return records;
    // Always kept, empty when the node has none: it also tells that the device synced the user.
    const auto profile = node.find("profile");
    // Keyed by the full path, e.g. "prod/users/u1/profile" for user "u1".
    records.emplace_back(MyNetworkUserManager::getUserProfile(userId),
                         profile != node.end() ? *profile : MyJson::object());
    // Example: node {"therapies":{"t7":{...}}} for "u1" adds "prod/users/u1/therapies/t7" with
    // t7's map. Missing or non-object collections are skipped, and other keys of the node never
    // become bases.
    for (const char* collection : {"therapies", "episodes", "favorites"}) {
        const auto found = node.find(collection);
        if (found == node.end() || !found->is_object()) continue;
        for (auto record = found->begin(); record != found->end(); ++record)
            records.emplace_back(
                MyNetworkUserManager::getUserPath(userId) + "/" + collection + "/" + record.key(),
                record.value());
    }
    return records;
}

// A user node read from the cloud lies under its user id; a profile that lost its id takes it from
// there, so the user's records are not stored under an empty owner.
template <typename Node>
std::shared_ptr<MyUser> userFromNode(Node&& node, const std::string& userId) {
    auto user = std::make_shared<MyUser>();
    // Forwarding lets checkUser move its node in while getAllUsersWithCompletion passes each
    // member by reference.
    user->setFromDictionary(std::forward<Node>(node));
    // Example: the node read under "u1" whose profile has no userID gets "u1".
    if (MyUtils::isStringEmptyOrNull(user->profile.userID)) user->profile.userID = userId;
    return user;
}

}  // namespace

std::string MyNetworkUserManager::getUsersPath() {
    // Every path of this file derives from this root, so changing it moves every read and write.
    return "prod/users";
}
std::string MyNetworkUserManager::getUserPath(const std::string& userId) {
    // Ids are appended as given, e.g. getUserTherapy("u1", "t7") is "prod/users/u1/therapies/t7".
    return getUsersPath() + "/" + userId;
}
std::string MyNetworkUserManager::getUserProfile(const std::string& userId) {
    return getUserPath(userId) + "/profile";
}
std::string MyNetworkUserManager::getUserTherapies(const std::string& userId) {
    return getUserPath(userId) + "/therapies";
}
std::string MyNetworkUserManager::getUserTherapy(const std::string& userId, const std::string& therapyId) {
    return getUserTherapies(userId) + "/" + therapyId;
}
std::string MyNetworkUserManager::getUserEpisodes(const std::string& userId) {
    return getUserPath(userId) + "/episodes";
}
std::string MyNetworkUserManager::getUserEpisode(const std::string& userId, const std::string& episodeId) {
    return getUserEpisodes(userId) + "/" + episodeId;
}
std::string MyNetworkUserManager::getUserFavorites(const std::string& userId) {
    return getUserPath(userId) + "/favorites";
}
std::string MyNetworkUserManager::getUserFavorite(const std::string& userId, const std::string& favoriteId) {
    return getUserFavorites(userId) + "/" + favoriteId;
}

MyError MyNetworkUserManager::noRecordError() {
    // Empty domain and kCloudNoRecordCode, unlike the database-domain errors of this file.
    return MyError{"", kCloudNoRecordCode, "The cloud holds no record at this location."};
}

void MyNetworkUserManager::checkUser(const std::string& userId, UserCompletion completion) {
    MyUtils::logCurrentMethod("MyNetworkUserManager:checkUser");
    // Failures post to the main queue here; the success path below posts its own block, so the
    // completion always runs on the main queue.
    auto answer = [completion](std::shared_ptr<MyUser> user, MyOptionalError error) {
        MyDispatch::main().async([completion, user, error] {
            if (completion) completion(user, error);
        });
    };
    // Local changes that did not reach the cloud go first, so the node read back is not older
    // than the device's own data.
    MyApp::networkManager().replayOutbox([userId, answer, completion] {
        // The database is looked up only after the outbox replay has finished.
        const auto database = MyPlatform::database();
        if (!database) {
            answer(nullptr, noDatabase());
            return;
        }
        database->readValue(
            getUserPath(userId), [userId, answer, completion](MyJson value, MyOptionalError error) {
                MyUtils::logCurrentMethod("MyNetworkUserManager:checkUser:response");
                if (error) {
                    MyUtils::log("MyNetworkUserManager:CheckUser with error: " + error->description);
                    answer(nullptr, error);
                    return;
                }
                // A null value means nothing lies at the path: answered as noRecordError, with
                // nothing written to the store.
                if (value.is_null()) {
                    answer(nullptr, noRecordError());
                    return;
                }
                // Computed before the move on the next line, which may leave `value` emptied; held
                // by shared_ptr so the main-queue block captures a pointer instead of copying the
                // vector.
                auto bases =
                    std::make_shared<std::vector<std::pair<std::string, MyJson>>>(basesOf(value, userId));
                // The node is ours: its diaries move into the records.
                auto user = userFromNode(std::move(value), userId);
                MyDispatch::main().async([user, bases, completion] {
                    {
                        // The inner braces end the batch before the bases are set and the
                        // completion runs. The save passes true here and false in
                        // getAllUsersWithCompletion.
                        MyCoreDataManager::BatchScope batch(MyCoreDataManager::instance());
                        user->saveOnDB(true);
                    }
                    // Known before the completion, whose screens may change a record
                    // at once; their files are written after it.
                    MyApp::networkManager().recordBases().setAll(std::move(*bases));
                    if (completion) completion(user, std::nullopt);
                });
            });
    });
}

bool MyNetworkUserManager::isTherapyPath(const std::string& path) {
    // Needs a segment after the collection: "prod/users/u1/therapies/t7" matches,
    // "prod/users/u1/therapies" does not.
    return path.find("/therapies/") != std::string::npos;
}

std::string MyNetworkUserManager::kindOf(const std::string& path) {
    // First match in this order wins, e.g. "prod/users/u1/episodes/e3" gives "episodes". Any other
    // path, the profile path included, falls through to "profile".
    for (const char* kind : {"therapies", "episodes", "favorites"})
        if (path.find(std::string("/") + kind + "/") != std::string::npos) return kind;
    return "profile";
}

MyJson MyNetworkUserManager::mergeRecord(const std::string& path, const MyJson& base, const MyJson& mine,
                                         const MyJson& theirs) {
    if (isTherapyPath(path)) return MyRecordMerge::mergeTherapy(base, mine, theirs);
    return MyRecordMerge::mergeRecord(base, mine, theirs);
}

void MyNetworkUserManager::storeRecord(const std::string& kind, const std::string& userId,
                                       const MyJson& map) {
    // An unknown kind takes the profile branch, which, like userFromNode, fills a missing userID
    // from userId.
    if (kind == "therapies") {
        MyUserTherapy record;
        record.setFromDictionary(map);
        record.saveOnDB(userId);
    } else if (kind == "episodes") {
        MyUserEpisode record;
        record.setFromDictionary(map);
        record.saveOnDB(userId);
    } else if (kind == "favorites") {
        MyUserFavorite record;
        record.setFromDictionary(map);
        record.saveOnDB(userId);
    } else {
        MyUserProfile profile;
        profile.setFromDictionary(map);
        if (MyUtils::isStringEmptyOrNull(profile.userID)) profile.userID = userId;
        profile.saveOnDB(userId, true);
    }
}

void MyNetworkUserManager::recordMerged(const std::string& path, const std::string& userId,
                                        const MyJson& merged) {
    // Only an object is stored; any other merged value leaves the store as it is.
    if (!merged.is_object()) return;
    // Compares the optional logged id with userId, so when nobody or another user is signed in the
    // result is dropped instead of written under the current account.
    if (MyApp::loginManager().getUserLoggedId() != userId) return;
    storeRecord(kindOf(path), userId, merged);
}

void MyNetworkUserManager::getAllUsersWithCompletion(UsersCompletion completion) {
    MyUtils::logCurrentMethod("MyNetworkUserManager:getAllUsersWithCompletion");
    // Posts the error to the main queue, with no user list.
    auto fail = [completion](MyError error) {
        MyDispatch::main().async([completion, error] {
            if (completion) completion(std::nullopt, error);
        });
    };
    const auto database = MyPlatform::database();
    if (!database) {
        fail(noDatabase());
        return;
    }
    database->readValue(getUsersPath(), [fail, completion](MyJson value, MyOptionalError error) {
        if (error) {
            MyUtils::log("MyNetworkUserManager:GetAllUser with error: " + error->description);
            fail(*error);
            return;
        }
        if (value.is_null()) {
            fail(noRecordError());
            return;
        }
        std::vector<std::shared_ptr<MyUser>> users;
        // Each top-level key under prod/users is taken as a user id; a non-object value gives an
        // empty list and success rather than an error.
        if (value.is_object())
            for (auto member = value.begin(); member != value.end(); ++member)
                users.push_back(userFromNode(member.value(), member.key()));
        MyDispatch::main().async([users, completion] {
            {
                MyCoreDataManager::BatchScope batch(MyCoreDataManager::instance());
                // All users are saved in one batch, with the flag false, before the completion
                // receives the same list.
                for (const auto& user : users) user->saveOnDB(false);
            }
            if (completion) completion(users, std::nullopt);
        });
    });
}

void MyNetworkUserManager::updateMyUserProfile(WriteCompletion completion) {
    MyUserProfile profile;
    // Built from the logged-in user; the write uses writeRecord's default id "profile", so the id
    // check always passes.
    profile.setFromLoggedUser();
    writeRecord(
        "MyNetworkUserManager:updateMyUserProfileWithCompletion",
        [](const std::string& u) { return getUserProfile(u); }, profile.getDictionary(""),
        std::move(completion));
}

void MyNetworkUserManager::updateMyUserTherapy(const MyTherapies& therapy, WriteCompletion completion) {
    MyUserTherapy record;
    record.setFromTherapy(therapy);
    // The empty fallback only feeds the path lambda; writeRecord checks record.therapyID itself
    // and refuses an absent or empty id before the lambda is called.
    const std::string id = record.therapyID.value_or("");
    writeRecord(
        "MyNetworkUserManager:updateMyUserTherapy",
        [id](const std::string& u) { return getUserTherapy(u, id); }, record.getDictionary(""),
        std::move(completion), record.therapyID);
}

void MyNetworkUserManager::updateMyUserEpisode(const MyEpisodes& episode, WriteCompletion completion) {
    MyUserEpisode record;
    record.setFromEpisode(episode);
    const std::string id = record.episodeID.value_or("");
    writeRecord(
        "MyNetworkUserManager:updateMyUserEpisode",
        [id](const std::string& u) { return getUserEpisode(u, id); }, record.getDictionary(""),
        std::move(completion), record.episodeID);
}

void MyNetworkUserManager::updateMyUserFavorite(const MyFavorite& favorite, WriteCompletion completion) {
    MyUserFavorite record;
    record.setFromFavorite(favorite);
    const std::string id = record.favoriteID.value_or("");
    writeRecord(
        "MyNetworkUserManager:updateMyUserFavorite",
        [id](const std::string& u) { return getUserFavorite(u, id); }, record.getDictionary(),
        std::move(completion), record.favoriteID);
}

}  // namespace curavia
