#pragma once
// The months of a given Hebrew year: the constant month table with the
// year's own Heshvan and Kislev.

#include <cstdint>
#include <string_view>

#include "engine/calendar_tables.h"

namespace tavorin {

// Months by number. Tishri to Shevat are 1 to 5 in every year; 6 is Adar
// in a common year and Adar I in a leap one, 7 Nisan in a common year and
// Adar II in a leap one, whose months from Nisan on are one higher.
// Heshvan and Kislev are the two whose length changes with the year.
inline constexpr int Tishri = 1;
inline constexpr int Heshvan = 2;
inline constexpr int Kislev = 3;
inline constexpr int Tevet = 4;
inline constexpr int Shevat = 5;
inline constexpr int Adar = 6;
inline constexpr int AdarI = 6;
inline constexpr int AdarII = 7;

// From the year's length: Heshvan has 30 days in a complete year (355 or
// 385 days), Kislev 29 in a deficient one (353 or 383); otherwise 29 and 30.
constexpr int heshvanLength(int yearLength) {
    return yearLength == 355 || yearLength == 385 ? 30 : 29;
}
constexpr int kislevLength(int yearLength) {
    return yearLength == 353 || yearLength == 383 ? 29 : 30;
}

// Month 1 (Tishri) to 13 of the year, its days those of that year; month 13
// of a common year is blank with 0 days.
MonthEntry monthEntry(int year, int month);
int monthLength(int year, int month);
// The name padded to seven characters, "Adar I " or "Adar   " as the year has it.
std::string_view monthName(int year, int month);
// The same without its trailing blanks, "Adar I" or "Adar".
std::string_view trimmedMonthName(int year, int month);

}  // namespace tavorin
