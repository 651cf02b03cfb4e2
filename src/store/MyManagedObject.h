#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/MyDate.h"
#include "core/MyNumber.h"

namespace curavia {

enum class MyAttributeKind { Text, Number, Date };

struct MyAttributeDescription {
    std::string name;
    MyAttributeKind kind;
};

// One entity type of the model: its name and attributes, in column order.
struct MyEntityDescription {
    std::string name;
    std::vector<MyAttributeDescription> attributes;

    // Position of the attribute, or -1 when the type has none of that name.
    int indexOf(std::string_view attribute) const;
};

// An attribute's value: absent (monostate), text, number or instant.
using MyAttributeValue = std::variant<std::monostate, std::string, MyNumber, MyDate>;

class MyCoreDataManager;

// An entity of the store: a row of its type's table, held in the context's identity map (the same
// id answers the same object). Setting a value marks the entity changed; the next save writes it.
class MyManagedObject {
  public:
    MyManagedObject(const MyEntityDescription& description, MyCoreDataManager* context);
    virtual ~MyManagedObject() = default;
    MyManagedObject(const MyManagedObject&) = delete;
    MyManagedObject& operator=(const MyManagedObject&) = delete;

    const std::string& entityName() const { return description_->name; }
    const MyEntityDescription& description() const { return *description_; }

    std::optional<std::string> text(std::string_view attribute) const;
    std::optional<MyNumber> number(std::string_view attribute) const;
    std::optional<MyDate> date(std::string_view attribute) const;
    void setText(std::string_view attribute, std::optional<std::string> value);
    void setNumber(std::string_view attribute, std::optional<MyNumber> value);
    void setDate(std::string_view attribute, std::optional<MyDate> value);

    const MyAttributeValue& value(std::size_t index) const { return values_[index]; }
    void setValue(std::size_t index, MyAttributeValue value);

    std::optional<std::string> entityID() const { return text("entityID"); }
    void setEntityID(std::optional<std::string> id) { setText("entityID", std::move(id)); }

    // Store bookkeeping: the row id once written (0 before), and whether a save has work to do.
    std::int64_t rowId() const { return rowId_; }
    bool hasChanges() const { return changed_; }
    // Names this object's values: new for each object and at each change of a value, never the same
    // twice in a run, so what is worked out from the values can be kept under it.
    std::uint64_t valuesStamp() const { return valuesStamp_; }

  private:
    friend class MyCoreDataManager;
    const MyEntityDescription* description_;
    MyCoreDataManager* context_;
    std::vector<MyAttributeValue> values_;
    std::int64_t rowId_ = 0;
    // Its place among the context's new entities until the first save.
    std::size_t insertedAt_ = 0;
    bool changed_ = false;
    std::uint64_t valuesStamp_;
};

}  // namespace curavia
