#include "engine/months.h"

#include <cstddef>

#include "engine/year_structure.h"

namespace tavorin {

namespace {

// Month 0 of the table is blank: it answers for any month outside 1 to 13.
const MonthEntry& tableEntry(int year, int month) {
    if (month < 1 || month > 13) month = 0;
    return MonthTable[static_cast<std::size_t>(isLeapYear(year))][static_cast<std::size_t>(month)];
}

}  // namespace

MonthEntry monthEntry(int year, int month) {
    MonthEntry entry = tableEntry(year, month);
    if (month < 1 || month > 13) return entry;
    if (month == Heshvan || month == Kislev) {
        const int length = hebrewYearInfo(year).length;
        entry.days = static_cast<std::int16_t>(month == Heshvan ? heshvanLength(length)
                                                                : kislevLength(length));
    }
    return entry;
}

int monthLength(int year, int month) {
    return monthEntry(year, month).days;
}

std::string_view monthName(int year, int month) {
    return tableEntry(year, month).paddedName();
}

std::string_view trimmedMonthName(int year, int month) {
    const std::string_view padded = tableEntry(year, month).paddedName();
    // A blank name gives npos + 1, which is 0: an empty name.
    return padded.substr(0, padded.find_last_not_of(' ') + 1);
}

}  // namespace tavorin
