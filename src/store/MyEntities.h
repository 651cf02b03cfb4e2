/*
 * Each macro expands to a getter and setter pair that forwards to MyManagedObject's text, number
 * or date accessors, using the stringized member name as the attribute key. The entity classes
 * inherit MyManagedObject's constructors and add only a kEntityName and their accessors. That name
 * is what MyCoreDataManager's fetch and fetchOrCreate templates pass as the type, and what
 * entityAs checks before casting. The macros are undefined at the end so they do not reach files
 * that include this header.
 */
#pragma once

#include <memory>

#include "store/MyManagedObject.h"

// Typed accessors over the attributes of one entity type.
#define CURAVIA_TEXT_ATTRIBUTE(name, Name)             \
    std::optional<std::string> name() const {          \
        return text(#name);                            \
    }                                                  \
    void set##Name(std::optional<std::string> value) { \
        setText(#name, std::move(value));              \
    }
// Number attributes hold MyNumber values; an absent optional stands for no value.
#define CURAVIA_NUMBER_ATTRIBUTE(name, Name)        \
    std::optional<MyNumber> name() const {          \
        return number(#name);                       \
    }                                               \
    void set##Name(std::optional<MyNumber> value) { \
        setNumber(#name, std::move(value));         \
    }
#define CURAVIA_DATE_ATTRIBUTE(name, Name)        \
    std::optional<MyDate> name() const {          \
        return date(#name);                       \
    }                                             \
    void set##Name(std::optional<MyDate> value) { \
        setDate(#name, std::move(value));         \
    }

namespace curavia {

// One therapy of a user.
class MyTherapies : public MyManagedObject {
  public:
    // Must equal the type name the store's model uses, since fetch<MyTherapies> looks entities up
    // by this string.
    static constexpr std::string_view kEntityName = "MyTherapies";
    using MyManagedObject::MyManagedObject;

    // #name turns the accessor name into the attribute key, so renaming an accessor changes which
    // attribute it reads and writes.
    CURAVIA_TEXT_ATTRIBUTE(therapyID, TherapyID)
    CURAVIA_TEXT_ATTRIBUTE(userID, UserID)
    CURAVIA_TEXT_ATTRIBUTE(productID, ProductID)
    CURAVIA_DATE_ATTRIBUTE(startDate, StartDate)
    CURAVIA_DATE_ATTRIBUTE(endDate, EndDate)
    CURAVIA_NUMBER_ATTRIBUTE(durationDays, DurationDays)
    CURAVIA_NUMBER_ATTRIBUTE(timesDaily, TimesDaily)
    CURAVIA_TEXT_ATTRIBUTE(reminderDailyEnabled, ReminderDailyEnabled)
    CURAVIA_TEXT_ATTRIBUTE(reminderDailyText, ReminderDailyText)
    CURAVIA_TEXT_ATTRIBUTE(reminderDailyTimings, ReminderDailyTimings)
    CURAVIA_TEXT_ATTRIBUTE(reminderEmptyEnabled, ReminderEmptyEnabled)
    CURAVIA_TEXT_ATTRIBUTE(diary, Diary)
    CURAVIA_TEXT_ATTRIBUTE(status, Status)
};

// One episode of a pathology diary.
class MyEpisodes : public MyManagedObject {
  public:
    // entityAs compares this against entityName(), so a mismatch makes every typed view of these
    // entities empty.
    static constexpr std::string_view kEntityName = "MyEpisodes";
    using MyManagedObject::MyManagedObject;

    CURAVIA_TEXT_ATTRIBUTE(episodeID, EpisodeID)
    CURAVIA_TEXT_ATTRIBUTE(userID, UserID)
    CURAVIA_TEXT_ATTRIBUTE(categoryID, CategoryID)
    CURAVIA_DATE_ATTRIBUTE(episodeDate, EpisodeDate)
    CURAVIA_TEXT_ATTRIBUTE(details, Details)
    CURAVIA_TEXT_ATTRIBUTE(status, Status)
};

// One favourite mark of a product or category.
class MyFavorite : public MyManagedObject {
  public:
    static constexpr std::string_view kEntityName = "MyFavorite";
    using MyManagedObject::MyManagedObject;

    CURAVIA_TEXT_ATTRIBUTE(userID, UserID)
    CURAVIA_TEXT_ATTRIBUTE(elementID, ElementID)
    CURAVIA_TEXT_ATTRIBUTE(elementType, ElementType)
    CURAVIA_TEXT_ATTRIBUTE(status, Status)
};

// One user's profile; its entityID is the user id.
class MyUserDetails : public MyManagedObject {
  public:
    // Because entityID is the user id, fetch<MyUserDetails>(userID) finds a user's profile
    // directly.
    static constexpr std::string_view kEntityName = "MyUserDetails";
    using MyManagedObject::MyManagedObject;

    CURAVIA_TEXT_ATTRIBUTE(userID, UserID)
    CURAVIA_TEXT_ATTRIBUTE(name, Name)
    CURAVIA_TEXT_ATTRIBUTE(surname, Surname)
    CURAVIA_TEXT_ATTRIBUTE(email, Email)
    CURAVIA_TEXT_ATTRIBUTE(phone, Phone)
};

// The typed view of an entity; empty when the entity is of another type.
template <typename Entity>
std::shared_ptr<Entity> entityAs(const std::shared_ptr<MyManagedObject>& object) {
    // A null pointer or an entity of another type yields nullptr instead of a wrong cast.
    if (!object || object->entityName() != Entity::kEntityName) return nullptr;
    // The static cast relies on the name check above and shares ownership with object.
    return std::static_pointer_cast<Entity>(object);
}

}  // namespace curavia

#undef CURAVIA_TEXT_ATTRIBUTE
#undef CURAVIA_NUMBER_ATTRIBUTE
#undef CURAVIA_DATE_ATTRIBUTE
