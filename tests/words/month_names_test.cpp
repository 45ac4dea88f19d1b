// The Hebrew months as users type them, in a common year (5785) and a leap
// year (5784): the program's own names as before, the usual
// transliterations and the Hebrew names, in any case; and what names no
// month.

#include <gtest/gtest.h>

#include "words/month_names.h"

namespace tavorin {
namespace {

constexpr std::int16_t Common = 5785, Leap = 5784;

TEST(MonthNames, EverySpellingInBothKindsOfYear) {
    struct Case {
        const char* text;
        std::int16_t common, leap;   // the month read, 0 none
    };
    const Case cases[] = {
        // the names the month table has, as before
        {"Tishri", 1, 1},   {"Heshvan", 2, 2}, {"Kislev", 3, 3},  {"Tevet", 4, 4},
        {"Shevat", 5, 5},   {"Adar", 6, 7},    {"Adar I", 0, 6},  {"Adar II", 0, 7},
        {"Nisan", 7, 8},    {"Iyar", 8, 9},    {"Sivan", 9, 10},  {"Tammuz", 10, 11},
        {"Av", 11, 12},     {"Elul", 12, 13},
        // case and spacing
        {"TISHRI", 1, 1},   {"adar ii", 0, 7}, {"  nisan ", 7, 8}, {"Adar  II", 0, 7},
        // transliterations
        {"tishrei", 1, 1},  {"cheshvan", 2, 2}, {"marcheshvan", 2, 2}, {"Mar Cheshvan", 2, 2},
        {"heshvan", 2, 2},  {"chesvan", 2, 2}, {"kislew", 3, 3},  {"teves", 4, 4},
        {"tebet", 4, 4},    {"shvat", 5, 5},   {"sh'vat", 5, 5},  {"Sh\u2019vat", 5, 5},
        {"shebat", 5, 5},   {"adar 1", 0, 6},  {"adar1", 0, 6},   {"adar i", 0, 6},
        {"Adar-I", 0, 6},   {"adar aleph", 0, 6}, {"adar 2", 0, 7}, {"adar2", 0, 7},
        {"adar ii", 0, 7},  {"adar beit", 0, 7}, {"adar sheni", 0, 7}, {"ve'adar", 0, 7},
        {"nissan", 7, 8},   {"iyyar", 8, 9},   {"tamuz", 10, 11}, {"menachem av", 11, 12},
        // Hebrew, with and without points and geresh
        {"תשרי", 1, 1},     {"חשון", 2, 2},    {"מרחשוון", 2, 2}, {"כִּסְלֵו", 3, 3},
        {"טבת", 4, 4},      {"שבט", 5, 5},     {"אדר", 6, 7},     {"אדר א׳", 0, 6},
        {"אדר א'", 0, 6},   {"אדר ב׳", 0, 7},  {"אדר שני", 0, 7}, {"ניסן", 7, 8},
        {"אִיָיר", 8, 9},    {"סיוון", 9, 10},  {"תמוז", 10, 11},  {"אב", 11, 12},
        {"אלול", 12, 13},
        // no month
        {"", 0, 0},         {" ", 0, 0},       {"adar iii", 0, 0}, {"adar 3", 0, 0},
        {"tish", 0, 0},     {"january", 0, 0}, {"a", 0, 0},       {"-", 0, 0},
        {"nisan nisan", 0, 0}, {"\xff\xfe", 0, 0}, {"\xd6", 0, 0},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readHebrewMonthName(c.text, Common), c.common) << "'" << c.text << "' common";
        EXPECT_EQ(readHebrewMonthName(c.text, Leap), c.leap) << "'" << c.text << "' leap";
    }
}

}  // namespace
}  // namespace tavorin
