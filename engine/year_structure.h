#pragma once
// How a Hebrew year is built: the molad of its Tishri, the postponement
// rules that fix the weekday of 1 Tishri, and from two of those its length
// and the lengths of Heshvan and Kislev.

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/calendar_tables.h"

namespace tavorin {

inline constexpr std::int32_t PartsPerHour = 1080;
inline constexpr std::int32_t HoursPerDay = 24;
inline constexpr std::int32_t PartsPerDay = HoursPerDay * PartsPerHour;   // 25920
inline constexpr std::int32_t PartsPerWeek = 7 * PartsPerDay;             // 181440
// Mean lunar month: 29 days 12 hours 793 parts.
inline constexpr std::int32_t PartsPerMonth = 29 * PartsPerDay + 12 * PartsPerHour + 793;
// How far a whole 19-year cycle (235 months) moves the molad within the week.
inline constexpr std::int32_t CycleShift = static_cast<std::int32_t>(
    235LL * PartsPerMonth % PartsPerWeek);

static_assert(PartsPerMonth == 765433);
static_assert(CycleShift == 69715);

struct HebrewYearInfo {
    std::int16_t length = 0;    // 353-355 or 383-385 days
    std::int16_t months = 0;    // 12 or 13
    Weekday weekday = Weekday::Sunday;   // of 1 Tishri
    friend bool operator==(const HebrewYearInfo&, const HebrewYearInfo&) = default;
};

// Tishri molad of the year as a parts count, exact modulo one week.
std::int32_t moladOfYear(std::int16_t year);
// Days, hours and parts of a parts count.
MoladTime splitParts(std::int32_t parts);
// The molad's day count reduced to its weekday.
Weekday normalizeWeekday(std::int32_t day);
// Weekday of 1 Tishri from the molad of its year.
Weekday roshHashanahWeekday(const MoladTime& molad);

HebrewYearInfo hebrewYearInfo(std::int16_t year);

// The last year a conversion reaches, and the years whose 1 Tishri is kept
// in a table: 5660 to the year after it.
inline constexpr std::int16_t LastConvertibleYear = LastHebrewYear + 2;
inline constexpr std::int16_t LastTableYear = LastConvertibleYear + 1;
// EpochDays of 1 Tishri of the year, for 5660 to LastTableYear; a year
// outside gives the nearer end.
EpochDays newYearDay(std::int16_t year);

// What the conversions need of a year, for 5660 to LastTableYear at index
// year - 5660: its 1 Tishri, its kind (1 leap) and its length class (0
// deficient, 1 regular, 2 complete; of LastTableYear, 0).
struct YearRecord {
    EpochDays newYear{};
    std::uint8_t kind = 0;
    std::uint8_t lengthClass = 0;
};
inline constexpr std::size_t YearRecordCount = LastTableYear - FirstHebrewYear + 1;
using YearRecords = std::array<YearRecord, YearRecordCount>;
const YearRecords& yearRecords();
// The steps of hebrewYearInfo, for callers that walk over many years: the
// Tishri molad of a year kept within one week of parts, the molad of the
// year after (one year's months later), the weekday of 1 Tishri from it, and
// a year's length from its months and the weekdays of its own and the next
// 1 Tishri.
struct NewYearMolad {
    std::int16_t year = 0;
    std::int32_t parts = 0;   // [0, PartsPerWeek)
};
NewYearMolad newYearMolad(std::int16_t year);
NewYearMolad followingMolad(const NewYearMolad& molad);
Weekday newYearWeekday(const NewYearMolad& molad);
std::int16_t yearLength(std::int16_t months, Weekday weekday, Weekday nextWeekday);
// Writes Heshvan and Kislev of the year into the month-table row of its kind.
void setYearMonths(std::int16_t year);
// The same from a year structure already worked out.
void setYearMonths(const HebrewYearInfo& info);

}  // namespace tavorin
