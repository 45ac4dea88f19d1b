/*
 * Turns the program's arguments into one answer on standard output and an exit status.
 * runCommandLine sets up the commands with CLI11, parses, and hands the parsed values to the
 * matching run function, which reads the dates, builds records in a listing and has them written
 * in the chosen format. A Run goes by reference through these functions and holds what they share:
 * the streams, the format, today's date and the marks of failure. A rejected date is reported and
 * only marks the run failed, while wrong usage is thrown as Misuse and caught in runCommandLine. A
 * lone "-" makes convert and hebrew work line by line from standard input. finish has to come
 * last, because it closes the output and turns the marks of failure into the status.
 */
#include "screens/command_line.h"

#include <unistd.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/popup.h"
#include "screens/windows.h"
#include "engine/engine.h"
#include "screens/command_formats.h"
#include "screens/list_text.h"
#include "screens/places.h"
#include "screens/times_commands.h"
#include "screens/title_screen.h"

namespace tavorin {

namespace {

constexpr std::string_view ProgramName = "tavorin";
constexpr std::string_view TryHelp = "Try 'tavorin --help'.";
constexpr std::string_view ReadFromInput = "-";
constexpr std::int16_t ScreenYears = 30;
constexpr std::int16_t MostYears = 50;
// 65536 bytes, used twice: as the size of the stream's own buffer and as the fill at which
// convertLinesAsText writes its text out.
constexpr std::size_t OutputBuffer = 1 << 16;
constexpr std::size_t InputBlock = 1 << 16;

// What a usage fault says; the run ends with CommandMisused.
struct Misuse {
    std::string what;
};

// What one run carries from the arguments to the answers.
struct Run {
    std::FILE* out = stdout;
    std::FILE* err = stderr;
    OutputFormat format = OutputFormat::Text;
    // Set by any reported error and never cleared, so one bad date among many still gives
    // CommandFailed at the end although the others were answered.
    bool failed = false;
    int writeCause = 0;   // errno of a failed write past out's buffer
    // One list for the whole run, passed to each reading of a common date, so that bulk input does
    // not make a new one for every line.
    FieldList fields;
    // Taken once before parsing, so that a run crossing midnight keeps a single default day. The
    // commands that have a place ask the place's clock instead.
    CommonDateText today;
};

// An argument as it may be shown: control bytes become '?', so that a typed
// or piped escape never reaches the terminal through an error message.
std::string shown(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        // The cast matters where char is signed: a UTF-8 byte of 128 or more would be negative
        // there, count as less than 32 and turn into '?'.
        const auto code = static_cast<unsigned char>(c);
        out += code < 32 || code == 127 ? '?' : c;
    }
    return out + "'";
}

// The error box's words on standard error, after where it came from.
void complain(Run& run, std::string_view where, PopupId box) {
    // The program name is a string_view, so its length goes along as the precision; where is
    // copied into a string because %s needs a terminating zero.
    std::fprintf(run.err, "%.*s: %s: %s\n", static_cast<int>(ProgramName.size()),
                 ProgramName.data(), std::string(where).c_str(), errorText(box).c_str());
    // Only marks the run. The caller decides whether to stop or to go on with the next date.
    run.failed = true;
}

CommonDateText systemToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts months from 0 and years from 1900: tm_mon 11 and tm_year 126 become month 12 of
    // 2026.
    return makeDateText(static_cast<std::int16_t>(local.tm_mon + 1),
                        static_cast<std::int16_t>(local.tm_mday),
                        static_cast<std::int16_t>(local.tm_year + 1900));
}

bool allDigits(std::string_view text) {
    // Empty text is refused, so that an ISO date with nothing between its dashes, as "2026--05",
    // is no date.
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// ISO "yyyy-mm-dd" as the date prompt's month, day and year; nothing for
// any other text.
std::optional<std::string> fromIso(std::string_view text) {
    // Eight characters is the shortest form, "2026-1-5". The length is tested first, so text[4]
    // exists when it is read, and the dash there fixes the year at four characters.
    if (text.size() < 8 || text[4] != '-') return std::nullopt;
    // The search starts behind the first dash. Any third dash ends up in the day and is refused
    // there by allDigits.
    const std::size_t second = text.find('-', 5);
    if (second == std::string_view::npos) return std::nullopt;
    const std::string_view year = text.substr(0, 4), month = text.substr(5, second - 5),
                           day = text.substr(second + 1);
    if (!allDigits(year) || !allDigits(month) || !allDigits(day) || month.size() > 2 ||
        day.size() > 2) {
        return std::nullopt;
    }
    // "2026-3-7" becomes "3-7-2026". Only the shape was checked: "2026-13-40" passes as
    // "13-40-2026", and judging the values is left to the reader of the common date.
    return std::string(month) + "-" + std::string(day) + "-" + std::string(year);
}

// A date as the date prompt takes it, or ISO.
std::optional<CommonDateText> readDate(Run& run, std::string_view text) {
    // ISO is tried first; only text without that shape goes to the reader as it was typed.
    if (const auto iso = fromIso(text)) return readCommonDate(*iso, run.fields);
    return readCommonDate(text, run.fields);
}

// Folds ASCII letters only and asks no locale; every other byte is returned unchanged.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
    // Equal lengths are settled first, so one index serves both texts in the loop.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string_view trimmed(std::string_view text) {
    // Only blanks are cut, not tabs. The result is a view into the caller's text and is valid no
    // longer than that text.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

// A month number of the year, or its name in the year, any case.
std::int16_t readHebrewMonth(std::string_view text, std::int16_t year) {
    const std::string_view name = trimmed(text);
    // A first character that is a digit or a sign means a number; anything else is looked up as a
    // name. Empty text goes on to readNumber.
    if (!name.empty() && (name[0] < '0' || name[0] > '9') && name[0] != '-' && name[0] != '+') {
        // isLeapYear adds one, so the search covers 12 months, or 13 in a leap year. The year goes
        // into each lookup too, so the number returned is the month's number in that very year.
        const std::int16_t months = static_cast<std::int16_t>(12 + isLeapYear(year));
        for (std::int16_t m = 1; m <= months; ++m) {
            if (sameName(name, hebrewMonthName(HebrewDate{m, year, 1}))) return m;
        }
        // 0 is no month's number here, since the loop counts from 1. readHebrewDate puts it into
        // the date and leaves the refusal to isValidHebrewDate.
        return 0;
    }
    const NumberReading v = readNumber(text);
    return v.inRange ? v.value : 0;
}

// The Hebrew date, or the error box that rejects it.
struct HebrewReading {
    HebrewDate date;
    std::optional<PopupId> error;
};

HebrewReading readHebrewDate(std::string_view year, std::string_view month, std::string_view day) {
    HebrewReading r;
    const NumberReading y = readNumber(year);
    // The year is checked before anything else because reading the month needs it, for the leap
    // year and the names. A bad year therefore gets its own error box, and month and day are not
    // looked at.
    if (!within(y, FirstHebrewYear, LastHebrewYear)) {
        r.error = HebrewYearError;
        return r;
    }
    const NumberReading d = readNumber(day);
    // Unreadable parts become 0 rather than separate errors, so month and day share the one
    // validity check that follows.
    r.date = HebrewDate{readHebrewMonth(month, y.value), y.value, d.inRange ? d.value : 0};
    if (!isValidHebrewDate(r.date)) r.error = InvalidHebrewDateError;
    return r;
}

// The listing on standard output in the run's format.
void answer(Run& run, const Listing& listing) {
    // A false result is taken to mean that the iCalendar library did not load. No other format is
    // tried; the run is marked failed.
    if (writeListing(run.out, listing, run.format, std::time(nullptr))) return;
    std::fprintf(run.err, "%.*s: iCalendar output needs %s, which cannot be loaded\n",
                 static_cast<int>(ProgramName.size()), ProgramName.data(), TAVORIN_LIBICAL);
    run.failed = true;
}

DateRecord conversionRecord(const CommonDateText& date) {
    // The date is not checked again: callers pass one that readDate accepted or makeDateText
    // built.
    const CommonDate fields = commonDateOf(date);
    DateRecord r;
    r.commonDate = date;
    r.hebrew = commonToHebrew(fields);
    r.line = commonResultLine(fields, r.hebrew);
    return r;
}

DateRecord hebrewRecord(const HebrewDate& date) {
    // The counterpart of conversionRecord: here the Hebrew date is the given one and the common
    // date is computed. The callers have validated it through readHebrewDate.
    DateRecord r;
    r.hebrew = date;
    r.commonDate = hebrewToCommon(date);
    r.line = hebrewResultLine(date, r.commonDate);
    return r;
}

std::string lineName(long number) { return "line " + std::to_string(number); }

// Each line of standard input to visit with its number, without its line
// end; the input is read in large blocks. A read error ends the run failed.
template <typename Visit>
void forEachLine(Run& run, Visit visit) {
    std::vector<char> block(InputBlock);
    std::string carried;   // a line begun in an earlier block
    long number = 0;
    const auto line = [&](std::string_view text) {
        while (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        // The number goes up before the visit, so lines count from 1. Blank lines are visited and
        // counted too, which keeps the numbers in error messages in step with the input.
        visit(text, ++number);
    };
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, block.data(), block.size());
        // A signal interrupted the read before it delivered anything, so it is simply asked again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            // errno is saved at once, since the calls that print the message may change it. A line
            // begun before the error is dropped, not visited.
            const int cause = errno;
            std::fprintf(run.err, "%.*s: read error: %s\n", static_cast<int>(ProgramName.size()),
                         ProgramName.data(), std::strerror(cause));
            run.failed = true;
            return;
        }
        if (got == 0) break;
        const char* next = block.data();
        const char* const end = next + got;
        // When a block ends exactly in a line end, the remaining length is 0, memchr finds nothing
        // and the loop ends.
        while (const void* found = std::memchr(next, '\n', static_cast<std::size_t>(end - next))) {
            const char* const stop = static_cast<const char*>(found);
            if (carried.empty()) {
                // A line lying wholly inside the block is passed as a view into it, without a
                // copy. The next read overwrites the block, so visit must not keep the view.
                line(std::string_view(next, static_cast<std::size_t>(stop - next)));
            } else {
                // The line began in an earlier block: with "12-25-" at the end of one block and
                // "1990" at the start of the next, the two are joined here and visited as one
                // line.
                carried.append(next, stop);
                line(carried);
                carried.clear();
            }
            next = stop + 1;
        }
        // What follows the last line end waits for the next block. A line longer than a block
        // grows here over several reads.
        carried.append(next, end);
    }
    // The last line may lack a line end and is still visited. Input that ends in a line end leaves
    // nothing here, so no extra empty line appears.
    if (!carried.empty()) line(carried);
}

// Each line of standard input through read, one answer a line.
template <typename Read>
void answerLines(Run& run, bool named, Read read) {
    // The start and the end are written even if no line gives a record, so the frame of the format
    // is complete. Records go out as they are read and are not collected, so memory does not grow
    // with the input.
    writeStart(run.out, run.format, named);
    bool first = true;
    forEachLine(run, [&](std::string_view line, long number) {
        if (const std::optional<DateRecord> record = read(line, number)) {
            writeRecord(run.out, *record, run.format, named, first);
            // Cleared only after a record was written: if the first lines are rejected, the first
            // accepted one still counts as the first.
            first = false;
        }
    });
    writeEnd(run.out, run.format);
}

// A date's result line behind text, all of it inlined: the inner loop of
// the bulk conversion.
[[gnu::flatten]] void appendConversion(std::string& text, const CommonDate& date) {
    appendCommonResultLine(text, date, commonToHebrew(date));
    text += '\n';
}

// The text on out's descriptor itself, past the stream's buffer (emptied
// first), which would only copy it; the first failure is kept for finish.
void writeDirect(Run& run, std::string_view text) {
    // After a failure later text is dropped, so the output never continues behind a gap and the
    // first errno is the one reported.
    if (run.writeCause != 0) return;
    // Whatever the stream still holds has to reach the descriptor first, or it would appear behind
    // text that was produced later.
    if (std::fflush(run.out) != 0) {
        run.writeCause = errno;
        return;
    }
    while (!text.empty()) {
        const ssize_t done = write(fileno(run.out), text.data(), text.size());
        if (done < 0 && errno == EINTR) continue;
        // A write of 0 bytes sets no errno, so EIO stands for it. Trying again instead could loop
        // without end.
        if (done <= 0) {
            run.writeCause = done < 0 ? errno : EIO;
            return;
        }
        // write may take fewer bytes than offered, as on a pipe; the loop goes on with the rest.
        text.remove_prefix(static_cast<std::size_t>(done));
    }
}

// convert - as text: each result line goes straight into one large buffer,
// with no record made for it.
void convertLinesAsText(Run& run) {
    std::string text;
    // 65536 + 16384 = 81920 bytes. The text is emptied as soon as it reaches 65536, so the line
    // that crosses the mark fits without a new allocation, and clear keeps the memory for the next
    // round.
    text.reserve(OutputBuffer + OutputBuffer / 4);
    forEachLine(run, [&](std::string_view line, long number) {
        // Kept in a variable because the reader gets a view into it when the line was ISO.
        const std::optional<std::string> iso = fromIso(line);
        CommonDate date;
        if (!readCommonDateFields(iso ? *iso : line, run.fields, date)) {
            complain(run, lineName(number), InvalidDateError);
            // A bad line gives no output line, only a numbered message on standard error, so the
            // output can be shorter than the input.
            return;
        }
        appendConversion(text, date);
        if (text.size() >= OutputBuffer) {
            writeDirect(run, text);
            text.clear();
        }
    });
    // The rest that never reached 65536 bytes; for short input that is the whole answer.
    writeDirect(run, text);
}

void runConvert(Run& run, std::vector<std::string> dates) {
    // "-" means standard input only when it is the sole argument. Among other dates it is read as
    // a date like the rest.
    if (dates.size() == 1 && dates[0] == ReadFromInput && run.format == OutputFormat::Text) {
        convertLinesAsText(run);
        return;
    }
    if (dates.size() == 1 && dates[0] == ReadFromInput) {
        // CSV and JSON need the complete record and the writer's start and end, so they do not
        // take the direct text path.
        answerLines(run, false, [&](std::string_view line, long number) -> std::optional<DateRecord> {
            if (const auto date = readDate(run, line)) return conversionRecord(*date);
            complain(run, lineName(number), InvalidDateError);
            return std::nullopt;
        });
        return;
    }
    // Today joins the list as text and goes through the same reading as a typed date, so the loop
    // needs no special case.
    if (dates.empty()) dates.push_back(run.today);
    Listing listing;
    for (const std::string& text : dates) {
        if (const auto date = readDate(run, text)) {
            listing.records.push_back(conversionRecord(*date));
        } else {
            // The loop goes on after a bad date: the good ones are still answered and the run ends
            // failed.
            complain(run, shown(text), InvalidDateError);
        }
    }
    answer(run, listing);
}

// "5787 nisan 15", "5784 adar ii 14": the year first, the day last and the
// month between.
std::optional<DateRecord> hebrewLine(Run& run, std::string_view line, long number) {
    const std::string_view text = trimmed(line);
    const std::size_t yearEnd = text.find(' ');
    // Cutting at the first and at the last blank leaves a month name of two words whole. In "5784
    // adar ii 14" the blanks are at 4 and 12, so the month is the 7 characters from 5 on, "adar
    // ii".
    const std::size_t dayStart = text.rfind(' ');
    HebrewReading r;
    // No blank at all, or the same blank found from both sides, means fewer than three words.
    if (yearEnd == std::string_view::npos || dayStart == yearEnd) {
        r.error = InvalidHebrewDateError;
    } else {
        r = readHebrewDate(text.substr(0, yearEnd),
                           text.substr(yearEnd + 1, dayStart - yearEnd - 1),
                           text.substr(dayStart + 1));
    }
    if (r.error) {
        complain(run, lineName(number), *r.error);
        return std::nullopt;
    }
    return hebrewRecord(r.date);
}

void runHebrew(Run& run, const std::vector<std::string>& parts) {
    if (parts.size() == 1 && parts[0] == ReadFromInput) {
        answerLines(run, false, [&](std::string_view line, long number) {
            return hebrewLine(run, line, number);
        });
        return;
    }
    // The parser lets one to three words through, so one word other than "-", or two, is refused
    // here. A month name of two words has to come as a single quoted argument, unlike on an input
    // line.
    if (parts.size() != 3) throw Misuse{"hebrew: YEAR MONTH DAY are needed, or - alone"};
    const HebrewReading r = readHebrewDate(parts[0], parts[1], parts[2]);
    if (r.error) {
        complain(run, shown(parts[0] + " " + parts[1] + " " + parts[2]), *r.error);
        return;
    }
    Listing listing;
    listing.records.push_back(hebrewRecord(r.date));
    answer(run, listing);
}

// The grid's lines as the panel shows them, the marked day behind ">".
std::vector<std::string> gridLines(const MonthGrid& grid) {
    std::vector<std::string> lines;
    lines.push_back(std::string(static_cast<std::size_t>(grid.titleOffset), ' ') + grid.title);
    lines.emplace_back(WeekdayHeader);
    // The first week is indented to the column of its weekday, so that day 1 stands under its name
    // in the header.
    std::string row(static_cast<std::size_t>(gridColumn(grid.firstWeekday)), ' ');
    Weekday weekday = grid.firstWeekday;
    for (int d = 1; d <= grid.days; ++d) {
        std::string cell = gridCell(d);
        // The mark replaces the blank just before the day's first digit, so the width of the cell
        // and the columns stay the same. This needs a blank at the front of every marked cell. A
        // marked of 0 matches no day, as d starts at 1.
        if (d == grid.marked) cell[cell.find_first_not_of(' ') - 1] = '>';
        row += cell;
        // Shabbat is the last column, so it closes the row.
        if (weekday == Weekday::Shabbat) {
            lines.push_back(row);
            row.clear();
        }
        weekday = nextWeekday(weekday);
    }
    // The last, unfinished week. A month that ends on Shabbat leaves the row empty and adds no
    // line.
    if (!row.empty()) lines.push_back(row);
    return lines;
}

// The two calendar panels' grids stand this far apart.
constexpr std::size_t GridDistance = 37;

std::vector<std::string> sideBySide(const std::vector<std::string>& left,
                                    const std::vector<std::string>& right) {
    std::vector<std::string> lines;
    // The longer grid sets the number of lines, because the two months can spread over different
    // numbers of weeks.
    for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
        std::string line = i < left.size() ? left[i] : std::string();
        if (i < right.size()) {
            // Pads the left line to 37 characters, so the right grid starts at the same column in
            // every row, also where the left grid has ended. A left line longer than 37 would be
            // cut.
            line.resize(GridDistance, ' ');
            line += right[i];
        }
        // Trailing blanks go. In a line of blanks only, find_last_not_of gives npos, and adding 1
        // wraps to 0, which leaves an empty line.
        lines.emplace_back(line.substr(0, line.find_last_not_of(' ') + 1));
    }
    return lines;
}

void runCalendar(Run& run, const std::vector<std::string>& parts) {
    // The parser accepts none, one or two words. None means this month; one alone would leave open
    // whether it is the month or the year.
    if (parts.size() == 1) throw Misuse{"calendar: MONTH and YEAR go together"};
    std::int16_t month = monthOf(run.today), year = yearOf(run.today);
    if (parts.size() == 2) {
        const NumberReading m = readNumber(parts[0]);
        const NumberReading y = readNumber(parts[1]);
        if (!within(m, 1, 12) || !within(y, FirstCommonYear, LastCommonYear)) {
            complain(run, shown(parts[0] + " " + parts[1]), InvalidDateError);
            return;
        }
        month = m.value;
        year = y.value;
    }
    // Typed years were checked above, so this catches a system clock that stands outside the
    // supported years.
    if (year < FirstCommonYear || year > LastCommonYear) {
        complain(run, shown(run.today), InvalidDateError);
        return;
    }
    // Today is marked when the month holds it; the Hebrew month beside is
    // the one that holds today, else the one that holds the first day.
    const bool holdsToday = monthOf(run.today) == month && yearOf(run.today) == year;
    const CommonDateText shownDay = holdsToday ? run.today : makeDateText(month, 1, year);
    MonthGrid common = commonMonthGrid(shownDay);
    MonthGrid hebrew = hebrewMonthGrid(commonToHebrew(shownDay));
    // Without today in it, the month was reached through its first day only, and that day must not
    // look like today.
    if (!holdsToday) common.marked = hebrew.marked = 0;

    Listing listing;
    // Text shows the two grids and has no records. The other formats have no grid and get one
    // record for each day of the common month.
    if (run.format == OutputFormat::Text) {
        listing.heading = sideBySide(gridLines(common), gridLines(hebrew));
    } else {
        for (int d = 1; d <= common.days; ++d) {
            listing.records.push_back(
                conversionRecord(makeDateText(month, static_cast<std::int16_t>(d), year)));
        }
    }
    answer(run, listing);
}

struct YahrzeitRequest {
    std::string date;
    // Empty when the option was not given; the year offered for the date of death is used then.
    std::string start;
    // The parser holds it between 1 and 50, so the later cast to 16 bits loses nothing.
    int years = ScreenYears;
    bool afterSunset = false;
};

void runYahrzeitList(Run& run, const YahrzeitRequest& request) {
    const auto death = readDate(run, request.date);
    if (!death) {
        complain(run, shown(request.date), InvalidDateError);
        return;
    }
    // After nightfall the Hebrew day is already the next common day's.
    CommonDateText hebrewDay = *death;
    if (request.afterSunset) {
        hebrewDay = dateFromDayNumber(dayNumber(*death) + 1);
        // The step to the next day can leave the supported range: December 31 of the last year
        // moves into January of the year after it, which is refused.
        if (yearOf(hebrewDay) > LastCommonYear) {
            complain(run, shown(request.date), InvalidDateError);
            return;
        }
    }
    // Worked out from the date of death itself, not from the day moved by --after-sunset.
    std::int16_t start = offeredStartYear(*death);
    if (!request.start.empty()) {
        const NumberReading v = readNumber(request.start);
        if (!within(v, FirstStartYear, LastStartYear)) {
            complain(run, shown(request.start), InvalidYearError);
            return;
        }
        start = v.value;
    }
    const HebrewDate hebrew = commonToHebrew(hebrewDay);
    Listing listing;
    listing.kind = EventKind::Yahrzeit;
    // Pairs the common date as it was given with the Hebrew date, which with --after-sunset
    // belongs to the following common day.
    listing.description = commonResultLine(*death, hebrew);
    listing.heading.push_back(listing.description);
    // Made from the two dates alone, so the same death gets the same key whatever --start and
    // --years say, while --after-sunset changes it.
    listing.eventKey = "yahrzeit " + isoDate(*death) + " " + longHebrewDate(hebrew);
    const auto entries = yahrzeitList(makeYahrzeitBasis(hebrew), start,
                                      static_cast<std::int16_t>(request.years));
    for (const YahrzeitEntry& entry : entries) {
        DateRecord r;
        r.commonDate = entry.commonDate;
        r.hebrew = entry.date;
        r.line = trimmed(yahrzeitLine(entry));
        listing.records.push_back(std::move(r));
    }
    answer(run, listing);
}

std::optional<GivenYear> givenYear(Run& run, std::string_view text) {
    const auto year = readGivenYear(text);
    // The message is given here, so callers only have to return when nothing comes back.
    if (!year) complain(run, shown(text), InvalidYearError);
    return year;
}

void runObservances(Run& run, const std::string& yearText) {
    const auto year = givenYear(run, yearText);
    if (!year) return;
    Listing listing;
    listing.kind = EventKind::Observance;
    listing.named = true;
    listing.heading.push_back(observancesHeading(year->hebrewYear));
    // All thirteen month numbers are asked for in every year; the leap year is not looked at here.
    for (std::int16_t t = 1; t <= 13; ++t) {
        for (const ObservanceEntry& entry : observancesOfMonth(year->hebrewYear, t)) {
            DateRecord r;
            r.commonDate = entry.commonDate;
            r.hebrew = entry.date;
            r.line = trimmed(observanceLine(entry));
            r.name = entry.name;
            r.mark = entry.mark;
            listing.records.push_back(std::move(r));
        }
    }
    answer(run, listing);
}

void runMonths(Run& run, const std::string& yearText) {
    const auto year = givenYear(run, yearText);
    if (!year) return;
    Listing listing;
    listing.heading = {yearLengthLine(year->hebrewYear), secondLengthLine(*year)};
    for (const MonthRow& row : monthRows(*year)) {
        DateRecord r;
        r.commonDate = row.commonDate;
        r.hebrew = row.hebrew;
        r.line = trimmed(row.line);
        listing.records.push_back(std::move(r));
    }
    answer(run, listing);
}

// ---- The answers that need a place ----

constexpr std::int32_t MostWeeks = 520;

// Shared by convert, times, shabbat and is-holy-day, each of which fills only part of it: weeks
// belongs to shabbat, now and at belong to convert and is-holy-day.
struct PlaceRequest {
    PlaceOptions options;
    std::string date;      // the common date, default today at the place
    std::string at;        // "yyyy-mm-ddThh:mm" on the place's clock, for "now"
    bool now = false;
    std::int32_t weeks = 1;
};

void addPlaceOptions(CLI::App* command, PlaceOptions& options, bool rules) {
    // The parser stores the values through references, so the options must outlive the parse. With
    // rules false the command gets only the choice of the place; candles, havdalah and israel keep
    // their defaults.
    command->add_option("--city", options.city,
                        "A city of the system's time zones (zone1970.tab), any case")
        ->option_text("NAME");
    command->add_option("--latitude", options.latitude,
                        "Degrees north (south negative); with --longitude and --zone")
        ->option_text("DEG");
    command->add_option("--longitude", options.longitude, "Degrees east (west negative)")
        ->option_text("DEG");
    command->add_option("--zone", options.zone, "The place's time zone, as Asia/Jerusalem")
        ->option_text("AREA/CITY");
    if (!rules) return;
    command->add_option("--candles", options.candles,
                        "Minutes before sunset to light candles (default 18; Jerusalem 40)")
        ->option_text("MIN");
    command->add_option("--havdalah", options.havdalah,
                        "Minutes after sunset to end Shabbat, or nightfall (default: the sun "
                        "8.5 degrees below the horizon)")
        ->option_text("MIN");
    command->add_flag("--israel", options.israel, "Israel's festivals (default the diaspora's)");
}

// The run's place, or its fault said and the run failed or misused.
std::optional<ChosenPlace> placeOf(Run& run, const PlaceOptions& options) {
    PlaceFault fault;
    std::optional<ChosenPlace> where = choosePlace(options, PlaceSources{}, fault);
    if (!where) {
        // A wrong combination of options ends the run as misuse. Any other fault is printed here
        // and marks the run failed, so callers just return.
        if (fault.misuse) throw Misuse{fault.message};
        std::fprintf(run.err, "%.*s: %s\n", static_cast<int>(ProgramName.size()),
                     ProgramName.data(), fault.message.c_str());
        run.failed = true;
        return std::nullopt;
    }
    // A warning does not take the place away: the answer is still given, but the run ends failed.
    for (const std::string& w : where->warnings) {
        std::fprintf(run.err, "%.*s: %s\n", static_cast<int>(ProgramName.size()),
                     ProgramName.data(), w.c_str());
        run.failed = true;
    }
    return where;
}

// The instant "now" stands for: the system's clock, or --at on the
// place's clock.
std::optional<UtcSeconds> nowAt(Run& run, const ChosenPlace& where, const std::string& at) {
    if (at.empty()) return static_cast<UtcSeconds>(std::time(nullptr));
    const std::size_t t = at.find('T');
    // The view is made on at itself, not on a temporary copy, so it stays valid to the end of the
    // function. Without a 'T' it is empty and fails the length test below.
    const std::string_view clock = t == std::string::npos ? std::string_view() : std::string_view(at).substr(t + 1);
    const auto date = t == std::string::npos ? std::nullopt : readDate(run, at.substr(0, t));
    // The length is tested first, so the indexes that follow exist. Both numbers need two digits:
    // "7:30" is refused, and so is "24:00".
    const bool clockFits = clock.size() == 5 && clock[2] == ':' && allDigits(clock.substr(0, 2)) &&
                           allDigits(clock.substr(3)) && std::atoi(std::string(clock.substr(0, 2)).c_str()) < 24 &&
                           std::atoi(std::string(clock.substr(3)).c_str()) < 60;
    if (!date || !clockFits) {
        throw Misuse{"--at: a local time as 2026-12-25T17:30, not " + shown(at)};
    }
    // Seconds since midnight on the place's clock: 17:30 gives 17 * 3600 + 30 * 60 = 63000.
    const std::int32_t second = std::atoi(std::string(clock.substr(0, 2)).c_str()) * 3600 +
                                std::atoi(std::string(clock.substr(3)).c_str()) * 60;
    return where.clock.utcOf(dayNumber(*date), second);
}

// The day asked for, or today on the place's clock.
std::optional<DayNumber> placeDay(Run& run, const ChosenPlace& where, const std::string& text) {
    // Not run.today: at the place it may already be, or still be, another date than on the
    // system's clock.
    if (text.empty()) return where.clock.dayOf(static_cast<UtcSeconds>(std::time(nullptr)));
    if (const auto date = readDate(run, text)) return dayNumber(*date);
    complain(run, shown(text), InvalidDateError);
    return std::nullopt;
}

void answerTimed(Run& run, const TimedListing& listing) {
    if (writeTimedListing(run.out, listing, run.format, std::time(nullptr))) return;
    std::fprintf(run.err, "%.*s: iCalendar output needs %s, which cannot be loaded\n",
                 static_cast<int>(ProgramName.size()), ProgramName.data(), TAVORIN_LIBICAL);
    run.failed = true;
}

void runTimes(Run& run, const PlaceRequest& request) {
    const auto where = placeOf(run, request.options);
    if (!where) return;
    // The place comes before the day, since a day left out is taken from the place's clock.
    const auto day = placeDay(run, *where, request.date);
    if (!day) return;
    answerTimed(run, dayTimesListing(*where, *day));
}

void runShabbat(Run& run, const PlaceRequest& request) {
    const auto where = placeOf(run, request.options);
    if (!where) return;
    const auto day = placeDay(run, *where, request.date);
    if (!day) return;
    answerTimed(run, shabbatListing(*where, *day, request.weeks));
}

// convert --now: the Hebrew date that has begun at the place; without a
// place, today's by the system's clock.
bool runConvertNow(Run& run, const PlaceRequest& request) {
    // Without a place given or kept, the system's today; any other fault
    // of the place is said.
    PlaceFault fault;
    // A trial choice that prints nothing. With --at a place is required, so the way back to the
    // system's today is closed and placeOf below reports the fault.
    if (request.at.empty() && !choosePlace(request.options, PlaceSources{}, fault) && fault.none) {
        return false;
    }
    const std::optional<ChosenPlace> where = placeOf(run, request.options);
    // True although nothing was answered: placeOf has said why, and false would make the caller
    // convert the system's today on top of it.
    if (!where) return true;
    const auto now = nowAt(run, *where, request.at);
    const DayAtPlace today = dayAtPlace(*where, *now);
    const CommonDate fields = commonDateOf(today.day);
    DateRecord r;
    r.commonDate = makeDateText(fields);
    // After sunset the common date stays and the Hebrew date moves on: in the evening of December
    // 25 the record shows December 25 with the Hebrew date of December 26.
    r.hebrew = commonToHebrew(today.afterSunset ? commonDateOf(today.day + 1) : fields);
    r.line = commonResultLine(fields, r.hebrew);
    Listing listing;
    listing.records.push_back(std::move(r));
    answer(run, listing);
    return true;
}

// The status says it: 0 on Shabbat or a festival, 1 otherwise.
int runIsHolyDay(Run& run, const PlaceRequest& request) {
    if (!request.date.empty() && (request.now || !request.at.empty())) {
        throw Misuse{"is-holy-day: a DATE, or --now: not both"};
    }
    // A given date is judged as a whole day, without a place or its sunset; of the place options
    // only --israel counts.
    if (!request.date.empty()) {
        const auto date = readDate(run, request.date);
        if (!date) {
            complain(run, shown(request.date), InvalidDateError);
            // Not CommandFailed, which here is the answer "no".
            return CommandMisused;
        }
        return isRestDay(dayNumber(*date), request.options.israel) ? CommandSucceeded
                                                                    : CommandFailed;
    }
    const auto where = placeOf(run, request.options);
    if (!where) return CommandMisused;
    const auto now = nowAt(run, *where, request.at);
    return isRestAt(*where, *now) ? CommandSucceeded : CommandFailed;
}

// Has to match the names given to command() in runCommandLine. A name listed here but not set up
// there would leave the parser without any command; one left out here would still work, but with
// all commands set up.
constexpr std::array<std::string_view, 9> CommandNames{
    "convert", "hebrew", "calendar", "yahrzeit", "observances", "months", "times", "shabbat", "is-holy-day"};

// Needs an entry for every name that addFormat accepts, because the lookup with at() throws
// std::out_of_range, which runCommandLine does not catch.
const std::map<std::string, OutputFormat> FormatNames{{"text", OutputFormat::Text},
                                                      {"csv", OutputFormat::Csv},
                                                      {"json", OutputFormat::Json},
                                                      {"ics", OutputFormat::Ics}};

void addFormat(CLI::App* command, std::string& format, bool events) {
    // ics is offered only with events, so that the parser refuses it for commands such as convert,
    // whose line-by-line answers never meet it.
    const std::vector<std::string> names =
        events ? std::vector<std::string>{"text", "csv", "json", "ics"}
               : std::vector<std::string>{"text", "csv", "json"};
    command
        ->add_option("--format", format,
                     events ? "text (default), csv, json or ics (iCalendar)"
                            : "text (default), csv or json")
        ->check(CLI::IsMember(names))
        ->option_text(events ? "text|csv|json|ics" : "text|csv|json");
}

// The first argument names a command or an option the program has.
std::optional<std::string> unknownFirst(const CLI::App& app, int argc, char** argv) {
    // Gives the complaint about the first argument, or nothing if it may go to the parser. Without
    // arguments the parser itself asks for a command.
    if (argc < 2) return std::nullopt;
    const std::string first = argv[1];
    if (first == "-h" || first == "--help" || first == "--version") return std::nullopt;
    // Options belong behind the command, so apart from help and version none may come first.
    if (first.starts_with("-")) return "unknown option " + shown(first);
    // With an empty filter CLI11 returns the commands that were set up; called without an argument
    // it would return only those already parsed, which is none at this point.
    for (const CLI::App* command : app.get_subcommands({})) {
        if (command->get_name() == first) return std::nullopt;
    }
    return "unknown command " + shown(first);
}

// Standard output's fate: every byte written, or the message and a failure.
int finish(Run& run) {
    // Three sources are needed: the flush covers what is still buffered, ferror an earlier failed
    // write of the stream, and writeCause the writes made past the stream.
    const bool flushed =
        std::fflush(run.out) == 0 && !std::ferror(run.out) && run.writeCause == 0;
    // Saved before another call can change errno. The cause kept by writeDirect goes first, as it
    // belongs to the failure that happened first.
    const int cause = run.writeCause != 0 ? run.writeCause : errno;
    // The stream is closed only if the flush went well, and closing can fail as well; its errno is
    // then the one shown. After a successful close nothing may be written to run.out.
    if (!flushed || std::fclose(run.out) != 0) {
        std::fprintf(run.err, "%.*s: write error: %s\n", static_cast<int>(ProgramName.size()),
                     ProgramName.data(), std::strerror(flushed ? errno : cause));
        return CommandFailed;
    }
    return run.failed ? CommandFailed : CommandSucceeded;
}

void misused(const Run& run, std::string_view what) {
    std::fprintf(run.err, "%.*s: %.*s\n%.*s\n", static_cast<int>(ProgramName.size()),
                 ProgramName.data(), static_cast<int>(what.size()), what.data(),
                 static_cast<int>(TryHelp.size()), TryHelp.data());
}

}  // namespace

int runCommandLine(int argc, char** argv) {
    Run run;
    // Has to come before the first output on the stream. With a null pointer the library provides
    // the buffer itself.
    std::setvbuf(run.out, nullptr, _IOFBF, OutputBuffer);
    run.today = systemToday();

    CLI::App app{"TAVORIN, the Jewish calendar. Without arguments the full-screen program "
                 "starts; with a command it answers on standard output.",
                 std::string(ProgramName)};
    const std::string version = std::string(ProgramName) + " " + versionText();
    app.set_version_flag("--version", version, "Show the version and end");
    // Exactly one command, which is why all commands can share formatName and only one run
    // function takes effect.
    app.require_subcommand(1, 1);
    app.footer("Dates: month, day and year with - / . , \\ or a blank between "
               "(12-25-1990, \"12 25 1990\"), or ISO 1990-12-25.\n"
               "Years: common 1900-2200 or Hebrew 5660-5960.");

    // Only the command named is set up, the parser's costliest work; every
    // one of them when none is named, for the help and the complaint.
    const std::string_view named = argc > 1 ? argv[1] : "";
    // "tavorin hebrew ..." sets up hebrew alone; "tavorin --help" or a mistyped name matches none
    // and sets up all.
    const bool everyCommand =
        std::find(CommandNames.begin(), CommandNames.end(), named) == CommandNames.end();
    const auto command = [&](std::string_view name, std::string description) -> CLI::App* {
        // A null pointer tells the code below to skip the options of that command.
        if (!everyCommand && named != name) return nullptr;
        return app.add_subcommand(std::string(name), std::move(description));
    };
    // The parser writes into this and the variables below by reference during the parse, so they
    // are declared outside the try block and live as long as app. is-holy-day has no --format and
    // keeps "text".
    std::string formatName = "text";

    std::vector<std::string> dates;
    PlaceRequest convertNow;
    CLI::App* convert = command("convert", "The Hebrew date of each common date");
    if (convert != nullptr) {
        convert->add_option("DATE", dates, "Common dates (default today); - reads one a line");
        convert->add_flag("--now", convertNow.now,
                          "The Hebrew date that has begun now: after sunset at the place, the "
                          "next day's");
        convert->add_option("--at", convertNow.at,
                            "As --now, at this time on the place's clock (2026-12-25T17:30)")
            ->option_text("TIME");
        addPlaceOptions(convert, convertNow.options, false);
        addFormat(convert, formatName, false);
    }

    std::vector<std::string> hebrewParts;
    CLI::App* hebrew = command("hebrew", "The common date of a Hebrew date");
    if (hebrew != nullptr) {
        hebrew->add_option("YEAR MONTH DAY", hebrewParts,
                           "Hebrew year, the month's number in it or its name, and day; "
                           "- reads one date a line")
            ->required()
            ->expected(1, 3);
        addFormat(hebrew, formatName, false);
    }

    std::vector<std::string> calendarParts;
    CLI::App* calendar =
        command("calendar", "A common month and its Hebrew month side by side, today marked");
    if (calendar != nullptr) {
        calendar->add_option("MONTH YEAR", calendarParts, "The month (default this month)")
            ->expected(0, 2);
        addFormat(calendar, formatName, false);
    }

    YahrzeitRequest request;
    CLI::App* yahrzeit = command("yahrzeit", "The yahrzeit dates of a death");
    if (yahrzeit != nullptr) {
        yahrzeit->add_option("DATE", request.date, "Common date of death")->required();
        yahrzeit->add_option("--start", request.start,
                             "Common year to start (1900-2150; default the year of death)")
            ->option_text("YEAR");
        yahrzeit->add_option("--years", request.years, "How many years to list (1-50, default 30)")
            ->check(CLI::Range(1, static_cast<int>(MostYears)))
            ->option_text("N");
        yahrzeit->add_flag("--after-sunset", request.afterSunset,
                           "The death was after nightfall: its Hebrew date is the next day's");
        addFormat(yahrzeit, formatName, true);
    }

    std::string observancesYear;
    CLI::App* observances = command("observances", "The observances and holidays of a year");
    if (observances != nullptr) {
        observances->add_option("YEAR", observancesYear, "Common or Hebrew year")->required();
        addFormat(observances, formatName, true);
    }

    std::string monthsYear;
    CLI::App* months = command("months", "The month relationships of a year");
    if (months != nullptr) {
        months->add_option("YEAR", monthsYear, "Common or Hebrew year")->required();
        addFormat(months, formatName, false);
    }

    PlaceRequest timesRequest;
    CLI::App* times = command("times", "The day's times at a place, dawn to nightfall");
    if (times != nullptr) {
        times->add_option("DATE", timesRequest.date, "Common date (default today at the place)");
        addPlaceOptions(times, timesRequest.options, false);
        addFormat(times, formatName, true);
    }

    PlaceRequest shabbatRequest;
    CLI::App* shabbat =
        command("shabbat", "Candle lighting and havdalah at a place, week by week");
    if (shabbat != nullptr) {
        shabbat->add_option("DATE", shabbatRequest.date,
                            "The first week's day (default today at the place)");
        shabbat->add_option("--weeks", shabbatRequest.weeks, "How many weeks (1-520, default 1)")
            ->check(CLI::Range(1, static_cast<int>(MostWeeks)))
            ->option_text("N");
        addPlaceOptions(shabbat, shabbatRequest.options, true);
        addFormat(shabbat, formatName, true);
    }

    PlaceRequest holyRequest;
    CLI::App* holy = command("is-holy-day",
                             "Status 0 on Shabbat or a festival (now at the place, or on the date), "
                             "else 1");
    if (holy != nullptr) {
        holy->add_option("DATE", holyRequest.date, "Common date (default now at the place)");
        holy->add_flag("--now", holyRequest.now, "Now at the place: from sunset before to nightfall");
        holy->add_option("--at", holyRequest.at, "As --now, at this time on the place's clock")
            ->option_text("TIME");
        addPlaceOptions(holy, holyRequest.options, true);
    }
    // Also false for commands that were not set up, so the checks below need no test for null.
    const auto ran = [](const CLI::App* c) { return c != nullptr && c->parsed(); };

    try {
        // Before the parse, so that a wrong first word gets this program's own message and not the
        // parser's.
        if (const auto fault = unknownFirst(app, argc, argv)) throw Misuse{*fault};
        app.parse(argc, argv);
        run.format = FormatNames.at(formatName);
        // --at alone implies --now.
        const bool convertsNow = ran(convert) && (convertNow.now || !convertNow.at.empty());
        if (convertsNow && !dates.empty()) throw Misuse{"convert: DATE, or --now: not both"};
        // False means that no place was given or kept. The dates are known to be empty here, so
        // runConvert answers for the system's today.
        if (convertsNow && !runConvertNow(run, convertNow)) runConvert(run, dates);
        if (ran(convert) && !convertsNow) runConvert(run, dates);
        if (ran(hebrew)) runHebrew(run, hebrewParts);
        if (ran(calendar)) runCalendar(run, calendarParts);
        if (ran(yahrzeit)) runYahrzeitList(run, request);
        if (ran(observances)) runObservances(run, observancesYear);
        if (ran(months)) runMonths(run, monthsYear);
        if (ran(times)) runTimes(run, timesRequest);
        if (ran(shabbat)) runShabbat(run, shabbatRequest);
        if (ran(holy)) {
            // A fault of any kind is status 2: 1 is the answer "no".
            const int status = runIsHolyDay(run, holyRequest);
            // Includes warnings about the place, so the status can be 2 even though the question
            // had an answer. Without this, finish would turn a failed run into 1 and it would read
            // as "no".
            const bool faulted = run.failed;
            return finish(run) != CommandSucceeded || faulted ? CommandMisused : status;
        }
    } catch (const CLI::CallForHelp&) {
        // Help and version are subclasses of ParseError in CLI11, so they are caught before it;
        // otherwise asking for help would end as misuse.
        std::string help = app.help();
        if (!help.ends_with('\n')) help += '\n';
        std::fputs(help.c_str(), run.out);
        return finish(run);
    } catch (const CLI::CallForVersion&) {
        std::fprintf(run.out, "%s\n", version.c_str());
        return finish(run);
    } catch (const CLI::ParseError& e) {
        // finish is not called for misuse: the checks that throw come before anything is written
        // to run.out.
        misused(run, e.what());
        return CommandMisused;
    } catch (const Misuse& e) {
        misused(run, e.what);
        return CommandMisused;
    }
    // Reached by every command except is-holy-day. Buffered output is written only now, so a full
    // disk can still turn a good run into a failed one.
    return finish(run);
}

}  // namespace tavorin
