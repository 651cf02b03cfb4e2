#include "records/MyEpisodeDetailsManager.h"

#include "records/MyCategory.h"
#include "store/MyEntities.h"

namespace curavia {

namespace {
template <typename Details>
Details readDetails(const MyEpisodes& episode) {
    Details details;
    details.loadFromDetails(episode.details());
    return details;
}
}  // namespace

MyEpisodeDetailsManager& MyEpisodeDetailsManager::instance() {
    static MyEpisodeDetailsManager manager;
    return manager;
}

std::optional<MyAnyEpisodeDetails> MyEpisodeDetailsManager::newDetailsForCategory(
    std::string_view categoryID) const {
    if (categoryID == kCategoryArtrosi) return MyEpisodeDetails_Artrosi();
    if (categoryID == kCategoryEmicrania) return MyEpisodeDetails_Emicrania();
    if (categoryID == kCategoryCistite) return MyEpisodeDetails_Cistite();
    if (categoryID == kCategoryPCOS) return MyEpisodeDetails_PCOS();
    return std::nullopt;
}

std::optional<MyAnyEpisodeDetails> MyEpisodeDetailsManager::getDetails(const MyEpisodes& episode) const {
    auto details = newDetailsForCategory(episode.categoryID().value_or(""));
    if (details) std::visit([&](auto& record) { record.loadFromDetails(episode.details()); }, *details);
    return details;
}

MyEpisodeDetails_Artrosi MyEpisodeDetailsManager::getDetailsForArtrosi(const MyEpisodes& episode) const {
    return readDetails<MyEpisodeDetails_Artrosi>(episode);
}

MyEpisodeDetails_Emicrania MyEpisodeDetailsManager::getDetailsForEmicraniaToSave(
    const MyEpisodes& episode) const {
    return readDetails<MyEpisodeDetails_Emicrania>(episode);
}

MyEpisodeDetails_Cistite MyEpisodeDetailsManager::getDetailsForCistiteToSave(
    const MyEpisodes& episode) const {
    return readDetails<MyEpisodeDetails_Cistite>(episode);
}

MyEpisodeDetails_PCOS MyEpisodeDetailsManager::getDetailsForPCOSToSave(const MyEpisodes& episode) const {
    return readDetails<MyEpisodeDetails_PCOS>(episode);
}

}  // namespace curavia
