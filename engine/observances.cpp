#include "engine/observances.h"

#include <array>
#include <utility>

#include "engine/conversion.h"

namespace tavorin {

namespace {

// How an observance whose day is Shabbat is moved: to `day` with `mark`.
// A day of 0 means it stays where it is.
struct ShabbatMove {
    int day = 0;
    PostponementMark mark = NoMark;
};

inline constexpr ShabbatMove Stays{};

struct ObservanceRule {
    std::string_view name;
    int ruleMonth;       // 1 Tishri to 12 Elul, as in a common year
    int day;
    bool leapShift;               // one month later in a leap year (Adar II onwards)
    ShabbatMove onShabbat;
    int firstYear;       // listed from this year on
};

static_assert(std::string_view("Fast of Tisha B'Av").size() == ObservanceNameLength);

// In listing order; every rule month's rows together and in day order.
constexpr std::array<ObservanceRule, ObservanceCount> ObservanceRules{{
    // name                  month day  leap   on Shabbat              listed from
    {"Rosh Hashanah",          1,   1, false, Stays,                  FirstHebrewYear},
    {"Fast of Gedaliah",       1,   3, false, {4, PostponedMark},     FirstHebrewYear},
    {"Yom Kippur",             1,  10, false, Stays,                  FirstHebrewYear},
    {"Sukkot",                 1,  15, false, Stays,                  FirstHebrewYear},
    {"Shmini Atzeret",         1,  22, false, Stays,                  FirstHebrewYear},
    {"Simhat Torah",           1,  23, false, Stays,                  FirstHebrewYear},
    // Heshvan: none
    {"Hanukkah",               3,  25, false, Stays,                  FirstHebrewYear},
    {"Fast of Tevet",          4,  10, false, {11, PostponedMark},    FirstHebrewYear},
    {"Tu B'Shevat",            5,  15, false, Stays,                  FirstHebrewYear},
    {"Fast of Esther",         6,  13, true,  {11, AdvancedMark},     FirstHebrewYear},
    {"Purim",                  6,  14, true,  Stays,                  FirstHebrewYear},
    {"Passover",               7,  15, true,  Stays,                  FirstHebrewYear},
    {"Yom HaShoah",            7,  27, true,  Stays,                  5711},
    {"Yom Ha'Atzmaut",         8,   5, true,  {3, AdvancedMark},      5709},
    {"Lag B'Omer",             8,  18, true,  Stays,                  FirstHebrewYear},
    {"Shavuot",                9,   6, true,  Stays,                  FirstHebrewYear},
    {"Fast of Tammuz",        10,  17, true,  {18, PostponedMark},    FirstHebrewYear},
    {"Fast of Tisha B'Av",    11,   9, true,  {10, PostponedMark},    FirstHebrewYear},
    // Elul: none
}};

// The month of the rule table that month t of the year stands for, or 0.
// A leap year's Adar I has no observances, and its later months are the
// common year's months one lower; a common year has no month 13.
int ruleMonthOf(int year, int t) {
    if (!isLeapYear(year)) return t >= 1 && t <= 12 ? t : 0;
    if (t == 6) return 0;                                      // Adar I
    if (t > 6 && t <= 13) return (t - 1);
    return t >= 1 && t < 6 ? t : 0;
}

bool isShabbat(const HebrewDate& date) {
    return weekdayOf(dayNumberOf(date)) == Weekday::Shabbat;
}

// An observance whose day is Shabbat and that has a move goes to the move's
// day and carries its mark; every other one keeps its day and a blank mark.
void moveOffShabbat(ObservanceEntry& entry, const ShabbatMove& move) {
    if (move.day == 0) return;
    if (!isShabbat(entry.date)) return;
    entry.date.day = move.day;
    entry.mark = move.mark;
}

}  // namespace

std::vector<ObservanceEntry> observancesOfMonth(int year, int t) {
    std::vector<ObservanceEntry> entries;
    const int ruleMonth = ruleMonthOf(year, t);
    if (ruleMonth == 0) return entries;
    const int leap = isLeapYear(year);
    for (const ObservanceRule& rule : ObservanceRules) {
        if (rule.ruleMonth != ruleMonth || year < rule.firstYear) continue;
        ObservanceEntry entry;
        entry.name = rule.name;
        entry.date = HebrewDate{
            (rule.ruleMonth + (rule.leapShift ? leap : 0)), rule.day,
            year};
        moveOffShabbat(entry, rule.onShabbat);
        const DayNumber j = dayNumberOf(entry.date);
        entry.common = commonDateOf(j);
        entry.weekday = weekdayName(j);
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace tavorin
