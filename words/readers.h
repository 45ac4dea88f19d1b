#pragma once
// The readings of what the user types: dates, years and their fields.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/engine.h"
#include "words/date_text.h"
#include "words/fields.h"
#include "words/number_text.h"

namespace tavorin {

// A slot of a typed date with its leading blanks removed and cut to width,
// read as a number. Out of 16-bit range comes back as !inRange.
NumberReading readSlot(std::string_view slot, std::size_t width);

// A common date as the date prompt takes it: month, day and year split at
// any of the date separators, each slot read from its first four
// characters. The date when it is a real date of 1900-2200. The slots of
// fields are used as the prompt uses them.
std::optional<CommonDate> readCommonDate(std::string_view text, FieldList& fields);

enum class YearMode { Common, Hebrew };

struct GivenYear {
    YearMode mode = YearMode::Common;
    int commonYear = FirstCommonYear;   // the common year the Hebrew one ends in
    int hebrewYear = FirstHebrewYear;
};

// A year in either calendar, told apart by its range; nothing otherwise.
std::optional<GivenYear> readGivenYear(std::string_view text);

// ---- The command line's readings: the whole text, plain decimal digits ----
// A script's typo must not pass as an answer: these take one date or number
// and nothing after it (blanks around it aside), each number in plain
// decimal digits.

// A whole number of plain decimal digits; nothing for any other text or a
// number beyond 16 bits.
std::optional<std::int16_t> readDigits(std::string_view text);
// A real common date of 1900-2200: month, day and year split at the date
// separators, or ISO yyyy-mm-dd (month and day of one or two digits).
std::optional<CommonDate> readWholeCommonDate(std::string_view text);
// A year in either calendar, told apart by its range.
std::optional<GivenYear> readWholeGivenYear(std::string_view text);

// The first and last year from which a yahrzeit list may start: 2150 + 3760
// + 50 printed years reach exactly the last Hebrew year.
inline constexpr int FirstStartYear = 1900;
inline constexpr int LastStartYear = 2150;
// The start year offered for a death: its own year, within the range above.
int offeredStartYear(const CommonDate& deathDate);
int offeredStartYear(std::string_view deathDate);

}  // namespace tavorin
