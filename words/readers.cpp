#include "words/readers.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "words/date_text.h"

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
constexpr int ShortestCommonMonth = 28;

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

std::optional<CommonDate> readCommonDate(std::string_view text, FieldList& fields) {
    if (CommonDate date; normalFormDate(text, date)) return date;
    splitFields(text, DateSeparators, fields);
    const NumberReading month = readSlot(fields[1], SlotWidth);
    const NumberReading day = readSlot(fields[2], SlotWidth);
    const NumberReading year = readSlot(fields[3], SlotWidth);
    if (!within(month, 1, 12) || !within(day, 1, 31) ||
        !within(year, FirstCommonYear, LastCommonYear)) {
        return std::nullopt;
    }
    // A day the month lacks comes back from its day number as another date.
    const CommonDate date{month.value, day.value, year.value};
    if (commonDateOf(dayNumber(date)) != date) return std::nullopt;
    return date;
}

namespace {

std::optional<GivenYear> givenYear(int year) {
    if (year >= FirstCommonYear && year <= LastCommonYear) {
        return GivenYear{YearMode::Common, year, toHebrewYear(year)};
    }
    if (year >= FirstHebrewYear && year <= LastHebrewYear) {
        return GivenYear{YearMode::Hebrew, toCommonYear(year), year};
    }
    return std::nullopt;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view withoutBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

// The digits at the front of text, taken off it.
std::string_view takeDigits(std::string_view& text) {
    std::size_t n = 0;
    while (n < text.size() && isDigit(text[n])) ++n;
    const std::string_view digits = text.substr(0, n);
    text.remove_prefix(n);
    return digits;
}

// The separators at the front of text, taken off it; a run counts as one.
bool takeSeparators(std::string_view& text) {
    const std::size_t n = std::min(text.find_first_not_of(DateSeparators), text.size());
    text.remove_prefix(n);
    return n > 0;
}

}  // namespace

std::optional<std::int16_t> readDigits(std::string_view text) {
    // Five digits reach beyond 16 bits only from 32768; leading zeros aside.
    while (text.size() > 1 && text[0] == '0') text.remove_prefix(1);
    if (text.empty() || text.size() > 5) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (!isDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > INT16_MAX) return std::nullopt;
    return static_cast<std::int16_t>(value);
}

std::optional<CommonDate> readWholeCommonDate(std::string_view text) {
    text = withoutBlanks(text);
    if (CommonDate date; normalFormDate(text, date)) return date;
    std::string_view rest = text;
    std::array<std::string_view, 3> fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0 && !takeSeparators(rest)) return std::nullopt;
        fields[i] = takeDigits(rest);
    }
    if (!rest.empty()) return std::nullopt;
    // ISO: four digits, a dash, one or two digits, a dash, one or two.
    const std::size_t secondDash = 5 + fields[1].size();
    const bool iso = fields[0].size() == 4 && fields[1].size() <= 2 && fields[2].size() <= 2 &&
                     text.size() == secondDash + 1 + fields[2].size() && text[4] == '-' &&
                     text[secondDash] == '-';
    const auto month = readDigits(fields[iso ? 1 : 0]);
    const auto day = readDigits(fields[iso ? 2 : 1]);
    const auto year = readDigits(fields[iso ? 0 : 2]);
    if (!month || !day || !year || *month < 1 || *month > 12 || *year < FirstCommonYear ||
        *year > LastCommonYear || *day < 1 || *day > commonMonthLength(*month, *year)) {
        return std::nullopt;
    }
    return CommonDate{*month, *day, *year};
}

std::optional<GivenYear> readWholeGivenYear(std::string_view text) {
    const auto year = readDigits(withoutBlanks(text));
    if (!year) return std::nullopt;
    return givenYear(*year);
}

std::optional<GivenYear> readGivenYear(std::string_view text) {
    const NumberReading v = readNumber(text);
    if (!v.inRange) return std::nullopt;
    return givenYear(v.value);
}

int offeredStartYear(const CommonDate& deathDate) {
    return std::clamp(deathDate.year, FirstStartYear, LastStartYear);
}

int offeredStartYear(std::string_view deathDate) {
    return std::clamp(yearOf(deathDate), FirstStartYear, LastStartYear);
}

}  // namespace tavorin
