/*
 * Keeps an entity's values in a vector indexed like its description's attributes, so each named
 * accessor first turns the name into a position with indexOf. Every setter goes through setValue,
 * which refuses a value of the wrong kind, turns a NaN real into absence and ignores a write that
 * changes nothing. Only then does it mark the object changed, give it a new values stamp and tell
 * the context which index changed.
 */
#include "store/MyManagedObject.h"

#include <atomic>
#include <cmath>

#include "store/MyCoreDataManager.h"

namespace curavia {

namespace {

// Only called for a present value; an enum value outside the three cases falls through to false,
// so the value is refused.
bool fitsKind(const MyAttributeValue& value, MyAttributeKind kind) {
    switch (kind) {
        case MyAttributeKind::Text:
            return std::holds_alternative<std::string>(value);
        case MyAttributeKind::Number:
            return std::holds_alternative<MyNumber>(value);
        case MyAttributeKind::Date:
            return std::holds_alternative<MyDate>(value);
    }
    return false;
}

// Equality that also tells the kinds of numbers apart, so that true replacing 1 is a change.
bool sameValue(const MyAttributeValue& a, const MyAttributeValue& b) {
    const auto* x = std::get_if<MyNumber>(&a);
    const auto* y = std::get_if<MyNumber>(&b);
    // Any other pair, such as a number against text or absence, uses variant equality, which is
    // false when the alternatives differ.
    if (x && y) return x->kind() == y->kind() && *x == *y;
    return a == b;
}

std::uint64_t nextValuesStamp() {
    // One counter for the whole process, shared by every object and thread; the first stamp is 1
    // and each call returns a larger one.
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

}  // namespace

// A linear search; with a repeated name the first position wins.
int MyEntityDescription::indexOf(std::string_view attribute) const {
    for (std::size_t i = 0; i < attributes.size(); ++i)
        if (attributes[i].name == attribute) return static_cast<int>(i);
    return -1;
}

// Every slot starts absent (monostate), one per attribute, with no change marked; the context
// hears nothing until a later set.
MyManagedObject::MyManagedObject(const MyEntityDescription& description, MyCoreDataManager* context)
    : description_(&description),
      context_(context),
      values_(description.attributes.size()),
      valuesStamp_(nextValuesStamp()) {}

std::optional<std::string> MyManagedObject::text(std::string_view attribute) const {
    // An unknown attribute and a stored value of another kind both read as absent.
    const int index = description_->indexOf(attribute);
    if (index < 0) return std::nullopt;
    if (const auto* value = std::get_if<std::string>(&values_[index])) return *value;
    return std::nullopt;
}

std::optional<MyNumber> MyManagedObject::number(std::string_view attribute) const {
    const int index = description_->indexOf(attribute);
    if (index < 0) return std::nullopt;
    if (const auto* value = std::get_if<MyNumber>(&values_[index])) return *value;
    return std::nullopt;
}

std::optional<MyDate> MyManagedObject::date(std::string_view attribute) const {
    const int index = description_->indexOf(attribute);
    if (index < 0) return std::nullopt;
    if (const auto* value = std::get_if<MyDate>(&values_[index])) return *value;
    return std::nullopt;
}

void MyManagedObject::setText(std::string_view attribute, std::optional<std::string> value) {
    // A name the description lacks is dropped silently; an empty optional clears the value to
    // absent.
    const int index = description_->indexOf(attribute);
    if (index < 0) return;
    setValue(index, value ? MyAttributeValue(std::move(*value)) : MyAttributeValue());
}

void MyManagedObject::setNumber(std::string_view attribute, std::optional<MyNumber> value) {
    const int index = description_->indexOf(attribute);
    if (index < 0) return;
    setValue(index, value ? MyAttributeValue(*value) : MyAttributeValue());
}

void MyManagedObject::setDate(std::string_view attribute, std::optional<MyDate> value) {
    const int index = description_->indexOf(attribute);
    if (index < 0) return;
    setValue(index, value ? MyAttributeValue(*value) : MyAttributeValue());
}

void MyManagedObject::setValue(std::size_t index, MyAttributeValue value) {
    if (index >= values_.size()) return;
    // A value of another kind than the attribute's would not survive the file; it is not taken.
    if (!std::holds_alternative<std::monostate>(value) &&
        !fitsKind(value, description_->attributes[index].kind))
        return;
    // SQLite keeps a NaN as NULL; holding it as absent keeps memory and file in agreement.
    if (const auto* number = std::get_if<MyNumber>(&value);
        number && number->kind() == MyNumber::Kind::Real && std::isnan(number->doubleValue()))
        value = std::monostate{};
    // Checked after the NaN step, so writing NaN over an absent value is no change.
    if (sameValue(values_[index], value)) return;
    values_[index] = std::move(value);
    changed_ = true;
    valuesStamp_ = nextValuesStamp();
    // The context is told only after the value, flag and stamp are updated, so it sees the new
    // state.
    if (context_) context_->entityDidChange(*this, index);
}

}  // namespace curavia
