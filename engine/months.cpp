#include "engine/months.h"

#include <cstddef>

#include "engine/year_structure.h"

namespace tavorin {

namespace {

// Month 0 of the table is blank: it answers for any month outside 1 to 13.
const MonthEntry& tableEntry(std::int16_t year, std::int16_t month) {
    if (month < 1 || month > 13) month = 0;
    return MonthTable[static_cast<std::size_t>(isLeapYear(year))][static_cast<std::size_t>(month)];
}

}  // namespace

MonthEntry monthEntry(std::int16_t year, std::int16_t month) {
    MonthEntry entry = tableEntry(year, month);
    if (month < 1 || month > 13) return entry;
    if (month == HeshvanNumber || month == KislevNumber) {
        const std::int16_t length = hebrewYearInfo(year).length;
        entry.days = month == HeshvanNumber ? heshvanLength(length) : kislevLength(length);
    }
    return entry;
}

std::int16_t monthLength(std::int16_t year, std::int16_t month) {
    return monthEntry(year, month).days;
}

std::string_view monthName(std::int16_t year, std::int16_t month) {
    return tableEntry(year, month).paddedName();
}

std::string_view trimmedMonthName(std::int16_t year, std::int16_t month) {
    const std::string_view padded = tableEntry(year, month).paddedName();
    // A blank name gives npos + 1, which is 0: an empty name.
    return padded.substr(0, padded.find_last_not_of(' ') + 1);
}

}  // namespace tavorin
