#pragma once
// Counts of days, each kind its own type so that one is never taken for
// another or for a plain number: the Julian Day Number of a common date
// here, and the conversions' own count (engine/year_table.h). Days between
// two of the same kind are a plain number, and a plain number of days moves
// one.

#include <compare>
#include <cstdint>

namespace tavorin {

// A day counted from a fixed day of its own kind; Kind only tells the kinds
// apart. As small as the number it holds, passed in a register.
template <class Kind>
class DayCount {
public:
    constexpr DayCount() = default;
    constexpr explicit DayCount(std::int32_t value) : value_(value) {}

    constexpr std::int32_t value() const { return value_; }

    friend constexpr bool operator==(DayCount, DayCount) = default;
    friend constexpr auto operator<=>(DayCount, DayCount) = default;

    friend constexpr DayCount operator+(DayCount d, std::int32_t days) {
        return DayCount(d.value_ + days);
    }
    friend constexpr DayCount operator-(DayCount d, std::int32_t days) {
        return DayCount(d.value_ - days);
    }
    friend constexpr std::int32_t operator-(DayCount a, DayCount b) { return a.value_ - b.value_; }
    constexpr DayCount& operator+=(std::int32_t days) {
        value_ += days;
        return *this;
    }
    constexpr DayCount& operator-=(std::int32_t days) {
        value_ -= days;
        return *this;
    }
    constexpr DayCount& operator++() { return *this += 1; }
    constexpr DayCount& operator--() { return *this -= 1; }

private:
    std::int32_t value_ = 0;
};

// Julian Day Number of a common date.
using DayNumber = DayCount<struct DayNumberKind>;

// Tuesday 1899-09-05, 1 Tishri 5660, from which the conversions count.
inline constexpr DayNumber EpochDayNumber{2414903};

}  // namespace tavorin
