#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/MyHooks.h"
#include "store/MyEntities.h"

namespace curavia {

class MyUserProfile;

// What the records ask of the services above them, installed through MyHooks<MyRecordHooks> by
// the app's wiring (or a test). An empty hook: no favourite marks, no signed-in user, nothing kept,
// no episodes listed or sent.
struct MyRecordHooks {
    // The signed-in user's favourite mark of a catalogue element ("ELEMENT_TYPE_PRODUCT" or
    // "ELEMENT_TYPE_CATEGORY"), and its change to "ENABLED" or "DISABLED".
    std::function<bool(const std::optional<std::string>& elementId, const std::string& elementType)>
        isFavorite;
    std::function<void(const std::optional<std::string>& elementId, const std::string& elementType,
                       const std::string& newStatus)>
        setFavorite;
    // Fills the profile of the signed-in user: the id from the authentication service, the rest from
    // the stored credentials.
    std::function<void(MyUserProfile& profile)> fillLoggedUser;
    // Keeps name, surname and phone of a profile in the stored credentials of the user id.
    std::function<void(const std::string& userId, const MyUserProfile& profile)> saveLogin;
    // The signed-in user's live episodes of a category, oldest first.
    std::function<std::vector<std::shared_ptr<MyEpisodes>>(const std::string& categoryID)> allEpisodes;
    // Sends the episode to the cloud (through the outbox).
    std::function<void(const MyEpisodes& episode)> sendEpisode;
};

}  // namespace curavia
