#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/MyJson.h"
#include "records/MyUserEpisode.h"
#include "records/MyUserTherapy.h"

namespace curavia {

class MyFavorite;

// Who the user is; kept in the MyUserDetails entity whose id is the user id.
class MyUserProfile {
  public:
    MyUserProfile() { reset(); }

    std::optional<std::string> userID;
    std::optional<std::string> name;
    std::optional<std::string> surname;
    std::optional<std::string> email;
    std::optional<std::string> phone;

    void reset();
    void setFromDictionary(const MyJson& map);
    MyJson getDictionary(const std::string& argument = "") const;
    void setFromJson(const std::optional<std::string>& text);
    std::string getJson(const std::string& argument = "") const;

    // Writes the profile into the MyUserDetails entity of the user id and saves the store; with
    // loginSave the stored credentials are updated too (MyRecordHooks::saveLogin). Nothing is saved
    // under an absent or empty id: no entity may stand for "no user".
    void saveOnDB(const std::optional<std::string>& userId, bool loginSave) const;

    // The signed-in user's profile (MyRecordHooks::fillLoggedUser): the id from the authentication
    // service, the rest from the stored credentials.
    void setFromLoggedUser();
};

// One favourite mark of a product or a category.
class MyUserFavorite {
  public:
    MyUserFavorite() { reset(); }

    // "fav_" + milliseconds since 1970; the entityID of its MyFavorite entity.
    std::optional<std::string> favoriteID;
    std::optional<std::string> elementID;
    // "ELEMENT_TYPE_PRODUCT" or "ELEMENT_TYPE_CATEGORY".
    std::optional<std::string> elementType;
    // "ENABLED" marked, "DISABLED" unmarked.
    std::optional<std::string> status;

    void reset();
    // Direct lookup: a missing key leaves its field absent.
    void setFromDictionary(const MyJson& map);
    MyJson getDictionary(const std::string& argument = "") const;
    void setFromJson(const std::optional<std::string>& text);
    std::string getJson(const std::string& argument = "") const;

    void setFromFavorite(const MyFavorite& favorite);
    // Writes the record into its entity (fetched or created by favoriteID) for the user and saves
    // the store. A record without an id is not saved: no entity could be found by it again.
    void saveOnDB(const std::optional<std::string>& userId) const;
};

// A user's favourite marks; JSON form: a map from favoriteID to the favourite's map.
class MyUserFavorites {
  public:
    std::vector<MyUserFavorite> elements;

    void setFromDictionary(const MyJson& map);
    MyJson getDictionary(const std::string& argument = "") const;
    void setFromJson(const std::optional<std::string>& text);
    std::string getJson(const std::string& argument = "") const;

    void saveOnDB(const std::optional<std::string>& userId) const;
};

// The whole of one user's data, as kept under the user's node of the cloud database.
class MyUser {
  public:
    MyUser() { reset(); }

    MyUserProfile profile;
    MyUserTherapies therapies;
    MyUserEpisodes episodes;
    MyUserFavorites favorites;

    void reset();
    // Only the parts whose keys the map has are read again; the others keep what they held.
    void setFromDictionary(const MyJson& map);
    // The same, taking the therapies' diaries from the map instead of copying them (a sign-in
    // reads megabytes of them).
    void setFromDictionary(MyJson&& map);
    MyJson getDictionary(const std::string& argument = "") const;
    void setFromJson(const std::optional<std::string>& text);
    std::string getJson(const std::string& argument = "") const;

    // Writes the profile, then the therapies, episodes and favourites under the profile's user id.
    // A user without an id is not saved at all: its parts would lose their owner.
    void saveOnDB(bool loginSave) const;
};

}  // namespace curavia
