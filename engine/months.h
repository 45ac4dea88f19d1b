#pragma once
// The months of a given Hebrew year: the constant month table with the
// year's own Heshvan and Kislev.

#include <cstdint>
#include <string_view>

#include "engine/calendar_tables.h"

namespace tavorin {

// The two months whose length changes with the year.
inline constexpr std::int16_t HeshvanNumber = 2;
inline constexpr std::int16_t KislevNumber = 3;

// From the year's length: Heshvan has 30 days in a complete year (355 or
// 385 days), Kislev 29 in a deficient one (353 or 383); otherwise 29 and 30.
constexpr std::int16_t heshvanLength(std::int16_t yearLength) {
    return yearLength == 355 || yearLength == 385 ? 30 : 29;
}
constexpr std::int16_t kislevLength(std::int16_t yearLength) {
    return yearLength == 353 || yearLength == 383 ? 29 : 30;
}

// Month 1 (Tishri) to 13 of the year, its days those of that year; month 13
// of a common year is blank with 0 days.
MonthEntry monthEntry(std::int16_t year, std::int16_t month);
std::int16_t monthLength(std::int16_t year, std::int16_t month);
// The name padded to seven characters, "Adar I " or "Adar   " as the year has it.
std::string_view monthName(std::int16_t year, std::int16_t month);
// The same without its trailing blanks, "Adar I" or "Adar".
std::string_view trimmedMonthName(std::int16_t year, std::int16_t month);

}  // namespace tavorin
