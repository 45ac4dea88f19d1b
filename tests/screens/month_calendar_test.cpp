// The month grids drawn into a calendar panel on the memory console: the
// layout of known months, the colours taken from the panel, and every month
// of the range against weekdays worked out apart from the screens.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "console/memory_console.h"
#include "screens/windows.h"
#include "console/screen_layout.h"
#include "engine/engine.h"
#include "screens/month_calendar.h"

namespace tavorin {
namespace {

// Screen row of the panel's top border, which also holds the title. The weekday names follow on
// row 13, six week rows on 14 to 19 and the bottom border on 20.
constexpr int PanelTop = 12;

// A memory console with one panel open on it, driven without the rest of the program. Cells are
// read from whichever page is visible at the call, so the readers stay right while panels are
// opened and popped.
struct PanelScreen {
    MemoryConsole console;
    PopupWindows windows = startPopupWindows(false);

    PanelScreen() {
        TextScreen& screen = console.screen();
        screen.setTextMode();
        // The ground behind the panels has other colours than the 0x70 and 0x30 the panels are
        // checked for.
        screen.setColours(15, 1);
        screen.clear();
    }

    // Opens the panel; returns the grid's column.
    int open(PopupId panel) {
        openPopup(console, windows, panel);
        // Two columns in from the border: 6 gives 8 on the left, 43 gives 45 on the right. The
        // grid's cells are four wide from there, so a day's last digit stands at g + 3 in the
        // Sunday column.
        return findPopup(panel)->left + 2;
    }

    // Columns c to c + n - 1 of a row of the visible page.
    std::string text(int row, int column, int n) const {
        std::string bytes;
        const Page& page = console.screen().page(console.screen().visiblePage());
        for (int c = column; c < column + n; ++c) {
            // Rows and columns count from 1 and the page is one flat run of 80 cells a row: row
            // 12, column 6 is cell 11 * 80 + 5 = 885.
            bytes += static_cast<char>(page[static_cast<std::size_t>((row - 1) * 80 + c - 1)].glyph);
        }
        // The frame's glyphs take several bytes each in UTF-8, so n counts cells and not the
        // length of the result.
        return cp437ToUtf8(bytes);
    }
    std::uint8_t attr(int row, int column) const {
        const Page& page = console.screen().page(console.screen().visiblePage());
        return page[static_cast<std::size_t>((row - 1) * 80 + column - 1)].attr;
    }

    // Where each day number stands: week row 0-5, weekday column 0 (Sunday) to 6.
    struct Place {
        int week = 0;
        int weekday = 0;
    };
    // Reads the grid back from the screen. A number drawn twice would count once and keep its
    // later place, so callers check the number of entries as well as the places.
    std::map<int, Place> days(int column) const {
        std::map<int, Place> found;
        for (int week = 0; week < 6; ++week) {
            for (int w = 0; w < 7; ++w) {
                const std::string cell = text(PanelTop + 2 + week, column + 4 * w, 4);
                // The numbers stand at the right of their cells and stoi skips the blanks before
                // them; a cell with no number in it makes it throw.
                if (cell != "    ") found[std::stoi(cell)] = {week, w};
            }
        }
        return found;
    }
};

// The whole panel with its borders, 33 cells by 9 rows. It takes the border's column, not the grid
// column that open returns.
std::vector<std::string> panelRows(const PanelScreen& s, int left) {
    std::vector<std::string> rows;
    for (int row = PanelTop; row <= PanelTop + 8; ++row) rows.push_back(s.text(row, left, 33));
    return rows;
}

// 31 days from a Saturday fill 1 + 4 * 7 + 2 cells, which needs all six week rows.
TEST(MonthCalendarTest, July2000TakesSixRowsWithDayOneAloneAtTheRight) {
    PanelScreen s;
    const int g = s.open(CalendarPanelLeft);
    drawCommonMonth(s.console, CommonDate{7, 4, 2000}, PanelTop, g);
    const std::vector<std::string> expected = {
        "┌─────────── July 2000 ─────────┐",
        "│  Sun Mon Tue Wed Thu Fri Sat  │",
        "│                            1  │",
        "│    2   3   4   5   6   7   8  │",
        "│    9  10  11  12  13  14  15  │",
        "│   16  17  18  19  20  21  22  │",
        "│   23  24  25  26  27  28  29  │",
        "│   30  31                      │",
        "└───────────────────────────────┘",
    };
    EXPECT_EQ(panelRows(s, 6), expected);
}

// The same shape from the Hebrew side and in the right panel: 30 days from a Saturday leave the
// 30th alone on the sixth row.
TEST(MonthCalendarTest, Tishri5750BeginsInTheLastColumn) {
    PanelScreen s;
    const int g = s.open(CalendarPanelRight);
    drawHebrewMonth(s.console, HebrewDate{1, 10, 5750}, PanelTop, g);
    const std::vector<std::string> expected = {
        "┌────────── Tishri 5750 ────────┐",
        "│  Sun Mon Tue Wed Thu Fri Sat  │",
        "│                            1  │",
        "│    2   3   4   5   6   7   8  │",
        "│    9  10  11  12  13  14  15  │",
        "│   16  17  18  19  20  21  22  │",
        "│   23  24  25  26  27  28  29  │",
        "│   30                          │",
        "└───────────────────────────────┘",
    };
    EXPECT_EQ(panelRows(s, 43), expected);
    EXPECT_EQ(s.text(12, 54, 13), " Tishri 5750 ");   // title from column g + 12 - 7 / 2
}

TEST(MonthCalendarTest, MonthLengths) {
    struct Case {
        const char* what;
        // Chooses which of the next two dates is drawn; the other is left empty.
        bool hebrew;
        CommonDate common;
        HebrewDate date;
        const char* title;
        // A negative value leaves the weekday unchecked, as for Elul 5960.
        int firstWeekday;   // 0 Sunday
        int days;
    };
    // Weekdays from the almanac; lengths from the leap rules and the year
    // lengths (5750: 355 days, 5753: 353).
    const Case cases[] = {
        {"February 1900", false, {2, 10, 1900}, {}, " February 1900 ", 4, 28},
        {"February 2000", false, {2, 10, 2000}, {}, " February 2000 ", 2, 29},
        {"February 2100", false, {2, 10, 2100}, {}, " February 2100 ", 1, 28},
        {"December 2200", false, {12, 31, 2200}, {}, " December 2200 ", 1, 31},
        {"Adar II 5752", true, {}, {7, 14, 5752}, " Adar II 5752 ", 5, 29},
        {"Heshvan 5750", true, {}, {2, 1, 5750}, " Heshvan 5750 ", 1, 30},
        {"Heshvan 5753", true, {}, {2, 1, 5753}, " Heshvan 5753 ", 3, 29},
        {"Elul 5960", true, {}, {12, 1, 5960}, " Elul 5960 ", -1, 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PanelScreen s;
        const int g = s.open(CalendarPanelLeft);
        if (c.hebrew)
            drawHebrewMonth(s.console, c.date, PanelTop, g);
        else
            drawCommonMonth(s.console, c.common, PanelTop, g);
        // Searched for along the whole border row, since the title's column shifts with its
        // length.
        EXPECT_NE(s.text(12, 6, 33).find(c.title), std::string::npos) << s.text(12, 6, 33);
        const auto days = s.days(g);
        // Reading the last entry of an empty map would be undefined, so this has to stop the test
        // first.
        ASSERT_FALSE(days.empty());
        // The map is ordered, so its last key is the highest day drawn. Together with the count
        // below it shows that no day is skipped.
        EXPECT_EQ(days.rbegin()->first, c.days);
        EXPECT_EQ(static_cast<int>(days.size()), c.days);
        if (c.firstWeekday >= 0) {
            EXPECT_EQ(days.at(1).weekday, c.firstWeekday);
        }
    }
}

TEST(MonthCalendarTest, TheDayBlinksInThePanelsColours) {
    struct Case {
        PopupId panel;
        // Attribute without the blink bit: black on light grey for 0x70, black on cyan for 0x30.
        std::uint8_t colours;
    };
    const Case cases[] = {
        {CalendarPanelLeft, 0x70},
        {CalendarPanelRight, 0x70},
        {CalendarPanelLeftCyan, 0x30},
        {CalendarPanelRightCyan, 0x30},
    };
    for (const Case& c : cases) {
        for (const int day : {1, 17}) {
            SCOPED_TRACE(std::to_string(c.panel.number) + " day " + std::to_string(day));
            PanelScreen s;
            const int g = s.open(c.panel);
            // July 2000: day 1 alone on the first row, 17 a Monday.
            drawCommonMonth(s.console, CommonDate{7, day, 2000}, PanelTop, g);
            const auto days = s.days(g);
            for (const auto& [d, place] : days) {
                // The cell of the day's last digit. The 17th, a Monday in the fourth week, gives
                // row 12 + 2 + 3 = 17 and, in a left panel, column 8 + 4 + 3 = 15.
                const int column = g + 4 * place.weekday + 3;
                // Bit 0x80 is the blink. The other days must have the panel's plain colours, so a
                // blink on a wrong day fails as well.
                const std::uint8_t expected =
                    d == day ? static_cast<std::uint8_t>(0x80 | c.colours) : c.colours;
                EXPECT_EQ(s.attr(PanelTop + 2 + place.week, column), expected) << d;
            }
            EXPECT_EQ(s.attr(PanelTop + 1, g + 2), c.colours);   // the weekday names
            EXPECT_EQ(s.attr(PanelTop, g + 10), c.colours);      // the title
        }

        PanelScreen s;
        const int g = s.open(c.panel);
        drawHebrewMonth(s.console, HebrewDate{7, 29, 5752}, PanelTop, g);
        // Adar II 5752 begins on a Friday, so the 29th is cell 5 + 28 = 33: week 4, weekday 5.
        EXPECT_EQ(s.attr(PanelTop + 6, g + 4 * 5 + 3), 0x80 | c.colours);   // Friday 29
    }
}

// Weekday of a common date, 0 Sunday, by Zeller's congruence.
int zellerWeekday(int year, int month, int day) {
    // The congruence counts January and February as months 13 and 14 of the year before.
    if (month < 3) {
        month += 12;
        year -= 1;
    }
    const int k = year % 100, j = year / 100;
    // Adding 5 * j in place of subtracting 2 * j is the same modulo 7 and keeps the sum positive.
    // For July 1, 2000: 1 + 20 + 0 + 0 + 5 + 100 = 126, remainder 0, a Saturday.
    const int h = (day + 13 * (month + 1) / 5 + k + k / 4 + j / 4 + 5 * j) % 7;   // 0 Saturday
    // Turns 0 Saturday into 0 Sunday: 0 becomes 6 and 1 becomes 0.
    return (h + 6) % 7;
}

int commonMonthLength(int year, int month) {
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Of the century years in the range, 2000 alone is a leap year.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : lengths[month - 1];
}

// Every day in its weekday column, the week rows broken after each Shabbat.
void expectWeeks(const std::map<int, PanelScreen::Place>& days, int firstWeekday, int length) {
    ASSERT_EQ(static_cast<int>(days.size()), length);
    for (int d = 1; d <= length; ++d) {
        // Cells from the first Sunday column to day d. July 17, 2000 gives 6 + 16 = 22: weekday 1,
        // week 3.
        const int n = firstWeekday + d - 1;
        ASSERT_EQ(days.at(d).weekday, n % 7) << d;
        ASSERT_EQ(days.at(d).week, n / 7) << d;
    }
}

TEST(MonthCalendarTest, EveryCommonMonthOfTheRange) {
    PanelScreen s;
    const int g = s.open(CalendarPanelLeft);
    for (int year = 1900; year <= 2200; ++year) {
        for (int month = 1; month <= 12; ++month) {
            SCOPED_TRACE(std::to_string(month) + "-" + std::to_string(year));
            drawCommonMonth(s.console, CommonDate{month, 1, year}, PanelTop, g);
            expectWeeks(s.days(g), zellerWeekday(year, month, 1), commonMonthLength(year, month));
            // The next grid lands on a fresh panel.
            popPage(s.console);
            // Opened again only after the pop, so the pages do not pile up over the 3612 months.
            s.open(CalendarPanelLeft);
        }
    }
}

TEST(MonthCalendarTest, EveryHebrewMonthOfTheRange) {
    // Day 1 and the month's length from the conversion, whose dates the
    // engine's sweep checks against other calendars.
    PanelScreen s;
    const int g = s.open(CalendarPanelRight);
    for (std::int16_t year = FirstHebrewYear; year <= LastHebrewYear; ++year) {
        // A leap year has a thirteenth month, and Elul is then number 13 and not 12.
        const int months = 12 + isLeapYear(year);
        for (std::int16_t month = 1; month <= months; ++month) {
            SCOPED_TRACE(std::to_string(month) + "-" + std::to_string(year));
            const HebrewDate first{month, 1, year};
            // After the last month comes 1 Tishri of the next year, so for the last year the
            // conversion is asked for a date one year past the range.
            const HebrewDate next = month == months
                                        ? HebrewDate{1, 1, static_cast<std::int16_t>(year + 1)}
                                        : HebrewDate{static_cast<std::int16_t>(month + 1), 1, year};
            const CommonDateText start = hebrewToCommon(first);
            const int length = dayNumber(hebrewToCommon(next)) - dayNumber(start);
            // Worked out from the common date by the congruence above, so the grid is not checked
            // against a weekday of the engine's.
            const int weekday = zellerWeekday(yearOf(start), monthOf(start), dayOf(start));
            drawHebrewMonth(s.console, first, PanelTop, g);
            expectWeeks(s.days(g), weekday, length);
            popPage(s.console);
            s.open(CalendarPanelRight);
        }
    }
}

}  // namespace
}  // namespace tavorin
