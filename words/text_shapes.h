#pragma once
// Small text shapes the screens share.

#include <cstdio>
#include <string>
#include <string_view>

#include "engine/calendar_tables.h"
#include "engine/common_date.h"
#include "words/date_text.h"

namespace tavorin {

// The text cut or padded with blanks to exactly width characters.
inline std::string fitted(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

// The last four characters of a date text: its year.
inline std::string lastFour(std::string_view text) {
    return text.size() >= 4 ? std::string(text.substr(text.size() - 4)) : fitted(text, 4);
}

// A day of the month as two characters, a blank before a single digit.
inline std::string twoDigits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%2d", n);
    return text;
}

// A number as a report writes it (sign position, then the digits), without
// the trailing blank.
inline std::string plainNumber(int n) {
    std::string text(1, n < 0 ? '-' : ' ');
    return text += std::to_string(n < 0 ? -n : n);
}

// A Hebrew date as "mm-dd-yyyy" text, as the Hebrew prompts offer it.
inline HebrewDateText hebrewDateText(const HebrewDate& date) {
    return makeDateText(date.month, static_cast<int>(date.day), date.year);
}

}  // namespace tavorin
