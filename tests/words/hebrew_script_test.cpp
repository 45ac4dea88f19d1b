// Hebrew letters for days, years and months: every day 1-30 against a table
// written out here, and every day of 5660-5960 as the hebcal program writes
// it in Hebrew (hebcal --lang he -d), its day and year letter for letter and
// its month, vowel points and all, read back by the month reader.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/calendar_tables.h"
#include "words/hebrew_script.h"
#include "words/month_names.h"

namespace tavorin {
namespace {

TEST(HebrewScript, DaysOfTheMonth) {
    const char* const days[31] = {
        "",
        "א׳", "ב׳", "ג׳", "ד׳", "ה׳", "ו׳", "ז׳", "ח׳", "ט׳", "י׳",
        "י״א", "י״ב", "י״ג", "י״ד", "ט״ו", "ט״ז", "י״ז", "י״ח", "י״ט", "כ׳",
        "כ״א", "כ״ב", "כ״ג", "כ״ד", "כ״ה", "כ״ו", "כ״ז", "כ״ח", "כ״ט", "ל׳"};
    for (int d = 1; d <= 30; ++d) EXPECT_EQ(gematria(d), days[d]) << d;
}

TEST(HebrewScript, NumbersAndYears) {
    struct Case {
        int number;
        const char* letters;
    };
    const Case cases[] = {
        {0, ""},            {100, "ק׳"},       {115, "קט״ו"},       {116, "קט״ז"},
        {400, "ת׳"},        {500, "ת״ק"},      {999, "תתקצ״ט"},     {5660, "תר״ס"},
        {5700, "ת״ש"},      {5715, "תשט״ו"},   {5716, "תשט״ז"},     {5787, "תשפ״ז"},
        {5800, "ת״ת"},      {5960, "תתק״ס"},   {6000, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(gematria(c.number), c.letters) << c.number;
    EXPECT_EQ(hebrewYearNumber(5787), "תשפ״ז");
}

TEST(HebrewScript, MonthsAndDates) {
    EXPECT_EQ(monthNameInHebrew(5787, 6), "אדר א׳");   // leap
    EXPECT_EQ(monthNameInHebrew(5787, 7), "אדר ב׳");
    EXPECT_EQ(monthNameInHebrew(5787, 13), "אלול");
    EXPECT_EQ(monthNameInHebrew(5786, 6), "אדר");      // common
    EXPECT_EQ(monthNameInHebrew(5786, 7), "ניסן");
    EXPECT_EQ(monthNameInHebrew(5786, 13), "");
    EXPECT_EQ(monthNameInHebrew(5786, 0), "");
    EXPECT_EQ(hebrewScriptDate(HebrewDate{3, 5787, 25}), "כ״ה כסלו תשפ״ז");
    EXPECT_EQ(hebrewScriptDayMonth(HebrewDate{7, 5787, 14}), "י״ד אדר ב׳");
}

// hebcal's "yyyy-mm-dd DAY MONTH YEAR", the month one or two words.
struct HebcalDay {
    std::string day, month, year;
};

std::vector<HebcalDay> hebcalDays() {
    std::vector<HebcalDay> days;
    FILE* pipe = popen("hebcal --lang he -H -d -h -g --years 301 5660 2>/dev/null", "r");
    if (pipe == nullptr) return days;
    char line[256];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string text(line);
        while (!text.empty() && text.back() == '\n') text.pop_back();
        const std::size_t a = text.find(' '), b = text.find(' ', a + 1), z = text.rfind(' ');
        if (a == std::string::npos || b == std::string::npos || z <= b) continue;
        days.push_back({text.substr(a + 1, b - a - 1), text.substr(b + 1, z - b - 1),
                        text.substr(z + 1)});
    }
    pclose(pipe);
    return days;
}

TEST(HebrewScript, EveryDayOfTheRangeAsHebcalWritesIt) {
    const std::vector<HebcalDay> days = hebcalDays();
    ASSERT_GT(days.size(), 109000u) << "hebcal --lang he did not run";
    // hebcal's days run from 29 Elul 5659 on, one a line: the first of
    // Tishri begins a year, any other first day the next month.
    std::int16_t year = FirstHebrewYear - 1, month = 0;
    int day = 0, differences = 0;
    for (const HebcalDay& d : days) {
        if (d.day == "א׳") {
            day = 0;
            const bool tishri = readHebrewMonthName(d.month, FirstHebrewYear) == 1;
            year = static_cast<std::int16_t>(year + tishri);
            month = tishri ? 1 : static_cast<std::int16_t>(month + 1);
        }
        if (year < FirstHebrewYear) continue;   // hebcal begins on the eve
        ++day;
        const std::int16_t read = readHebrewMonthName(d.month, year);
        if (gematria(day) == d.day && hebrewYearNumber(year) == d.year && read == month) continue;
        if (++differences <= 20) {
            ADD_FAILURE() << year << " month " << month << " day " << day << ": "
                          << gematria(day) << " " << hebrewYearNumber(year) << ", hebcal "
                          << d.day << " " << d.month << " " << d.year << " (month read " << read
                          << ")";
        }
    }
    EXPECT_EQ(year, LastHebrewYear);
    EXPECT_EQ(differences, 0);
}

}  // namespace
}  // namespace tavorin
