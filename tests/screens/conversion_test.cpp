// The two conversion screens through the whole program on the replay
// console: prompts, result lines, the calendar panels, the error boxes and
// the menu's ways on.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "replay_harness.h"

namespace tavorin::testing {
namespace {

// Runs the program on key scripts and checks the screens it draws for dates converted either way.
// Each test joins a screen's opening keys, padded field text and menu letters into one script,
// passes it to runReplay and reads the dumps in the order of the {Snap} marks, so adding or
// removing a mark shifts the indexes after it. The helpers recognise a box, the menu or a row's
// text. Rows and columns count from 1, since a find of 0 means absent. Colours are compared only
// in runs given --attrs, as bytes with the background in the high four bits and the foreground in
// the low four.
constexpr std::uint8_t attr(int fg, int bg) { return static_cast<std::uint8_t>(bg << 4 | fg); }
constexpr std::uint8_t BlackOnWhite = attr(0, 7);
// The top bit is blink: 0x80 on 0x70 gives 0xF0. It shares the background's four bits, so a
// background of 8 or more passed to attr() would set it too.
constexpr std::uint8_t BlinkingBlackOnWhite = 0x80 | BlackOnWhite;

// Overtypes the whole field from its start, then Enter.
std::string typed(std::string_view text, std::size_t width) {
    // The blanks wipe what the field held before. Without them, "1 5" typed over "09-30-1989"
    // would leave "1 530-1989". Text longer than the width is not cut here: all its keys are sent,
    // which is how the tests overfill a field.
    std::string field(text);
    if (field.size() < width) field.resize(width, ' ');
    return "{Home}" + field + "{Enter}";
}

const std::string ToCommonScreen = std::string(PastTitle) + "c";
const std::string ToHebrewScreen = std::string(PastTitle) + "h";

// The widths are those of the fields on screen: ten for mm-dd-yyyy, four for the year and five for
// mm-dd. They must match the lengths the tests read back with text().
std::string commonDate(std::string_view text) { return typed(text, 10); }
std::string hebrewYear(std::string_view text) { return typed(text, 4); }
std::string hebrewDate(std::string_view text) { return typed(text, 5); }

// All three lines must be present. The first alone would not do, because the Hebrew date box opens
// with the same words; the lines about the year and the range tell the two apart.
bool showsInvalidDateBox(const ScreenDump& s) {
    return s.find("That is an invalid date") != 0 && s.find("or year is out of") != 0 &&
           s.find("range of the program!") != 0;
}
bool showsHebrewYearBox(const ScreenDump& s) {
    return s.find("Invalid Year!") != 0 && s.find("Program range is") != 0 &&
           s.find("5660 to 5960") != 0;
}
// The month and day lines set this box apart from the common date box, whose first line also
// contains "That is an invalid date".
bool showsHebrewDateBox(const ScreenDump& s) {
    return s.find("That is an invalid date!") != 0 && s.find("Check month number") != 0 &&
           s.find("day number") != 0;
}
bool showsMenu(const ScreenDump& s) {
    // Two conventions meet in this function: the dump's find gives 0 when the text is absent,
    // while a row is a string whose find gives npos.
    const int title = s.find("MAKE SELECTION");
    if (title == 0) return false;
    const char* items[] = {"Main Menu", "Another date", "Information", "Next year", "Last year"};
    for (int i = 0; i < 5; ++i) {
        // Each item has to stand on its own row directly below the title and in this order, so
        // "Last year" is looked for five rows under it. A reordered menu or a blank row between
        // items gives false.
        if (s.row(title + 1 + i).find(items[i]) == std::string::npos) return false;
    }
    return true;
}
// The text of the row between the frame's sides, blanks trimmed.
std::string inside(const ScreenDump& s, int row) {
    // 78 cells from column 2 run to column 79, which leaves out the frame's sides in columns 1 and
    // 80.
    std::string t = s.text(row, 2, 78);
    const auto first = t.find_first_not_of(' ');
    // A blank row gives an empty string, which the tests use to say that nothing is shown there.
    // Without this return, substr would be called with npos and throw.
    if (first == std::string::npos) return "";
    return t.substr(first, t.find_last_not_of(' ') - first + 1);
}

// ---- Common to Hebrew ----

TEST(CommonToHebrewTest, ConversionEndToEnd) {
    // Enter on today's date; a key past the pause; "Main Menu"; then the
    // Hebrew screen starts from the date converted here.
    const auto r = runReplay(ToCommonScreen + "{Snap}{Enter}{Snap}x{Snap}m{Snap}h{Snap}{Enter}{Snap}",
                             {"--today", "09-30-1989", "--attrs"});
    // ASSERT leaves the test here if a screen is missing, so the indexes up to 5 below stay within
    // the vector.
    ASSERT_GE(r.dumps.size(), 6u);

    const ScreenDump& prompt = r.dumps[0];
    // The title has 34 characters, so centring it on 80 columns leaves 23 free on the left and
    // starts it at 24.
    EXPECT_EQ(prompt.column(2, "CONVERT COMMON DATE TO HEBREW DATE"), 24);
    EXPECT_EQ(prompt.attr(2, 24), attr(15, 1));
    // The prompt text with its blank is 26 characters long, so the field starts at 23 + 26 = 49.
    // The other tests read the date back from that column.
    EXPECT_EQ(prompt.column(5, "Common date (mm dd yyyy)? 09-30-1989"), 23);
    EXPECT_EQ(prompt.attr(5, 49), attr(15, 0));   // the field being edited

    const ScreenDump& result = r.dumps[1];
    EXPECT_EQ(inside(result, 7), "September 30, 1989 ==> Tishri 1, 5750");
    // The first and last cells between the sides are checked, so the bar has to fill the row and
    // not just the text.
    EXPECT_EQ(result.attr(7, 2), BlackOnWhite);
    EXPECT_EQ(result.attr(7, 79), BlackOnWhite);
    // Common month on the left, Hebrew on the right, titles in the borders.
    EXPECT_EQ(result.text(12, 15, 16), " September 1989 ");
    // Titles are centred over their panel, so the start depends on the length: on the left, 16
    // characters start at 15, 13 at 17 and 11 at 18. On the right each start is 37 columns further
    // on.
    EXPECT_EQ(result.text(12, 54, 13), " Tishri 5750 ");
    // Each day takes four columns, so a week is 28 wide. With the left panel at column 8, Saturday
    // covers 32 to 35; with the right one at 45, it covers 69 to 72.
    EXPECT_EQ(result.text(13, 8, 28), " Sun Mon Tue Wed Thu Fri Sat");
    EXPECT_EQ(result.text(13, 45, 28), " Sun Mon Tue Wed Thu Fri Sat");
    // 30 September 1989, a Shabbat, in the fifth week row; Tishri 1 the same day.
    EXPECT_EQ(result.text(18, 32, 4), "  30");
    EXPECT_EQ(result.attr(18, 35), BlinkingBlackOnWhite);
    // Column 31 ends the Friday cell beside it, so this checks that the blinking does not spill
    // over to the 29th.
    EXPECT_EQ(result.attr(18, 31), BlackOnWhite);
    EXPECT_EQ(result.text(14, 69, 4), "   1");
    EXPECT_EQ(result.attr(14, 72), BlinkingBlackOnWhite);
    // Column 48 ends the Sunday cell of the second week, Tishri 2, which must not blink.
    EXPECT_EQ(result.attr(15, 48), BlackOnWhite);
    EXPECT_EQ(inside(result, 22), "Press any key to proceed...");
    EXPECT_FALSE(showsMenu(result));

    EXPECT_TRUE(showsMenu(r.dumps[2]));
    EXPECT_EQ(r.dumps[2].text(12, 15, 16), " September 1989 ");   // panels stay under it
    EXPECT_EQ(inside(r.dumps[2], 22), "");

    EXPECT_NE(r.dumps[3].find("MAIN MENU SELECTIONS"), 0);
    EXPECT_EQ(r.dumps[3].find("September 1989 "), 0);
    // 5750 can only come from the conversion, as the run's own date and the screen's range do not
    // contain it. The prompt is 28 characters long, so the year field starts at 25 + 28 = 53.
    EXPECT_EQ(r.dumps[4].column(5, "Hebrew year (5660 to 5960)? 5750"), 25);
    EXPECT_EQ(r.dumps[5].column(9, "Hebrew date (mm dd)? 01-01"), 28);
}

TEST(CommonToHebrewTest, TypedDatesAcceptedAndRejected) {
    struct Case {
        const char* typed;
        const char* normal;   // the field on starting over; empty when rejected
        const char* result;   // the start of the result line
    };
    // The accepted dates touch both ends of the range, and the rejected ones lie a day outside it.
    // The last day, in 5961, converts here although the Hebrew screen refuses that year when it is
    // typed.
    const Case cases[] = {
        {"1 5 1900", "01-05-1900", "January 5, 1900 ==> Shevat 5, 5660"},
        {"1 1 1900", "01-01-1900", "January 1, 1900 ==> Shevat 1, 5660"},
        {"12 31 2200", "12-31-2200", "December 31, 2200 ==> Tevet 24, 5961"},
        {"2 29 2000", "02-29-2000", "February 29, 2000 ==> "},
        {"7/4-2000", "07-04-2000", "July 4, 2000 ==> "},     // separators mixed
        {"07.04,2000", "07-04-2000", "July 4, 2000 ==> "},
        {"1 1 19995", "01-01-1999", "January 1, 1999 ==> "},  // cut to four characters
        {"1 1 2000 9", "01-01-2000", "January 1, 2000 ==> "}, // a fourth field is ignored
        // "-" separates: a leading one is dropped, so no field is negative.
        {"-5 1 2000", "05-01-2000", "May 1, 2000 ==> "},
        // The day does not exist.
        {"2 29 1900", "", ""},
        {"4 31 2000", "", ""},
        {"2 30 2000", "", ""},
        // Out of range.
        {"12 31 1899", "", ""},
        {"1 1 2201", "", ""},
        {"13 1 2000", "", ""},
        {"0 1 2000", "", ""},
        {"1 32 2000", "", ""},
        {"1 1 99999", "", ""},   // 9999
        {"99999 1 1", "", ""},
        // Beyond 16 bits: rejected, never a stop.
        {"1e9 1 2000", "", ""},
        {"1 1 1e99", "", ""},
        {"1 1e5 2000", "", ""},
        // No numbers.
        {"a b c", "", ""},
        {"", "", ""},
        {"1 5", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // An empty normal form marks a rejected case, so the table needs no separate flag; result
        // is then left unread.
        const bool accepted = *c.normal != '\0';
        // Rejected: a key closes the box and the prompt holds the text; a
        // good date then goes through.
        const std::string keys = ToCommonScreen + commonDate(c.typed) + "{Snap}" +
                                 (accepted ? "xa{Snap}" : "x{Snap}" + commonDate("3 1 2000") +
                                                              "{Snap}");
        // An accepted case takes two snaps: the result, then the prompt after "a" starts over. A
        // rejected one takes three: the box, the prompt once a key has closed it, and the result
        // of the good date.
        const auto r = runReplay(keys);
        ASSERT_EQ(r.status, 0);
        ASSERT_GE(r.dumps.size(), accepted ? 2u : 3u);
        if (accepted) {
            EXPECT_FALSE(showsInvalidDateBox(r.dumps[0]));
            // rfind with position 0 matches only at the start of the string, so this is a prefix
            // test. It lets the table give just the common half of a line.
            EXPECT_EQ(inside(r.dumps[0], 7).rfind(c.result, 0), 0u) << inside(r.dumps[0], 7);
            EXPECT_EQ(r.dumps[1].text(5, 49, 10), c.normal);
            EXPECT_EQ(inside(r.dumps[1], 7), "");
        } else {
            EXPECT_TRUE(showsInvalidDateBox(r.dumps[0]));
            EXPECT_EQ(inside(r.dumps[0], 7), "");
            EXPECT_FALSE(showsInvalidDateBox(r.dumps[1]));
            // A rejected text comes back as it was typed, padded to the field, while an accepted
            // one comes back as mm-dd-yyyy.
            std::string field(c.typed);
            field.resize(10, ' ');
            EXPECT_EQ(r.dumps[1].text(5, 49, 10), field);
            EXPECT_EQ(inside(r.dumps[2], 7).rfind("March 1, 2000 ==> ", 0), 0u);
        }
    }
}

// The menu step writes the new date into the prompt without checking it. December 31, 2200 plus a
// year therefore shows 12-31-2201 first, and the box appears only on Enter. February 29 becomes
// the 28th, but the 28th stays the 28th when the step leads to a leap year.
TEST(CommonToHebrewTest, NextAndLastYearOnlyFillTheField) {
    struct Case {
        const char* today;
        const char* key;
        const char* field;
        bool accepted;
    };
    const Case cases[] = {
        {"07-04-2000", "n", "07-04-2001", true},
        {"07-04-2000", "l", "07-04-1999", true},
        {"02-29-2000", "n", "02-28-2001", true},   // the last day of February
        {"02-29-2000", "l", "02-28-1999", true},
        {"02-28-2001", "l", "02-28-2000", true},
        {"12-31-2200", "n", "12-31-2201", false},   // out of range
        {"01-01-1900", "l", "01-01-1899", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.today) + " " + c.key);
        // The first Enter takes today's date, "x" passes the pause and the letter picks the menu
        // item. The first snap is then the refilled prompt and the second is what Enter makes of
        // it.
        const auto r = runReplay(ToCommonScreen + "{Enter}x" + c.key + "{Snap}{Enter}{Snap}",
                                 {"--today", c.today});
        ASSERT_GE(r.dumps.size(), 2u);
        EXPECT_EQ(r.dumps[0].text(5, 49, 10), c.field);
        EXPECT_EQ(inside(r.dumps[0], 7), "");   // waits for Enter
        EXPECT_EQ(showsInvalidDateBox(r.dumps[1]), !c.accepted);
        EXPECT_EQ(inside(r.dumps[1], 7).empty(), !c.accepted);
    }
}

TEST(CommonToHebrewTest, AnotherDateAndEscStartOverAndInformationReturnsToTheMenu) {
    for (const char* key : {"a", "{Esc}"}) {
        SCOPED_TRACE(key);
        // Today is set to a different date from the one typed, so 03-15-1995 in the prompt shows
        // that it was kept from the conversion.
        const auto r = runReplay(ToCommonScreen + commonDate("3 15 1995") + "x" + key + "{Snap}",
                                 {"--today", "07-04-2000"});
        ASSERT_GE(r.dumps.size(), 1u);
        const ScreenDump& s = r.dumps[0];
        EXPECT_EQ(inside(s, 2), "CONVERT COMMON DATE TO HEBREW DATE");
        EXPECT_EQ(s.text(5, 49, 10), "03-15-1995");
        EXPECT_EQ(inside(s, 7), "");
        EXPECT_EQ(inside(s, 12), "");   // the panels are gone
        EXPECT_FALSE(showsMenu(s));
    }

    // The information is a detour: the key that closes it must bring back the menu over the same
    // result and panels, with nothing converted again.
    const auto r = runReplay(ToCommonScreen + "{Enter}xi{Snap}x{Snap}", {"--today", "07-04-2000"});
    ASSERT_GE(r.dumps.size(), 2u);
    EXPECT_NE(r.dumps[0].find("INFORMATION"), 0);
    EXPECT_TRUE(showsMenu(r.dumps[1]));
    EXPECT_EQ(r.dumps[1].find("INFORMATION"), 0);
    EXPECT_EQ(inside(r.dumps[1], 7), "July 4, 2000 ==> Tammuz 1, 5760");
    EXPECT_EQ(r.dumps[1].text(12, 18, 11), " July 2000 ");
}

// ---- Hebrew to common ----

const std::string CommonLegend[] = {
    "1-Tishri  2-Heshvan  3-Kislev  4-Tevet    5-Shevat  6-Adar",
    "7-Nisan   8-Iyar     9-Sivan  10-Tammuz  11-Av     12-Elul",
};
// The blanks after "Adar I" bring the first row to 66 characters, the length of the second. The
// year test takes the width for both rows from the first, so without them the second row would be
// read too short and fail.
const std::string LeapLegend[] = {
    "1-Tishri   2-Heshvan  3-Kislev  4-Tevet   5-Shevat   6-Adar I     ",
    "7-Adar II  8-Nisan    9-Iyar   10-Sivan  11-Tammuz  12-Av  13-Elul",
};

TEST(HebrewToCommonTest, ConversionEndToEnd) {
    // Today is Tevet 23, 5760. Typing another year leaves the month and day alone, which is why
    // the second dump still offers 04-23.
    const auto r = runReplay(ToHebrewScreen + "{Snap}" + hebrewYear("5750") + "{Snap}" +
                                 hebrewDate("1 1") + "{Snap}x{Snap}m{Snap}c{Snap}",
                             {"--today", "01-01-2000", "--attrs"});
    ASSERT_GE(r.dumps.size(), 6u);

    // Today's Hebrew date fills both fields.
    const ScreenDump& year = r.dumps[0];
    EXPECT_EQ(year.column(2, "CONVERT HEBREW DATE TO COMMON DATE"), 24);
    EXPECT_EQ(year.column(5, "Hebrew year (5660 to 5960)? 5760"), 25);
    EXPECT_EQ(inside(year, 7), "");

    const ScreenDump& date = r.dumps[1];
    EXPECT_EQ(date.text(7, 12, 58), CommonLegend[0]);
    EXPECT_EQ(date.text(8, 12, 58), CommonLegend[1]);
    EXPECT_EQ(date.attr(7, 12), attr(15, 1));
    EXPECT_EQ(date.column(9, "Hebrew date (mm dd)? 04-23"), 28);

    const ScreenDump& result = r.dumps[2];
    // The result stands on row 10 here and not on 7, because the legend takes rows 7 and 8 and the
    // date prompt row 9.
    EXPECT_EQ(inside(result, 10), "Tishri 1, 5750 ==> September 30, 1989");
    EXPECT_EQ(result.attr(10, 2), BlackOnWhite);
    // Hebrew month on the left here.
    EXPECT_EQ(result.text(12, 17, 13), " Tishri 5750 ");
    EXPECT_EQ(result.text(12, 52, 16), " September 1989 ");
    EXPECT_EQ(result.text(14, 32, 4), "   1");
    EXPECT_EQ(result.attr(14, 35), BlinkingBlackOnWhite);
    EXPECT_EQ(result.text(18, 69, 4), "  30");
    EXPECT_EQ(result.attr(18, 72), BlinkingBlackOnWhite);
    EXPECT_EQ(result.attr(18, 68), BlackOnWhite);
    EXPECT_EQ(inside(result, 22), "Press any key to proceed...");

    EXPECT_TRUE(showsMenu(r.dumps[3]));
    EXPECT_NE(r.dumps[4].find("MAIN MENU SELECTIONS"), 0);
    // The common screen starts from the date converted here.
    EXPECT_EQ(r.dumps[5].text(5, 49, 10), "09-30-1989");
}

TEST(HebrewToCommonTest, YearsAcceptedAndRejected) {
    struct Case {
        const char* typed;
        bool accepted;
        bool leap;
    };
    const Case cases[] = {
        {"5660", true, true},   {"5960", true, false}, {"5750", true, false},
        {"5752", true, true},   {"5659", false, false}, {"5961", false, false},
        {" 576", false, false},  // a leading blank leaves three digits
        {"99999", false, false},  // the field holds four: 9999
        {"1e9", false, false},  {"1e99", false, false}, {"-5", false, false},
        {"abcd", false, false}, {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // An accepted year needs one snap, taken at the date prompt with its legend. A rejected
        // one adds the prompt after the box and a retry with 5750.
        const std::string keys = ToHebrewScreen + hebrewYear(c.typed) + "{Snap}" +
                                 (c.accepted ? "" : "x{Snap}" + hebrewYear("5750") + "{Snap}");
        const auto r = runReplay(keys);
        ASSERT_GE(r.dumps.size(), c.accepted ? 1u : 3u);
        if (c.accepted) {
            EXPECT_FALSE(showsHebrewYearBox(r.dumps[0]));
            const auto& legend = c.leap ? LeapLegend : CommonLegend;
            // Both legends are centred: 66 characters leave 7 columns on each side and start at 8,
            // while 58 leave 11 and start at 12.
            const int column = c.leap ? 8 : 12;
            const int width = static_cast<int>(legend[0].size());
            EXPECT_EQ(r.dumps[0].text(7, column, width), legend[0]);
            EXPECT_EQ(r.dumps[0].text(8, column, width), legend[1]);
        } else {
            EXPECT_TRUE(showsHebrewYearBox(r.dumps[0]));
            EXPECT_FALSE(showsHebrewYearBox(r.dumps[1]));
            // The field keeps four characters, so "99999" is expected back as "9999" and "-5" as
            // "-5" with two blanks.
            std::string field = std::string(c.typed).substr(0, 4);
            field.resize(4, ' ');
            EXPECT_EQ(r.dumps[1].text(5, 53, 4), field);
            EXPECT_EQ(inside(r.dumps[1], 7), "");   // no legend yet
            // inside() trims the row, which suits this legend because its first row has no blanks
            // at the end. The leap year's first row would not compare equal this way.
            EXPECT_EQ(inside(r.dumps[2], 7), CommonLegend[0]);
        }
    }
}

TEST(HebrewToCommonTest, MonthsAndDaysByTheYear) {
    // Year lengths: 5750 355 days, 5751 354, 5753 353 (common years);
    // 5752 385, 5760 385 (leap years).
    struct Case {
        const char* year;
        const char* typed;
        const char* result;   // the start of the result line; empty when rejected
    };
    const Case cases[] = {
        // Month 13 only in a leap year.
        {"5760", "13 1", "Elul 1, 5760 ==> September 1, 2000"},
        {"5761", "13 1", ""},
        {"5761", "12 29", "Elul 29, 5761 ==> "},
        // Heshvan and Kislev 30 by the year's length.
        {"5750", "2 30", "Heshvan 30, 5750 ==> "},
        {"5750", "3 30", "Kislev 30, 5750 ==> "},
        {"5751", "2 30", ""},
        {"5751", "3 30", "Kislev 30, 5751 ==> "},
        {"5753", "2 30", ""},
        {"5753", "3 30", ""},
        // The Adars.
        {"5752", "6 30", "Adar I 30, 5752 ==> "},
        {"5752", "7 29", "Adar II 29, 5752 ==> "},
        {"5752", "7 30", ""},
        {"5751", "6 30", ""},
        {"5751", "7 1", "Nisan 1, 5751 ==> "},
        // Any separator, leading zeros or none; three digits cut to two.
        {"5750", "7/1", "Nisan 1, 5750 ==> March 27, 1990"},
        {"5750", "7-1", "Nisan 1, 5750 ==> March 27, 1990"},
        {"5750", "07 01", "Nisan 1, 5750 ==> March 27, 1990"},
        {"5750", "123 4", "Elul 4, 5750 ==> "},
        {"5750", "-5 1", "Shevat 1, 5750 ==> "},   // a leading "-" is a separator
        // Out of range or no number.
        {"5750", "0 1", ""},
        {"5750", "1 0", ""},
        {"5750", "1 31", ""},
        {"5750", "ab cd", ""},
        {"5750", "", ""},
        {"5750", "7", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.year) + " " + c.typed);
        const bool accepted = *c.result != '\0';
        // Enter on the year leads straight to the date prompt, so both fields are typed before the
        // first snap. After a rejection only the date is typed again.
        const std::string keys = ToHebrewScreen + hebrewYear(c.year) + hebrewDate(c.typed) +
                                 "{Snap}" +
                                 (accepted ? "" : "x{Snap}" + hebrewDate("1 1") + "{Snap}");
        const auto r = runReplay(keys);
        ASSERT_GE(r.dumps.size(), accepted ? 1u : 3u);
        if (accepted) {
            EXPECT_FALSE(showsHebrewDateBox(r.dumps[0]));
            EXPECT_EQ(inside(r.dumps[0], 10).rfind(c.result, 0), 0u) << inside(r.dumps[0], 10);
        } else {
            EXPECT_TRUE(showsHebrewDateBox(r.dumps[0]));
            // The year and its legend stay; the date prompt holds the text.
            std::string field = std::string(c.typed).substr(0, 5);
            field.resize(5, ' ');
            EXPECT_EQ(r.dumps[1].text(9, 49, 5), field);
            EXPECT_EQ(r.dumps[1].text(5, 53, 4), c.year);
            EXPECT_NE(inside(r.dumps[1], 7), "");
            EXPECT_EQ(inside(r.dumps[1], 10), "");
            // The year in the result comes from the case, which shows that the retried date was
            // converted in the year typed before the box appeared.
            EXPECT_EQ(inside(r.dumps[2], 10).rfind(std::string("Tishri 1, ") + c.year, 0), 0u);
        }
    }
}

// Results checked with hebcal.
TEST(HebrewToCommonTest, NextAndLastYearKeepTheMonthByName) {
    // A step keeps the month's name, so its number moves where the year's length changes: Nisan is
    // 8 in 5787 and 7 in 5788, and Adar II becomes plain Adar, from 7 to 6. A day the new month
    // lacks drops to its last, as Heshvan 30 does in 5786.
    struct Case {
        const char* year;
        const char* date;
        const char* key;
        const char* nextYear;
        const char* nextDate;
        const char* result;   // after Enter on both prompts; empty: the year is rejected
    };
    // 5752 and 5787 have 13 months, 5751, 5753, 5785, 5786 and 5788 twelve.
    const Case cases[] = {
        {"5752", "7 14", "n", "5753", "06-14", "Adar 14, 5753 ==> March 7, 1993"},
        {"5752", "7 14", "l", "5751", "06-14", "Adar 14, 5751 ==> February 28, 1991"},
        {"5753", "6 14", "l", "5752", "07-14", "Adar II 14, 5752 ==> March 19, 1992"},
        {"5787", "8 15", "n", "5788", "07-15", "Nisan 15, 5788 ==> April 11, 2028"},
        {"5787", "13 29", "n", "5788", "12-29", "Elul 29, 5788 ==> September 20, 2028"},
        {"5785", "2 30", "n", "5786", "02-29", "Heshvan 29, 5786 ==> November 20, 2025"},
        {"5960", "7 14", "n", "5961", "", ""},
        {"5660", "7 14", "l", "5659", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.year) + " " + c.date + " " + c.key);
        // After the step, the snaps show the refilled year, the date prompt and the result. When
        // the year is rejected, the first Enter brings up the box instead, and nextDate is not
        // read.
        const auto r = runReplay(ToHebrewScreen + hebrewYear(c.year) + hebrewDate(c.date) + "x" +
                                 c.key + "{Snap}{Enter}{Snap}{Enter}{Snap}");
        // Three holds for the rejected years too, since the script is the same and its last snap
        // is taken whatever the screen shows.
        ASSERT_GE(r.dumps.size(), 3u);
        EXPECT_EQ(r.dumps[0].text(5, 53, 4), c.nextYear);
        EXPECT_EQ(inside(r.dumps[0], 7), "");
        if (*c.result != '\0') {
            EXPECT_EQ(r.dumps[1].text(9, 49, 5), c.nextDate);
            EXPECT_EQ(inside(r.dumps[2], 10), c.result);
        } else {
            EXPECT_TRUE(showsHebrewYearBox(r.dumps[1]));
        }
    }
}

TEST(HebrewToCommonTest, EscAndAnotherDateStartOverFromTheLastDate) {
    for (const char* key : {"a", "{Esc}"}) {
        SCOPED_TRACE(key);
        // The Enter after the first snap accepts the offered year unchanged, so the second dump
        // can show that the month and day were kept as well, now written 07-14.
        const auto r = runReplay(ToHebrewScreen + hebrewYear("5752") + hebrewDate("7 14") + "x" +
                                 key + "{Snap}{Enter}{Snap}");
        ASSERT_GE(r.dumps.size(), 2u);
        const ScreenDump& s = r.dumps[0];
        EXPECT_EQ(inside(s, 2), "CONVERT HEBREW DATE TO COMMON DATE");
        EXPECT_EQ(s.text(5, 53, 4), "5752");
        EXPECT_EQ(inside(s, 7), "");   // the legend comes after the year
        EXPECT_EQ(inside(s, 12), "");
        EXPECT_FALSE(showsMenu(s));
        EXPECT_EQ(r.dumps[1].text(9, 49, 5), "07-14");
    }
}

}  // namespace
}  // namespace tavorin::testing
