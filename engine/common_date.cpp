#include "engine/common_date.h"

#include <array>
#include <cstddef>

namespace tavorin {

namespace {

// By daysFromMonday, the numbering of a DayNumber mod 7.
constexpr std::array<std::string_view, 7> WeekdayNames{
    "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Shabbat", "Sunday"};

constexpr std::array<std::string_view, 12> MonthNames{
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// The year is counted from March, so that a leap day ends it.
constexpr DayNumber dayNumberOfFields(std::int32_t m, std::int32_t d, std::int32_t y) {
    if (m > 2) {
        m -= 3;
    } else {
        m += 9;
        y -= 1;
    }
    const std::int32_t c = y / 100;   // [18, 22]
    const std::int32_t a = y % 100;   // [0, 99]
    return DayNumber{(146097 * c) / 4 + (1461 * a) / 4 + (153 * m + 2) / 5 + d + 1721119};
}

CommonDate commonDateOfDayNumber(DayNumber j) {
    std::int32_t t = 4 * j.value() - 6884477;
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
    return {month, d, year};
}

// The years around the conversions' range, 1899 to 2202, by tables worked
// out at compile time from the rule above: each year's 1 January and kind,
// the days before each month, and the month and day of each day of a year.
constexpr int TableFirstYear = FirstCommonYear - 1;
constexpr int TableYears = LastCommonYear + 3 - TableFirstYear;   // and the next 1 January

struct YearStart {
    DayNumber january1{};
    std::uint8_t leap = 0;
};

constexpr auto YearStarts = [] {
    std::array<YearStart, TableYears + 1> years{};
    for (int i = 0; i <= TableYears; ++i) {
        const int y = TableFirstYear + i;
        const DayNumber j = dayNumberOfFields(1, 1, y);
        years[static_cast<std::size_t>(i)] = {
            j, static_cast<std::uint8_t>(dayNumberOfFields(1, 1, y + 1) - j == 366)};
    }
    return years;
}();

constexpr auto DaysBeforeMonth = [] {
    std::array<std::array<std::int16_t, 13>, 2> before{};
    for (int leap = 0; leap < 2; ++leap) {
        const int y = leap != 0 ? 2000 : 1999;
        for (int m = 1; m <= 12; ++m) {
            before[leap][m] = static_cast<std::int16_t>(dayNumberOfFields(m, 1, y) -
                                                        dayNumberOfFields(1, 1, y));
        }
    }
    return before;
}();

struct MonthDayOfYear {
    std::int16_t month = 0;
    std::int16_t day = 0;
};

constexpr auto CommonDayPlaces = [] {
    std::array<std::array<MonthDayOfYear, 366>, 2> places{};
    for (int leap = 0; leap < 2; ++leap) {
        for (int m = 1; m <= 12; ++m) {
            const int end = m < 12 ? DaysBeforeMonth[leap][m + 1] : 365 + leap;
            for (int d = DaysBeforeMonth[leap][m]; d < end; ++d) {
                places[leap][d] = {static_cast<std::int16_t>(m),
                                   static_cast<std::int16_t>(d - DaysBeforeMonth[leap][m] + 1)};
            }
        }
    }
    return places;
}();

}  // namespace

DayNumber dayNumber(const CommonDate& date) {
    const int i = date.year - TableFirstYear;
    if (i >= 0 && i < TableYears && date.month >= 1 && date.month <= 12) {
        // The leap day comes after February: the common year's months and a
        // day more, so that the two loads do not wait on each other.
        const YearStart& year = YearStarts[static_cast<std::size_t>(i)];
        return year.january1 + DaysBeforeMonth[0][date.month] + (year.leap & (date.month > 2)) +
               date.day - 1;
    }
    return dayNumberOfFields(date.month, date.day, date.year);
}

CommonDate commonDateOf(DayNumber j) {
    if (j >= YearStarts.front().january1 && j < YearStarts.back().january1) {
        // About 365.25 days a year from the table's first; one step corrects it.
        auto i = static_cast<std::size_t>((j - YearStarts.front().january1) * 4 / 1461);
        if (YearStarts[i + 1].january1 <= j) ++i;
        if (YearStarts[i].january1 > j) --i;
        const YearStart& year = YearStarts[i];
        const MonthDayOfYear place = CommonDayPlaces[year.leap][static_cast<std::size_t>(j - year.january1)];
        return {place.month, place.day, static_cast<int>(TableFirstYear + i)};
    }
    return commonDateOfDayNumber(j);
}

CommonDate commonDateOf(DayNumber j, int yearBefore) {
    const int i = yearBefore - TableFirstYear;
    if (i < 0 || i > TableYears - 2) return commonDateOf(j);
    const auto k = static_cast<std::size_t>(i);
    const YearStart first = YearStarts[k];
    const YearStart second = YearStarts[k + 1];
    if (j < first.january1 || j >= YearStarts[k + 2].january1) return commonDateOf(j);
    // Field by field, so that the choice is a conditional move.
    const bool inSecond = j >= second.january1;
    const DayNumber january1 = inSecond ? second.january1 : first.january1;
    const std::size_t leap = inSecond ? second.leap : first.leap;
    const MonthDayOfYear place = CommonDayPlaces[leap][static_cast<std::size_t>(j - january1)];
    return {place.month, place.day, yearBefore + inSecond};
}

int commonMonthLength(int month, int year) {
    const int next = month == 12 ? 1 : month + 1;
    const int nextYear = month == 12 ? year + 1 : year;
    return dayNumber(CommonDate{next, 1, nextYear}) - dayNumber(CommonDate{month, 1, year});
}

std::string_view weekdayName(Weekday w) {
    return WeekdayNames[static_cast<std::size_t>(daysFromMonday(w))];
}

std::string_view weekdayName(DayNumber j) {
    // The day number mod 7 is the names' own numbering.
    const std::int32_t r = j.value() % 7;
    return WeekdayNames[static_cast<std::size_t>(r < 0 ? r + 7 : r)];
}

std::string_view commonMonthName(int month) {
    return month >= 1 && month <= 12 ? MonthNames[static_cast<std::size_t>(month - 1)]
                                     : std::string_view{};
}

}  // namespace tavorin
