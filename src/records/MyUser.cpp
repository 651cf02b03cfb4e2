/*
 * Converts a user's record (profile, favourites and the user as a whole) between JSON maps, JSON
 * text and the store. Each type reads with setFromDictionary and writes with getDictionary, and
 * getJson/setFromJson wrap those through MyRecord's text helpers. saveOnDB writes into
 * MyCoreDataManager's entities and commits with save(). MyUser composes the four parts and passes
 * the profile's userID to every part's saveOnDB. The login credentials and the signed-in user are
 * reached only through the installed MyRecordHooks, and an absent hook leaves them untouched.
 */
#include "records/MyUser.h"

#include <utility>

#include "records/MyRecord.h"
#include "records/MyRecordHooks.h"
#include "store/MyCoreDataManager.h"
#include "store/MyEntities.h"

namespace curavia {

// --- MyUserProfile ---

namespace {
// One table drives reset, setFromDictionary and getDictionary of the profile, so a field added
// here is cleared, read and written by all three; userID alone has the third argument set to true.
constexpr MyRecord::TextField<MyUserProfile> kProfileFields[] = {
    {"userID", &MyUserProfile::userID, true}, {"name", &MyUserProfile::name},
    {"surname", &MyUserProfile::surname},     {"email", &MyUserProfile::email},
    {"phone", &MyUserProfile::phone},
};
}  // namespace

void MyUserProfile::reset() {
    // Each listed member becomes an empty string through its member pointer.
    for (const auto& field : kProfileFields) this->*field.member = std::string();
}

void MyUserProfile::setFromDictionary(const MyJson& map) {
    MyUtils::logCurrentMethod("MyUserProfile:setFromDictionary:");
    // Clearing first means a key missing from the map leaves its field empty rather than keeping
    // the previous profile's value.
    reset();
    MyRecord::scanTextKeys(*this, map, kProfileFields);
}

// The argument is ignored here; MyUser passes the same one to all four parts.
MyJson MyUserProfile::getDictionary(const std::string&) const {
    MyUtils::logCurrentMethod("MyUserProfile:getDictionary:");
    MyJson map = MyJson::object();
    MyRecord::putTextFields(map, *this, kProfileFields);
    return map;
}

void MyUserProfile::setFromJson(const std::optional<std::string>& text) {
    MyRecord::readJsonText(*this, text, "MyUserProfile:setFromJson:");
}

std::string MyUserProfile::getJson(const std::string& argument) const {
    MyUtils::logCurrentMethod("MyUserProfile:getJson:");
    return MyRecord::toJsonText(getDictionary(argument));
}

void MyUserProfile::saveOnDB(const std::optional<std::string>& userId, bool loginSave) const {
    // Nothing is written for an id isUsableId rejects; the details entity is keyed by this
    // parameter, while its userID field comes from the profile.
    if (!MyRecord::isUsableId(userId)) return;
    auto& store = MyCoreDataManager::instance();
    const auto details = store.fetchOrCreate<MyUserDetails>(userId);
    // A failed fetchOrCreate skips both the commit and the login hook.
    if (!details) return;
    details->setName(name);
    details->setSurname(surname);
    details->setUserID(userID);
    details->setEmail(email);
    details->setPhone(phone);
    // The store is committed before the hook, so the details are saved even when no login is kept
    // or the hook is absent.
    store.save();
    if (!loginSave) return;
    const auto hooks = MyHooks<MyRecordHooks>::installed();
    // userId is dereferenced only after isUsableId accepted it above; without an installed
    // saveLogin nothing is kept.
    if (hooks->saveLogin) hooks->saveLogin(*userId, *this);
}

void MyUserProfile::setFromLoggedUser() {
    const auto hooks = MyHooks<MyRecordHooks>::installed();
    // Without an installed fillLoggedUser the profile keeps what it held.
    if (hooks->fillLoggedUser) hooks->fillLoggedUser(*this);
}

// --- MyUserFavorite ---

void MyUserFavorite::reset() {
    favoriteID = std::string();
    elementID = std::string();
    elementType = std::string();
    status = std::string();
}

void MyUserFavorite::setFromDictionary(const MyJson& map) {
    MyUtils::logCurrentMethod("MyUserFavorite:setFromDictionary:");
    reset();
    favoriteID = MyUtils::getJsonString(map, "favoriteID");
    elementID = MyUtils::getJsonString(map, "elementID");
    elementType = MyUtils::getJsonString(map, "elementType");
    status = MyUtils::getJsonString(map, "status");
}

// The argument is ignored here, as in the profile.
MyJson MyUserFavorite::getDictionary(const std::string&) const {
    MyUtils::logCurrentMethod("MyUserFavorite:getDictionary:");
    MyJson map = MyJson::object();
    MyRecord::put(map, "favoriteID", favoriteID);
    MyRecord::put(map, "elementID", elementID);
    MyRecord::put(map, "elementType", elementType);
    MyRecord::put(map, "status", status);
    return map;
}

void MyUserFavorite::setFromJson(const std::optional<std::string>& text) {
    MyRecord::readJsonText(*this, text, "MyUserFavorite:setFromJson:");
}

std::string MyUserFavorite::getJson(const std::string& argument) const {
    MyUtils::logCurrentMethod("MyUserFavorite:getJson:");
    return MyRecord::toJsonText(getDictionary(argument));
}

void MyUserFavorite::setFromFavorite(const MyFavorite& favorite) {
    // The entity keeps the favourite's id only as its entityID.
    favoriteID = favorite.entityID();
    elementID = favorite.elementID();
    elementType = favorite.elementType();
    status = favorite.status();
}

void MyUserFavorite::saveOnDB(const std::optional<std::string>& userId) const {
    // Favourites are keyed by favoriteID, not by user: one without a usable id is not stored, and
    // the given userId is written as its owner as it comes.
    if (!MyRecord::isUsableId(favoriteID)) return;
    auto& store = MyCoreDataManager::instance();
    const auto favorite = store.fetchOrCreate<MyFavorite>(favoriteID);
    if (!favorite) return;
    favorite->setUserID(userId);
    favorite->setElementID(elementID);
    favorite->setElementType(elementType);
    favorite->setStatus(status);
    store.save();
}

// --- MyUserFavorites ---

void MyUserFavorites::setFromDictionary(const MyJson& map) {
    MyUtils::logCurrentMethod("MyUserFavorites:setFromDictionary");
    MyRecord::readElements(elements, map);
}

MyJson MyUserFavorites::getDictionary(const std::string& argument) const {
    MyUtils::logCurrentMethod("MyUserFavorites:getDictionary");
    // writeElements keys each favourite by its favoriteID and forwards the caller's argument to
    // each one.
    return MyRecord::writeElements(
        elements, &MyUserFavorite::favoriteID,
        [&](const MyUserFavorite& favorite) { return favorite.getDictionary(argument); });
}

void MyUserFavorites::setFromJson(const std::optional<std::string>& text) {
    MyRecord::readJsonText(*this, text, "MyUserFavorites:setFromJson");
}

std::string MyUserFavorites::getJson(const std::string& argument) const {
    MyUtils::logCurrentMethod("MyUserFavorites:getJson");
    return MyRecord::toJsonText(getDictionary(argument));
}

void MyUserFavorites::saveOnDB(const std::optional<std::string>& userId) const {
    // Each favourite is fetched, written and committed by its own saveOnDB, one store save per
    // favourite.
    for (const auto& favorite : elements) favorite.saveOnDB(userId);
}

// --- MyUser ---

void MyUser::reset() {
    // Each part is replaced by a default-constructed one.
    profile = MyUserProfile();
    therapies = MyUserTherapies();
    episodes = MyUserEpisodes();
    favorites = MyUserFavorites();
}

void MyUser::setFromDictionary(const MyJson& map) {
    MyUtils::logCurrentMethod("MyUser:setFromDictionary:");
    // A non-map leaves the user as it was; unknown keys are ignored, and since nothing is reset
    // first, a part whose key is missing keeps its previous content.
    if (!map.is_object()) return;
    for (auto member = map.begin(); member != map.end(); ++member) {
        const auto& key = member.key();
        if (key == "profile")
            profile.setFromDictionary(member.value());
        else if (key == "therapies")
            therapies.setFromDictionary(member.value());
        else if (key == "episodes")
            episodes.setFromDictionary(member.value());
        else if (key == "favorites")
            favorites.setFromDictionary(member.value());
    }
}

void MyUser::setFromDictionary(MyJson&& map) {
    std::optional<MyJson> therapiesMap;
    if (map.is_object()) {
        if (const auto found = map.find("therapies"); found != map.end()) {
            // The therapies member is moved out and erased, so the const overload below does not
            // read it, and it is handed to the therapies' setFromDictionary as an rvalue after the
            // other three parts.
            therapiesMap = std::move(*found);
            map.erase(found);
        }
    }
    // std::as_const selects the const-reference overload, which here reads only profile, episodes
    // and favorites.
    setFromDictionary(std::as_const(map));
    if (therapiesMap) therapies.setFromDictionary(std::move(*therapiesMap));
}

MyJson MyUser::getDictionary(const std::string& argument) const {
    MyUtils::logCurrentMethod("MyUser:getDictionary:");
    MyJson map = MyJson::object();
    // All four keys are always present in the map.
    map["profile"] = profile.getDictionary(argument);
    map["therapies"] = therapies.getDictionary(argument);
    map["episodes"] = episodes.getDictionary(argument);
    map["favorites"] = favorites.getDictionary(argument);
    return map;
}

void MyUser::setFromJson(const std::optional<std::string>& text) {
    MyRecord::readJsonText(*this, text, "MyUser:setFromJson:");
}

std::string MyUser::getJson(const std::string& argument) const {
    MyUtils::logCurrentMethod("MyUser:getJson:");
    return MyRecord::toJsonText(getDictionary(argument));
}

void MyUser::saveOnDB(bool loginSave) const {
    const auto& userId = profile.userID;
    // The profile's userID decides for the whole user: when isUsableId rejects it, no part is
    // saved; otherwise each part gets the same id, the profile first.
    if (!MyRecord::isUsableId(userId)) return;
    // loginSave reaches only the profile, which alone passes it on to the saveLogin hook.
    profile.saveOnDB(userId, loginSave);
    therapies.saveOnDB(userId);
    episodes.saveOnDB(userId);
    favorites.saveOnDB(userId);
}

}  // namespace curavia
