/*
 * Writes holiday names, list lines and headings with Hebrew wording. hebrewHolidayName supplies
 * the Hebrew words and leaves the rules for joining them to holidayName, which the English names
 * share. The line builders then combine that name with dates from the letter and common date
 * writers.
 */
#include "words/hebrew_holiday_names.h"

#include <cstddef>
#include <cstdio>

#include "engine/common_date.h"

#include "words/date_text.h"
#include "words/hebrew_script.h"
#include "words/holiday_names.h"

namespace tavorin {

namespace {

// A name left out would still compile and leave an empty last entry, so the last one is compared.
// The order of those before it has to be kept by hand.
static_assert(HebrewHolidayNames.back() == "פורים המשולש", "one name for each id, in the ids' order");

constexpr std::size_t HebrewDateColumns = 16;

}  // namespace

std::string hebrewHolidayName(const Holiday& h) {
    // Matched to HolidayNameWords by position, so the order here must follow that type.
    static constexpr HolidayNameWords Words{
        HebrewHolidayNames,
        monthNameInHebrew,
        gematria,
        " (חול המועד)",
        [](int count) {
            // One candle puts the noun before the number; more put the number first, as in ": ג׳
            // נרות" for 3.
            return count == 1 ? std::string(": נר א׳") : ": " + gematria(count) + " נרות";
        },
        [](int count) { return gematria(count) + " בעומר"; },
        " (נדחה)",
    };
    return holidayName(h, Words);
}

}  // namespace tavorin

namespace tavorin {

std::string hebrewScriptHolidayLine(const Holiday& h) {
    const CommonDate common = commonDateOf(h.day);
    const std::string_view month = commonMonthName(common.month);
    char date[40];
    // The precision is needed because a string_view need not end in a null. printf widths count
    // bytes, so the Hebrew columns below use paddedTo instead.
    std::snprintf(date, sizeof date, "%-9.*s %2d, %d", static_cast<int>(month.size()),
                  month.data(), static_cast<int>(common.day), static_cast<int>(common.year));
    return paddedTo(hebrewHolidayName(h), HolidayNameColumns) + ' ' +
           paddedTo(hebrewScriptDate(h.date), HebrewDateColumns) + "   " +
           paddedTo(weekdayName(h.day), 9) + "   " + date;
}

std::string hebrewScriptOmerLine(const CommonDate& evening, const HebrewDate& begins, int count) {
    std::string line = "Evening of " + std::string(weekdayName(dayNumber(evening))) + ", ";
    appendLongCommonDate(line, evening);
    line += " (" + hebrewScriptDate(begins) + "): ";
    // gematria gives an empty string for 0, so an evening without a count needs its own words.
    return line + (count > 0 ? gematria(count) + " בעומר" : "אין ספירת העומר");
}

std::string hebrewScriptHolidaysHeading(std::string_view yearText, Schedule schedule) {
    return "לוח השנה " + std::string(yearText) +
           (schedule == Schedule::Israel ? ", ארץ ישראל" : ", חוץ לארץ");
}

}  // namespace tavorin
