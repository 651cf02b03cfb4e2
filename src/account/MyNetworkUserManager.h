#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/MyError.h"
#include "core/MyJson.h"

namespace curavia {

class MyUser;
class MyTherapies;
class MyEpisodes;
class MyFavorite;

// Code of the error a read answers when the location holds nothing (empty domain).
inline constexpr long kCloudNoRecordCode = 999;

// The only class that knows the cloud layout: prod/users/<user id>/{profile, therapies, episodes,
// favorites}. It reads a user's node (or all users) into the entity store and merges single records
// into the cloud.
class MyNetworkUserManager {
  public:
    using WriteCompletion = std::function<void(MyOptionalError error)>;
    using UserCompletion = std::function<void(std::shared_ptr<MyUser> user, MyOptionalError error)>;
    using UsersCompletion =
        std::function<void(std::optional<std::vector<std::shared_ptr<MyUser>>> users, MyOptionalError error)>;

    static std::string getUsersPath();
    static std::string getUserPath(const std::string& userId);
    static std::string getUserProfile(const std::string& userId);
    static std::string getUserTherapies(const std::string& userId);
    static std::string getUserTherapy(const std::string& userId, const std::string& therapyId);
    static std::string getUserEpisodes(const std::string& userId);
    static std::string getUserEpisode(const std::string& userId, const std::string& episodeId);
    static std::string getUserFavorites(const std::string& userId);
    static std::string getUserFavorite(const std::string& userId, const std::string& favoriteId);

    static MyError noRecordError();

    // The three-way merge of the record at `path`: a therapy's own rules for therapies, per key for
    // the other records.
    static MyJson mergeRecord(const std::string& path, const MyJson& base, const MyJson& mine,
                              const MyJson& theirs);
    static bool isTherapyPath(const std::string& path);
    // The collection of a record's path ("therapies", "episodes", "favorites"), "profile" for the
    // profile.
    static std::string kindOf(const std::string& path);
    // The store takes the user's record of that kind from its cloud map.
    static void storeRecord(const std::string& kind, const std::string& userId, const MyJson& map);

    // A merge write of the user's record succeeded and no later change of it waits: the store takes
    // the merged record (other devices' newer changes, a deletion).
    void recordMerged(const std::string& path, const std::string& userId, const MyJson& merged);

    // Sends the user's pending writes, then reads the user's node once. The node is parsed on the
    // background queue; the store writes and the completion run on the main queue.
    void checkUser(const std::string& userId, UserCompletion completion);
    // Reads every user's node (administrator export) and stores them, without touching the stored
    // credentials.
    void getAllUsersWithCompletion(UsersCompletion completion);

    void updateMyUserProfile(WriteCompletion completion);
    void updateMyUserTherapy(const MyTherapies& therapy, WriteCompletion completion);
    void updateMyUserEpisode(const MyEpisodes& episode, WriteCompletion completion);
    void updateMyUserFavorite(const MyFavorite& favorite, WriteCompletion completion);
};

}  // namespace curavia
