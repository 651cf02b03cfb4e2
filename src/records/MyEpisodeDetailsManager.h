#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "records/MyEpisodeDetails.h"

namespace curavia {

class MyEpisodes;

// A detail record of any of the catalogue's categories.
using MyAnyEpisodeDetails = std::variant<MyEpisodeDetails_Artrosi, MyEpisodeDetails_Emicrania,
                                         MyEpisodeDetails_Cistite, MyEpisodeDetails_PCOS>;

// Maps a pathology's category id to its detail record class, reads episodes' details, lists the
// signed-in user's live episodes of a category, and saves and deletes episodes. Every change is kept
// the same way: the entity changed, the store saved, the episode sent to the cloud.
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

    // The signed-in user's live episodes of the category, oldest first; none without the service.
    std::vector<std::shared_ptr<MyEpisodes>> getAllEpisodes(const std::string& categoryID) const;
    std::vector<std::shared_ptr<MyEpisodes>> getAllEpisodesForArtrosi() const;
    std::vector<std::shared_ptr<MyEpisodes>> getAllEpisodesForEmicrania() const;
    std::vector<std::shared_ptr<MyEpisodes>> getAllEpisodesForCistite() const;
    std::vector<std::shared_ptr<MyEpisodes>> getAllEpisodesForPCOS() const;

    // Keeps the details text in the episode, saves the store and sends the episode to the cloud.
    void saveDetails(MyEpisodes& episode, const MyAnyEpisodeDetails& details) const;
    void saveDetailsForArtrosi(MyEpisodes& episode, const MyEpisodeDetails_Artrosi& details) const;
    void saveDetailsForEmicrania(MyEpisodes& episode, const MyEpisodeDetails_Emicrania& details) const;
    void saveDetailsForCistite(MyEpisodes& episode, const MyEpisodeDetails_Cistite& details) const;
    void saveDetailsForPCOS(MyEpisodes& episode, const MyEpisodeDetails_PCOS& details) const;

    // Withdraws the episode: status "DISABLED" (details and date kept), store saved, cloud updated.
    void deleteEpisode(MyEpisodes& episode) const;

  private:
    MyEpisodeDetailsManager() = default;
};

}  // namespace curavia
