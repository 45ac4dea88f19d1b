/*
 * Builds the names of holidays, the lines that list them, the Omer's line and the headings. The
 * rules for what is added to a name stand once, in holidayName with its HolidayNameWords argument;
 * the one-argument form passes the English words. holidayLine puts that name in columns with both
 * dates, while omerLine writes a sentence from the count it is given.
 */
#include "words/holiday_names.h"

#include <cstddef>
#include <cstdio>

#include "engine/common_date.h"
#include "engine/conversion.h"
#include "engine/months.h"
#include "engine/omer.h"
#include "words/date_text.h"

namespace tavorin {

namespace {

static_assert(HolidayNames.back() == "Purim Meshulash", "one name for each id, in the ids' order");

// Indexed by the festival's day, with nothing at 0.
constexpr std::array<std::string_view, 9> Numerals{"",  "I",  "II",  "III", "IV",
                                                   "V", "VI", "VII", "VIII"};
constexpr int NameColumn = HolidayNameColumns;

}  // namespace

std::string_view holidayGroupName(HolidayGroup group) {
    return HolidayGroupNames[static_cast<std::size_t>(group)];
}

std::string ordinal(int n) {
    const int tens = n % 100, units = n % 10;
    const char* suffix = "th";
    // 11, 12 and 13 keep "th" despite their last digit, and so do 111 to 113; 21, 22 and 23 get
    // "st", "nd" and "rd".
    if (tens < 11 || tens > 13) {
        if (units == 1) suffix = "st";
        if (units == 2) suffix = "nd";
        if (units == 3) suffix = "rd";
    }
    return std::to_string(n) + suffix;
}

std::string holidayName(const Holiday& h, const HolidayNameWords& words) {
    std::string name(words.names[static_cast<std::size_t>(h.id)]);
    const int day = h.festivalDay;
    const auto addDay = [&] {
        if (day <= 0) return;
        const std::string number = words.festivalDay(day);
        // The blank is added together with the number, so a day without a numeral leaves no blank
        // at the end.
        if (!number.empty()) name += ' ' + number;
    };
    switch (h.id) {
        case HolidayId::RoshChodesh:
            name += ' ';
            // h.month, not h.date.month: the thirtieth of a month belongs to the old month by date
            // but is Rosh Chodesh of the new one.
            name += words.monthName(h.date.year, h.month);
            break;
        case HolidayId::RoshHashana:
        case HolidayId::Sukkot:
        case HolidayId::Pesach:
        case HolidayId::Shavuot:
            addDay();
            break;
        case HolidayId::SukkotCholHaMoed:
        case HolidayId::PesachCholHaMoed:
            addDay();
            name += words.cholHaMoed;
            break;
        case HolidayId::ChanukahCandles: name += words.candles(day); break;
        // Replaces the table's name, where the other cases add to it.
        case HolidayId::OmerDay: name = words.omerDay(day); break;
        default: break;
    }
    // Comes after the switch so that it ends the name. A holiday of another group gets no such
    // mark even when it was moved.
    if (h.moved && h.group == HolidayGroup::Fast) name += words.observed;
    return name;
}

std::string holidayName(const Holiday& h) {
    static constexpr HolidayNameWords Words{
        HolidayNames,
        trimmedMonthName,
        [](int day) {
            const auto n = static_cast<std::size_t>(day);
            // A day past VIII gives an empty string, which holidayName leaves out; a negative one
            // turns into a huge index and fails the same test.
            return n < Numerals.size() ? std::string(Numerals[n]) : std::string();
        },
        " (Chol HaMoed)",
        [](int count) {
            return ": " + std::to_string(count) + (count == 1 ? " candle" : " candles");
        },
        [](int count) { return ordinal(count) + " day of the Omer"; },
        " (observed)",
    };
    return holidayName(h, Words);
}

std::string holidayLine(const Holiday& h) {
    const CommonDate common = commonDateOf(h.day);
    const std::string name = holidayName(h);
    const std::string_view month = trimmedMonthName(h.date.year, h.date.month);
    const std::string_view weekday = weekdayName(h.day);
    const std::string_view commonMonth = commonMonthName(common.month);
    char line[160];
    // Names, months and weekdays are padded to fixed widths. The views need their lengths as
    // precision, since they may not end in a null; the name is a std::string and does without. A
    // line longer than the buffer would be cut, not overrun.
    std::snprintf(line, sizeof line, "%-*s %-7.*s %2d, %d   %-9.*s   %-9.*s %2d, %d",
                  NameColumn, name.c_str(), static_cast<int>(month.size()), month.data(),
                  static_cast<int>(h.date.day), static_cast<int>(h.date.year),
                  static_cast<int>(weekday.size()), weekday.data(),
                  static_cast<int>(commonMonth.size()), commonMonth.data(),
                  static_cast<int>(common.day), static_cast<int>(common.year));
    return line;
}

std::string omerLine(const CommonDate& evening, const HebrewDate& begins, int count) {
    std::string line = "Evening of " + std::string(weekdayName(dayNumber(evening))) + ", ";
    appendLongCommonDate(line, evening);
    line += " (";
    appendLongHebrewDate(line, begins);
    line += "): ";
    // Stops before ordinal and the weeks, which make sense from day 1 on.
    if (count <= 0) return line + "no day of the Omer";
    line += "the " + ordinal(count) + " day of the Omer";
    // Day 33 gives 4 weeks and 5 days. Day 3 has no full week and ends after "3rd day of the
    // Omer"; day 7 adds ", 1 week" and no days.
    const auto [weeks, days] = omerWeeks(count);
    if (weeks == 0) return line;
    line += ", " + std::to_string(weeks) + (weeks == 1 ? " week" : " weeks");
    if (days > 0) line += " and " + std::to_string(days) + (days == 1 ? " day" : " days");
    return line;
}

std::string holidaysHeading(std::string_view yearText, Schedule schedule) {
    // A schedule other than Israel is headed as the diaspora.
    return "HOLIDAYS FOR " + std::string(yearText) +
           (schedule == Schedule::Israel ? ", ISRAEL" : ", DIASPORA");
}

}  // namespace tavorin
