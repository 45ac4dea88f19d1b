#include "engine/common_date.h"

#include <array>
#include <cstdlib>

#include "engine/number_text.h"

namespace tavorin {

namespace {

// By DayNumber mod 7.
constexpr std::array<std::string_view, 7> WeekdayNames{
    "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Shabbat", "Sunday"};

constexpr std::array<std::string_view, 12> MonthNames{
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

std::string_view field(std::string_view text, std::size_t pos, std::size_t count) {
    return pos < text.size() ? text.substr(pos, count) : std::string_view{};
}

// The last `width` decimal digits of the number, zero-padded, sign dropped.
void putDigits(char* out, int value, int width) {
    value = std::abs(value);
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::int16_t monthOf(std::string_view text) { return readClampedNumber(field(text, 0, 2)); }
std::int16_t dayOf(std::string_view text) { return readClampedNumber(field(text, 3, 2)); }
std::int16_t yearOf(std::string_view text) {
    return readClampedNumber(field(text, 6, std::string_view::npos));
}

CommonDate commonDateOf(std::string_view text) {
    if (text.size() == 10) {
        const auto digit = [&](std::size_t i) { return text[i] - '0'; };
        bool digits = true;
        for (std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9}) digits = digits && isDigit(text[i]);
        if (digits) {
            return {static_cast<std::int16_t>(digit(0) * 10 + digit(1)),
                    static_cast<std::int16_t>(digit(3) * 10 + digit(4)),
                    static_cast<std::int16_t>(digit(6) * 1000 + digit(7) * 100 + digit(8) * 10 +
                                              digit(9))};
        }
    }
    return {monthOf(text), dayOf(text), yearOf(text)};
}

DayNumber dayNumber(std::string_view text) { return dayNumber(commonDateOf(text)); }

// The year is counted from March, so that a leap day ends it.
DayNumber dayNumber(const CommonDate& date) {
    std::int32_t m = date.month;
    const std::int32_t d = date.day;
    std::int32_t y = date.year;
    if (m > 2) {
        m -= 3;
    } else {
        m += 9;
        y -= 1;
    }
    const std::int32_t c = y / 100;   // [18, 22]
    const std::int32_t a = y % 100;   // [0, 99]
    return (146097 * c) / 4 + (1461 * a) / 4 + (153 * m + 2) / 5 + d + 1721119;
}

CommonDateText dateFromDayNumber(DayNumber j) { return makeDateText(commonDateOf(j)); }

CommonDate commonDateOf(DayNumber j) {
    std::int32_t t = 4 * j - 6884477;
    std::int32_t y = (t / 146097) * 100;   // whole centuries from March 1 BC
    std::int32_t d = (t % 146097) / 4;     // [0, 36524]
    t = 4 * d + 3;
    y += t / 1461;
    d = (t % 1461) / 4 + 1;                // day of the March year [1, 366]
    t = 5 * d - 3;
    const std::int32_t m = t / 153 + 1;    // 1 March ... 12 February
    d = (t % 153) / 5 + 1;
    const std::int32_t month = m < 11 ? m + 2 : m - 10;
    const std::int32_t year = y + m / 11;
    return {static_cast<std::int16_t>(month), static_cast<std::int16_t>(d),
            static_cast<std::int16_t>(year)};
}

std::string makeDateText(const CommonDate& date) {
    return makeDateText(date.month, date.day, date.year);
}

std::int16_t commonMonthLength(std::int16_t month, std::int16_t year) {
    const std::int16_t next = month == 12 ? 1 : static_cast<std::int16_t>(month + 1);
    const auto nextYear = static_cast<std::int16_t>(month == 12 ? year + 1 : year);
    return static_cast<std::int16_t>(dayNumber(CommonDate{next, 1, nextYear}) -
                                     dayNumber(CommonDate{month, 1, year}));
}

std::string makeDateText(std::int16_t month, std::int16_t day, std::int16_t year) {
    std::string text = "mm-dd-yyyy";
    putDigits(text.data(), month, 2);
    putDigits(text.data() + 3, day, 2);
    putDigits(text.data() + 6, year, 4);
    return text;
}

std::string_view weekdayName(std::string_view text) { return weekdayName(dayNumber(text)); }

std::string_view weekdayName(DayNumber j) {
    const std::int32_t r = j % 7;
    return WeekdayNames[static_cast<std::size_t>(r < 0 ? r + 7 : r)];
}

std::string_view commonMonthName(std::int16_t month) {
    return month >= 1 && month <= 12 ? MonthNames[static_cast<std::size_t>(month - 1)]
                                     : std::string_view{};
}

std::string_view commonMonthName(std::string_view text) {
    // Exactly "01" to "12".
    if (text.size() < 2 || !isDigit(text[0]) || !isDigit(text[1])) return {};
    return commonMonthName(static_cast<std::int16_t>((text[0] - '0') * 10 + (text[1] - '0')));
}

std::string longCommonDate(std::string_view text) {
    return std::string(commonMonthName(text)) + " " + std::to_string(dayOf(text)) + ", " +
           std::to_string(yearOf(text));
}

bool isValidCommonDate(std::string_view text) {
    return dateFromDayNumber(dayNumber(text)) == text;
}

}  // namespace tavorin
