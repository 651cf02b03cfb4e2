/*
 * Maps a catalogue category and its parts to and from JSON maps and texts. Each leaf type
 * (details, graphics, one info, one tool) lists its text members with their JSON keys in a
 * constant table. That table drives reset, reading through MyRecord::scanTextKeys and writing
 * through MyRecord::putTextFields, so a new member needs its row as well. MyCategoryInfos and
 * MyCategoryTools hold element vectors that go through MyRecord::readElements and writeElements,
 * which are given each element's id member. MyCategory nests the four parts under details,
 * graphics, infos and tools, and keeps its favourite mark through MyRecord, keyed by
 * details.categoryID.
 */
#include "records/MyCategory.h"

#include <algorithm>

#include "records/MyRecord.h"

namespace curavia {

// --- MyCategoryDetails ---

namespace {
// Each row ties a JSON key to a member pointer; reset, scanTextKeys and putTextFields all walk
// this same table.
constexpr MyRecord::TextField<MyCategoryDetails> kDetailsFields[] = {
    {"categoryID", &MyCategoryDetails::categoryID, true},
    {"categoryName", &MyCategoryDetails::categoryName},
    {"categoryDesc", &MyCategoryDetails::categoryDesc},
    {"availability_status", &MyCategoryDetails::availability_status},
};
}  // namespace

void MyCategoryDetails::reset() {
    // Every member ends up holding an empty string, not nullopt; the constructor gets its starting
    // state from this.
    for (const auto& field : kDetailsFields) this->*field.member = std::string();
}

void MyCategoryDetails::setFromDictionary(const MyJson& map) {
    MyUtils::logCurrentMethod("MyCategoryDetails:setFromDictionary:");
    // Cleared first, so the result depends on this map alone and not on what the object held
    // before.
    reset();
    MyRecord::scanTextKeys(*this, map, kDetailsFields);
}

// The argument is unused; the map holds the table's rows as MyRecord::putTextFields writes them.
MyJson MyCategoryDetails::getDictionary(const std::string&) const {
    MyUtils::logCurrentMethod("MyCategoryDetails:getDictionary:");
    MyJson map = MyJson::object();
    MyRecord::putTextFields(map, *this, kDetailsFields);
    return map;
}

void MyCategoryDetails::setFromJson(const std::optional<std::string>& text) {
    MyRecord::readJsonText(*this, text, "MyCategoryDetails:setFromJson:");
}

std::string MyCategoryDetails::getJson(const std::string& argument) const {
    MyUtils::logCurrentMethod("MyCategoryDetails:getJson:");
    return MyRecord::toJsonText(getDictionary(argument));
}

// --- MyCategoryGraphics ---

namespace {
// Unlike the id rows of the other tables, none of these rows carries the true flag.
constexpr MyRecord::TextField<MyCategoryGraphics> kGraphicsFields[] = {
    {"image_left_white", &MyCategoryGraphics::image_left_white},
    {"image_left_colored", &MyCategoryGraphics::image_left_colored},
    {"image_right_white", &MyCategoryGraphics::image_right_white},
    {"image_right_colored", &MyCategoryGraphics::image_right_colored},
    {"color", &MyCategoryGraphics::color},
};
}  // namespace

void MyCategoryGraphics::reset() {
    for (const auto& field : kGraphicsFields) this->*field.member = std::string();
}

void MyCategoryGraphics::setFromDictionary(const MyJson& map) {
    MyUtils::logCurrentMethod("MyCategoryGraphics:setFromDictionary:");
    // As for details, cleared first so that no picture name or colour from an earlier read
    // survives.
    reset();
    MyRecord::scanTextKeys(*this, map, kGraphicsFields);
}

MyJson MyCategoryGraphics::getDictionary(const std::string&) const {
    MyUtils::logCurrentMethod("MyCategoryGraphics:getDictionary:");
    MyJson map = MyJson::object();
    MyRecord::putTextFields(map, *this, kGraphicsFields);
    return map;
}

void MyCategoryGraphics::setFromJson(const std::optional<std::string>& text) {
    MyRecord::readJsonText(*this, text, "MyCategoryGraphics:setFromJson:");
}

std::string MyCategoryGraphics::getJson(const std::string& argument) const {
    MyUtils::logCurrentMethod("MyCategoryGraphics:getJson:");
    return MyRecord::toJsonText(getDictionary(argument));
}

// --- MyCategoryInfo ---

namespace {
// Two rows carry the flag here, infoID and infoTitle.
constexpr MyRecord::TextField<MyCategoryInfo> kInfoFields[] = {
    {"infoID", &MyCategoryInfo::infoID, true},
    {"infoTitle", &MyCategoryInfo::infoTitle, true},
    {"infoDesc", &MyCategoryInfo::infoDesc},
    {"infoPreview", &MyCategoryInfo::infoPreview},
};
}  // namespace

void MyCategoryInfo::reset() {
    for (const auto& field : kInfoFields) this->*field.member = std::string();
}

void MyCategoryInfo::setFromDictionary(const MyJson& map) {
    MyUtils::logCurrentMethod("MyCategoryInfo:setFromDictionary:");
    reset();
    MyRecord::scanTextKeys(*this, map, kInfoFields);
}

MyJson MyCategoryInfo::getDictionary(const std::string&) const {
    MyUtils::logCurrentMethod("MyCategoryInfo:getDictionary:");
    MyJson map = MyJson::object();
    MyRecord::putTextFields(map, *this, kInfoFields);
    return map;
}

void MyCategoryInfo::setFromJson(const std::optional<std::string>& text) {
    MyRecord::readJsonText(*this, text, "MyCategoryInfo:setFromJson:");
}

std::string MyCategoryInfo::getJson(const std::string& argument) const {
    MyUtils::logCurrentMethod("MyCategoryInfo:getJson:");
    return MyRecord::toJsonText(getDictionary(argument));
}

// --- MyCategoryInfos ---

void MyCategoryInfos::reset() {
    elements.clear();
}

void MyCategoryInfos::setFromDictionary(const MyJson& map) {
    MyUtils::logCurrentMethod("MyCategoryInfos:setFromDictionary");
    // readElements fills the vector; the sort that follows decides the final order, not the map.
    MyRecord::readElements(elements, map);
    // Plain text order of the ids: "10" sorts before "9".
    std::stable_sort(elements.begin(), elements.end(), [](const MyCategoryInfo& a, const MyCategoryInfo& b) {
        // An absent id compares as empty text, so such sheets come first; stable_sort keeps sheets
        // with equal ids in the order readElements gave them.
        return a.infoID.value_or("") < b.infoID.value_or("");
    });
}

MyJson MyCategoryInfos::getDictionary(const std::string& argument) const {
    MyUtils::logCurrentMethod("MyCategoryInfos:getDictionary");
    // Forwards the argument to each sheet's getDictionary, which ignores it; the id member is
    // handed to writeElements with the builder.
    return MyRecord::writeElements(elements, &MyCategoryInfo::infoID,
                                   [&](const MyCategoryInfo& info) { return info.getDictionary(argument); });
}

void MyCategoryInfos::setFromJson(const std::optional<std::string>& text) {
    MyRecord::readJsonText(*this, text, "MyCategoryInfos:setFromJson");
}

std::string MyCategoryInfos::getJson(const std::string& argument) const {
    MyUtils::logCurrentMethod("MyCategoryInfos:getJson");
    return MyRecord::toJsonText(getDictionary(argument));
}

// --- MyCategoryTool ---

namespace {
// The catalogue spells the id key "tooID".
constexpr MyRecord::TextField<MyCategoryTool> kToolFields[] = {
    {"tooID", &MyCategoryTool::toolID, true},
    {"toolType", &MyCategoryTool::toolType},
    {"status", &MyCategoryTool::status},
};
}  // namespace

void MyCategoryTool::reset() {
    for (const auto& field : kToolFields) this->*field.member = std::string();
}

void MyCategoryTool::setFromDictionary(const MyJson& map) {
    MyUtils::logCurrentMethod("MyCategoryTool:setFromDictionary:");
    reset();
    MyRecord::scanTextKeys(*this, map, kToolFields);
}

MyJson MyCategoryTool::getDictionary(const std::string&) const {
    MyUtils::logCurrentMethod("MyCategoryTool:getDictionary:");
    MyJson map = MyJson::object();
    MyRecord::putTextFields(map, *this, kToolFields);
    return map;
}

void MyCategoryTool::setFromJson(const std::optional<std::string>& text) {
    MyRecord::readJsonText(*this, text, "MyCategoryTool:setFromJson:");
}

std::string MyCategoryTool::getJson(const std::string& argument) const {
    MyUtils::logCurrentMethod("MyCategoryTool:getJson:");
    return MyRecord::toJsonText(getDictionary(argument));
}

// --- MyCategoryTools ---

void MyCategoryTools::reset() {
    elements.clear();
}

void MyCategoryTools::setFromDictionary(const MyJson& map) {
    MyUtils::logCurrentMethod("MyCategoryTools:setFromDictionary");
    // No sort here, unlike the sheets: the order is whatever readElements gives.
    MyRecord::readElements(elements, map);
}

MyJson MyCategoryTools::getDictionary(const std::string& argument) const {
    MyUtils::logCurrentMethod("MyCategoryTools:getDictionary");
    return MyRecord::writeElements(elements, &MyCategoryTool::toolID,
                                   [&](const MyCategoryTool& tool) { return tool.getDictionary(argument); });
}

void MyCategoryTools::setFromJson(const std::optional<std::string>& text) {
    MyRecord::readJsonText(*this, text, "MyCategoryTools:setFromJson");
}

std::string MyCategoryTools::getJson(const std::string& argument) const {
    MyUtils::logCurrentMethod("MyCategoryTools:getJson");
    return MyRecord::toJsonText(getDictionary(argument));
}

// --- MyCategory ---

void MyCategory::reset() {
    // Each part is replaced by a fresh object; the leaf constructors call their own reset, and the
    // two containers start with empty vectors.
    details = MyCategoryDetails();
    graphics = MyCategoryGraphics();
    infos = MyCategoryInfos();
    tools = MyCategoryTools();
}

void MyCategory::setFromDictionary(const MyJson& map) {
    MyUtils::logCurrentMethod("MyCategory:setFromDictionary:");
    // A value that is not an object is ignored entirely, and nothing is cleared.
    if (!map.is_object()) return;
    for (auto member = map.begin(); member != map.end(); ++member) {
        const auto& key = member.key();
        // Unknown keys are skipped. details and graphics clear themselves before reading, while
        // infos and tools leave that to MyRecord::readElements.
        if (key == "details")
            details.setFromDictionary(member.value());
        else if (key == "graphics")
            graphics.setFromDictionary(member.value());
        else if (key == "infos")
            infos.setFromDictionary(member.value());
        else if (key == "tools")
            tools.setFromDictionary(member.value());
    }
}

MyJson MyCategory::getDictionary(const std::string& argument) const {
    MyUtils::logCurrentMethod("MyCategory:getDictionary:");
    MyJson map = MyJson::object();
    // All four keys are always written, even for parts that are empty.
    map["details"] = details.getDictionary(argument);
    map["graphics"] = graphics.getDictionary(argument);
    map["infos"] = infos.getDictionary(argument);
    map["tools"] = tools.getDictionary(argument);
    return map;
}

void MyCategory::setFromJson(const std::optional<std::string>& text) {
    MyRecord::readJsonText(*this, text, "MyCategory:setFromJson:");
}

std::string MyCategory::getJson(const std::string& argument) const {
    MyUtils::logCurrentMethod("MyCategory:getJson:");
    return MyRecord::toJsonText(getDictionary(argument));
}

// The mark is not stored in this object; it is looked up by details.categoryID under
// kElementTypeCategory.
bool MyCategory::isFavorite() const {
    return MyRecord::isFavorite(details.categoryID, kElementTypeCategory);
}

// const because only the mark held by MyRecord changes, here set to kStatusEnabled.
void MyCategory::setFavoriteON() const {
    MyRecord::setFavorite(details.categoryID, kElementTypeCategory, kStatusEnabled);
}

void MyCategory::setFavoriteOFF() const {
    MyRecord::setFavorite(details.categoryID, kElementTypeCategory, kStatusDisabled);
}

// Toggles by reading the mark and then setting the opposite, as two separate MyRecord calls.
void MyCategory::changeFavorite() const {
    if (isFavorite())
        setFavoriteOFF();
    else
        setFavoriteON();
}

}  // namespace curavia
