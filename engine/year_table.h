#pragma once
// The conversions' own: days counted from 1 Tishri 5660, and what they need
// of every year of their range. Included by the engine alone
// (tests/layers_check.sh); everything outside it counts in DayNumber.

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/day_count.h"
#include "engine/year_structure.h"

namespace tavorin {

// Days since 1 Tishri 5660, which is day 0.
using EpochDays = DayCount<struct EpochDaysKind>;

constexpr DayNumber toDayNumber(EpochDays days) { return EpochDayNumber + days.value(); }
constexpr EpochDays toEpochDays(DayNumber j) { return EpochDays{j - EpochDayNumber}; }

// A year of 5660 to LastTableYear at index year - 5660: its 1 Tishri, its
// kind (1 leap) and its length class (0 deficient, 1 regular, 2 complete;
// of LastTableYear, 0).
struct YearRecord {
    EpochDays newYear{};
    std::uint8_t kind = 0;
    std::uint8_t lengthClass = 0;
};
inline constexpr std::size_t YearRecordCount = LastTableYear - FirstHebrewYear + 1;
using YearRecords = std::array<YearRecord, YearRecordCount>;
const YearRecords& yearRecords();

}  // namespace tavorin
