/*
 * Holds the product and category catalogues read from the bundled JSON files, answers store
 * fetches of live therapies, episodes and favourites, and runs the sign-in start-up. Fetches go
 * through one predicate helper, either for the signed-in user or grouped for every user. The
 * start-up runs in a fixed order. First a pending account deletion is finished or cleared. Then
 * the cloud is asked for the user's node: an answer that may pass later lets a session that may
 * work offline go on, and a missing node means a new user whose profile is queued. Reminders and
 * live updates come last.
 */
#include "data/MyDataManager.h"

#include <algorithm>

#include "account/MyApp.h"
#include "account/MyLoginManager.h"
#include "account/MyNetworkManager.h"
#include "account/MyNetworkUserManager.h"
#include "core/MyDevice.h"
#include "core/MyResources.h"
#include "core/MyUtils.h"
#include "data/MyAccountDeletion.h"
#include "platform/MyAuthService.h"
#include "platform/MyRealtimeDatabase.h"
#include "records/MyRecord.h"
#include "store/MyCoreDataManager.h"
#include "therapy/MyTherapyManager.h"

namespace curavia {

namespace {

// Made on the main thread during the start; later calls from other queues only read it.
std::unique_ptr<MyDataManager> shared;

// Shorthand for the entity store singleton used by every fetch and save here.
MyCoreDataManager& store() {
    return MyCoreDataManager::instance();
}

// A database answer that may pass later (no network, 5xx, 429, 408, a timeout, a redirect): neither
// a refusal for good nor an ended session.
bool mayPassLater(const MyError& error) {
    // An error outside the database domain, one refused for good, or an expired session is never
    // taken as passing.
    return error.domain == kDatabaseErrorDomain && !isRefusedForGood(error) &&
           error.code != kDatabaseErrorExpiredToken;
}

// Absent when nobody is signed in; argument() then passes the empty alternative to the predicate.
std::optional<std::string> signedInUser() {
    return MyApp::loginManager().getUserLoggedId();
}

// An absent text becomes monostate rather than an empty string, so absent and "" stay different
// arguments.
MyAttributeValue argument(const std::optional<std::string>& text) {
    if (!text) return std::monostate{};
    return *text;
}

template <typename Entity>
std::vector<std::shared_ptr<Entity>> fetch(std::string_view format, std::vector<MyAttributeValue> arguments,
                                           std::string_view sortKey = {}) {
    std::vector<std::shared_ptr<Entity>> result;
    const auto predicate = MyPredicate::withFormat(format, std::move(arguments));
    // An empty sort key means an unsorted fetch; otherwise the key is passed with true.
    const auto entities = sortKey.empty()
                              ? store().fetchEntitiesOfType(Entity::kEntityName, predicate)
                              : store().fetchEntitiesOfType(Entity::kEntityName, predicate, sortKey, true);
    // A failed fetch answers absent, and the caller then gets an empty list. Entities that do not
    // convert to the type are skipped.
    if (!entities) return result;
    for (const auto& entity : *entities)
        if (auto typed = entityAs<Entity>(entity)) result.push_back(std::move(typed));
    return result;
}

// Every live item of the type, in the order fetch() answers one user's, grouped by user.
template <typename Entity>
MyDataManager::ItemsByUser<Entity> liveItemsByUser(std::string_view sortKey = {}) {
    MyDataManager::ItemsByUser<Entity> byUser;
    // One fetch over all users instead of one per user. push_back keeps each user's items in the
    // order the fetch answered them.
    for (auto& item : fetch<Entity>(" status == %@ ", {std::string(kStatusEnabled)}, sortKey))
        byUser[item->userID()].push_back(std::move(item));
    return byUser;
}

// A translated edition's texts laid over the reference maps: only what the reference has, text for
// text, so that a field the edition lacks stays as it is.
void layOver(MyJson& reference, const MyJson& edition) {
    for (auto member = edition.begin(); member != edition.end(); ++member) {
        // Keys the reference lacks are skipped, and a value is replaced only when both sides are
        // strings or both are objects. With reference {"p1":{"name":"Crema","price":3}} and
        // edition {"p1":{"name":"Cream"},"p9":{}}, only the name changes, the price stays, and p9
        // is ignored.
        const auto found = reference.find(member.key());
        if (found == reference.end()) continue;
        if (found->is_object() && member->is_object())
            layOver(*found, *member);
        else if (found->is_string() && member->is_string())
            *found = *member;
    }
}

// Catalogue files hold one object whose member values are the records' maps. The Italian file is
// the whole catalogue; on a device in another language the English edition ("<name>_en.txt", the
// same ids holding only the translated texts) is laid over it.
template <typename Record>
std::vector<Record> readCatalogue(const std::string& name) {
    std::vector<Record> records;
    // A missing or empty resource gives an empty object and so an empty catalogue. Text that
    // cannot be parsed gives absent.
    auto map = MyDataManager::getDictFromJson(MyResources::text("catalogue", name + ".txt"));
    if (!map || !map->is_object()) return records;
    // Every language but Italian gets the English edition laid over the Italian texts.
    if (MyDevice::language() != "it") {
        const auto edition = MyDataManager::getDictFromJson(MyResources::text("catalogue", name + "_en.txt"));
        if (edition && edition->is_object())
            layOver(*map, *edition);
        else
            MyUtils::log("Error: the English catalogue " + name +
                         "_en.txt cannot be read; the Italian one is shown");
    }
    for (auto member = map->begin(); member != map->end(); ++member) {
        // A null member holds no record and is skipped. Records follow the order in which MyJson
        // iterates the object's members.
        if (member.value().is_null()) continue;
        Record record;
        record.setFromDictionary(member.value());
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace

MyDataManager& MyDataManager::instance() {
    // Created on first use. After resetInstance the next call builds a fresh manager whose
    // catalogues stay empty until initialize runs.
    if (!shared) shared = std::make_unique<MyDataManager>();
    return *shared;
}

void MyDataManager::resetInstance() {
    shared.reset();
}

void MyDataManager::initialize() {
    initFromJson();
}

void MyDataManager::initFromJson() {
    allProducts_ = readCatalogue<MyProduct>("products");
    allCategories_ = readCatalogue<MyCategory>("categories");
}

std::optional<MyJson> MyDataManager::getDictFromJson(const std::optional<std::string>& text) {
    // An empty or absent text answers an empty object, not absent, so callers can tell "nothing
    // there" from "unreadable".
    if (MyUtils::isStringEmptyOrNull(text)) return MyJson::object();
    MyUtils::logCurrentMethod("MyDataManager:getDictFromJson:");
    MyJson parsed = parseJsonOrDiscarded(*text);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

const MyProduct* MyDataManager::getProductById(const std::optional<std::string>& productId) const {
    const auto found = std::find_if(allProducts_.begin(), allProducts_.end(),
                                    [&](const MyProduct& p) { return p.details.productID == productId; });
    // The pointer points into allProducts_ and stays valid until the catalogue is read again or
    // the instance is reset.
    return found == allProducts_.end() ? nullptr : &*found;
}

const MyCategory* MyDataManager::getCategoryById(const std::optional<std::string>& categoryId) const {
    const auto found = std::find_if(allCategories_.begin(), allCategories_.end(),
                                    [&](const MyCategory& c) { return c.details.categoryID == categoryId; });
    return found == allCategories_.end() ? nullptr : &*found;
}

std::vector<MyProduct> MyDataManager::getAllProductsForCategory(
    const std::optional<std::string>& categoryId) const {
    std::vector<MyProduct> result;
    // An absent or empty category id matches no product.
    if (!categoryId || categoryId->empty()) return result;
    for (const auto& product : allProducts_) {
        const auto& ids = product.details.categoryIDs;
        // A product matches when the id occurs anywhere within its categoryIDs text.
        if (ids && ids->find(*categoryId) != std::string::npos) result.push_back(product);
    }
    return result;
}

bool MyDataManager::isFavorite(const std::optional<std::string>& elementId, const std::string& elementType) {
    const auto favorite = getFavorite(elementId, elementType);
    // A favourite that was switched off stays in the store with another status, so it must be
    // enabled to count.
    return favorite && favorite->status() == std::string(kStatusEnabled);
}

std::shared_ptr<MyFavorite> MyDataManager::getFavorite(const std::optional<std::string>& elementId,
                                                       const std::string& elementType) {
    // Any status matches here, so setFavorite can switch an existing entity back on instead of
    // making a duplicate. The first match is taken.
    const auto found = fetch<MyFavorite>(" elementID == %@ && elementType == %@   && userID == %@ ",
                                         {argument(elementId), elementType, argument(signedInUser())});
    return found.empty() ? nullptr : found.front();
}

void MyDataManager::setFavorite(const std::optional<std::string>& elementId, const std::string& elementType,
                                const std::string& newStatus) {
    auto favorite = getFavorite(elementId, elementType);
    if (favorite) {
        favorite->setStatus(newStatus);
    } else {
        favorite = entityAs<MyFavorite>(store().createEntity(MyFavorite::kEntityName));
        if (!favorite) return;
        // The new id comes from the current timestamp string.
        favorite->setEntityID("fav_" + MyUtils::getCurrentTimestampString());
        favorite->setUserID(signedInUser());
        favorite->setElementID(elementId);
        favorite->setElementType(elementType);
        favorite->setStatus(newStatus);
    }
    // The store is saved before the change is handed to the cloud, so the device keeps it even if
    // the send fails.
    store().save();
    MyApp::networkManager().userManager().updateMyUserFavorite(*favorite, nullptr);
}

std::vector<std::shared_ptr<MyTherapies>> MyDataManager::allTherapies() {
    return fetch<MyTherapies>(" status == %@  && userID == %@ ",
                              {std::string(kStatusEnabled), argument(signedInUser())});
}

std::vector<std::shared_ptr<MyEpisodes>> MyDataManager::getAllEpisodes(
    const std::optional<std::string>& categoryId) {
    // The category id may be absent; the episodes come back sorted by episodeDate.
    return fetch<MyEpisodes>(" status == %@ && categoryID == %@  && userID == %@ ",
                             {std::string(kStatusEnabled), argument(categoryId), argument(signedInUser())},
                             "episodeDate");
}

std::vector<std::shared_ptr<MyTherapies>> MyDataManager::allTherapiesByUser(
    const std::optional<std::string>& userId) {
    return fetch<MyTherapies>(" status == %@ && userID == %@ ",
                              {std::string(kStatusEnabled), argument(userId)});
}

std::vector<std::shared_ptr<MyFavorite>> MyDataManager::allFavoritesByUser(
    const std::optional<std::string>& userId) {
    return fetch<MyFavorite>(" status == %@ && userID == %@ ",
                             {std::string(kStatusEnabled), argument(userId)});
}

std::vector<std::shared_ptr<MyEpisodes>> MyDataManager::allEpisodesByUser(
    const std::optional<std::string>& userId) {
    return fetch<MyEpisodes>(" status == %@ && userID == %@ ",
                             {std::string(kStatusEnabled), argument(userId)}, "episodeDate");
}

MyDataManager::ItemsByUser<MyTherapies> MyDataManager::allTherapiesOfEveryUser() {
    return liveItemsByUser<MyTherapies>();
}

MyDataManager::ItemsByUser<MyFavorite> MyDataManager::allFavoritesOfEveryUser() {
    return liveItemsByUser<MyFavorite>();
}

MyDataManager::ItemsByUser<MyEpisodes> MyDataManager::allEpisodesOfEveryUser() {
    return liveItemsByUser<MyEpisodes>("episodeDate");
}

// Every user entity, whatever its status, sorted by surname; the exports list users in this order.
std::vector<std::shared_ptr<MyUserDetails>> MyDataManager::getAllUsers() {
    std::vector<std::shared_ptr<MyUserDetails>> result;
    const auto entities =
        store().fetchEntitiesOfType(MyUserDetails::kEntityName, std::nullopt, "surname", true);
    if (!entities) return result;
    for (const auto& entity : *entities)
        if (auto user = entityAs<MyUserDetails>(entity)) result.push_back(std::move(user));
    return result;
}

void MyDataManager::initializeProfileJustLoggedIn(ErrorCompletion completion) {
    MyUtils::logCurrentMethod("MyDataManager:initializeProfileJustLoggedIn");
    // The wrapper lets callers pass an empty completion; the inner call's own checks also allow
    // one.
    initializeProfileJustLogged([completion](MyOptionalError error) {
        if (completion) completion(error);
    });
}

void MyDataManager::initializeProfileJustLogged(ErrorCompletion completion) {
    MyUtils::logCurrentMethod("MyDataManager:initializeProfileJustLogged");
    const auto userId = signedInUser();
    if (!userId) {
        // Without a user id there is nothing to check, so an internal authentication error is
        // answered.
        if (completion) completion(MyError{kAuthErrorDomain, kAuthErrorInternal, "Nobody is signed in."});
        return;
    }
    // A deletion of this account that broke off is finished before the pending writes go out.
    if (MyAccountDeletion::isPending(*userId)) {
        // goOn runs only after the mark is cleared, so this second call finds no mark and goes on
        // to checkUser.
        MyAccountDeletion::resumePending(
            *userId, [this, completion] { initializeProfileJustLogged(completion); }, completion);
        return;
    }
    MyApp::networkManager().userManager().checkUser(
        *userId, [this, completion, userId = *userId](std::shared_ptr<MyUser>, MyOptionalError error) {
            // A cloud that cannot answer now is like no network: a kept session (or a sign-up just
            // done) goes on with the store; the outbox keeps the changes until the cloud answers,
            // and the listening brings the node when it does.
            if (error && mayPassLater(*error) && MyApp::loginManager().mayWorkOffline(userId)) {
                MyUtils::log("MyDataManager: the cloud did not answer (" + error->description +
                             "), going on with this device's data");
                // The completion fires before reminders and live updates start, as it does in the
                // online path.
                if (completion) completion(std::nullopt);
                initializeAllOtherStuff();
                return;
            }
            // A missing node is the only error that goes on: it marks a new account. Any other
            // error ends the start-up here.
            if (error && error->code != kCloudNoRecordCode) {
                if (completion) completion(error);
                return;
            }
            // Here an error can only be the missing node, so its presence means the user is new.
            initializeMyUserPublic(error.has_value(), [this, completion](MyOptionalError publicError) {
                if (completion) completion(publicError);
                initializeAllOtherStuff();
            });
        });
}

void MyDataManager::initializeMyUserPublic(bool isNewUser, ErrorCompletion completion) {
    MyUtils::logCurrentMethod("MyDataManager:initializeMyUserPublic");
    // An existing user's profile is already in the cloud, so nothing is sent.
    if (!isNewUser) {
        if (completion) completion(std::nullopt);
        return;
    }
    // The account exists: its profile waits in the outbox like every other write, and the sign-up
    // is done whatever the network does.
    MyApp::networkManager().userManager().updateMyUserProfile(nullptr);
    if (completion) completion(std::nullopt);
}

void MyDataManager::initializeAllOtherStuff() {
    MyUtils::logCurrentMethod("MyDataManager:initializeAllOtherStuff");
    // Reminders are scheduled from the store before live updates start bringing other devices'
    // changes.
    MyTherapyManager::instance().createAllReminders();
    // From now on other devices' changes come in as they are made.
    if (const auto userId = signedInUser()) MyApp::networkManager().liveUpdates().start(*userId);
}

}  // namespace curavia
