// The holidays' names and text lines as a list shows them.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/engine.h"
#include "words/holiday_names.h"

namespace tavorin {
namespace {

using H = HolidayId;

// Holidays from the engine's yearly lists are turned into names and text lines and compared with
// the exact words expected. Most tests fetch an entry through firstOf, or walk a whole year's
// list, and pass it to holidayName or holidayLine. The ordinal and Omer line tests need no list
// entry. The fixture holds no state, so the tests do not depend on their order.
class HolidayNamesTest : public ::testing::Test {};

// The first day of the id in the year and schedule.
Holiday firstOf(std::int16_t year, Schedule schedule, HolidayId id, int festivalDay = -1) {
    // The list is asked for with every group, so an id is found whichever group it belongs to.
    for (const Holiday& h : hebrewYearHolidays(year, schedule, EveryGroup)) {
        // A negative festivalDay matches whatever day comes first. Zero is a real value to match,
        // that of a festival without a day numeral.
        if (h.id == id && (festivalDay < 0 || h.festivalDay == festivalDay)) return h;
    }
    // ADD_FAILURE records the failure without leaving the function, so a default Holiday still has
    // to be returned and the caller's comparison runs on it.
    ADD_FAILURE() << "no id " << int(id) << " day " << festivalDay << " in " << year;
    return {};
}

TEST_F(HolidayNamesTest, NamesCarryTheDayTheMonthOrTheMove) {
    constexpr Schedule D = Schedule::Diaspora, I = Schedule::Israel;
    struct Case {
        std::int16_t year;
        Schedule schedule;
        HolidayId id;
        // Tells apart entries that share an id. Shavuot is asked for with 1 abroad and reads
        // "Shavuot I", with 0 in Israel and reads plain "Shavuot"; -1 takes the id's first entry.
        int festivalDay;
        const char* name;
    };
    const Case cases[] = {
        {5785, D, H::RoshHashana, 2, "Rosh Hashana II"},
        {5785, D, H::Sukkot, 2, "Sukkot II"},
        {5785, I, H::SukkotCholHaMoed, 2, "Sukkot II (Chol HaMoed)"},
        {5785, D, H::PesachCholHaMoed, 6, "Pesach VI (Chol HaMoed)"},
        {5785, D, H::Pesach, 8, "Pesach VIII"},
        {5785, D, H::Shavuot, 1, "Shavuot I"},
        {5785, I, H::Shavuot, 0, "Shavuot"},
        {5785, D, H::ChanukahCandles, 1, "Chanukah: 1 candle"},
        {5785, D, H::ChanukahCandles, 8, "Chanukah: 8 candles"},
        {5785, D, H::RoshChodesh, -1, "Rosh Chodesh Heshvan"},
        {5784, D, H::PurimKatan, -1, "Purim Katan"},
        // 3 Tishri 5785 was Shabbat: the fast is kept on Sunday.
        {5785, D, H::TzomGedaliah, -1, "Tzom Gedaliah (observed)"},
        {5782, D, H::TishaBAv, -1, "Tisha B'Av (observed)"},
        {5783, D, H::TishaBAv, -1, "Tisha B'Av"},
        // Moved modern days keep their names.
        {5782, I, H::YomHaAtzmaut, -1, "Yom Ha'Atzmaut"},
        {5785, D, H::OmerDay, 1, "1st day of the Omer"},
        {5785, D, H::OmerDay, 33, "33rd day of the Omer"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(holidayName(firstOf(c.year, c.schedule, c.id, c.festivalDay)), c.name);
    }
    // Both days of a two-day Rosh Chodesh and Adar's names in a leap year.
    std::set<std::string> adar;
    // The set merges days that carry the same name, so the counts below tell only whether a name
    // occurs. 5784 is a leap year, so "Adar" without a numeral must not turn up.
    for (const Holiday& h : hebrewYearHolidays(5784, D, groupBit(HolidayGroup::RoshChodesh))) {
        adar.insert(holidayName(h));
    }
    EXPECT_EQ(adar.count("Rosh Chodesh Adar I"), 1u);
    EXPECT_EQ(adar.count("Rosh Chodesh Adar II"), 1u);
    EXPECT_EQ(adar.count("Rosh Chodesh Adar"), 0u);
}

TEST_F(HolidayNamesTest, OrdinalsTakeTheirEndings) {
    // 11, 12 and 13 take "th" despite their last digit, while 21, 22 and 23 go back to "st", "nd"
    // and "rd". 49 is the last day of the Omer.
    const std::pair<int, const char*> cases[] = {
        {1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},   {11, "11th"}, {12, "12th"},
        {13, "13th"}, {21, "21st"}, {22, "22nd"}, {23, "23rd"}, {49, "49th"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(ordinal(n), text);
}

TEST_F(HolidayNamesTest, EveryIdAndGroupHasItsOwnName) {
    // A set drops equal names, so two groups sharing one would make it smaller than the array.
    std::set<std::string_view> groups(HolidayGroupNames.begin(), HolidayGroupNames.end());
    EXPECT_EQ(groups.size(), HolidayGroupNames.size());
    // Within a day of a year's list no two entries read the same.
    for (const std::int16_t year : {std::int16_t{5784}, std::int16_t{5785}}) {
        for (const Schedule s : {Schedule::Diaspora, Schedule::Israel}) {
            std::set<std::pair<std::int32_t, std::string>> seen;
            for (const Holiday& h : hebrewYearHolidays(year, s, EveryGroup)) {
                EXPECT_FALSE(holidayName(h).empty());
                // insert gives false in second when the pair is already there. The day is part of
                // the key because a name may rightly return on another day, as on a two-day Rosh
                // Chodesh.
                EXPECT_TRUE(seen.insert({h.day.value(), holidayName(h)}).second)
                    << holidayName(h) << " twice on one day";
            }
        }
    }
}

TEST_F(HolidayNamesTest, TheOmerLineSaysTheCountInWeeksAndDays) {
    struct Case {
        CommonDate evening;
        const char* line;
    };
    // Whole weeks are split off from the seventh day on: 33 = 4 * 7 + 5 gives "4 weeks and 5
    // days", and 49 = 7 * 7 leaves no days to name.
    const Case cases[] = {
        {{4, 12, 2025}, "Evening of Shabbat, April 12, 2025 (Nisan 15, 5785): no day of the Omer"},
        {{4, 13, 2025}, "Evening of Sunday, April 13, 2025 (Nisan 16, 5785): the 1st day of the Omer"},
        {{4, 19, 2025}, "Evening of Shabbat, April 19, 2025 (Nisan 22, 5785): the 7th day of the "
                        "Omer, 1 week"},
        {{4, 20, 2025}, "Evening of Sunday, April 20, 2025 (Nisan 23, 5785): the 8th day of the "
                        "Omer, 1 week and 1 day"},
        {{5, 15, 2025}, "Evening of Thursday, May 15, 2025 (Iyar 18, 5785): the 33rd day of the "
                        "Omer, 4 weeks and 5 days"},
        {{5, 31, 2025}, "Evening of Shabbat, May 31, 2025 (Sivan 5, 5785): the 49th day of the "
                        "Omer, 7 weeks"},
    };
    for (const Case& c : cases) {
        const DayNumber evening = dayNumber(c.evening);
        // The Hebrew day starts in the evening, so the Hebrew date is that of the next common day,
        // while the count is asked for by the evening itself. April 13, 2025 is Nisan 15 by day;
        // its evening opens Nisan 16, the first day counted.
        EXPECT_EQ(omerLine(c.evening, hebrewDateOf(evening + 1), omerCountOnEvening(evening)),
                  c.line);
    }
}

TEST_F(HolidayNamesTest, TheLineSetsNameAndDatesInColumns) {
    const Holiday h = firstOf(5785, Schedule::Diaspora, H::YomKippur);
    EXPECT_EQ(holidayLine(h),
              "Yom Kippur                     Tishri  10, 5785   Shabbat     October   12, 2024");
    const Holiday longest = firstOf(5785, Schedule::Israel, H::YomHaAliyahSchool);
    // This name has 30 characters, so the first 31 are the name and a single blank: it still fits
    // its column and does not run into the date.
    EXPECT_EQ(holidayLine(longest).substr(0, 31), "Yom HaAliyah School Observance ");
}

}  // namespace
}  // namespace tavorin
