// holidays and omer run as a user runs them: their text against the
// engine's lists, their files read back by Python's parsers, and their
// faults.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "support/read_file.h"
#include "support/shell_run.h"
#include "words/date_text.h"
#include "words/holiday_names.h"

namespace tavorin {
namespace {

using Answer = testing::ShellAnswer;

Answer shell(const std::string& command) { return testing::runShell(command, "tavorin-holidays"); }

// The arguments are pasted in unquoted and split by the shell, so a case that needs one argument
// with spaces in it brings its own quotes, as '5 15 2025' does.
Answer tavorin(const std::string& args) { return shell("tavorin " + args); }

// The newline that ends the last line adds no empty entry: "a\nb\n" gives two lines and empty text
// gives none.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

// In text that is empty or all spaces the search finds nothing, npos + 1 wraps round to 0, and the
// result is empty. Only spaces are cut; a tab stays.
std::string rtrimmed(const std::string& text) {
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// By the shell's default a pipeline's status is that of its last command, so the error text is
// checked here instead. gtest's ASSERT macros need a function returning void, hence EXPECT.
std::string readBack(const std::string& args, const std::string& kind) {
    const Answer a =
        shell("tavorin " + args + " | " + PYTHON3_PATH + " " + READ_BACK_PATH + " " + kind);
    EXPECT_EQ(a.err, "") << args;
    return a.out;
}

std::string iso(DayNumber day) {
    const CommonDate c = commonDateOf(day);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", c.year, c.month, c.day);
    return text;
}

class HolidaysCommandTest : public ::testing::Test {};

// What each way of asking lists: the year, as common or Hebrew, the
// schedule and the groups.
struct Request {
    const char* args;
    // Must agree with the year written in args, since neither is worked out from the other.
    std::int16_t year;
    bool common;
    Schedule schedule;
    HolidayGroups groups;
    // Null where the heading is not compared; the days are compared either way.
    const char* heading;
};

// Clears one bit of the usual set; a group that is not in the set leaves it unchanged.
constexpr HolidayGroups without(HolidayGroup g) {
    return static_cast<HolidayGroups>(UsualGroups & ~groupBit(g));
}

// The years 1900, 2200 and 5960 stand at the edge of the range: the fault cases below have 1899,
// 2201 and 5961 refused. Each row's groups must mirror its options, so --omer goes with
// EveryGroup, and the last row, which turns five groups off, is left with the festivals alone.
const Request Requests[] = {
    {"5785", 5785, false, Schedule::Diaspora, UsualGroups,
     "HOLIDAYS FOR 5785 (2024 - 2025), DIASPORA"},
    {"5784 --israel", 5784, false, Schedule::Israel, UsualGroups,
     "HOLIDAYS FOR 5784 (2023 - 2024), ISRAEL"},
    {"2025", 2025, true, Schedule::Diaspora, UsualGroups, "HOLIDAYS FOR 2025, DIASPORA"},
    {"1900 --israel", 1900, true, Schedule::Israel, UsualGroups, "HOLIDAYS FOR 1900, ISRAEL"},
    {"2200", 2200, true, Schedule::Diaspora, UsualGroups, "HOLIDAYS FOR 2200, DIASPORA"},
    {"5960 --omer", 5960, false, Schedule::Diaspora, EveryGroup,
     "HOLIDAYS FOR 5960 (2199 - 2200), DIASPORA"},
    {"5785 --no-minor", 5785, false, Schedule::Diaspora, without(HolidayGroup::Minor), nullptr},
    {"5785 --no-fasts", 5785, false, Schedule::Diaspora, without(HolidayGroup::Fast), nullptr},
    {"5785 --no-modern", 5785, false, Schedule::Diaspora, without(HolidayGroup::Modern), nullptr},
    {"5785 --no-rosh-chodesh", 5785, false, Schedule::Diaspora,
     without(HolidayGroup::RoshChodesh), nullptr},
    {"5785 --no-special-shabbat", 5785, false, Schedule::Diaspora,
     without(HolidayGroup::Shabbat), nullptr},
    {"5785 --no-minor --no-fasts --no-modern --no-rosh-chodesh --no-special-shabbat --israel",
     5785, false, Schedule::Israel, groupBit(HolidayGroup::Festival), nullptr},
};

// The expected days come straight from the engine, so these tests hold the program's output to the
// engine's lists, not the lists to a calendar.
std::vector<Holiday> listOf(const Request& r) {
    return r.common ? commonYearHolidays(r.year, r.schedule, r.groups)
                    : hebrewYearHolidays(r.year, r.schedule, r.groups);
}

TEST_F(HolidaysCommandTest, TextIsTheHeadingAndALineADay) {
    for (const Request& r : Requests) {
        const Answer a = tavorin(std::string("holidays ") + r.args);
        ASSERT_EQ(a.status, 0) << r.args << ": " << a.err;
        const auto got = lines(a.out);
        const auto days = listOf(r);
        // One line more than the days, for the heading. This is an ASSERT because the loop below
        // indexes got by the number of days.
        ASSERT_EQ(got.size(), days.size() + 1) << r.args;
        if (r.heading != nullptr) {
            EXPECT_EQ(got[0], r.heading);
        }
        for (std::size_t i = 0; i < days.size(); ++i) {
            // Trailing spaces are cut from the expected line only, so the program itself must
            // print none.
            EXPECT_EQ(got[i + 1], rtrimmed(holidayLine(days[i]))) << r.args;
        }
    }
}

TEST_F(HolidaysCommandTest, CsvAndJsonCarryNameGroupAndDay) {
    for (const Request& r : Requests) {
        std::string expected;
        for (const Holiday& h : listOf(r)) {
            // Ten fields in the order the reader prints them, as in
            // 2025-05-15|Thursday|5785|8|Iyar|18|33rd day of the Omer|omer|33|false. A festivalDay
            // of 0 leaves its field empty, but the bar stays.
            expected += iso(h.day) + "|" + std::string(weekdayName(h.day)) + "|" +
                        std::to_string(h.date.year) + "|" + std::to_string(h.date.month) + "|" +
                        std::string(trimmedMonthName(h.date.year, h.date.month)) + "|" +
                        std::to_string(h.date.day) + "|" + holidayName(h) + "|" +
                        std::string(holidayGroupName(h.group)) + "|" +
                        (h.festivalDay > 0 ? std::to_string(h.festivalDay) : "") + "|" +
                        (h.moved ? "true" : "false") + "\n";
        }
        // Both formats must read back to the same text, so one expected string serves for the two;
        // kind is at once the program's format and the reader's mode.
        for (const char* kind : {"csv", "json"}) {
            EXPECT_EQ(readBack(std::string("holidays ") + r.args + " --format " + kind, kind),
                      expected)
                << r.args << " " << kind;
        }
    }
}

// Gives one list of fields for each line read back. The last line is the calendar's name, not an
// event, so the result is one longer than the number of events.
std::vector<std::vector<std::string>> icsEvents(const std::string& args) {
    std::vector<std::vector<std::string>> events;
    for (const std::string& line : lines(readBack(args + " --format ics", "ics-named"))) {
        std::vector<std::string> fields;
        std::string field;
        std::istringstream in(line);
        while (std::getline(in, field, '|')) fields.push_back(field);
        events.push_back(fields);
    }
    return events;
}

TEST_F(HolidaysCommandTest, IcsHasAnEventADayWithCategoriesAndStableUids) {
    const auto hebrew = icsEvents("holidays 5785");
    const auto days = hebrewYearHolidays(5785, Schedule::Diaspora);
    // The extra entry is the calendar's name. Stopping here on a mismatch keeps back() and
    // hebrew[i] within the list.
    ASSERT_EQ(hebrew.size(), days.size() + 1);
    EXPECT_EQ(hebrew.back().at(0), "TAVORIN holidays 5785 (2024 - 2025), diaspora");
    std::set<std::string> uids;
    std::map<std::string, std::string> uidOfDay;   // "date|summary" to its UID
    for (std::size_t i = 0; i < days.size(); ++i) {
        const auto& f = hebrew[i];
        ASSERT_EQ(f.size(), 6u);
        EXPECT_EQ(f[0], iso(days[i].day));
        // An all-day event's end date in iCalendar is exclusive, so a single day ends on the next
        // date.
        EXPECT_EQ(f[1], iso(days[i].day + 1));   // one all-day event
        EXPECT_EQ(f[2], holidayName(days[i]));
        EXPECT_EQ(f[3], longHebrewDate(days[i].date));
        EXPECT_EQ(f[5], holidayGroupName(days[i].group));
        uids.insert(f[4]);
        // The date alone would not do as a key, since two entries can fall on one day; the summary
        // tells them apart.
        uidOfDay[f[0] + "|" + f[2]] = f[4];
    }
    EXPECT_EQ(uids.size(), days.size()) << "UIDs are distinct within a file";
    // Asked again, or as the common year that shares its days, or for
    // Israel, a day that reads the same has the same UID.
    EXPECT_EQ(icsEvents("holidays 5785"), hebrew);
    for (const char* other : {"holidays 2025", "holidays 2025 --israel --omer"}) {
        // Counts the matches, because a loop that found no common day would otherwise pass without
        // comparing a single UID.
        int shared = 0;
        for (const auto& f : icsEvents(other)) {
            // Passes over the calendar's name, which is not an event of six fields.
            if (f.size() != 6) continue;
            const auto found = uidOfDay.find(f[0] + "|" + f[2]);
            // Days outside 5785, such as those of late 2025, and days named differently in Israel
            // have no partner here and are not compared.
            if (found == uidOfDay.end()) continue;
            EXPECT_EQ(found->second, f[4]) << other << " " << f[0] << " " << f[2];
            ++shared;
        }
        EXPECT_GT(shared, 40) << other;
    }
}

TEST_F(HolidaysCommandTest, OmerCountsTheEveningOfTheDateGiven) {
    struct Case {
        const char* args;
        const char* line;
    };
    // The Hebrew date is that of the evening, already the next day: April 13 is Nisan 15 by
    // daylight and Nisan 16 after dark. Weeks are the count divided by 7, so 33 is 4 weeks and 5
    // days, and 49 is 7 weeks with no days to add. The last case is the final date in range, whose
    // evening falls in 5961, a year that holidays itself refuses.
    const Case cases[] = {
        {"omer 2025-04-13", "Evening of Sunday, April 13, 2025 (Nisan 16, 5785): the 1st day of the Omer"},
        {"omer 04-13-2025", "Evening of Sunday, April 13, 2025 (Nisan 16, 5785): the 1st day of the Omer"},
        {"omer '5 15 2025'", "Evening of Thursday, May 15, 2025 (Iyar 18, 5785): the 33rd day of the "
                             "Omer, 4 weeks and 5 days"},
        {"omer 2025-05-31", "Evening of Shabbat, May 31, 2025 (Sivan 5, 5785): the 49th day of the "
                            "Omer, 7 weeks"},
        {"omer 2025-06-01", "Evening of Sunday, June 1, 2025 (Sivan 6, 5785): no day of the Omer"},
        {"omer 12-31-2200", "Evening of Wednesday, December 31, 2200 (Tevet 25, 5961): no day of the Omer"},
    };
    for (const Case& c : cases) {
        const Answer a = tavorin(c.args);
        EXPECT_EQ(a.status, 0) << c.args << ": " << a.err;
        EXPECT_EQ(a.out, std::string(c.line) + "\n") << c.args;
    }
    // The files hold the evening's record, or none.
    EXPECT_EQ(readBack("omer 2025-05-15 --format csv", "csv"),
              "2025-05-15|Thursday|5785|8|Iyar|18|33rd day of the Omer|omer|33|false\n");
    // No record is still a good answer: readBack also checks that nothing was reported as an
    // error.
    EXPECT_EQ(readBack("omer 2025-06-01 --format json", "json"), "");
    const auto events = icsEvents("omer 2025-04-13");
    // One event and the calendar's name.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0][2], "1st day of the Omer");
    EXPECT_EQ(events[0][5], "omer");
    // Without a date: today's evening.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char today[32];
    // tm_year counts from 1900 and tm_mon from 0, so both are adjusted before printing.
    std::snprintf(today, sizeof today, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday);
    // Comparing whole answers lets this hold on any day of the year, in the Omer or out of it.
    EXPECT_EQ(tavorin("omer").out, tavorin(std::string("omer ") + today).out);
}

TEST_F(HolidaysCommandTest, EachFaultHasItsStatusAndMessage) {
    const std::string BadYear = "Invalid Year! Out of Range";
    const std::string BadDate = "That is an invalid date or year is out of range of the program!";
    const std::string Try = "Try 'tavorin --help'.\n";
    struct Case {
        std::string args;
        int status;
        std::string err;
    };
    // Status 2 is for a command line that cannot be parsed, status 1 for a year or date that is
    // refused. -5 must reach the year check and not be taken for an option. 0x1685 would be 5765,
    // a year in range, if read as hexadecimal, so its refusal shows that only decimal digits
    // count. The printf case sends an escape character, which the message must show as a question
    // mark.
    const Case cases[] = {
        {"holidays", 2, "tavorin: YEAR is required"},
        {"holidays 5785 6", 2, "tavorin: The following argument was not expected: 6"},
        {"holidays 5785 --no-candles", 2, "tavorin: The following argument was not expected: --no-candles"},
        {"holidays 5785 --format xml", 2, "tavorin: --format: xml not in {text,csv,json,ics}"},
        {"holidays 1899", 1, "tavorin: '1899': " + BadYear},
        {"holidays 2201", 1, "tavorin: '2201': " + BadYear},
        {"holidays 5659", 1, "tavorin: '5659': " + BadYear},
        {"holidays 5961", 1, "tavorin: '5961': " + BadYear},
        {"holidays -5", 1, "tavorin: '-5': " + BadYear},
        {"holidays abc", 1, "tavorin: 'abc': " + BadYear},
        {"holidays 5785x", 1, "tavorin: '5785x': " + BadYear},
        {"holidays 0x1685", 1, "tavorin: '0x1685': " + BadYear},
        {"holidays \"$(printf '\\033[2J')\"", 1, "tavorin: '?[2J': " + BadYear},
        {"omer 2025-04-13 2025-04-14", 2, "tavorin: The following argument was not expected: 2025-04-14"},
        {"omer 13-01-2025", 1, "tavorin: '13-01-2025': " + BadDate},
        {"omer 12-31-1899", 1, "tavorin: '12-31-1899': " + BadDate},
        {"omer 2201-01-01", 1, "tavorin: '2201-01-01': " + BadDate},
        {"omer soon", 1, "tavorin: 'soon': " + BadDate},
        {"omer '2025-04-13 tonight'", 1, "tavorin: '2025-04-13 tonight': " + BadDate},
        {"omer --format pdf", 2, "tavorin: --format: pdf not in {text,csv,json,ics}"},
    };
    for (const Case& c : cases) {
        const Answer a = tavorin(c.args);
        EXPECT_EQ(a.status, c.status) << c.args;
        EXPECT_EQ(a.out, "") << c.args;
        // The whole error text is compared, so the hint to try --help must follow status 2 and
        // must be absent after status 1.
        EXPECT_EQ(a.err, c.err + "\n" + (c.status == 2 ? Try : "")) << c.args;
    }
}

}  // namespace
}  // namespace tavorin
