#pragma once

#include <climits>
#include <cstdint>
#include <optional>
#include <type_traits>

#include "core/MyJson.h"

namespace curavia {

// A number as JSON carries it: an integer, a real or a boolean. The kind is kept so that a value
// read as JSON `true` is written back as `true` and not as 1.
class MyNumber {
  public:
    enum class Kind { Integer, Real, Boolean };

    MyNumber() = default;
    template <typename T>
    requires std::is_integral_v<T> &&(!std::is_same_v<T, bool>)MyNumber(T value)
        : kind_(Kind::Integer), integer_(static_cast<std::int64_t>(value)) {}
    template <typename T>
    requires std::is_floating_point_v<T> MyNumber(T value)
        : kind_(Kind::Real), real_(static_cast<double>(value)) {}
    template <typename T>
    requires std::is_same_v<T, bool> MyNumber(T value) : kind_(Kind::Boolean), integer_(value ? 1 : 0) {}

    Kind kind() const { return kind_; }
    bool isBoolean() const { return kind_ == Kind::Boolean; }

    // A real is truncated; one outside the integer range (or not a number) is clamped to it.
    std::int64_t intValue() const {
        if (kind_ != Kind::Real) return integer_;
        if (!(real_ == real_)) return 0;
        if (real_ >= 9.2233720368547758e18) return INT64_MAX;
        if (real_ <= -9.2233720368547758e18) return INT64_MIN;
        return static_cast<std::int64_t>(real_);
    }
    double doubleValue() const { return kind_ == Kind::Real ? real_ : static_cast<double>(integer_); }
    bool boolValue() const { return kind_ == Kind::Real ? real_ != 0.0 : integer_ != 0; }

    MyJson toJson() const {
        switch (kind_) {
            case Kind::Boolean:
                return MyJson(integer_ != 0);
            case Kind::Real:
                return MyJson(real_);
            case Kind::Integer:
                break;
        }
        return MyJson(integer_);
    }

    // A JSON number or boolean; anything else (text, list, map, null) is no number.
    static std::optional<MyNumber> fromJson(const MyJson& value) {
        if (value.is_boolean()) return MyNumber(value.get<bool>());
        if (value.is_number_integer()) {
            if (value.is_number_unsigned()) {
                const auto unsignedValue = value.get<std::uint64_t>();
                // Past the signed range the value is kept as a real rather than wrapped negative.
                if (unsignedValue > static_cast<std::uint64_t>(INT64_MAX))
                    return MyNumber(static_cast<double>(unsignedValue));
                return MyNumber(static_cast<std::int64_t>(unsignedValue));
            }
            return MyNumber(value.get<std::int64_t>());
        }
        if (value.is_number_float()) return MyNumber(value.get<double>());
        return std::nullopt;
    }

    // Numeric equality, as numbers compare in the store and the cloud: 1 == 1.0 == true.
    bool operator==(const MyNumber& other) const {
        if (kind_ == Kind::Real || other.kind_ == Kind::Real) return doubleValue() == other.doubleValue();
        return integer_ == other.integer_;
    }

  private:
    Kind kind_ = Kind::Integer;
    std::int64_t integer_ = 0;
    double real_ = 0.0;
};

}  // namespace curavia
