/*
 * Reads, saves, lists and withdraws pathology episodes, each category's details held in its own
 * record class inside the MyAnyEpisodeDetails variant. Reads turn the episode's details text into
 * a fresh record through loadFromDetails. Saves go the other way through getDetailsToSave and then
 * keep. Listing and sending go through the installed MyRecordHooks. The typed methods only fix the
 * class or the category id for the shared paths.
 */
#include "records/MyEpisodeDetailsManager.h"

#include "records/MyCategory.h"
#include "records/MyRecord.h"
#include "records/MyRecordHooks.h"
#include "store/MyCoreDataManager.h"
#include "store/MyEntities.h"

namespace curavia {

namespace {
// Starts from a default record and reads the episode's text into it; the episode's category is not
// checked, so any episode's details are read as Details.
template <typename Details>
Details readDetails(const MyEpisodes& episode) {
    Details details;
    details.loadFromDetails(episode.details());
    return details;
}

// The one way an episode's change is kept: store saved, then the episode sent to the cloud.
void keep(const MyEpisodes& episode) {
    // The store is saved first, and saved even when no sendEpisode hook is installed; in that case
    // nothing is sent.
    MyCoreDataManager::instance().save();
    const auto hooks = MyHooks<MyRecordHooks>::installed();
    if (hooks->sendEpisode) hooks->sendEpisode(episode);
}
}  // namespace

MyEpisodeDetailsManager& MyEpisodeDetailsManager::instance() {
    // A function-local static, built on the first call with thread-safe initialisation by the
    // language, so the program has one manager.
    static MyEpisodeDetailsManager manager;
    return manager;
}

std::optional<MyAnyEpisodeDetails> MyEpisodeDetailsManager::newDetailsForCategory(
    std::string_view categoryID) const {
    // Ids are matched by exact text against the four constants; any other id gives nullopt.
    if (categoryID == kCategoryArtrosi) return MyEpisodeDetails_Artrosi();
    if (categoryID == kCategoryEmicrania) return MyEpisodeDetails_Emicrania();
    if (categoryID == kCategoryCistite) return MyEpisodeDetails_Cistite();
    if (categoryID == kCategoryPCOS) return MyEpisodeDetails_PCOS();
    return std::nullopt;
}

std::optional<MyAnyEpisodeDetails> MyEpisodeDetailsManager::getDetails(const MyEpisodes& episode) const {
    // An episode without a category id is looked up as the empty text; when no class matches,
    // nullopt is returned and the details text is not read.
    auto details = newDetailsForCategory(episode.categoryID().value_or(""));
    // The generic lambda calls loadFromDetails of whichever class the variant holds.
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

std::vector<std::shared_ptr<MyEpisodes>> MyEpisodeDetailsManager::getAllEpisodes(
    const std::string& categoryID) const {
    const auto hooks = MyHooks<MyRecordHooks>::installed();
    // Without the allEpisodes hook the list is simply empty.
    if (!hooks->allEpisodes) return {};
    return hooks->allEpisodes(categoryID);
}

std::vector<std::shared_ptr<MyEpisodes>> MyEpisodeDetailsManager::getAllEpisodesForArtrosi() const {
    return getAllEpisodes(std::string(kCategoryArtrosi));
}

std::vector<std::shared_ptr<MyEpisodes>> MyEpisodeDetailsManager::getAllEpisodesForEmicrania() const {
    return getAllEpisodes(std::string(kCategoryEmicrania));
}

std::vector<std::shared_ptr<MyEpisodes>> MyEpisodeDetailsManager::getAllEpisodesForCistite() const {
    return getAllEpisodes(std::string(kCategoryCistite));
}

std::vector<std::shared_ptr<MyEpisodes>> MyEpisodeDetailsManager::getAllEpisodesForPCOS() const {
    return getAllEpisodes(std::string(kCategoryPCOS));
}

void MyEpisodeDetailsManager::saveDetails(MyEpisodes& episode, const MyAnyEpisodeDetails& details) const {
    // Each typed save below converts its record into this variant and comes here; the text from
    // the held class's getDetailsToSave replaces the episode's details before keep runs.
    episode.setDetails(std::visit([](const auto& record) { return record.getDetailsToSave(); }, details));
    keep(episode);
}

void MyEpisodeDetailsManager::saveDetailsForArtrosi(MyEpisodes& episode,
                                                    const MyEpisodeDetails_Artrosi& details) const {
    saveDetails(episode, details);
}

void MyEpisodeDetailsManager::saveDetailsForEmicrania(MyEpisodes& episode,
                                                      const MyEpisodeDetails_Emicrania& details) const {
    saveDetails(episode, details);
}

void MyEpisodeDetailsManager::saveDetailsForCistite(MyEpisodes& episode,
                                                    const MyEpisodeDetails_Cistite& details) const {
    saveDetails(episode, details);
}

void MyEpisodeDetailsManager::saveDetailsForPCOS(MyEpisodes& episode,
                                                 const MyEpisodeDetails_PCOS& details) const {
    saveDetails(episode, details);
}

void MyEpisodeDetailsManager::deleteEpisode(MyEpisodes& episode) const {
    // Only the status changes, so the episode stays in the store with its details and is sent like
    // any save.
    episode.setStatus(std::string(kStatusDisabled));
    keep(episode);
}

}  // namespace curavia
