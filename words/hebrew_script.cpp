/*
 * Turns numbers, month names and dates into Hebrew letters in UTF-8, and measures and pads such
 * text. gematria collects letters from the value tables, largest first, and then adds the
 * punctuation. hebrewScriptDate joins its results for day and year with a name from MonthNames.
 * characterCount is what lets paddedTo line up columns of two-byte letters.
 */
#include "words/hebrew_script.h"

#include <array>
#include <cstddef>

namespace tavorin {

namespace {

constexpr std::string_view Geresh = "\u05F3";       // ׳
constexpr std::string_view Gershayim = "\u05F4";    // ״

// The letters by value: units 1-9, tens 10-90, hundreds 100-400; a
// hundred above 400 is written with ת first (תק 500 ... תתק 900).
constexpr std::array<std::string_view, 10> Units{"", "א", "ב", "ג", "ד", "ה", "ו", "ז", "ח", "ט"};
// Indexed by the digit itself, as are Units and Hundreds; the empty entry at 0 keeps digit and
// index equal.
constexpr std::array<std::string_view, 10> Tens{"", "י", "כ", "ל", "מ", "נ", "ס", "ע", "פ", "צ"};
constexpr std::array<std::string_view, 5> Hundreds{"", "ק", "ר", "ש", "ת"};

// Month names by the month table's kind (0 common, 1 leap) and month.
//                              1       2        3       4      5      6
constexpr std::array<std::array<std::string_view, 14>, 2> MonthNames{{
    {"", "תשרי", "חשוון", "כסלו", "טבת", "שבט", "אדר",
     //   7      8       9       10      11    12      13
     "ניסן", "אייר", "סיוון", "תמוז", "אב", "אלול", ""},
    {"", "תשרי", "חשוון", "כסלו", "טבת", "שבט", "אדר א׳",
     "אדר ב׳", "ניסן", "אייר", "סיוון", "תמוז", "אב", "אלול"},
}};

}  // namespace

std::string gematria(int number) {
    // Drops the thousands: 5787 becomes 787. A multiple of 1000 becomes 0 and a negative number
    // stays negative, and both give an empty string.
    number %= 1000;
    if (number <= 0) return {};
    std::array<std::string_view, 8> letters{};   // at most תתקצ״ט
    std::size_t count = 0;
    int hundreds = number / 100;
    // For 787, seven hundreds give one ת and leave three for ש; 87 then adds פ and ז, making
    // תשפ״ז.
    for (; hundreds >= 4; hundreds -= 4) letters[count++] = Hundreds[4];
    if (hundreds > 0) letters[count++] = Hundreds[static_cast<std::size_t>(hundreds)];
    int rest = number % 100;
    // 15 and 16 as 9 + 6 and 9 + 7: י־ה and י־ו would spell the Name.
    if (rest == 15 || rest == 16) {
        letters[count++] = Units[9];
        letters[count++] = Units[static_cast<std::size_t>(rest - 9)];
        // Clearing the rest keeps the two steps below from adding letters again.
        rest = 0;
    }
    if (rest >= 10) letters[count++] = Tens[static_cast<std::size_t>(rest / 10)];
    if (rest % 10 != 0) letters[count++] = Units[static_cast<std::size_t>(rest % 10)];

    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        // Whether there is one letter or several is known only now, which is why the letters were
        // gathered before any text was written.
        if (count > 1 && i + 1 == count) out += Gershayim;
        out += letters[i];
    }
    if (count == 1) out += Geresh;
    return out;
}

std::string hebrewYearNumber(int year) { return gematria(year); }

std::string_view monthNameInHebrew(std::int16_t year, std::int16_t month) {
    if (month < 1 || month > 13) return {};
    // The leap test picks the row, 0 or 1. Month 13 of a common year passes the range test and
    // finds the empty entry there.
    return MonthNames[static_cast<std::size_t>(isLeapYear(year))][static_cast<std::size_t>(month)];
}

std::string hebrewScriptDayMonth(const HebrewDate& date) {
    std::string out = gematria(static_cast<int>(date.day));
    out += ' ';
    out += monthNameInHebrew(date.year, date.month);
    return out;
}

std::size_t characterCount(std::string_view text) {
    // Every byte but the continuation bytes 10xxxxxx begins a character.
    std::size_t count = 0;
    // "כ״ה" has six bytes, three of them continuation bytes, so it counts 3.
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

std::string paddedTo(std::string_view text, std::size_t columns) {
    std::string out(text);
    const std::size_t count = characterCount(text);
    // Text already wider than the column is returned whole, not cut, and pushes what follows to
    // the right.
    if (count < columns) out.append(columns - count, ' ');
    return out;
}

std::string hebrewScriptDate(const HebrewDate& date) {
    std::string out = hebrewScriptDayMonth(date);
    out += ' ';
    out += hebrewYearNumber(date.year);
    return out;
}

}  // namespace tavorin
