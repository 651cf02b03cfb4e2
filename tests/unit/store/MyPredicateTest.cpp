/*
 * Checks how MyPredicate::withFormat turns a format string with %@ placeholders and a list of
 * argument values into a predicate, and how that predicate's matches() judges a record. The first
 * test lists formats that must parse into an ordered list of attribute/value comparisons. The
 * second lists formats and argument counts that must be refused. The third builds a MyTherapies
 * record on entity 0 of the managed object model and checks matches() case by case. The texts
 * helper makes distinct arguments, so each comparison's value can be traced back to its
 * placeholder position.
 */
#include <gtest/gtest.h>

#include "store/MyCoreDataManager.h"
#include "store/MyPredicate.h"

namespace curavia {
namespace {

// Gives count text values "v0", "v1", ..., so comparison i is expected to carry "v" + i; a count
// of 0 gives an empty list.
std::vector<MyAttributeValue> texts(std::size_t count) {
    std::vector<MyAttributeValue> values;
    for (std::size_t i = 0; i < count; ++i) values.emplace_back("v" + std::to_string(i));
    return values;
}

TEST(MyPredicateTest, AcceptsEqualitiesJoinedByAnd) {
    struct Case {
        std::string format;
        std::vector<std::string> attributes;
    };
    // Whitespace around every token is optional and may include tabs and newlines. Names may start
    // with an underscore and hold digits. The same attribute written twice yields two comparisons,
    // in the order written.
    const std::vector<Case> cases = {
        {"userID == %@", {"userID"}},
        {"userID == %@ && status == %@", {"userID", "status"}},
        {"userID==%@&&status==%@", {"userID", "status"}},
        {"  userID\t==\n%@ &&  categoryID == %@ && status == %@  ", {"userID", "categoryID", "status"}},
        {"_private1 == %@", {"_private1"}},
        {"status == %@ && status == %@", {"status", "status"}},
    };
    for (const auto& c : cases) {
        const auto predicate = MyPredicate::withFormat(c.format, texts(c.attributes.size()));
        ASSERT_TRUE(predicate) << c.format;
        // There must be one comparison per placeholder, in format order, each paired with the
        // argument at the same position.
        ASSERT_EQ(predicate->comparisons().size(), c.attributes.size()) << c.format;
        for (std::size_t i = 0; i < c.attributes.size(); ++i) {
            EXPECT_EQ(predicate->comparisons()[i].attribute, c.attributes[i]) << c.format;
            EXPECT_EQ(predicate->comparisons()[i].value, MyAttributeValue("v" + std::to_string(i)))
                << c.format;
        }
    }
}

TEST(MyPredicateTest, RefusesAnythingButEqualitiesJoinedByAnd) {
    struct Case {
        std::string format;
        std::size_t arguments;
    };
    // Only "attribute == %@" clauses joined by "&&" parse. Everything else is refused: other
    // operators, word forms AND/OR, negation, parentheses, reversed operands, %K, quoted or
    // literal values, a doubled placeholder, a dangling "&&", trailing text, malformed or quoted
    // names. One case is built with an explicit length of 13 so that its trailing NUL byte stays
    // in the string and is also refused.
    const std::vector<Case> cases = {
        {"", 0},
        {"   ", 0},
        {"userID", 1},
        {"userID ==", 1},
        {"userID != %@", 1},
        {"userID = %@", 1},
        {"userID === %@", 1},
        {"userID <= %@", 1},
        {"userID LIKE %@", 1},
        {"userID == %@ || status == %@", 2},
        {"userID == %@ OR status == %@", 2},
        {"userID == %@ AND status == %@", 2},
        {"NOT userID == %@", 1},
        {"!(userID == %@)", 1},
        {"(userID == %@)", 1},
        {"userID == %@ && (status == %@)", 2},
        {"%@ == userID", 1},
        {"userID == %K", 1},
        {"userID == 'u1'", 0},
        {"userID == \"u1\"", 0},
        {"userID == 5", 0},
        {"userID == nil", 0},
        {"userID == %@%@", 2},
        {"userID == %@ &&", 1},
        {"&& userID == %@", 1},
        {"userID == %@ & status == %@", 2},
        {"userID == %@ &&& status == %@", 2},
        {"userID == %@; DROP TABLE MyTherapies", 1},
        {"userID == %@ -- comment", 1},
        {"user ID == %@", 1},
        {"1userID == %@", 1},
        {"user-ID == %@", 1},
        {"\"userID\" == %@", 1},
        {"userID == %@\n;", 1},
        {std::string("userID == %@\0", 13), 1},
        // Wrong numbers of arguments.
        {"userID == %@", 0},
        {"userID == %@", 2},
        {"userID == %@ && status == %@", 1},
        {"userID == %@ && status == %@", 3},
    };
    // The argument count must equal the placeholder count exactly; too few or too many makes
    // withFormat return an empty result even for a format that otherwise parses.
    for (const auto& c : cases)
        EXPECT_FALSE(MyPredicate::withFormat(c.format, texts(c.arguments))) << c.format;
}

TEST(MyPredicateTest, MatchesByValueWithNumbersEqualAcrossKinds) {
    // Entity 0 is expected to be MyTherapies. Only userID, durationDays and startDate are set on
    // the record, so endDate and the other attributes stay unset for the empty-value cases.
    const auto& therapies = MyCoreDataManager::managedObjectModel()[0];
    ASSERT_EQ(therapies.name, "MyTherapies");
    MyTherapies therapy(therapies, nullptr);
    therapy.setUserID("u1");
    therapy.setDurationDays(MyNumber(1));
    therapy.setStartDate(dateFromMilliseconds(1000));

    struct Case {
        std::string format;
        std::vector<MyAttributeValue> arguments;
        bool matches;
    };
    // Matching is by value. Text is case- and space-sensitive. Numbers compare numerically across
    // integer, real and boolean kinds, so true equals 1 and false does not; a number never equals
    // its text form. Dates compare to the millisecond. An empty MyAttributeValue matches the unset
    // endDate but not the set userID, and with nickname it is expected not to match.
    const std::vector<Case> cases = {
        {"userID == %@", {std::string("u1")}, true},
        {"userID == %@", {std::string("U1")}, false},
        {"userID == %@", {std::string("u1 ")}, false},
        {"durationDays == %@", {MyNumber(1)}, true},
        {"durationDays == %@", {MyNumber(1.0)}, true},
        {"durationDays == %@", {MyNumber(true)}, true},
        {"durationDays == %@", {MyNumber(false)}, false},
        {"durationDays == %@", {std::string("1")}, false},
        {"startDate == %@", {dateFromMilliseconds(1000)}, true},
        {"startDate == %@", {dateFromMilliseconds(1001)}, false},
        {"endDate == %@", {MyAttributeValue()}, true},
        {"userID == %@", {MyAttributeValue()}, false},
        {"userID == %@ && durationDays == %@", {std::string("u1"), MyNumber(1)}, true},
        {"userID == %@ && durationDays == %@", {std::string("u1"), MyNumber(2)}, false},
        {"nickname == %@", {MyAttributeValue()}, false},
    };
    for (const auto& c : cases) {
        // Joined comparisons match only when each one matches: with userID right, durationDays 2
        // fails the whole predicate.
        const auto predicate = MyPredicate::withFormat(c.format, c.arguments);
        ASSERT_TRUE(predicate) << c.format;
        EXPECT_EQ(predicate->matches(therapy), c.matches) << c.format;
    }
}

}  // namespace
}  // namespace curavia
