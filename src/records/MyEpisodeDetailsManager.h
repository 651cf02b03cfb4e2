#pragma once

#include <optional>
#include <string_view>
#include <variant>

#include "records/MyEpisodeDetails.h"

namespace curavia {

class MyEpisodes;

// A detail record of any of the catalogue's categories.
using MyAnyEpisodeDetails = std::variant<MyEpisodeDetails_Artrosi, MyEpisodeDetails_Emicrania,
                                         MyEpisodeDetails_Cistite, MyEpisodeDetails_PCOS>;

// Maps a pathology's category id to its detail record class and reads episodes' details.
class MyEpisodeDetailsManager {
  public:
    static MyEpisodeDetailsManager& instance();

    // A new detail record (every field absent) of the category's class; absent for a category
    // that keeps no episodes.
    std::optional<MyAnyEpisodeDetails> newDetailsForCategory(std::string_view categoryID) const;
    // The episode's details read into the record of the episode's category.
    std::optional<MyAnyEpisodeDetails> getDetails(const MyEpisodes& episode) const;

    MyEpisodeDetails_Artrosi getDetailsForArtrosi(const MyEpisodes& episode) const;
    MyEpisodeDetails_Emicrania getDetailsForEmicraniaToSave(const MyEpisodes& episode) const;
    MyEpisodeDetails_Cistite getDetailsForCistiteToSave(const MyEpisodes& episode) const;
    MyEpisodeDetails_PCOS getDetailsForPCOSToSave(const MyEpisodes& episode) const;

  private:
    MyEpisodeDetailsManager() = default;
};

}  // namespace curavia
