#pragma once
// The observances and holidays of a Hebrew year: a fixed row per observance
// with its month and day, how it moves off Shabbat, and the first year it is
// listed.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/calendar_tables.h"
#include "engine/common_date.h"

namespace tavorin {

// Three characters beside a listed date: how it was moved off Shabbat.
using PostponementMark = std::string_view;
inline constexpr PostponementMark NoMark = "   ";
inline constexpr PostponementMark PostponedMark = "(+)";   // Shabbat to Sunday
inline constexpr PostponementMark AdvancedMark = "(-)";    // Shabbat to Thursday

inline constexpr int ObservanceNameLength = 18;   // "Fast of Tisha B'Av"

// How many observances the table has, and so the most a year lists: what
// a list that shows a whole year at once must have room for.
inline constexpr std::size_t ObservanceCount = 18;

struct ObservanceEntry {
    std::string_view name;
    HebrewDate date;               // after any move, month in the year's numbering
    PostponementMark mark = NoMark;
    CommonDate common;             // the day it falls on
    std::string_view weekday;      // of that day
};

// The entries of month t (1 to 13, in the year's own numbering) of a Hebrew
// year from 5660 to 5960, in calendar order; empty for a month without any.
// Calling it for t = 1 to 13 gives the whole year from Tishri to Elul.
std::vector<ObservanceEntry> observancesOfMonth(int year, int t);

}  // namespace tavorin
