/*
 * Turns a Shabbat's reading into its name, a line in fixed columns and the heading over a list. A
 * festival's reading is first rebuilt as a Holiday so that the holiday names serve it; any other
 * takes its name from the portions. The line is put together from that name, the Hebrew date and
 * the common date.
 */
#include "words/parsha_text.h"

#include <cstdio>

#include "engine/common_date.h"
#include "engine/months.h"
#include "words/hebrew_holiday_names.h"
#include "words/holiday_names.h"
#include "words/portion_names.h"

namespace tavorin {

namespace {

constexpr std::size_t NameColumns = 28;
constexpr std::size_t HebrewDateColumns = 16;   // כ״ט אדר ב׳ תשפ״ז and the like

}  // namespace

Holiday festivalHoliday(const ShabbatReading& r) {
    Holiday h;
    h.day = r.day;
    h.date = r.date;
    h.id = r.holiday;
    h.group = HolidayGroup::Festival;
    h.festivalDay = r.festivalDay;
    return h;
}

std::string readingName(const ShabbatReading& r, Script script) {
    // This test comes first because readingPortionName gives an empty string for a festival.
    if (!r.festival) return readingPortionName(r, script);
    const Holiday h = festivalHoliday(r);
    return script == Script::Hebrew ? hebrewHolidayName(h) : holidayName(h);
}

std::string readingLine(const ShabbatReading& r, Script script) {
    const CommonDate common = commonDateOf(r.day);
    const std::string_view commonMonth = commonMonthName(common.month);
    char date[40];
    // The precision passes the name's length, since a string_view need not end in a NUL.
    std::snprintf(date, sizeof date, "%-9.*s %2d, %d", static_cast<int>(commonMonth.size()),
                  commonMonth.data(), static_cast<int>(common.day), static_cast<int>(common.year));
    // The extra blank keeps the date apart from a name that fills all its columns.
    std::string line = paddedTo(readingName(r, script), NameColumns) + ' ';
    if (script == Script::Hebrew) {
        line += paddedTo(hebrewScriptDate(r.date), HebrewDateColumns);
    } else {
        const std::string_view month = trimmedMonthName(r.date.year, r.date.month);
        char hebrew[40];
        std::snprintf(hebrew, sizeof hebrew, "%-7.*s %2d, %d", static_cast<int>(month.size()),
                      month.data(), static_cast<int>(r.date.day), static_cast<int>(r.date.year));
        line += hebrew;
    }
    return line + "   " + date;
}

std::string readingsHeading(std::string_view yearText, Schedule schedule, Script script) {
    const bool israel = schedule == Schedule::Israel;
    if (script == Script::Hebrew) {
        return "פרשות השבוע " + std::string(yearText) + (israel ? ", ארץ ישראל" : ", חוץ לארץ");
    }
    return "WEEKLY PORTIONS FOR " + std::string(yearText) + (israel ? ", ISRAEL" : ", DIASPORA");
}

}  // namespace tavorin
