// The program started with arguments: its text answers against the screens
// showing the same input, its files read back by Python's parsers and
// checked field by field against the engine, and its faults.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/parsha.h"
#include "screens/list_screens_support.h"
#include "screens/replay_harness.h"
#include "support/read_file.h"
#include "support/shell_run.h"
#include "words/date_text.h"
#include "words/list_text.h"
#include "words/version.h"

namespace tavorin::testing {
namespace {

using Answer = ShellAnswer;

// The command goes through a shell, so the tests can use pipes, redirections, environment settings
// and `$(...)` in it.
Answer shell(const std::string& command) { return runShell(command, "tavorin-cli"); }

// The arguments are pasted into the command line as they stand. A value with blanks or special
// characters must bring its own quotes, as '12 31 2200' does below.
Answer tavorin(const std::string& args) { return shell("tavorin " + args); }

// Strips blanks and nothing else; a CR or a tab stays. A text of blanks alone is answered first,
// because substr from npos would throw. For "  ab " the first letter is at 2 and the last at 3, so
// 3 + 1 - 2 = 2 characters are kept.
std::string trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') + 1 - first));
}

// Needs no special case for a text of blanks: find_last_not_of gives npos, adding 1 wraps it to 0,
// and substr(0, 0) is empty.
std::string rtrimmed(std::string_view text) {
    return std::string(text.substr(0, text.find_last_not_of(' ') + 1));
}

// A screen row inside the frame, without its margins.
std::string inner(const ScreenDump& s, int row) { return trimmed(s.text(row, 2, 78)); }

// ---- Text answers are what the screens show ----

TEST(CommandLineScreensTest, ConvertIsTheConversionScreensResultLine) {
    // Both ends of the common range, a leap day in a century year, and September 16, 2023, which
    // is the first day of Hebrew year 5784.
    for (const char* date : {"12-25-1990", "01-01-1900", "12-31-2200", "02-29-2000", "09-16-2023"}) {
        // The keys go past the title, choose the screen by its letter, type the date, and take a
        // dump of the screen at {Snap}.
        const auto screen = runReplay(std::string(PastTitle) + "c" + typed(date) + "{Snap}");
        // An ASSERT and not an EXPECT: with no dump taken, dumps[0] below would read past the end
        // of the vector. The other replay tests guard their dump in the same way.
        ASSERT_GE(screen.dumps.size(), 1u);
        const Answer cli = tavorin(std::string("convert ") + date);
        EXPECT_EQ(cli.status, 0);
        EXPECT_EQ(cli.out, inner(screen.dumps[0], 7) + "\n") << date;
    }
}

// One Hebrew date is given in two ways, to the screen as a month number and to the command as a
// name or number, and both must lead to the same line. It stands on row 10 here, not on row 7 as
// in the conversion screen.
TEST(CommandLineScreensTest, HebrewIsTheHebrewScreensResultLine) {
    struct Case {
        const char* year;
        const char* screenDate;   // month number and day as the prompt takes them
        const char* cliMonth;
        const char* day;
    };
    // The month number depends on the year. Nisan is 8 in the leap year 5787, while Elul is 12 in
    // the common year 5960. The names come in mixed case, and "ADAR II" carries quotes so that the
    // shell passes it as one argument. 5660 and 5960 are the ends of the Hebrew range.
    for (const Case& c : {Case{"5787", "08 15", "nisan", "15"}, Case{"5784", "07 14", "\"ADAR II\"", "14"},
                          Case{"5785", "06 13", "6", "13"}, Case{"5660", "01 01", "Tishri", "1"},
                          Case{"5960", "12 29", "elul", "29"}}) {
        const auto screen = runReplay(std::string(PastTitle) + "h" + typed(c.year) +
                                      typed(c.screenDate) + "{Snap}");
        ASSERT_GE(screen.dumps.size(), 1u);
        const Answer cli =
            tavorin(std::string("hebrew ") + c.year + " " + c.cliMonth + " " + c.day);
        EXPECT_EQ(cli.status, 0) << cli.err;
        EXPECT_EQ(cli.out, inner(screen.dumps[0], 10) + "\n") << c.year << " " << c.cliMonth;
    }
}

// The two columns of the screen, left then right, are the list's lines.
TEST(CommandLineScreensTest, YahrzeitIsTheYahrzeitScreensList) {
    struct Case {
        const char* death;
        const char* start;   // empty: the year the screen offers
    };
    for (const Case& c : {Case{"11-19-1998", "1999"}, Case{"03-08-1990", ""}, Case{"02-10-2184", ""},
                          Case{"12-25-1990", "1900"}}) {
        // With no start year in the case, Enter accepts the year the screen offers and the command
        // below gets no --start, so the two defaults are compared as well.
        const std::string startKeys = *c.start ? typed(c.start) : std::string("{Enter}");
        const auto screen =
            runReplay(std::string(PastTitle) + "Y" + typed(c.death) + startKeys + "{Snap}");
        ASSERT_GE(screen.dumps.size(), 1u);
        const ScreenDump& s = screen.dumps[0];
        std::vector<std::string> expected{inner(s, 6)};
        // The columns and rows are those the yahrzeit screen writes to. A width of 39 from column
        // 2 ends at column 40, just before the right column begins at 41, so neither read picks up
        // text of the other.
        for (int column : {2, 41}) {
            for (int row = 7; row <= 21; ++row) {
                const std::string line = trimmed(s.text(row, column, 39));
                if (!line.empty()) expected.push_back(line);
            }
        }
        const Answer cli = tavorin(std::string("yahrzeit ") + c.death +
                                   (*c.start ? std::string(" --start ") + c.start : ""));
        EXPECT_EQ(cli.status, 0) << cli.err;
        // The vectors are compared whole, so a missing, extra or misplaced line fails as surely as
        // a wrong one.
        EXPECT_EQ(cli.lines(), expected) << c.death;
    }
}

TEST(CommandLineScreensTest, ObservancesAreTheObservancesScreensLines) {
    // Years of both calendars, with the two ends of the Hebrew range and the last common year,
    // since one prompt and one argument take either kind.
    for (const char* year : {"1990", "5785", "5660", "5960", "2200"}) {
        const auto screen = runReplay(std::string(PastTitle) + "O" + typed(year) + "{Snap}");
        ASSERT_GE(screen.dumps.size(), 1u);
        const Answer cli = tavorin(std::string("observances ") + year);
        ASSERT_EQ(cli.status, 0) << cli.err;
        const auto lines = cli.lines();
        ASSERT_GE(lines.size(), 2u);
        // Finding the text at position 0 makes this a test of how the heading starts; the year
        // after it is left unchecked here.
        EXPECT_EQ(lines[0].rfind("OBSERVANCES AND HOLIDAYS FOR YEAR", 0), 0u);
        for (std::size_t i = 1; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i], inner(screen.dumps[0], 3 + static_cast<int>(i)))
                << year << " line " << i;
        }
        // Nothing more listed below.
        EXPECT_EQ(inner(screen.dumps[0], 3 + static_cast<int>(lines.size())).find(','),
                  std::string::npos) << year;
    }
}

TEST(CommandLineScreensTest, MonthsAreTheMonthRelationshipsScreensTable) {
    // 5752 is a leap year and 5751 a common one, so tables of thirteen and of twelve Hebrew months
    // are both compared.
    for (const char* year : {"1990", "5752", "5751", "2024", "5960"}) {
        const auto screen = runReplay(std::string(PastTitle) + "M" + typed(year) + "{Snap}");
        ASSERT_GE(screen.dumps.size(), 1u);
        const ScreenDump& s = screen.dumps[0];
        std::vector<std::string> expected{inner(s, 5), inner(s, 6)};
        // Rows 8 to 20 are thirteen, enough for the months of a leap year. In a year of twelve a
        // row stays blank, and skipping it keeps the expected lines equal in number to the
        // command's.
        for (int row = 8; row <= 20; ++row) {
            const std::string line = trimmed(s.text(row, 18, 47));
            if (!line.empty()) expected.push_back(line);
        }
        const Answer cli = tavorin(std::string("months ") + year);
        EXPECT_EQ(cli.status, 0) << cli.err;
        EXPECT_EQ(cli.lines(), expected) << year;
    }
}

// The month relationships screen's calendars of a common month: the common
// grid at column 8, the Hebrew month of its first day at column 45.
TEST(CommandLineScreensTest, CalendarIsTheMonthCalendarsPanels) {
    struct Case {
        int month;
        const char* year;
    };
    // The first and the last month of the common range, a February of 29 days, and months in
    // between.
    for (const Case& c : {Case{12, "1990"}, Case{2, "2024"}, Case{9, "2023"}, Case{1, "1900"},
                          Case{12, "2200"}}) {
        // The month is reached by moving down from the first row of the list: December takes
        // eleven presses, January none.
        std::string down;
        for (int i = 1; i < c.month; ++i) down += "{Down}";
        const auto screen = runReplay(std::string(PastTitle) + "M" + typed(c.year) + " S" + down +
                                      "{Enter}{Snap}");
        ASSERT_GE(screen.dumps.size(), 1u);
        const ScreenDump& s = screen.dumps[0];
        const Answer cli = tavorin("calendar " + std::to_string(c.month) + " " + c.year);
        ASSERT_EQ(cli.status, 0) << cli.err;
        const auto lines = cli.lines();
        ASSERT_GE(lines.size(), 6u);
        // The titles stand in the panels' top borders.
        for (const std::size_t column : {std::size_t{0}, std::size_t{37}}) {
            // A title starts at the first letter from its half's left edge and ends at the first
            // double blank, or with the line. In "          March 2027" followed by more blanks,
            // it starts at 10 and ends at 20, so ten characters are taken. A title's own single
            // blank does not end it.
            const std::size_t at = lines[0].find_first_not_of(' ', column);
            const std::size_t end = lines[0].find("  ", at);
            const std::string title = lines[0].substr(at, end == std::string::npos ? end : end - at);
            // Column 0 of the answer is column 8 of the screen. The right half starts at 37, which
            // is screen column 45, where the Hebrew panel's text begins.
            EXPECT_EQ(s.text(12, 8 + static_cast<int>(at), static_cast<int>(title.size())), title);
        }
        for (std::size_t i = 1; i < lines.size(); ++i) {
            // Row 12 is the panels' top border with the titles, so line i of the answer is
            // compared with the row i below it.
            const int row = 12 + static_cast<int>(i);
            const std::string left = lines[i].substr(0, 28);
            // A week that the Hebrew month does not reach gives a line too short for the right
            // half, and substr from beyond the end would throw.
            const std::string right = lines[i].size() > 37 ? lines[i].substr(37) : "";
            EXPECT_EQ(rtrimmed(left), rtrimmed(s.text(row, 8, 28))) << c.year << " line " << i;
            // The command's side is not trimmed here, unlike on the left, so blanks left at the
            // end of an output line make this fail.
            EXPECT_EQ(right, rtrimmed(s.text(row, 45, 28))) << c.year << " line " << i;
        }
    }
}

TEST(CommandLineScreensTest, CalendarMarksTodayInBothGrids) {
    std::time_t now = std::time(nullptr);
    // The command takes its default month from the local day, so the test works it out in local
    // time too. tm_mon counts from 0 and tm_year from 1900, hence the + 1 and + 1900 below.
    std::tm local{};
    localtime_r(&now, &local);
    const Answer cli = tavorin("calendar");
    ASSERT_EQ(cli.status, 0) << cli.err;
    const std::string today = std::to_string(local.tm_mday);
    const HebrewDate hebrew = commonToHebrew(
        makeDateText(static_cast<std::int16_t>(local.tm_mon + 1),
                     static_cast<std::int16_t>(local.tm_mday),
                     static_cast<std::int16_t>(local.tm_year + 1900)));
    // The answer is cut at column 37 so that a mark in one grid cannot satisfy the check on the
    // other. The line ends put back keep the last cell of one row from running into the first cell
    // of the next.
    std::string left, right;
    for (const std::string& line : cli.lines()) {
        left += line.substr(0, 37) + "\n";
        if (line.size() > 37) right += line.substr(37) + "\n";
    }
    // The blank after the number keeps a search for ">1" from being met by ">12".
    EXPECT_NE(left.find(">" + today + " "), std::string::npos) << cli.out;
    // No blank is asked for after the number here, because a day in the right grid can be the last
    // thing on its line.
    EXPECT_NE(right.find(">" + std::to_string(hebrew.day)), std::string::npos) << cli.out;
    // With one mark found on each side, a total of two means that no other day is marked.
    EXPECT_EQ(std::count(cli.out.begin(), cli.out.end(), '>'), 2) << cli.out;
}

// ---- Files read back by independent parsers, against the engine ----

std::string readBack(const std::string& args, const std::string& kind) {
    // The answer is piped into a Python script that parses the format named by kind and prints
    // plain records. The status of a pipeline is that of its last command, so a complaint from the
    // program is caught by requiring standard error to be empty.
    const Answer a = shell("tavorin " + args + " | " + PYTHON3_PATH + " " + READ_BACK_PATH + " " + kind);
    EXPECT_EQ(a.err, "");
    return a.out;
}

// Cuts by fixed places, so month and day must have two digits: "12-25-1990" gives "1990" from 6,
// "12" from 0 and "25" from 3, put together as "1990-12-25".
std::string isoOf(const std::string& common) {
    return common.substr(6) + "-" + common.substr(0, 2) + "-" + common.substr(3, 2);
}

std::string monthName(const HebrewDate& d) {
    return std::string(trimmedMonthName(d.year, d.month));
}

// One date as the read-back script is expected to print it, fields parted by bars. For 12-25-1990
// that is "1990-12-25|Tuesday|5751|4|Tevet|8". Observances add their name and mark to the same
// record.
std::string recordOf(const std::string& common, const HebrewDate& d) {
    return isoOf(common) + "|" + std::string(weekdayName(common)) + "|" + std::to_string(d.year) +
           "|" + std::to_string(d.month) + "|" + monthName(d) + "|" + std::to_string(d.day);
}

std::string observancesOf(std::int16_t year) {
    std::string expected;
    // Thirteen months are asked for in any year, so that a leap year's last month is not left out.
    for (std::int16_t t = 1; t <= 13; ++t) {
        for (const ObservanceEntry& e : observancesOfMonth(year, t)) {
            // An observance with no mark has an empty field in the files, so its record ends in a
            // bare bar.
            const std::string mark = e.mark == NoMark ? "" : std::string(e.mark);
            expected += recordOf(makeDateText(e.common), e.date) + "|" + std::string(e.name) + "|" + mark + "\n";
        }
    }
    return expected;
}

// Asks the engine directly, with the count the command is given or its default of 30, so the files
// are checked against the engine and not against the text answer.
std::string yahrzeitsOf(const std::string& death, std::int16_t start, std::int16_t count) {
    std::string expected;
    for (const YahrzeitEntry& e :
         yahrzeitList(makeYahrzeitBasis(commonToHebrew(death)), start, count)) {
        expected += recordOf(makeDateText(e.common), e.date) + "\n";
    }
    return expected;
}

// One set of expected records serves both formats, so CSV and JSON must carry the same fields in
// the same order as well as the right values.
TEST(CommandLineFormatsTest, CsvAndJsonCarryTheEnginesFields) {
    for (const char* kind : {"csv", "json"}) {
        const std::string format = std::string(" --format ") + kind;
        for (const int year : {5660, 5752, 5785, 5960}) {
            EXPECT_EQ(readBack("observances " + std::to_string(year) + format, kind),
                      observancesOf(static_cast<std::int16_t>(year))) << year;
        }
        // A common year stands for the Hebrew year that ends in its autumn: 1990 gives the
        // observances of 5750.
        EXPECT_EQ(readBack("observances 1990" + format, kind), observancesOf(5750));
        EXPECT_EQ(readBack("yahrzeit 11-19-1998 --start 1999" + format, kind),
                  yahrzeitsOf("11-19-1998", 1999, 30));
        EXPECT_EQ(readBack("yahrzeit 03-11-2003 --years 50 --start 2010" + format, kind),
                  yahrzeitsOf("03-11-2003", 2010, 50));
        std::string conversions;
        for (const char* d : {"12-25-1990", "01-01-1900", "12-31-2200", "02-29-2024"}) {
            conversions += recordOf(d, commonToHebrew(d)) + "\n";
        }
        // Four ways to write a date in a single command: month first with dashes, ISO, blanks, and
        // slashes with a one-digit month. There is one record for each, in the order of the
        // arguments.
        EXPECT_EQ(readBack("convert 12-25-1990 1900-01-01 '12 31 2200' 2/29/2024" + format, kind),
                  conversions);
        EXPECT_EQ(readBack("hebrew 5787 nisan 15" + format, kind),
                  recordOf(hebrewToCommon(HebrewDate{8, 15, 5787}), HebrewDate{8, 15, 5787}) + "\n");
        std::string months;
        // 5784 is a leap year, so each of the thirteen month numbers is a real month with a first
        // day.
        for (std::int16_t m = 1; m <= 13; ++m) {
            const HebrewDate first{m, 1, 5784};
            months += recordOf(hebrewToCommon(first), first) + "\n";
        }
        EXPECT_EQ(readBack("months 5784" + format, kind), months);
        std::string days;
        // February 2024 has 29 days, and the files carry one record a day instead of the two grids
        // of the text answer.
        for (std::int16_t d = 1; d <= 29; ++d) {
            const std::string common = makeDateText(2, d, 2024);
            days += recordOf(common, commonToHebrew(common)) + "\n";
        }
        EXPECT_EQ(readBack("calendar 2 2024" + format, kind), days);
    }
}

// The program given args, its standard input a pipe written piece by piece:
// a piece goes in only once the program has read all of the one before, so
// that each boundary between pieces is one between two reads.
Answer tavorinReading(const std::vector<std::string>& args,
                      const std::vector<std::string>& pieces) {
    // mkdtemp writes the final name over the Xs, so this has to be an array that can be changed
    // and not a string literal.
    char dir[] = "/tmp/tavorin-cli-XXXXXX";
    if (mkdtemp(dir) == nullptr) return {};
    const std::string outPath = std::string(dir) + "/out", errPath = std::string(dir) + "/err";
    int input[2];
    if (pipe(input) != 0) return {};
    // A program that stops before reading all its input would otherwise end this test process with
    // SIGPIPE at the next write; ignored, the write returns an error and the loop below gives up.
    // An ignored signal stays ignored across fork and exec, so the program starts with it ignored
    // too.
    std::signal(SIGPIPE, SIG_IGN);
    const pid_t child = fork();
    if (child == 0) {
        // Both of the pipe's own descriptors are closed once the read end is standard input. A
        // write end left open in the child would keep the pipe open, and the program would wait
        // for an end of input that never comes.
        dup2(input[0], STDIN_FILENO);
        close(input[0]);
        close(input[1]);
        // Output goes to files and not to pipes, so this process can feed the input to the end
        // without having to drain the answers at the same time.
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        // execv wants a list ended by a null pointer, with the program's own path first. The
        // pointers lead into args, which stays alive until the new program takes over.
        std::vector<char*> argv{const_cast<char*>(TAVORIN_PATH)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(TAVORIN_PATH, argv.data());
        // Reached when execv has failed. 127 is the status a shell gives for a command it cannot
        // run, and _exit leaves without running the exit handlers and flushing the buffers copied
        // from the test process.
        _exit(127);
    }
    // With its own read end closed, a write here fails once the program is gone, instead of
    // filling a pipe that nobody empties.
    close(input[0]);
    for (const std::string& piece : pieces) {
        std::string_view rest = piece;
        while (!rest.empty()) {
            // A write may take just part of the text, so the rest is offered again until nothing
            // is left or the write fails.
            const ssize_t done = write(input[1], rest.data(), rest.size());
            if (done <= 0) break;
            rest.remove_prefix(static_cast<std::size_t>(done));
        }
        // FIONREAD tells how many bytes are still waiting in the pipe. It is asked about once a
        // millisecond until it says 0, for at most 10000 rounds or roughly ten seconds, so a
        // program that stops reading cannot hang the test.
        for (int waited = 0; waited < 10000; ++waited) {
            int queued = 0;
            if (ioctl(input[1], FIONREAD, &queued) != 0 || queued == 0) break;
            usleep(1000);
        }
    }
    // This is the end of input for the program. It has to come before waitpid, or the program
    // would wait for more input while the test waits for the program.
    close(input[1]);
    int raw = 0;
    waitpid(child, &raw, 0);
    Answer answer;
    // A program ended by a signal has no exit status; -1 stands for that and equals none of the
    // statuses the tests expect.
    answer.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    answer.out = readFile(outPath);
    answer.err = readFile(errPath);
    // The files go first, because rmdir removes a directory just when it is empty.
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    rmdir(dir);
    return answer;
}

// Three consecutive days as text answers, each with its line end, so that an expected output can
// be put together by joining them.
constexpr const char* December25 = "December 25, 1990 ==> Tevet 8, 5751\n";
constexpr const char* December26 = "December 26, 1990 ==> Tevet 9, 5751\n";
constexpr const char* December27 = "December 27, 1990 ==> Tevet 10, 5751\n";

// A line that is refused costs that line alone: the others are still answered, the message names
// the line by its place in the input, and the status is 1 at the end. The doubled backslashes
// reach the shell as single ones, for its printf to turn into line ends.
TEST(CommandLineFormatsTest, StandardInputAnswersOneLineEach) {
    const Answer a = shell("printf '12-25-1990\\nnonsense\\n1990-12-26\\r\\n13-01-1990\\n' | "
                           "tavorin convert - --format csv");
    // CSV records end in CR LF whatever the input's line ends were: the first date here came with
    // LF and the second with CR LF.
    EXPECT_EQ(a.status, 1);
    EXPECT_EQ(a.out, "date,weekday,hebrew_year,hebrew_month,hebrew_month_name,hebrew_day\r\n"
                     "1990-12-25,Tuesday,5751,4,Tevet,8\r\n"
                     "1990-12-26,Wednesday,5751,4,Tevet,9\r\n");
    EXPECT_EQ(a.err,
              "tavorin: line 2: That is an invalid date or year is out of range of the program!\n"
              "tavorin: line 4: That is an invalid date or year is out of range of the program!\n");
    const Answer h = shell("printf '5787 nisan 15\\n5784 adar ii 14\\n5785 adar ii 1\\n' | tavorin hebrew -");
    EXPECT_EQ(h.status, 1);
    EXPECT_EQ(h.out, "Nisan 15, 5787 ==> April 22, 2027\nAdar II 14, 5784 ==> March 24, 2024\n");
    // 5785 is a common year with one Adar, so "adar ii" names no month in it, though the same
    // words are accepted for 5784 on the line before.
    EXPECT_EQ(h.err, "tavorin: line 3: That is an invalid date! Check month number or day number\n");
    const Answer j = shell("printf '' | tavorin convert - --format json");
    // Empty input is no fault. JSON still opens and closes its array, so a parser gets a valid,
    // empty document.
    EXPECT_EQ(j.status, 0);
    EXPECT_EQ(j.out, "[\n]\n");
}

TEST(CommandLineFormatsTest, StandardInputAsTextReadsAcrossItsBlocks) {
    // Each piece is read apart from the next: a line is cut between two
    // reads, a CR LF pair too, and the last line has no line end.
    const Answer a = tavorinReading({"convert", "-"}, {"nonsense\n12-2", "5-1990\n1990-12-26\r",
                                                       "\n12 27 ", "1990\nnonsense\n2/29/2024"});
    EXPECT_EQ(a.status, 1);
    EXPECT_EQ(a.out, std::string(December25) + December26 + December27 +
                         "February 29, 2024 ==> Adar I 20, 5784\n");
    EXPECT_EQ(a.err,
              "tavorin: line 1: That is an invalid date or year is out of range of the program!\n"
              "tavorin: line 5: That is an invalid date or year is out of range of the program!\n");
    // A short answer to a full or closed output fails as a long one does.
    const Answer full = shell("echo 12-25-1990 | tavorin convert - >/dev/full");
    // /dev/full refuses what is written to it. A single line may still be in a buffer when the
    // work is done, so the program has to notice a failure of the last flush too.
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "tavorin: write error: No space left on device\n");
    const Answer closed = shell("echo 12-25-1990 | tavorin convert - >&-");
    EXPECT_EQ(closed.status, 1);
    EXPECT_EQ(closed.err, "tavorin: write error: Bad file descriptor\n");
}

// Empty parts in the middle are kept, but a separator at the very end adds none: "a||b" gives
// three parts and "a|" one. A record whose last field is empty therefore comes out one part short.
std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, by);) parts.push_back(part);
    return parts;
}

TEST(CommandLineFormatsTest, IcsEventsAreTheEnginesDatesWithStableUids) {
    const std::string first = readBack("observances 5785 --format ics", "ics");
    // 2025 stands for the same Hebrew year as 5785, which gives a second file of the same events
    // to compare the UIDs with.
    const std::string again = readBack("observances 2025 --format ics", "ics");
    const auto events = split(first, '\n');
    std::vector<ObservanceEntry> entries;
    for (std::int16_t t = 1; t <= 13; ++t) {
        for (auto& e : observancesOfMonth(5785, t)) entries.push_back(e);
    }
    // One line an event, and one more at the end for the calendar itself, with its product line
    // and version.
    ASSERT_EQ(events.size(), entries.size() + 1);
    std::set<std::string> uids;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto f = split(events[i], '|');
        // Each index below needs all six fields to be there, so a wrong count stops the test and
        // shows the record.
        ASSERT_EQ(f.size(), 6u) << events[i];
        // The next day is found through day numbers, so it comes out right over the end of a month
        // or a year. An all-day event in iCalendar ends on the day after its last, which is why
        // the end differs from the start.
        const std::string next = dateFromDayNumber(dayNumber(entries[i].common) + 1);
        EXPECT_EQ(f[0], isoOf(makeDateText(entries[i].common)));
        EXPECT_EQ(f[1], isoOf(next));   // one all-day event
        // Just the start of the summary is compared, so it may go on after the name.
        EXPECT_EQ(f[2].rfind(std::string(entries[i].name), 0), 0u) << f[2];
        EXPECT_EQ(f[3], longHebrewDate(entries[i].date));
        uids.insert(f[4]);
        EXPECT_EQ(f[5].size(), 16u);
    }
    // A set drops repeats, so equal sizes mean that no two events share a UID.
    EXPECT_EQ(uids.size(), entries.size());
    EXPECT_EQ(events.back(), "-//TAVORIN//tavorin " + std::string(VersionText) + "//EN|2.0");
    // The same year asked again, as common or Hebrew, gives the same UIDs.
    auto uidsOf = [](const std::string& text) {
        std::vector<std::string> result;
        for (const auto& e : split(text, '\n')) {
            const auto f = split(e, '|');
            // The calendar's own line has two fields and is passed over here, leaving the UIDs in
            // the order of the events.
            if (f.size() == 6) result.push_back(f[4]);
        }
        return result;
    };
    EXPECT_EQ(uidsOf(first), uidsOf(again));

    const std::string yahrzeit = readBack("yahrzeit 11-19-1998 --start 1999 --format ics", "ics");
    const auto list = yahrzeitList(makeYahrzeitBasis(commonToHebrew("11-19-1998")), 1999, 30);
    const auto lines = split(yahrzeit, '\n');
    ASSERT_EQ(lines.size(), list.size() + 1);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto f = split(lines[i], '|');
        ASSERT_EQ(f.size(), 6u);
        EXPECT_EQ(f[0], isoOf(makeDateText(list[i].common)));
        EXPECT_EQ(f[2], "Yahrzeit " + longHebrewDate(list[i].date));
        // The description gives the date of death and its Hebrew date, so it is the same in all
        // the events of one list.
        EXPECT_EQ(f[3], "November 19, 1998 ==> Heshvan 30, 5759");
    }
    // Another death has other UIDs.
    EXPECT_NE(uidsOf(yahrzeit), uidsOf(readBack("yahrzeit 11-20-1998 --start 1999 --format ics", "ics")));
}

// RFC 5545 framing, byte for byte: CRLF after every line, none longer than
// 75 octets.
TEST(CommandLineFormatsTest, IcsLinesEndInCrlfAndAreFolded) {
    const Answer a = tavorin("yahrzeit 02-10-2184 --years 50 --format ics");
    ASSERT_EQ(a.status, 0);
    ASSERT_FALSE(a.out.empty());
    EXPECT_EQ(a.out.rfind("BEGIN:VCALENDAR\r\n", 0), 0u);
    EXPECT_TRUE(a.out.ends_with("END:VCALENDAR\r\n"));
    std::size_t start = 0;
    while (start < a.out.size()) {
        // Goes from one CR LF to the next; start then skips both characters. A last line without
        // CR LF finds no end and stops the test.
        const std::size_t end = a.out.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        // std::string counts bytes, which is how the limit is given, and the line end itself is
        // not part of the 75.
        EXPECT_LE(end - start, 75u);
        // An LF without a CR before it would sit inside such a line, so this finds line ends of
        // the wrong kind.
        EXPECT_EQ(a.out.substr(start, end - start).find('\n'), std::string::npos);
        start = end + 2;
    }
}

// ---- Faults: status and message ----

constexpr const char* Try = "Try 'tavorin --help'.\n";
// Each kind of input has its own wording: a common date, a year of either calendar, a Hebrew year,
// and a Hebrew month or day. The tests quote them in full, so a change of wording in the program
// has to be made here as well.
constexpr const char* BadDate = "That is an invalid date or year is out of range of the program!";
constexpr const char* BadYear = "Invalid Year! Out of Range";
constexpr const char* BadHebrewYear = "Invalid Year! Program range is 5660 to 5960";
constexpr const char* BadHebrewDate = "That is an invalid date! Check month number or day number";

// Status 2 is for a command that is written wrongly and points to the help; status 1 is for a
// well-formed command whose value is refused. The table keeps the two apart: "calendar 12" lacks
// an argument and gives 2, "calendar 13 1990" has a bad month and gives 1.
TEST(CommandLineFaultsTest, EachFaultHasItsStatusAndMessage) {
    struct Case {
        std::string args;
        int status;
        std::string err;   // the first line; a usage fault adds the Try line
    };
    // Several cases stand just outside a limit. 12-31-2200 is a good date, but after sunset it
    // needs the next day, which is out of range. 5900 with 100 years would run to 5999, past 5960.
    // The count of 302 is one more than the 301 years from 5660 to 5960. A value of several words
    // is quoted back joined by blanks, and a control byte in it as a question mark.
    const std::vector<Case> cases{
        // the program
        {"frob", 2, "tavorin: unknown command 'frob'"},
        {"--frob", 2, "tavorin: unknown option '--frob'"},
        // convert
        {"convert --frob", 2, "tavorin: The following argument was not expected: --frob"},
        {"convert 13-01-1990", 1, std::string("tavorin: '13-01-1990': ") + BadDate},
        {"convert 02-29-1900", 1, std::string("tavorin: '02-29-1900': ") + BadDate},
        {"convert 12-31-1899", 1, std::string("tavorin: '12-31-1899': ") + BadDate},
        {"convert 01-01-2201", 1, std::string("tavorin: '01-01-2201': ") + BadDate},
        {"convert 1990-13-01", 1, std::string("tavorin: '1990-13-01': ") + BadDate},
        {"convert 99999999999-1-1", 1, std::string("tavorin: '99999999999-1-1': ") + BadDate},
        {"convert \"$(printf '\\033[2J')\"", 1, std::string("tavorin: '?[2J': ") + BadDate},
        {"convert --format ics", 2, "tavorin: --format: ics not in {text,csv,json}"},
        // hebrew
        {"hebrew", 2, "tavorin: YEAR MONTH DAY is required"},
        {"hebrew 5787 nisan", 2, "tavorin: hebrew: YEAR MONTH DAY are needed, or - alone"},
        {"hebrew 5787 nisan 15 3", 2, "tavorin: YEAR MONTH DAY: At Most 3 required but received 4"},
        {"hebrew 5659 1 1", 1, std::string("tavorin: '5659 1 1': ") + BadHebrewYear},
        {"hebrew 5961 1 1", 1, std::string("tavorin: '5961 1 1': ") + BadHebrewYear},
        {"hebrew 5785 'adar ii' 1", 1, std::string("tavorin: '5785 adar ii 1': ") + BadHebrewDate},
        {"hebrew 5787 'adar iii' 1", 1, std::string("tavorin: '5787 adar iii 1': ") + BadHebrewDate},
        {"hebrew 5785 13 1", 1, std::string("tavorin: '5785 13 1': ") + BadHebrewDate},
        {"hebrew 5784 heshvan 30", 1, std::string("tavorin: '5784 heshvan 30': ") + BadHebrewDate},
        {"hebrew 5785 nisan 0", 1, std::string("tavorin: '5785 nisan 0': ") + BadHebrewDate},
        // calendar
        {"calendar 12", 2, "tavorin: calendar: MONTH and YEAR go together"},
        {"calendar 1 2 3", 2, "tavorin: MONTH YEAR: At Most 2 required but received 3"},
        {"calendar 13 1990", 1, std::string("tavorin: '13 1990': ") + BadDate},
        {"calendar 1 1899", 1, std::string("tavorin: '1 1899': ") + BadDate},
        // yahrzeit
        {"yahrzeit", 2, "tavorin: DATE or --file FILE is required"},
        {"yahrzeit 12-25-1990 x", 2, "tavorin: The following argument was not expected: x"},
        {"yahrzeit 12-25-1990 --years 0", 2, "tavorin: --years: Value 0 not in range 1 to 50"},
        {"yahrzeit 12-25-1990 --years 51", 2, "tavorin: --years: Value 51 not in range 1 to 50"},
        {"yahrzeit 12-25-1990 --years", 2, "tavorin: --years: 1 required INT:INT in [1 - 50] missing"},
        {"yahrzeit 12-25-1990 --start 1899", 1, std::string("tavorin: '1899': ") + BadYear},
        {"yahrzeit 12-25-1990 --start 2151", 1, std::string("tavorin: '2151': ") + BadYear},
        {"yahrzeit 12-32-1990", 1, std::string("tavorin: '12-32-1990': ") + BadDate},
        {"yahrzeit 12-31-2200 --after-sunset", 1, std::string("tavorin: '12-31-2200': ") + BadDate},
        {"yahrzeit 12-25-1990 --format xml", 2, "tavorin: --format: xml not in {text,csv,json,ics}"},
        // observances and months
        {"observances", 2, "tavorin: YEAR is required"},
        {"observances 5785 6", 2, "tavorin: The following argument was not expected: 6"},
        {"observances 1899", 1, std::string("tavorin: '1899': ") + BadYear},
        {"observances 5961", 1, std::string("tavorin: '5961': ") + BadYear},
        {"observances 2201", 1, std::string("tavorin: '2201': ") + BadYear},
        {"observances abc", 1, std::string("tavorin: 'abc': ") + BadYear},
        {"months", 2, "tavorin: YEAR is required"},
        {"months 5659", 1, std::string("tavorin: '5659': ") + BadYear},
        {"months 2024 --format ics", 2, "tavorin: --format: ics not in {text,csv,json}"},
        // parsha
        {"parsha 1899", 1, std::string("tavorin: '1899': ") + BadYear},
        {"parsha 5961", 1, std::string("tavorin: '5961': ") + BadYear},
        {"parsha 22022", 1, std::string("tavorin: '22022': ") + BadYear},
        {"parsha 13-01-2026", 1, std::string("tavorin: '13-01-2026': ") + BadDate},
        {"parsha 12-31-1899", 1, std::string("tavorin: '12-31-1899': ") + BadDate},
        {"parsha sabbath", 1, std::string("tavorin: 'sabbath': ") + BadDate},
        {"parsha 5900 --years 100", 1, std::string("tavorin: '5900 --years 100': ") + BadYear},
        {"parsha 2200 --years 2", 1, std::string("tavorin: '2200 --years 2': ") + BadYear},
        {"parsha 12-25-2026 --years 2", 2, "tavorin: parsha: --years goes with a YEAR, not a DATE"},
        {"parsha 5787 --years 0", 2, "tavorin: --years: Value 0 not in range 1 to 301"},
        {"parsha 5787 --years 302", 2, "tavorin: --years: Value 302 not in range 1 to 301"},
        {"parsha 5787 5788", 2, "tavorin: The following argument was not expected: 5788"},
        {"parsha 5787 --format xml", 2, ""},
        // --script, on every command
        {"convert --script klingon", 2, "tavorin: --script: klingon not in {latin,hebrew}"},
        {"parsha --script", 2, ""},
    };
    for (const Case& c : cases) {
        const Answer a = tavorin(c.args);
        EXPECT_EQ(a.status, c.status) << c.args;
        // A fault leaves standard output empty, so a program reading it never takes a message for
        // an answer.
        EXPECT_EQ(a.out, "") << c.args;
        // An empty message in the table means that its wording is left open; the status and the
        // empty output have been checked by then.
        if (c.err.empty()) continue;
        EXPECT_EQ(a.err, c.err + "\n" + (c.status == 2 ? Try : "")) << c.args;
    }
}

// ---- What the command line refuses and how it reads its input ----

TEST(CommandLineInputTest, OneDateOrNumberAndNothingAfterIt) {
    struct Case {
        std::string args;
        std::string err;   // "" for an answer
    };
    const std::string date = std::string(": ") + BadDate;
    // Most cases add something after a good value or write a number in another form. 2e3 and 0x7d0
    // both mean 2000 to a general number reader, a year within range, so their refusal shows that
    // plain digits alone are taken. The accepted forms at the end all mean December 25, 1990;
    // leading zeros do not change a number, so 0012 is 12 and 025 is 25.
    const std::vector<Case> cases{
        {"convert 12-25-19901", "tavorin: '12-25-19901'" + date},
        {"convert 12-25-1990xyz", "tavorin: '12-25-1990xyz'" + date},
        {"convert '12 25 1990 junk'", "tavorin: '12 25 1990 junk'" + date},
        {"convert '12-25-1990 12-26-1990'", "tavorin: '12-25-1990 12-26-1990'" + date},
        {"convert 12-25-1990.5", "tavorin: '12-25-1990.5'" + date},
        {"convert +12-25-1990", "tavorin: '+12-25-1990'" + date},
        {"convert 1990-12-25x", "tavorin: '1990-12-25x'" + date},
        {"calendar 12.4 1990", "tavorin: '12.4 1990'" + date},
        {"calendar 12 1990x", "tavorin: '12 1990x'" + date},
        {"yahrzeit 12-25-1990junk", "tavorin: '12-25-1990junk'" + date},
        {"yahrzeit 12-25-1990 --start 1995.0", std::string("tavorin: '1995.0': ") + BadYear},
        {"observances 2e3", std::string("tavorin: '2e3': ") + BadYear},
        {"observances 5785abc", std::string("tavorin: '5785abc': ") + BadYear},
        {"months 0x7d0", std::string("tavorin: '0x7d0': ") + BadYear},
        {"months ' 1990 1'", std::string("tavorin: ' 1990 1': ") + BadYear},
        {"hebrew 5785abc nisan 15", std::string("tavorin: '5785abc nisan 15': ") + BadHebrewYear},
        {"hebrew 5785 nisan 15th", std::string("tavorin: '5785 nisan 15th': ") + BadHebrewDate},
        {"hebrew 5785 7.0 15", std::string("tavorin: '5785 7.0 15': ") + BadHebrewDate},
        // what a date may be: the screens' separators, blanks around, ISO
        // with one-digit month and day
        {"convert ' 12 25 1990 '", ""},
        {"convert 12/25/1990", ""},
        {"convert 12.25.1990", ""},
        {"convert 1990-12-25", ""},
        {"convert 0012-025-1990", ""},
    };
    for (const Case& c : cases) {
        const Answer a = tavorin(c.args);
        if (c.err.empty()) {
            EXPECT_EQ(a.status, 0) << c.args << "\n" << a.err;
            EXPECT_EQ(a.out, December25) << c.args;
            continue;
        }
        EXPECT_EQ(a.status, 1) << c.args;
        EXPECT_EQ(a.out, "") << c.args;
        EXPECT_EQ(a.err, c.err + "\n") << c.args;
    }
    // One-digit months and days are taken in both orders, with the year first or last. Three
    // arguments give three lines, in their order.
    const Answer unpadded = tavorin("convert 1990-1-5 1990-01-5 1-5-1990");
    EXPECT_EQ(unpadded.status, 0) << unpadded.err;
    EXPECT_EQ(unpadded.out, "January 5, 1990 ==> Tevet 8, 5750\n"
                            "January 5, 1990 ==> Tevet 8, 5750\n"
                            "January 5, 1990 ==> Tevet 8, 5750\n");
    // A count is plain digits too; like any count out of its range, a usage
    // fault.
    const Answer hex = tavorin("yahrzeit 12-25-1990 --years 0x10");
    // 0x10 would be 16, well within 1 to 50, so it is the way it is written that is refused, with
    // a message different from the one for a count out of range.
    EXPECT_EQ(hex.status, 2);
    EXPECT_EQ(hex.out, "");
    EXPECT_EQ(hex.err, std::string("tavorin: --years: 0x10 is not a whole number of years\n") + Try);
}

// Two dates are fine as two arguments but not on one line of input, where a line is one date as a
// whole. Text and CSV get the same input, and must refuse the same lines with the same messages.
TEST(CommandLineInputTest, StandardInputTakesOneDateALine) {
    for (const char* format : {"text", "csv"}) {
        const Answer a = tavorinReading({"convert", "-", "--format", format},
                                        {"12-25-19901\n12-25-1990 12-26-1990\n12-26-1990\n"
                                         "1990-12-27 junk\n12-27-1990\n"});
        EXPECT_EQ(a.status, 1) << format;
        const std::string csv = "date,weekday,hebrew_year,hebrew_month,hebrew_month_name,hebrew_day\r\n"
                                "1990-12-26,Wednesday,5751,4,Tevet,9\r\n"
                                "1990-12-27,Thursday,5751,4,Tevet,10\r\n";
        EXPECT_EQ(a.out, std::string(format) == "csv" ? csv : std::string(December26) + December27);
        EXPECT_EQ(a.err, std::string("tavorin: line 1: ") + BadDate + "\ntavorin: line 2: " +
                             BadDate + "\ntavorin: line 4: " + BadDate + "\n") << format;
    }
    const Answer h = tavorinReading({"hebrew", "-"}, {"5787 nisan 15x\n5787x nisan 15\n5787 nisan 15\n"});
    EXPECT_EQ(h.status, 1);
    EXPECT_EQ(h.out, "Nisan 15, 5787 ==> April 22, 2027\n");
    EXPECT_EQ(h.err, std::string("tavorin: line 1: ") + BadHebrewDate + "\ntavorin: line 2: " +
                         BadHebrewYear + "\n");
}

TEST(CommandLineInputTest, ACarriageReturnAloneEndsALine) {
    // CR, CR LF and LF each end one line, in one read or across two.
    for (const char* format : {"text", "json"}) {
        // The first piece ends between the CR and the LF of one line end, and the last line is
        // closed by a CR with nothing after it but the end of the input.
        const Answer a = tavorinReading({"convert", "-", "--format", format},
                                        {"12-25-1990\r12-26-1990\r", "\n12-27-1990\r"});
        EXPECT_EQ(a.status, 0) << a.err;
        if (std::string(format) == "text") {
            EXPECT_EQ(a.out, std::string(December25) + December26 + December27);
        } else {
            // JSON has one object for each date, so three opening braces mean three answers.
            EXPECT_EQ(std::count(a.out.begin(), a.out.end(), '{'), 3) << a.out;
        }
    }
    const Answer h = tavorinReading({"hebrew", "-"}, {"5787 nisan 15\r5784 adar ii 14\r\n"});
    EXPECT_EQ(h.status, 0) << h.err;
    EXPECT_EQ(h.out, "Nisan 15, 5787 ==> April 22, 2027\nAdar II 14, 5784 ==> March 24, 2024\n");
}

TEST(CommandLineInputTest, AnOverlongLineIsRefusedAndTheRestGoesOn) {
    // A date followed by a long run of blanks is no date: the line is
    // longer than any, in one read or carried across many.
    const std::string blanks(1000, ' ');
    // The same overlong line comes once in a single piece and once in four. In the second form the
    // program must remember between reads that the line is already too long, and drop the blanks
    // until the line end. Blanks around a date are otherwise allowed, so it is the length that
    // counts here.
    for (const std::vector<std::string>& pieces :
         {std::vector<std::string>{"12-25-1990" + blanks + "\n12-26-1990\n"},
          std::vector<std::string>{"12-25-1990", blanks, blanks, "\n12-26-1990\n"}}) {
        for (const char* format : {"text", "csv"}) {
            const Answer a = tavorinReading({"convert", "-", "--format", format}, pieces);
            EXPECT_EQ(a.status, 1) << format;
            EXPECT_EQ(a.out, std::string(format) == "csv"
                                 ? "date,weekday,hebrew_year,hebrew_month,hebrew_month_name,"
                                   "hebrew_day\r\n1990-12-26,Wednesday,5751,4,Tevet,9\r\n"
                                 : December26);
            EXPECT_EQ(a.err, std::string("tavorin: line 1: ") + BadDate + "\n") << format;
        }
    }
    const Answer h = tavorinReading({"hebrew", "-"}, {"5787 nisan 15" + blanks + "\n5787 nisan 15\n"});
    EXPECT_EQ(h.status, 1);
    EXPECT_EQ(h.out, "Nisan 15, 5787 ==> April 22, 2027\n");
    // Without the blanks the line would be a good date, as the next one shows. An overlong line
    // gets the message for a wrong month or day.
    EXPECT_EQ(h.err, std::string("tavorin: line 1: ") + BadHebrewDate + "\n");
}

TEST(CommandLineInputTest, AnEndlessLineTakesNoMoreMemory) {
    // 300 MB without a line end: the program keeps what a date needs and no
    // more, however long the line.
    const Answer a = shell("head -c 300000000 /dev/zero | tavorin convert -");
    EXPECT_EQ(a.status, 1);
    EXPECT_EQ(a.out, "");
    EXPECT_EQ(a.err, std::string("tavorin: line 1: ") + BadDate + "\n");
    rusage usage{};
    // RUSAGE_CHILDREN gives the largest memory use of any child waited for so far, in kilobytes on
    // Linux. The limit is 100 MB, a third of the input, so a program that kept the whole line
    // would go over it. The figure also covers the commands run by earlier tests in the same
    // process.
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &usage), 0);
    EXPECT_LT(usage.ru_maxrss, 100 * 1024) << "KB at the most, in the program or head";
}

TEST(CommandLineInputTest, TheParsersMessagesShowControlBytesAsQuestionMarks) {
    // The bytes 033 and 007 are control characters that a terminal would act on. Each becomes one
    // question mark and the characters between them stay readable. The second command checks the
    // same for an unexpected argument, which is reported by another message.
    const Answer a = tavorin("convert --format \"$(printf '\\033]0;x\\007')\"");
    EXPECT_EQ(a.status, 2);
    EXPECT_EQ(a.err, std::string("tavorin: --format: ?]0;x? not in {text,csv,json}\n") + Try);
    const Answer b = tavorin("yahrzeit 12-25-1990 \"$(printf 'a\\033[2Jb')\"");
    EXPECT_EQ(b.status, 2);
    EXPECT_EQ(b.err, std::string("tavorin: The following argument was not expected: a?[2Jb\n") + Try);
}

TEST(CommandLineFaultsTest, AReadOrWriteThatFailsIsAFailure) {
    // Text, iCalendar, the version and the help are different kinds of output, and each has to
    // report a failed write.
    for (const char* args : {"observances 5785", "yahrzeit 12-25-1990 --format ics",
                             "--version", "--help"}) {
        const Answer full = shell(std::string("tavorin ") + args + " >/dev/full");
        EXPECT_EQ(full.status, 1) << args;
        EXPECT_EQ(full.err, "tavorin: write error: No space left on device\n") << args;
        // Here standard output is closed before the program starts, so the write fails for another
        // reason, and the message gives the system's own words for it.
        const Answer closed = shell(std::string("tavorin ") + args + " >&-");
        EXPECT_EQ(closed.status, 1) << args;
        EXPECT_EQ(closed.err, "tavorin: write error: Bad file descriptor\n") << args;
    }
    // Standard input that cannot be read is a failure too.
    const Answer unread = shell("tavorin convert - <&-");
    EXPECT_EQ(unread.status, 1);
    EXPECT_EQ(unread.err, "tavorin: read error: Bad file descriptor\n");
    // The shell can open a directory for reading, so the program starts normally and it is its
    // first read that fails.
    const Answer directory = shell("tavorin convert - </");
    EXPECT_EQ(directory.status, 1);
    EXPECT_EQ(directory.err, "tavorin: read error: Is a directory\n");
    // Many lines, larger than any buffer.
    const Answer many = shell("seq 1 20000 | sed 's/.*/12-25-1990/' | tavorin convert - >/dev/full");
    // 20000 answers are too many to wait in a buffer until the end, so the write fails while lines
    // are still coming in. The message must still appear just once.
    EXPECT_EQ(many.status, 1);
    EXPECT_EQ(many.err, "tavorin: write error: No space left on device\n");
}

// An iCalendar library that cannot be loaded (here a broken file found
// first on the loader's path) is a failure that says why, with nothing on
// standard output.
TEST(CommandLineFaultsTest, AnIcalLibraryThatCannotBeLoadedSaysWhy) {
    char dir[] = "/tmp/tavorin-ical-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string library = std::string(dir) + "/libical.so.3";
    // Creates an empty file and closes it at the end of the statement, before the program runs.
    // The loader finds it too short to be a library, which gives the ending of the message below.
    std::ofstream{library};
    const Answer a = shell("LD_LIBRARY_PATH=" + std::string(dir) +
                           " tavorin observances 5785 --format ics");
    std::remove(library.c_str());
    rmdir(dir);
    // The command itself was right, so this is status 1 and the message has no pointer to the
    // help.
    EXPECT_EQ(a.status, 1);
    EXPECT_EQ(a.out, "");
    EXPECT_EQ(a.err, "tavorin: iCalendar output needs libical.so.3, which cannot be loaded: " +
                         library + ": file too short\n");
}

TEST(CommandLineFaultsTest, APlainLocaleGivesTheSameAnswers) {
    for (const char* args : {"observances 5785", "calendar 2 2024", "yahrzeit 12-25-1990",
                             "months 5784", "convert 12-25-1990"}) {
        const Answer utf8 = shell(std::string("LC_ALL=C.UTF-8 tavorin ") + args);
        const Answer plain = shell(std::string("LC_ALL=C tavorin ") + args);
        EXPECT_EQ(plain.status, 0) << args;
        EXPECT_EQ(plain.out, utf8.out) << args;
        // Read as unsigned char, because a plain char may be signed: a byte above 127 would then
        // be negative and pass the comparison.
        for (unsigned char c : plain.out) EXPECT_LT(c, 128) << args;
    }
}

TEST(CommandLineTest, HelpAndVersion) {
    const Answer version = tavorin("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "tavorin " + std::string(VersionText) + "\n");
    const Answer help = tavorin("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    for (const char* command : {"convert", "hebrew", "calendar", "yahrzeit", "observances", "months"}) {
        // The two blanks before the name and the one after it match a row of the command list, not
        // the same word somewhere in a description.
        EXPECT_NE(help.out.find(std::string("  ") + command + " "), std::string::npos) << command;
        const Answer own = tavorin(std::string(command) + " --help");
        EXPECT_EQ(own.status, 0);
        EXPECT_NE(own.out.find(std::string("Usage: tavorin ") + command), std::string::npos);
    }
    EXPECT_NE(tavorin("yahrzeit --help").out.find("--after-sunset"), std::string::npos);
}

// The completion file offers the commands, each command's options and the
// formats it has.
TEST(CommandLineTest, BashCompletionOffersCommandsOptionsAndFormats) {
    // words is what has been typed so far, as shell words, the last one being completed; offered
    // is the whole reply joined by blanks, so the order of the offers counts too.
    struct Case {
        const char* words;
        const char* offered;
    };
    // An empty last word, written '', asks for all that can stand there, and a begun word for what
    // starts with it. The formats differ by command: months has no ics, while yahrzeit and omer
    // do.
    for (const Case& c : {Case{"tavorin ''", "convert hebrew calendar yahrzeit birthday observances months holidays omer times shabbat is-holy-day parsha --help --version"},
                          Case{"tavorin shabbat --we", "--weeks"},
                          Case{"tavorin shabbat --havdalah n", "nightfall"},
                          Case{"tavorin times --zone Asia/Kolk", "Asia/Kolkata"},
                          Case{"tavorin times --format ''", "text csv json ics"},
                          Case{"tavorin ob", "observances"},
                          Case{"tavorin yahrzeit 1-1-2000 --", "--format --script --help --start --years --year --after-sunset --file --name --custom --calendar-name"},
                          Case{"tavorin birthday --a", "--after-sunset --anniversary"},
                          Case{"tavorin yahrzeit --custom ''", "default hebcal both-adars"},
                          Case{"tavorin birthday x --format ''", "text csv json ics"},
                          Case{"tavorin parsha 5787 --", "--format --script --help --israel --years"},
                          Case{"tavorin parsha --format ''", "text csv json ics"},
                          Case{"tavorin months 2024 --script ''", "latin hebrew"},
                          Case{"tavorin yahrzeit x --format ''", "text csv json ics"},
                          Case{"tavorin months 2024 --format ''", "text csv json"},
                          Case{"tavorin hebrew 5787 ni", "nisan"},
                          Case{"tavorin holidays 5785 --no-r", "--no-rosh-chodesh"},
                          Case{"tavorin holidays 5785 --i", "--israel"},
                          Case{"tavorin omer --format ''", "text csv json ics"}}) {
        // The script is handed to bash, because completion works with arrays, which a plain shell
        // lacks. The quotes around END keep the outer shell from expanding the dollar signs before
        // bash sees them. COMP_CWORD is the index of the last word, the one under the cursor.
        const Answer a = shell(std::string("bash <<'END'\n. ") + COMPLETION_PATH +
                               "\nCOMP_WORDS=(" + c.words +
                               ")\nCOMP_CWORD=$((${#COMP_WORDS[@]}-1))\n_tavorin\n"
                               "echo \"${COMPREPLY[*]}\"\nEND\n");
        EXPECT_EQ(a.status, 0) << a.err;
        EXPECT_EQ(a.out, std::string(c.offered) + "\n") << c.words;
    }
}

// The completion has its own copy of the commands, their options and their
// formats: each must be what the program's help says, so that a command,
// option or format added to the program and not to the completion (or left
// behind in it) is found here.
TEST(CommandLineTest, BashCompletionAgreesWithTheProgramsHelp) {
    // Takes the commands from the Subcommands part of the help, then the options and the formats
    // from each command's own help, and asks the completion for the same things. Both sides are
    // sorted and joined into one line, so the order does not matter here, unlike in the test
    // above. Formats are written in the help as a list with bars, which is split into words.
    const std::string script = std::string("bash <<'END'\n. ") + COMPLETION_PATH + "\n" +
        "program='" + TAVORIN_PATH + "'\n" + R"(offered() {
    COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]}-1)); COMPREPLY=(); _tavorin
    printf '%s\n' "${COMPREPLY[@]}" | grep . | sort | tr '\n' ' '
}
commands=$("$program" --help | sed -n '/^Subcommands:/,/^$/p' | awk 'NR > 1 && NF { print $1 }')
[ -n "$commands" ] || echo "no commands in the help"
want=$(printf '%s\n' $commands --help --version | sort | tr '\n' ' ')
got=$(offered tavorin '')
[ "$got" = "$want" ] || echo "commands: completion [$got], help [$want]"
for c in $commands; do
    help=$("$program" "$c" --help)
    want=$(printf '%s\n' "$help" | grep -oE -- '(^|[ ,])--[a-z-]+' | tr -d ' ,' | sort -u | tr '\n' ' ')
    got=$(offered tavorin "$c" --)
    [ "$got" = "$want" ] || echo "$c options: completion [$got], help [$want]"
    want=$(printf '%s\n' "$help" | grep -oE -- '--format [a-z|]+' | cut -d' ' -f2 | tr '|' '\n' | grep . | sort | tr '\n' ' ')
    got=$(offered tavorin "$c" --format '')
    [ "$got" = "$want" ] || echo "$c --format: completion [$got], help [$want]"
done
END
)";
    const Answer a = shell(script);
    EXPECT_EQ(a.status, 0) << a.err;
    // The script prints a line just when two lists differ, or when no command was found in the
    // help, so an empty list cannot pass for agreement.
    EXPECT_EQ(a.out, "");
}

// The month as users write it: every spelling gives the answer of the
// month's own name, a plain Adar of a leap year is Adar II, and standard
// input reads the same names.
TEST(CommandLineTest, HebrewReadsTheMonthsAsUsersWriteThem) {
    struct Case {
        const char* args;
        const char* same;   // the answer of these arguments
    };
    // What a plain Adar means depends on the year: it is month 7 in the leap year 5784 and month 6
    // in the common year 5785. The Hebrew spellings at the end must lead to the same months as the
    // Latin ones.
    const Case cases[] = {
        {"5784 Sh\\'vat 15", "5784 shevat 15"},   {"5784 TISHREI 1", "5784 tishri 1"},
        {"5784 marcheshvan 29", "5784 heshvan 29"}, {"5784 teves 10", "5784 tevet 10"},
        {"5784 'adar 1' 30", "5784 'adar i' 30"},   {"5784 adar1 30", "5784 6 30"},
        {"5784 adar 14", "5784 'adar ii' 14"},      {"5784 'Adar 2' 14", "5784 7 14"},
        {"5785 adar 14", "5785 6 14"},              {"5784 nissan 15", "5784 nisan 15"},
        {"5784 iyyar 5", "5784 iyar 5"},            {"5784 tamuz 17", "5784 tammuz 17"},
        {"5784 'אדר ב׳' 14", "5784 7 14"},          {"5784 ניסן 15", "5784 nisan 15"},
    };
    for (const Case& c : cases) {
        const Answer a = tavorin(std::string("hebrew ") + c.args);
        EXPECT_EQ(a.status, 0) << c.args << ": " << a.err;
        // Both answers come from the program, so this shows that two spellings agree, not that the
        // date is right; the checks after the loop compare with fixed dates.
        EXPECT_EQ(a.out, tavorin(std::string("hebrew ") + c.same).out) << c.args;
    }
    EXPECT_EQ(tavorin("hebrew 5784 adar 14").out, "Adar II 14, 5784 ==> March 24, 2024\n");
    // \047 is the apostrophe in octal, since one cannot be written inside the shell's single
    // quotes. In "5784 adar 2 14" the month has two words without quotes, so the last number is
    // the day and the 2 belongs to the month.
    const Answer lines = shell("printf '5784 adar 2 14\\n5784 sh\\047vat 15\\n' | tavorin hebrew -");
    EXPECT_EQ(lines.out, "Adar II 14, 5784 ==> March 24, 2024\nShevat 15, 5784 ==> January 25, 2024\n");
}

// The portion of the Shabbat on or after a date, the Shabbat itself
// included; a year's every Shabbat under its heading; --years, --israel,
// and the portions in Hebrew letters. 5782 had Pesach on Shabbat: Israel
// read Acharei Mot on the diaspora's eighth day.
TEST(CommandLineTest, ParshaOfADateAndOfYears) {
    struct Case {
        const char* args;
        std::size_t lines;       // of the answer
        const char* first;       // its first line
        const char* last;        // its last line, or nothing to check
    };
    // April 20, 2022 is a Wednesday and gets the Shabbat of April 23. With --israel that same
    // Shabbat is asked for by its own date and is still the one given. A year's answer counts its
    // heading: 53 lines for 2026 are 52 Shabbatot. December 31, 2200 is the last day taken, and
    // its Shabbat may lie in 2201.
    const Case cases[] = {
        {"parsha 2022-04-20", 1, "Pesach VIII                  Nisan   22, 5782   April     23, 2022", ""},
        {"parsha 04-23-2022 --israel", 1,
         "Acharei Mot                  Nisan   22, 5782   April     23, 2022", ""},
        {"parsha '4 24 2022' --israel", 1,
         "Kedoshim                     Nisan   29, 5782   April     30, 2022", ""},
        {"parsha 2026-03-10 --script hebrew", 1,
         "ויקהל-פקודי                  כ״ה אדר תשפ״ו      March     14, 2026", ""},
        {"parsha 5787", 56, "WEEKLY PORTIONS FOR 5787 (2026 - 2027), DIASPORA",
         "Nitzavim-Vayelech            Elul    23, 5787   September 25, 2027"},
        {"parsha 2026 --israel", 53, "WEEKLY PORTIONS FOR 2026, ISRAEL",
         "Vayechi                      Tevet   16, 5787   December  26, 2026"},
        {"parsha 5786 --years 2 --script hebrew", 106, "פרשות השבוע תשפ״ו - תשפ״ז, חוץ לארץ",
         "נצבים-וילך                   כ״ג אלול תשפ״ז     September 25, 2027"},
        {"parsha 12-31-2200", 1, "Va'era                       Tevet   27, 5961   January    3, 2201", ""},
    };
    for (const Case& c : cases) {
        // The cases with Hebrew letters need a UTF-8 locale, whatever the one the tests are run
        // in.
        const Answer a = shell(std::string("LC_ALL=C.UTF-8 tavorin ") + c.args);
        ASSERT_EQ(a.status, 0) << c.args << ": " << a.err;
        const std::vector<std::string> lines = a.lines();
        ASSERT_EQ(lines.size(), c.lines) << c.args;
        EXPECT_EQ(lines.front(), c.first) << c.args;
        if (*c.last != '\0') {
            EXPECT_EQ(lines.back(), c.last) << c.args;
        }
    }
    // Every Shabbat of the range, one a line, in day order.
    const Answer all = tavorin("parsha 5660 --years 301 --format csv");
    ASSERT_EQ(all.status, 0);
    std::size_t shabbatot = 0;
    // Both ends are included, which makes the 301 years asked for above; the extra line in the
    // check after the loop is the CSV header.
    for (std::int16_t y = FirstHebrewYear; y <= LastHebrewYear; ++y) {
        shabbatot += hebrewYearReadings(y, Schedule::Diaspora).size();
    }
    EXPECT_EQ(all.lines().size(), shabbatot + 1);
    // The CR belongs to the CSV line end: the answer is split at LF, so the CR stays on the line.
    EXPECT_EQ(all.lines().at(1), "1899-09-09,Shabbat,5660,1,Tishri,5,Vayelech,parsha,,false\r");
    // As iCalendar: one event a Shabbat, its group as its category, the
    // same UIDs on every run and none twice; a festival Shabbat is in the
    // festival group with its day.
    const Answer ics = tavorin("parsha 5660 --years 301 --israel --format ics");
    ASSERT_EQ(ics.status, 0) << ics.err;
    std::vector<std::string> uids;
    std::size_t events = 0, portions = 0;
    for (const std::string& line : ics.lines()) {
        events += line.starts_with("BEGIN:VEVENT");
        portions += line == "CATEGORIES:parsha\r";
        if (line.starts_with("UID:")) uids.push_back(line);
    }
    // The count was made with the diaspora's schedule and is compared with Israel's. They read
    // different portions on some weeks, but the Shabbatot are the same days.
    EXPECT_EQ(events, shabbatot);
    EXPECT_EQ(uids.size(), events);
    EXPECT_EQ(std::set<std::string>(uids.begin(), uids.end()).size(), events);
    // Festival Shabbatot are in another group, so the portions are fewer than the events, but must
    // still be more than nine in ten.
    EXPECT_GT(portions, events * 9 / 10);
    EXPECT_NE(ics.out.find("X-WR-CALNAME:TAVORIN weekly portions 5660 - 5960, Israel\r\n"),
              std::string::npos);
    const Answer again = tavorin("parsha 5660 --years 301 --israel --format ics");
    std::vector<std::string> againUids;
    for (const std::string& line : again.lines()) {
        if (line.starts_with("UID:")) againUids.push_back(line);
    }
    // Compared as lists, so the order of the events must hold between runs as well.
    EXPECT_EQ(againUids, uids);
    const Answer json = tavorin("parsha 2022-04-20 --format json");
    EXPECT_EQ(json.lines().at(1),
              "  {\"date\":\"2022-04-23\",\"weekday\":\"Shabbat\",\"hebrew_year\":5782,"
              "\"hebrew_month\":8,\"hebrew_month_name\":\"Nisan\",\"hebrew_day\":22,"
              "\"name\":\"Pesach VIII\",\"group\":\"festival\",\"festival_day\":8,"
              "\"moved\":false}");
}

// --script hebrew on every command: the Hebrew dates in letters, the
// observances and portions by their Hebrew names, in every format; under
// a locale that is not UTF-8, a refusal with status 1 and nothing written.
TEST(CommandLineTest, HebrewScriptOnEveryCommand) {
    struct Case {
        const char* args;
        std::size_t line;   // which line of the answer
        const char* text;
    };
    // Text answers write the day and the year in letters, while CSV and JSON keep them as numbers
    // and change just the names: Tevet 15 is ט״ו in the first case and 15 in the second. The
    // calendar rows also check the alignment, since a Hebrew number is two to four characters for
    // one day.
    const Case cases[] = {
        {"convert 12-25-2026", 0, "December 25, 2026 ==> ט״ו טבת תשפ״ז"},
        {"convert 12-25-2026 --format json", 1,
         "  {\"date\":\"2026-12-25\",\"weekday\":\"Friday\",\"hebrew_year\":5787,"
         "\"hebrew_month\":4,\"hebrew_month_name\":\"טבת\",\"hebrew_day\":15}"},
        {"hebrew 5787 kislev 25", 0, "כ״ה כסלו תשפ״ז ==> December 5, 2026"},
        {"calendar 3 2027", 0, "          March 2027                       אדר א׳ תשפ״ז"},
        {"calendar 3 2027", 2, "       1   2   3   4   5   6               א׳  ב׳  ג׳  ד׳  ה׳  ו׳"},
        {"calendar 3 2027", 4, "  14  15  16  17  18  19  20          י״ד ט״ו ט״ז י״ז י״ח י״ט  כ׳"},
        {"yahrzeit 12-25-1990 --years 1", 0, "December 25, 1990 ==> ח׳ טבת תשנ״א"},
        {"yahrzeit 12-25-1990 --years 1 --format csv", 1, "1991-12-15,Sunday,5752,4,טבת,8\r"},
        {"observances 5784", 0, "OBSERVANCES AND HOLIDAYS FOR YEAR תשפ״ד ( 2023 - 2024 )"},
        {"observances 5784", 1,
         "ראש השנה           א׳ תשרי תשפ״ד       Shabbat     September 16, 2023"},
        {"observances 5784 --format csv", 1, "2023-09-16,Shabbat,5784,1,תשרי,1,ראש השנה,\r"},
        {"months 5787", 2, "א׳ תשרי תשפ״ז     <==>  September 12, 2026"},
        {"months 2027", 0, "Hebrew year תשפ״ז has 385 days"},
        {"months 2027", 2, "January   1, 2027  <==>  כ״ב טבת תשפ״ז"},
        {"parsha 5787 --format csv", 2, "2026-09-19,Shabbat,5787,1,תשרי,8,האזינו,parsha,,false\r"},
        {"holidays 5787", 0, "לוח השנה תשפ״ז (2026 - 2027), חוץ לארץ"},
        {"holidays 5787", 1,
         "ראש השנה א׳                    א׳ תשרי תשפ״ז      Shabbat     September 12, 2026"},
        {"holidays 2026 --israel --format csv", 2,
         "2026-02-02,Monday,5786,5,שבט,15,ט״ו בשבט,minor,,false\r"},
        {"omer 2025-04-24", 0, "Evening of Thursday, April 24, 2025 (כ״ז ניסן תשפ״ה): י״ב בעומר"},
    };
    for (const Case& c : cases) {
        const Answer a = shell(std::string("LC_ALL=C.UTF-8 tavorin ") + c.args + " --script hebrew");
        ASSERT_EQ(a.status, 0) << c.args << ": " << a.err;
        // The line number counts from 0, so the answer must have more lines than that before it is
        // used as an index.
        ASSERT_GT(a.lines().size(), c.line) << c.args;
        EXPECT_EQ(a.lines()[c.line], c.text) << c.args;
    }
    const Answer ics = shell("LC_ALL=C.UTF-8 tavorin observances 5784 --format ics --script hebrew");
    EXPECT_NE(ics.out.find("SUMMARY:ראש השנה\r\nDESCRIPTION:א׳ תשרי תשפ״ד\r\n"), std::string::npos);
    for (const char* args : {"convert 12-25-2026", "hebrew 5787 1 1", "calendar 3 2027",
                             "yahrzeit 12-25-1990", "observances 5784", "months 5787",
                             "holidays 5787", "omer 2025-04-24", "parsha 5787"}) {
        // Three ways to a locale without UTF-8: the C locale, a Latin-1 one, and LC_ALL left empty
        // so that LANG decides.
        for (const char* locale : {"LC_ALL=C", "LC_ALL=en_US.ISO-8859-1", "LC_ALL= LANG=POSIX"}) {
            const Answer a = shell(std::string(locale) + " tavorin " + args + " --script hebrew");
            EXPECT_EQ(a.status, 1) << locale << " " << args;
            EXPECT_EQ(a.out, "") << args;
            EXPECT_NE(a.err.find("tavorin: --script hebrew writes UTF-8, which the locale '"),
                      std::string::npos) << a.err;
        }
        // Latin letters are the default, so asking for them by name changes nothing, and the C
        // locale does not stand in their way.
        EXPECT_EQ(shell(std::string("LC_ALL=C tavorin ") + args + " --script latin").out,
                  tavorin(args).out) << args;
    }
}

TEST(CommandLineFormatsTest, JsonNumbersAreNumbers) {
    // Compared as raw text, because a parser could hide the difference: year, month and day stand
    // without quotes, while the date and the names have them.
    const Answer a = tavorin("convert 12-25-1990 --format json");
    EXPECT_EQ(a.out, "[\n  {\"date\":\"1990-12-25\",\"weekday\":\"Tuesday\",\"hebrew_year\":5751,"
                     "\"hebrew_month\":4,\"hebrew_month_name\":\"Tevet\",\"hebrew_day\":8}\n]\n");
    const Answer b = tavorin("observances 5785 --format json");
    // Index 0 is the opening bracket, so this is the second observance. It ends in a comma because
    // more follow.
    EXPECT_EQ(b.lines().at(2),
              "  {\"date\":\"2024-10-06\",\"weekday\":\"Sunday\",\"hebrew_year\":5785,"
              "\"hebrew_month\":1,\"hebrew_month_name\":\"Tishri\",\"hebrew_day\":4,"
              "\"name\":\"Fast of Gedaliah\",\"mark\":\"(+)\"},");
}

TEST(CommandLineFormatsTest, EachYahrzeitEventHasAUidOfItsOwn) {
    std::set<std::string> uids;
    std::size_t events = 0;
    // March 10, 2024 after sunset has the Hebrew date of March 11, so the second and the third
    // list fall on the same days, yet their events must not share UIDs: the date of death as typed
    // and the sunset option both count.
    for (const char* args : {"yahrzeit 03-10-2024 --years 50 --start 2100 --format ics",
                             "yahrzeit 03-11-2024 --years 50 --start 2100 --format ics",
                             "yahrzeit 03-10-2024 --after-sunset --years 50 --start 2100 --format ics"}) {
        const Answer a = tavorin(args);
        ASSERT_EQ(a.status, 0) << a.err;
        for (const std::string& line : a.lines()) {
            if (line.starts_with("BEGIN:VEVENT")) ++events;
            if (line.starts_with("UID:")) uids.insert(line);
        }
    }
    // Three lists of 50 events.
    EXPECT_EQ(events, 150u);
    EXPECT_EQ(uids.size(), events);
}

TEST(CommandLineTest, YahrzeitsCarriedIntoTheRangesFirstAndLastYears) {
    // 30 Adar I: 29 Adar in a common year, 30 Adar I in a leap one, from the
    // range's first Hebrew years (5660 is leap) to its last (5960 is common).
    const Answer first = tavorin("yahrzeit 03-01-1900 --years 2 --format csv");
    EXPECT_EQ(first.out, "date,weekday,hebrew_year,hebrew_month,hebrew_month_name,hebrew_day\r\n"
                         "1901-03-20,Wednesday,5661,6,Adar,29\r\n"
                         "1902-03-09,Sunday,5662,6,Adar I,30\r\n");
    const Answer last = tavorin("yahrzeit 03-10-2024 --start 2150 --years 50 --format csv");
    const auto lines = last.lines();
    // The header and fifty dates. With the last one in 5960, the first is in 5911.
    ASSERT_EQ(lines.size(), 51u) << last.out;
    EXPECT_EQ(lines.back(), "2200-03-17,Monday,5960,6,Adar,29\r");
    // After nightfall on the range's last days: the next day's Hebrew date,
    // where there is a next day.
    const Answer late = tavorin("yahrzeit 12-30-2200 --after-sunset");
    EXPECT_EQ(late.status, 0) << late.err;
    // The line shows the day as it was given with the Hebrew date of the day after. That date is
    // in 5961, a year the prompts do not take, but it is reached from a common date within the
    // range.
    EXPECT_EQ(late.lines().at(0), "December 30, 2200 ==> Tevet 24, 5961");
}

TEST(CommandLineTest, AfterSunsetTakesTheNextDaysHebrewDate) {
    const Answer a = tavorin("yahrzeit 12-25-1990 --after-sunset --years 3 --start 1991 --format csv");
    ASSERT_EQ(a.status, 0) << a.err;
    const Answer b = tavorin("yahrzeit 12-26-1990 --years 3 --start 1991 --format csv");
    // The files list the observed dates without the date of death, so the two commands must agree
    // to the byte.
    EXPECT_EQ(a.out, b.out);
    const Answer text = tavorin("yahrzeit 12-25-1990 --after-sunset --years 1");
    // The same day without the option is Tevet 8; the common date in the line stays as typed and
    // the Hebrew one moves on.
    EXPECT_EQ(text.lines().at(0), "December 25, 1990 ==> Tevet 9, 5751");
}

TEST(CommandLineTest, DefaultsAreTodayAndTheScreensStartYear) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char today[sizeof "-2147483648--2147483648--2147483648"];   // the longest: never cut
    std::snprintf(today, sizeof today, "%02d-%02d-%04d", local.tm_mon + 1, local.tm_mday,
                  local.tm_year + 1900);
    // With no date the command converts today, so it must equal the answer for today's date
    // written out.
    EXPECT_EQ(tavorin("convert").out, tavorin(std::string("convert ") + today).out);
    // 2160 is past 2150, the last year a list may start from, so the default stops there. A death
    // in 1960 is within the limits and starts from its own year, as the next line checks together
    // with the default of 30 years.
    EXPECT_EQ(tavorin("yahrzeit 05-05-2160").out, tavorin("yahrzeit 05-05-2160 --start 2150").out);
    EXPECT_EQ(tavorin("yahrzeit 05-05-1960").out, tavorin("yahrzeit 05-05-1960 --start 1960 --years 30").out);
}

}  // namespace
}  // namespace tavorin::testing
