/*
 * Builds the lines of answers and lists in which Hebrew dates stand in letters beside common dates
 * in English. The functions return text and print nothing. Columns that hold Hebrew are padded
 * with paddedTo, which counts characters, since the letters take two bytes and a printf width
 * would fall short. For a month's grid, the title and the cell writer are handed to gridLines,
 * which does the drawing.
 */
#include "words/hebrew_lines.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/year_structure.h"
#include "words/date_text.h"
#include "words/hebrew_script.h"

namespace tavorin {

namespace {

constexpr std::string_view ResultArrow = " ==> ";
constexpr std::string_view MonthArrow = "  <==>  ";
constexpr std::size_t ObservanceNameColumns = ObservanceNameLength;
// The longest Hebrew date of the range: "כ״ט אדר ב׳ תתקנ״ט" and the like.
constexpr std::size_t HebrewDateColumns = 16;
constexpr std::size_t DayCellColumns = 4;

// The English name is the key and has to match ObservanceEntry's name letter for letter; a change
// of spelling on one side loses the Hebrew name.
struct ObservanceName {
    std::string_view name, hebrew;
};

// The observances list's own names, as its table has them.
constexpr std::array<ObservanceName, ObservanceCount> ObservanceNames{{
    {"Rosh Hashanah", "ראש השנה"},       {"Fast of Gedaliah", "צום גדליה"},
    {"Yom Kippur", "יום כיפור"},          {"Sukkot", "סוכות"},
    {"Shmini Atzeret", "שמיני עצרת"},     {"Simhat Torah", "שמחת תורה"},
    {"Hanukkah", "חנוכה"},                {"Fast of Tevet", "עשרה בטבת"},
    {"Tu B'Shevat", "ט״ו בשבט"},           {"Fast of Esther", "תענית אסתר"},
    {"Purim", "פורים"},                   {"Passover", "פסח"},
    {"Yom HaShoah", "יום השואה"},         {"Yom Ha'Atzmaut", "יום העצמאות"},
    {"Lag B'Omer", "ל״ג בעומר"},           {"Shavuot", "שבועות"},
    {"Fast of Tammuz", "צום י״ז בתמוז"},   {"Fast of Tisha B'Av", "תשעה באב"},
}};

// "December 25, 1990"; "September 12, 2026" with the month in nine columns
// and the day in two, as the lists align them.
std::string alignedCommonDate(const CommonDate& date) {
    const std::string_view month = commonMonthName(date.month);
    char text[40];
    // Nine columns fit "September", the longest month: "May" gets six blanks behind it, and day 5
    // is written " 5". The longest result stays well under the 40 bytes.
    std::snprintf(text, sizeof text, "%-9.*s %2d, %d", static_cast<int>(month.size()),
                  month.data(), static_cast<int>(date.day), static_cast<int>(date.year));
    return text;
}

}  // namespace

std::string hebrewScriptCommonResult(const CommonDate& common, const HebrewDate& hebrew) {
    std::string line;
    appendLongCommonDate(line, common);
    line += ResultArrow;
    return line + hebrewScriptDate(hebrew);
}

std::string hebrewScriptHebrewResult(const HebrewDate& hebrew, const CommonDate& common) {
    std::string line = hebrewScriptDate(hebrew);
    line += ResultArrow;
    appendLongCommonDate(line, common);
    return line;
}

std::string_view hebrewObservanceName(std::string_view name) {
    for (const ObservanceName& n : ObservanceNames) {
        // The view returned points to a literal in the table, so it stays valid after the call.
        if (n.name == name) return n.hebrew;
    }
    return {};
}

std::string hebrewScriptObservanceLine(const ObservanceEntry& entry) {
    // A name missing from the table gives a column of blanks, and the rest of the line keeps its
    // place.
    std::string line = paddedTo(hebrewObservanceName(entry.name), ObservanceNameColumns) + ' ';
    line += paddedTo(hebrewScriptDate(entry.date), HebrewDateColumns);
    // The mark stands directly behind the date's sixteen columns, with a blank of its own after
    // it.
    line += entry.mark;
    line += ' ' + paddedTo(entry.weekday, 9) + "   " + alignedCommonDate(entry.common);
    return line;
}

std::string hebrewScriptObservancesHeading(int hebrewYear) {
    // A Hebrew year starts in the autumn of one common year and ends in the next, so the range
    // begins with the common year of the Hebrew year before: 5787 gives toCommonYear(5786), 2026,
    // and toCommonYear(5787), 2027.
    return "OBSERVANCES AND HOLIDAYS FOR YEAR " + hebrewYearNumber(hebrewYear) + " ( " +
           std::to_string(toCommonYear(hebrewYear - 1)) + " - " +
           std::to_string(toCommonYear(hebrewYear)) + " )";
}

std::string hebrewScriptCommonMonthLine(const CommonDate& firstDay, const HebrewDate& hebrew) {
    // The day is not padded: the first of a month has one digit. The Hebrew date comes last and
    // needs no padding either.
    return paddedTo(commonMonthName(firstDay.month), 9) + ' ' + std::to_string(firstDay.day) +
           ", " + std::to_string(firstDay.year) + std::string(MonthArrow) +
           hebrewScriptDate(hebrew);
}

std::string hebrewScriptHebrewMonthLine(const HebrewDate& firstDay, const CommonDate& common) {
    // Here the Hebrew date comes first and is padded to keep the arrows in line; the common date
    // may fall on a two-digit day, so it takes the aligned form.
    return paddedTo(hebrewScriptDate(firstDay), HebrewDateColumns) + std::string(MonthArrow) +
           alignedCommonDate(common);
}

std::string hebrewScriptYearLengthLine(int hebrewYear) {
    return "Hebrew year " + hebrewYearNumber(hebrewYear) + " has " +
           std::to_string(hebrewYearInfo(hebrewYear).length) + " days";
}

std::string hebrewScriptMonthTitle(const HebrewDate& date) {
    return std::string(monthNameInHebrew(date.year, date.month)) + ' ' +
           hebrewYearNumber(date.year);
}

std::vector<std::string> hebrewScriptGridLines(const MonthGrid& grid, const HebrewDate& date) {
    const std::string title = " " + hebrewScriptMonthTitle(date) + " ";
    // Half the title's characters are taken from the centre: "טבת תשפ״ז" has nine, eleven with the
    // blanks around it, so it starts five columns before the centre. The maximum is taken while
    // the number is still an int, because a negative one would become a huge size_t.
    const auto offset = static_cast<std::size_t>(
        std::max(0, GridTitleCentre - static_cast<int>(characterCount(title)) / 2));
    return gridLines(grid, std::string(offset, ' ') + title, hebrewScriptDayCell);
}

std::string hebrewScriptDayCell(int day) {
    const std::string letters = gematria(day);
    const std::size_t count = characterCount(letters);
    // Day 5, "ה׳", gets two blanks and day 29, "כ״ט", gets one. The comparison comes before the
    // subtraction because an unsigned difference below zero would wrap.
    return std::string(count < DayCellColumns ? DayCellColumns - count : 0, ' ') + letters;
}

}  // namespace tavorin
