#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/MyDate.h"
#include "core/MyJson.h"

namespace curavia {

class MyEpisodes;

// One episode of a pathology diary as it travels in JSON; its working copy is the MyEpisodes entity
// of the same id.
class MyUserEpisode {
  public:
    MyUserEpisode() { reset(); }

    // "ep_" + milliseconds since 1970 at creation; the entityID of its entity.
    std::optional<std::string> episodeID;
    std::optional<std::string> categoryID;
    // The category's detail record as JSON text (see MyEpisodeDetails.h).
    std::optional<std::string> details;
    std::optional<MyDate> episodeDate;
    std::optional<std::string> status;

    // Texts empty, the date now.
    void reset();
    // Direct lookup: a missing key leaves its field absent.
    void setFromDictionary(const MyJson& map);
    MyJson getDictionary(const std::string& argument = "") const;
    void setFromJson(const std::optional<std::string>& text);
    std::string getJson(const std::string& argument = "") const;

    void setFromEpisode(const MyEpisodes& episode);
    // Writes the record into its entity (fetched or created by episodeID) for the user and saves
    // the store. A record without an id is not saved: no entity could be found by it again.
    void saveOnDB(const std::optional<std::string>& userId) const;
};

// A user's episodes; JSON form: a map from episodeID to the episode's map.
class MyUserEpisodes {
  public:
    std::vector<MyUserEpisode> elements;

    void setFromDictionary(const MyJson& map);
    MyJson getDictionary(const std::string& argument = "") const;
    void setFromJson(const std::optional<std::string>& text);
    std::string getJson(const std::string& argument = "") const;

    void saveOnDB(const std::optional<std::string>& userId) const;
};

}  // namespace curavia
