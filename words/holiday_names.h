#pragma once
// The holidays in words: their English names, their groups as files name
// them, and the line a text list shows for each day.

#include <array>
#include <string>
#include <string_view>

#include "engine/common_date.h"
#include "engine/holidays.h"

namespace tavorin {

// The name of each kind of day, indexed by HolidayId; a festival's days
// add their number, Rosh Chodesh its month (holidayName).
inline constexpr std::array<std::string_view, HolidayIdCount> HolidayNames{{
    "Rosh Chodesh",
    "Erev Rosh Hashana",
    "Rosh Hashana",
    "Tzom Gedaliah",
    "Shabbat Shuva",
    "Erev Yom Kippur",
    "Yom Kippur",
    "Erev Sukkot",
    "Sukkot",
    "Sukkot",
    "Hoshana Raba",
    "Shemini Atzeret",
    "Simchat Torah",
    "Yom HaAliyah",
    "Sigd",
    "Chanukah",
    "Chanukah: eighth day",
    "Asara B'Tevet",
    "Tu BiShvat",
    "Purim Katan",
    "Shushan Purim Katan",
    "Shabbat Shekalim",
    "Shabbat Zachor",
    "Ta'anit Esther",
    "Erev Purim",
    "Purim",
    "Shushan Purim",
    "Shabbat Parah",
    "Shabbat HaChodesh",
    "Shabbat HaGadol",
    "Ta'anit Bechorot",
    "Erev Pesach",
    "Pesach",
    "Pesach",
    "Yom HaShoah",
    "Yom HaZikaron",
    "Yom Ha'Atzmaut",
    "Pesach Sheni",
    "Lag BaOmer",
    "Yom Yerushalayim",
    "Erev Shavuot",
    "Shavuot",
    "Tzom Tammuz",
    "Shabbat Chazon",
    "Erev Tisha B'Av",
    "Tisha B'Av",
    "Shabbat Nachamu",
    "Tu B'Av",
    "Rosh Hashana LaBehemot",
    "Leil Selichot",
    "Omer",
    "Yom HaAliyah School Observance",
    "Purim Meshulash",
}};

// As files and the command line name the groups.
inline constexpr std::array<std::string_view, HolidayGroupCount> HolidayGroupNames{{
    "festival", "minor", "fast", "modern", "rosh-chodesh", "shabbat", "omer",
}};

std::string_view holidayGroupName(HolidayGroup group);

// The whole name of one day: "Sukkot III (Chol HaMoed)", "Rosh Chodesh
// Heshvan", "Chanukah: 3 candles", "Tzom Gedaliah (observed)", "12th day of
// the Omer".
std::string holidayName(const Holiday& holiday);

// The words of one script that a day's whole name is made of.
struct HolidayNameWords {
    const std::array<std::string_view, HolidayIdCount>& names;   // by HolidayId
    std::string_view (*monthName)(int year, int month);          // Rosh Chodesh's month
    std::string (*festivalDay)(int day);                         // a festival's day; "" for none
    std::string_view cholHaMoed;                                 // after a day of Chol HaMoed
    std::string (*candles)(int count);                           // after Chanukah's name
    std::string (*omerDay)(int count);                           // a day of the Omer, all of it
    std::string_view observed;                                   // after a fast kept on another day
};

// The whole name of one day in those words: both scripts name a day by
// this one rule.
std::string holidayName(const Holiday& holiday, const HolidayNameWords& words);

// The columns of a holiday's name in a text list, in either script.
inline constexpr int HolidayNameColumns = 30;

// Its line in a text list: the name, the Hebrew date, the weekday and the
// common date, in columns.
std::string holidayLine(const Holiday& holiday);

// Above the list: whose year and which schedule.
std::string holidaysHeading(std::string_view yearText, Schedule schedule);

// What is counted on the evening of a common day, which begins the Hebrew
// date given; count 0 when that is no day of the Omer: "Evening of Sunday,
// April 13, 2025 (Nisan 16, 5785): the 1st day of the Omer".
std::string omerLine(const CommonDate& evening, const HebrewDate& begins, int count);

// "1st", "2nd", "23rd".
std::string ordinal(int n);

}  // namespace tavorin
