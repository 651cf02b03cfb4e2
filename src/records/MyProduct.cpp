/*
 * Reads and writes a catalogue product and its parts as JSON maps and text. MyProduct hands each
 * key of its map to the matching part, and each part resets itself before reading its own keys.
 * The text parts use a table of key, member and rule that MyRecord scans; the package is read by
 * hand because one field is a number. The infos are a collection, sorted by id on input and keyed
 * by id on output. Favourite marks go through MyRecord to the installed hooks under productID.
 */
#include "records/MyProduct.h"

#include <algorithm>

#include "records/MyRecord.h"

namespace curavia {

// --- MyProductDetails ---

namespace {
// productID alone is read by the not-empty rule; putTextFields puts the keys in this table's
// order.
constexpr MyRecord::TextField<MyProductDetails> kDetailsFields[] = {
    {"productID", &MyProductDetails::productID, true},
    {"productName", &MyProductDetails::productName},
    {"productDetails", &MyProductDetails::productDetails},
    {"productType", &MyProductDetails::productType},
    {"categoryIDs", &MyProductDetails::categoryIDs},
    {"buyLink", &MyProductDetails::buyLink},
    {"availability_status", &MyProductDetails::availability_status},
};
}  // namespace

void MyProductDetails::reset() {
    // Fields become empty text, not absent, so a fresh or reset record writes every key: a new
    // MyProductDetails gives seven keys, each with "".
    for (const auto& field : kDetailsFields) this->*field.member = std::string();
}

void MyProductDetails::setFromDictionary(const MyJson& map) {
    MyUtils::logCurrentMethod("MyProductDetails:setFromDictionary:");
    // Resetting first keeps nothing from an earlier read: a key missing from the map leaves its
    // field empty, and a map that is not an object leaves all of them empty.
    reset();
    MyRecord::scanTextKeys(*this, map, kDetailsFields);
}

// The argument is taken for the common signature and not used.
MyJson MyProductDetails::getDictionary(const std::string&) const {
    MyUtils::logCurrentMethod("MyProductDetails:getDictionary:");
    MyJson map = MyJson::object();
    MyRecord::putTextFields(map, *this, kDetailsFields);
    return map;
}

void MyProductDetails::setFromJson(const std::optional<std::string>& text) {
    // Text that is not JSON becomes the null map here and resets every field to empty text.
    MyRecord::readJsonText(*this, text, "MyProductDetails:setFromJson:");
}

std::string MyProductDetails::getJson(const std::string& argument) const {
    MyUtils::logCurrentMethod("MyProductDetails:getJson:");
    return MyRecord::toJsonText(getDictionary(argument));
}

// --- MyProductGraphics ---

namespace {
constexpr MyRecord::TextField<MyProductGraphics> kGraphicsFields[] = {
    {"image", &MyProductGraphics::image},
};
}  // namespace

void MyProductGraphics::reset() {
    image = std::string();
}

void MyProductGraphics::setFromDictionary(const MyJson& map) {
    MyUtils::logCurrentMethod("MyProductGraphics:setFromDictionary:");
    reset();
    MyRecord::scanTextKeys(*this, map, kGraphicsFields);
}

MyJson MyProductGraphics::getDictionary(const std::string&) const {
    MyUtils::logCurrentMethod("MyProductGraphics:getDictionary:");
    MyJson map = MyJson::object();
    MyRecord::putTextFields(map, *this, kGraphicsFields);
    return map;
}

void MyProductGraphics::setFromJson(const std::optional<std::string>& text) {
    MyRecord::readJsonText(*this, text, "MyProductGraphics:setFromJson:");
}

std::string MyProductGraphics::getJson(const std::string& argument) const {
    MyUtils::logCurrentMethod("MyProductGraphics:getJson:");
    return MyRecord::toJsonText(getDictionary(argument));
}

// --- MyProductPackage ---

void MyProductPackage::reset() {
    content = std::string();
    // numElement restarts at MyNumber(0), so a package read from a map without it still holds a
    // number.
    numElement = MyNumber(0);
    typeElement = std::string();
}

void MyProductPackage::setFromDictionary(const MyJson& map) {
    MyUtils::logCurrentMethod("MyProductPackage:setFromDictionary:");
    reset();
    if (!map.is_object()) return;
    // A string field whose value is not text reaches setCorrectValue_String as absent, with the
    // reset default as the current value.
    for (auto member = map.begin(); member != map.end(); ++member) {
        const auto& key = member.key();
        if (key == "content")
            content = MyUtils::setCorrectValue_String(MyRecord::textOf(member.value()), content);
        else if (key == "numElement")
            numElement = MyUtils::setCorrectValue_Number(MyNumber::fromJson(member.value()), numElement);
        else if (key == "typeElement")
            typeElement = MyUtils::setCorrectValue_String(MyRecord::textOf(member.value()), typeElement);
    }
}

MyJson MyProductPackage::getDictionary(const std::string&) const {
    MyUtils::logCurrentMethod("MyProductPackage:getDictionary:");
    MyJson map = MyJson::object();
    // put skips absent fields; after reset all three are present, so all three keys are written.
    MyRecord::put(map, "content", content);
    MyRecord::put(map, "numElement", numElement);
    MyRecord::put(map, "typeElement", typeElement);
    return map;
}

void MyProductPackage::setFromJson(const std::optional<std::string>& text) {
    MyRecord::readJsonText(*this, text, "MyProductPackage:setFromJson:");
}

std::string MyProductPackage::getJson(const std::string& argument) const {
    MyUtils::logCurrentMethod("MyProductPackage:getJson:");
    return MyRecord::toJsonText(getDictionary(argument));
}

// --- MyProductInfo ---

namespace {
constexpr MyRecord::TextField<MyProductInfo> kInfoFields[] = {
    {"infoID", &MyProductInfo::infoID, true},
    {"infoTitle", &MyProductInfo::infoTitle, true},
    {"infoDesc", &MyProductInfo::infoDesc},
    {"infoPreview", &MyProductInfo::infoPreview},
};
}  // namespace

void MyProductInfo::reset() {
    for (const auto& field : kInfoFields) this->*field.member = std::string();
}

void MyProductInfo::setFromDictionary(const MyJson& map) {
    MyUtils::logCurrentMethod("MyProductInfo:setFromDictionary:");
    reset();
    MyRecord::scanTextKeys(*this, map, kInfoFields);
}

MyJson MyProductInfo::getDictionary(const std::string&) const {
    MyUtils::logCurrentMethod("MyProductInfo:getDictionary:");
    MyJson map = MyJson::object();
    MyRecord::putTextFields(map, *this, kInfoFields);
    return map;
}

void MyProductInfo::setFromJson(const std::optional<std::string>& text) {
    MyRecord::readJsonText(*this, text, "MyProductInfo:setFromJson:");
}

std::string MyProductInfo::getJson(const std::string& argument) const {
    MyUtils::logCurrentMethod("MyProductInfo:getJson:");
    return MyRecord::toJsonText(getDictionary(argument));
}

// --- MyProductInfos ---

void MyProductInfos::reset() {
    elements.clear();
}

void MyProductInfos::setFromDictionary(const MyJson& map) {
    MyUtils::logCurrentMethod("MyProductInfos:setFromDictionary");
    // readElements clears the list and ignores the member keys: each sheet's id comes from the
    // infoID inside its own map, and members that are not maps are skipped.
    MyRecord::readElements(elements, map);
    // Plain text order of the ids: "10" sorts before "9".
    std::stable_sort(elements.begin(), elements.end(), [](const MyProductInfo& a, const MyProductInfo& b) {
        // An absent id compares as the empty text and sorts first; stable_sort keeps the map's
        // order among equal ids.
        return a.infoID.value_or("") < b.infoID.value_or("");
    });
}

MyJson MyProductInfos::getDictionary(const std::string& argument) const {
    MyUtils::logCurrentMethod("MyProductInfos:getDictionary");
    // Keyed by infoID: sheets without one are left out, and two sheets with the same id give one
    // member at the first one's place holding the last one's map.
    return MyRecord::writeElements(elements, &MyProductInfo::infoID,
                                   [&](const MyProductInfo& info) { return info.getDictionary(argument); });
}

void MyProductInfos::setFromJson(const std::optional<std::string>& text) {
    MyRecord::readJsonText(*this, text, "MyProductInfos:setFromJson");
}

std::string MyProductInfos::getJson(const std::string& argument) const {
    MyUtils::logCurrentMethod("MyProductInfos:getJson");
    return MyRecord::toJsonText(getDictionary(argument));
}

// --- MyProduct ---

void MyProduct::reset() {
    details = MyProductDetails();
    graphics = MyProductGraphics();
    package = MyProductPackage();
    infos = MyProductInfos();
}

void MyProduct::setFromDictionary(const MyJson& map) {
    MyUtils::logCurrentMethod("MyProduct:setFromDictionary:");
    // There is no reset here: a map that is not an object changes nothing, unlike the parts, which
    // reset themselves.
    if (!map.is_object()) return;
    for (auto member = map.begin(); member != map.end(); ++member) {
        const auto& key = member.key();
        if (key == "details")
            details.setFromDictionary(member.value());
        else if (key == "graphics")
            graphics.setFromDictionary(member.value());
        else if (key == "package")
            package.setFromDictionary(member.value());
        else if (key == "infos")
            infos.setFromDictionary(member.value());
    }
}

MyJson MyProduct::getDictionary(const std::string& argument) const {
    MyUtils::logCurrentMethod("MyProduct:getDictionary:");
    MyJson map = MyJson::object();
    // All four keys are always written, in this order, whatever the parts hold.
    map["details"] = details.getDictionary(argument);
    map["graphics"] = graphics.getDictionary(argument);
    map["package"] = package.getDictionary(argument);
    map["infos"] = infos.getDictionary(argument);
    return map;
}

void MyProduct::setFromJson(const std::optional<std::string>& text) {
    // Text that is not JSON reaches setFromDictionary as the null map and so leaves the product as
    // it was.
    MyRecord::readJsonText(*this, text, "MyProduct:setFromJson:");
}

std::string MyProduct::getJson(const std::string& argument) const {
    MyUtils::logCurrentMethod("MyProduct:getJson:");
    return MyRecord::toJsonText(getDictionary(argument));
}

bool MyProduct::isFavorite() const {
    // Without an isFavorite hook this is false, whatever the product.
    return MyRecord::isFavorite(details.productID, kElementTypeProduct);
}

void MyProduct::setFavoriteON() const {
    // The mark is kept under productID as it stands, absent or empty included; without a
    // setFavorite hook nothing happens.
    MyRecord::setFavorite(details.productID, kElementTypeProduct, kStatusEnabled);
}

void MyProduct::setFavoriteOFF() const {
    MyRecord::setFavorite(details.productID, kElementTypeProduct, kStatusDisabled);
}

void MyProduct::changeFavorite() const {
    // Reads the mark and writes its opposite in two separate hook calls.
    if (isFavorite())
        setFavoriteOFF();
    else
        setFavoriteON();
}

}  // namespace curavia
