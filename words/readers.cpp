#include "words/readers.h"

#include <algorithm>

namespace tavorin {

NumberReading readSlot(std::string_view slot, std::size_t width) {
    const std::size_t first = slot.find_first_not_of(' ');
    if (first == std::string_view::npos) return readNumber({});
    return readNumber(slot.substr(first, width));
}

namespace {

// Month, day and year slots keep four characters: "19995" reads as 1999.
constexpr std::size_t SlotWidth = 4;

// "mm-dd-yyyy": ten characters, digits with the two dashes in place.
bool inNormalForm(std::string_view text) {
    if (text.size() != 10 || text[2] != '-' || text[5] != '-') return false;
    for (std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9}) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

// Every month has this many days: most days need no month length.
constexpr std::int16_t ShortestCommonMonth = 28;

// A date already in the normal form, in range, reads as itself. The fields
// are written one by one, not returned whole: read back at once, fields
// just stored one by one would wait for the stores.
[[gnu::flatten]] bool normalFormDate(std::string_view text, CommonDate& fields) {
    if (!inNormalForm(text)) return false;
    const CommonDate date = commonDateOf(text);
    if (date.year >= FirstCommonYear && date.year <= LastCommonYear && date.month >= 1 &&
        date.month <= 12 && date.day >= 1 &&
        (date.day <= ShortestCommonMonth || date.day <= commonMonthLength(date.month, date.year))) {
        fields.month = date.month;
        fields.day = date.day;
        fields.year = date.year;
        return true;
    }
    return false;
}

}  // namespace

std::optional<CommonDateText> readCommonDate(std::string_view text, FieldList& fields) {
    if (CommonDate date; normalFormDate(text, date)) return CommonDateText(text);
    splitFields(text, DateSeparators, fields);
    const NumberReading month = readSlot(fields[1], SlotWidth);
    const NumberReading day = readSlot(fields[2], SlotWidth);
    const NumberReading year = readSlot(fields[3], SlotWidth);
    if (!within(month, 1, 12) || !within(day, 1, 31) ||
        !within(year, FirstCommonYear, LastCommonYear)) {
        return std::nullopt;
    }
    CommonDateText date = makeDateText(month.value, day.value, year.value);
    if (!isValidCommonDate(date)) return std::nullopt;
    return date;
}

bool readCommonDateFields(std::string_view text, FieldList& fields, CommonDate& date) {
    if (normalFormDate(text, date)) return true;
    const auto normal = readCommonDate(text, fields);
    if (normal) date = commonDateOf(*normal);
    return normal.has_value();
}

std::optional<GivenYear> readGivenYear(std::string_view text) {
    const NumberReading v = readNumber(text);
    if (within(v, FirstCommonYear, LastCommonYear)) {
        return GivenYear{YearMode::Common, v.value, toHebrewYear(v.value)};
    }
    if (within(v, FirstHebrewYear, LastHebrewYear)) {
        return GivenYear{YearMode::Hebrew, toCommonYear(v.value), v.value};
    }
    return std::nullopt;
}

std::int16_t offeredStartYear(std::string_view deathDate) {
    return std::clamp(yearOf(deathDate), FirstStartYear, LastStartYear);
}

}  // namespace tavorin
