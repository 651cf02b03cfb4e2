#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/MyManagedObject.h"

namespace curavia {

// A fetch condition in the form the app writes them: equalities of attributes joined by "&&",
// with "%@" standing for each argument in turn ("userID == %@ && status == %@"). Values are never
// spliced into SQL: the store binds them as parameters. Anything else (other operators, "||",
// literals in the text, a wrong number of arguments) does not parse.
class MyPredicate {
  public:
    struct Comparison {
        std::string attribute;
        MyAttributeValue value;
    };

    static std::optional<MyPredicate> withFormat(std::string_view format,
                                                 std::vector<MyAttributeValue> arguments);

    const std::vector<Comparison>& comparisons() const { return comparisons_; }

    // Whether the entity satisfies every comparison (an unknown attribute never matches).
    bool matches(const MyManagedObject& object) const;

  private:
    std::vector<Comparison> comparisons_;
};

}  // namespace curavia
