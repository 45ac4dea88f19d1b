// The days of people: one person's list, a register's lists, or everyone's
// days of one year, in every format.

#include "cli/family.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "words/date_text.h"
#include "words/list_text.h"
#include "words/occasion_text.h"
#include "words/register.h"

namespace tavorin::cli {

namespace {

// Bytes asked of each read. Lines may run across blocks, so this size sets no limit on a line;
// RegisterLineLimit does that.
constexpr std::size_t RegisterBlock = 1 << 16;
// The bound addYearsOption hands to addCountOption, which refuses anything outside 1 to 50. The
// --years help text spells out 1-50 by hand, so the two change together.
constexpr int MostYears = 50;
// The calendar's name when none is given, by the command's occasion.
constexpr std::array<std::string_view, 3> CalendarNames{"Yahrzeits", "Hebrew birthdays",
                                                        "Anniversaries"};
// A list line's screen part, padded so that the Hebrew dates line up.
constexpr std::size_t ListLineWidth = 32;
// These widths leave out the gap: yearDayLine adds two to each, so a weekday column is 11 wide and
// "Wednesday", at 9, still has two blanks after it.
constexpr int WeekdayWidth = 9;
constexpr int HebrewDateWidth = 17;

// Each line of the descriptor with its number: without its line end, cut
// at RegisterLineLimit (then overlong), so that no line grows past it. A
// read error is returned as its errno.
template <typename Visit>
int forEachRegisterLine(int fd, Visit visit) {
    // The line, its overlong mark and pending live outside the read loop because a line can begin
    // in one block and end in a later one.
    std::vector<char> block(RegisterBlock);
    std::string line;
    bool overlong = false, pending = false;
    for (;;) {
        const ssize_t got = read(fd, block.data(), block.size());
        // A signal can interrupt a read before it delivers anything; the read is simply tried
        // again.
        if (got < 0 && errno == EINTR) continue;
        // Lines already visited stand, but a line cut short by the error is not visited.
        if (got < 0) return errno;
        if (got == 0) break;
        for (const char c : std::string_view(block.data(), static_cast<std::size_t>(got))) {
            if (c == '\n') {
                // The view points into line, which is cleared right after, so a visitor that wants
                // the text later has to copy it. An overlong line is visited once, with its kept
                // beginning.
                visit(std::string_view(line), overlong);
                line.clear();
                overlong = pending = false;
                continue;
            }
            pending = true;
            if (line.size() < RegisterLineLimit) {
                line += c;
            } else if (!(line.size() == RegisterLineLimit && c == '\r')) {
                overlong = true;   // a CR just past the limit may still end the line
            }
        }
    }
    // A last line without a line end still counts. Input that ends in a newline has pending false
    // here, so no extra empty line is reported.
    if (pending) visit(std::string_view(line), overlong);
    return 0;
}

// The register's entries; each bad line named on standard error.
std::vector<RegisterEntry> readRegister(Run& run, const FamilyRequest& request) {
    std::vector<RegisterEntry> entries;
    const bool fromInput = request.file == ReadFromInput;
    // The prefix of each message about the register: the file's name and a blank, or nothing for
    // standard input, where the line's number stands alone.
    const std::string where = fromInput ? std::string() : shown(request.file) + " ";
    int fd = STDIN_FILENO;
    if (!fromInput) {
        // Only ever opened to be read; a terminal named here is not taken
        // as the program's own.
        fd = open(request.file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
        struct stat st {};
        // The first failure wins: open's errno, then fstat's, then EISDIR, since a directory opens
        // for reading without complaint. The value is kept in cause before close runs, because
        // close may change errno.
        const int cause = fd < 0 ? errno : fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
        if (cause != 0) {
            if (fd >= 0) close(fd);
            fail(run, shown(request.file) + ": " + std::strerror(cause));
            return entries;
        }
    }
    RegisterReader reader(request.occasion);
    long number = 0;
    const int cause = forEachRegisterLine(fd, [&](std::string_view line, bool overlong) {
        // Counted for every line, also those that give no entry, so that the number in a message
        // is the line's place in the file.
        ++number;
        RegisterLine read = reader.read(line, overlong);
        // Entry and fault are looked at separately: a line may give neither, and is then passed
        // over in silence.
        if (read.entry) entries.push_back(std::move(*read.entry));
        if (!read.fault) return;
        fail(run, where + lineName(number) + ": " + registerFaultText(read));
    });
    // Standard input was not opened here, so it is left open.
    if (!fromInput) close(fd);
    // A read error is reported after the faults of the lines before it, and the entries gathered
    // until then are still returned.
    if (cause != 0) {
        fail(run, where + "read error: " + std::strerror(cause));
    }
    return entries;
}

// One person from the command's own arguments.
std::optional<RegisterEntry> onePerson(Run& run, const FamilyRequest& request) {
    RegisterEntry entry;
    entry.occasion = request.occasion;
    entry.afterSunset = request.afterSunset;
    entry.name = request.name;
    // personDay has already complained when it gives nothing, so the caller can end without
    // another message.
    const auto day = personDay(run, request);
    if (!day) return std::nullopt;
    entry.date = day->date;
    entry.hebrew = day->hebrew;
    return entry;
}

std::string hebrewDateIn(const HebrewDate& date, Script script) {
    return script == Script::Hebrew ? hebrewScriptDate(date) : longHebrewDate(date);
}

// A kept day as a list line: the screen's yahrzeit line and the Hebrew date.
std::string keptDayLine(const YahrzeitEntry& kept, Script script) {
    std::string line(trimmed(yahrzeitLine(kept)));
    // The max keeps a line longer than ListLineWidth whole; resizing straight to the width would
    // cut it.
    line.resize(std::max(line.size(), ListLineWidth), ' ');
    return line + hebrewDateIn(kept.date, script);
}

// Counts bytes and never cuts. Hebrew letters take more than one byte each in UTF-8, which is why
// yearDayLine pads the Hebrew date with paddedTo instead.
std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.resize(width, ' ');
    return text;
}

// "Wednesday  January 1, 2025     Tevet 1, 5785      Yahrzeit of Sarah Levi".
std::string yearDayLine(const YahrzeitEntry& kept, const RegisterEntry& person, Script script) {
    // "January 1, 2025" is 15 characters and is filled to 20, so five blanks stand before the
    // Hebrew date; that column is 19 wide.
    std::string common;
    appendLongCommonDate(common, kept.common);
    return padded(std::string(kept.weekday), WeekdayWidth + 2) + padded(common, 20) +
           paddedTo(hebrewDateIn(kept.date, script), HebrewDateWidth + 2) +
           occasionOf(person.occasion, person.name);
}

// A person's day as an answer's record, and as an event: whose day, when
// it begins, and an identity from the person and the year alone, so that a
// calendar importing the answer again updates the event.
DateRecord personRecord(const RegisterEntry& person, const YahrzeitEntry& kept,
                        YahrzeitCustom custom, bool secondInYear, Script script) {
    // The record's line stays empty: both callers write the text format themselves and make
    // records only for the other formats.
    DateRecord r;
    r.script = script;
    r.common = kept.common;
    r.hebrew = kept.date;
    r.name = person.name;
    r.occasion = occasionName(person.occasion);
    // Without a name the title alone would be the same for every year, so the Hebrew date is put
    // after it.
    r.summary = person.name.empty()
                    ? std::string(occasionTitle(person.occasion)) + " " + hebrewDateIn(kept.date, script)
                    : occasionOf(person.occasion, person.name);
    r.description = sundownSentence(kept, script) + " " +
                    originSentence(person.occasion, person.date, person.afterSunset,
                                   person.hebrew, script);
    if (const std::string c = customSentence(person.occasion, custom); !c.empty()) {
        r.description += " " + c;
    }
    // For example "yahrzeit Sarah Levi 1990-12-25 after-sunset 5785". The sunset mark matters
    // because the same common date then stands for another Hebrew day; " second" separates two
    // days kept in one Hebrew year. Script, custom and the kept common date stay out, so changing
    // those options keeps the key. A change to this format would give every event already imported
    // a new identity.
    r.eventKey = std::string(occasionName(person.occasion)) + " " + person.name + " " +
                 isoDate(person.date) + (person.afterSunset ? " after-sunset" : "") +
                 " " + std::to_string(kept.date.year) + (secondInYear ? " second" : "");
    return r;
}

// The result is not checked here: a failed write leaves the stream's error mark, which finish in
// command_line.cpp looks at before it chooses the exit status.
void write(Run& run, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), run.out);
}

}  // namespace

bool readStartYear(Run& run, const std::string& text, std::optional<std::int16_t>& start) {
    // True with start untouched means no year was given; false means one was refused and the
    // complaint is already made.
    if (text.empty()) return true;
    const auto year = readDigits(trimmed(text));
    if (!year || *year < FirstStartYear || *year > LastStartYear) {
        complain(run, shown(text), Message::InvalidYear);
        return false;
    }
    start = *year;
    return true;
}

namespace {

// Each person's list of years.
void answerLists(Run& run, const FamilyRequest& request, const std::vector<RegisterEntry>& people,
                 YahrzeitCustom custom, Listing& listing) {
    // Read before anything is written, so a refused year leaves no half answer.
    std::optional<std::int16_t> start;
    if (!readStartYear(run, request.start, start)) return;
    const bool text = run.options.format == OutputFormat::Text;
    bool first = true;
    for (const RegisterEntry& person : people) {
        // A given start holds for everyone; without one, each person's list starts from the year
        // offered for their own date.
        const int from = start ? *start : offeredStartYear(makeDateText(person.date));
        const auto kept = keptDateList(person.occasion, custom, person.hebrew, from,
                                       static_cast<int>(request.years));
        // Text goes straight out, person by person, and never reaches the listing. The blank line
        // comes before each person but the first, so none trails at the end.
        if (text) {
            if (!first) write(run, "\n");
            first = false;
            if (!person.name.empty()) {
                write(run, occasionOf(person.occasion, person.name) + "\n");
            }
            write(run, originSentence(person.occasion, person.date, person.afterSunset,
                                      person.hebrew, run.options.script) + "\n");
            for (const YahrzeitEntry& k : kept) write(run, keptDayLine(k, run.options.script) + "\n");
            continue;
        }
        for (std::size_t i = 0; i < kept.size(); ++i) {
            // Two days kept in one Hebrew year stand next to each other in the list. If 5784
            // appears twice, the later one is marked, which keeps their event keys apart.
            const bool second = i > 0 && kept[i].date.year == kept[i - 1].date.year;
            listing.records.push_back(personRecord(person, kept[i], custom, second, run.options.script));
        }
    }
    if (!text) answer(run, listing);
}

// Everyone's days of one year, in date order, the register's order within
// a day.
void answerYear(Run& run, const FamilyRequest& request, const std::vector<RegisterEntry>& people,
                YahrzeitCustom custom, Listing& listing) {
    const auto year = typedYear(run, request.year);
    if (!year) return;
    // A common year holds the end of one Hebrew year and the start of the next.
    const bool common = year->mode == YearMode::Common;
    // Common 2025, for instance, runs over Hebrew 5785 and 5786, and the offset gives the earlier
    // of them. A Hebrew year asked for is the whole range by itself.
    const int firstYear = common ? year->commonYear + HebrewYearOffset : year->hebrewYear;
    // The cap matters at the end of the range: common 2200 would reach into 5961, past the last
    // Hebrew year.
    const int lastYear = common ? std::min(firstYear + 1, int{LastHebrewYear}) : firstYear;
    struct Day {
        YahrzeitEntry kept;
        // Points into people, which the caller owns and which does not change while days is in
        // use.
        const RegisterEntry* person;
        bool second;
    };
    std::vector<Day> days;
    for (const RegisterEntry& person : people) {
        // Counting starts in the Hebrew year after the event's own, so a person whose event falls
        // in or after lastYear adds nothing.
        for (int y = std::max(firstYear, person.hebrew.year + 1); y <= lastYear; ++y) {
            const KeptDates kept = keptDates(person.occasion, custom, person.hebrew,
                                             static_cast<std::int16_t>(y));
            for (std::size_t i = 0; i < kept.count; ++i) {
                YahrzeitEntry entry = keptEntry(kept.dates[i]);
                // Both Hebrew years reach outside the common year: for 2025, days of 5785 that
                // fall in late 2024 and days of 5786 that fall in 2026 are dropped here.
                if (common && entry.commonYear != year->commonYear) continue;
                // The mark goes by the day's place in its Hebrew year, not by what passed the
                // filter, so the event key agrees with the one answerLists makes for the same day.
                days.push_back({std::move(entry), &person, i > 0});
            }
        }
    }
    // Days were gathered person by person, so a stable sort is what keeps the register's order for
    // equal dates; std::sort would not promise it.
    std::stable_sort(days.begin(), days.end(), [](const Day& a, const Day& b) {
        return dayNumber(a.kept.common) < dayNumber(b.kept.common);
    });
    if (run.options.format == OutputFormat::Text) {
        // The heading is written even when no day falls in the year.
        write(run, "Kept in " + std::to_string(common ? year->commonYear : year->hebrewYear) +
                       "\n");
        for (const Day& d : days) write(run, yearDayLine(d.kept, *d.person, run.options.script) + "\n");
        return;
    }
    for (const Day& d : days) listing.records.push_back(personRecord(*d.person, d.kept, custom, d.second, run.options.script));
    answer(run, listing);
}

// A name or a calendar's name from the arguments: UTF-8 without control
// characters, or a usage fault.
void checkArgumentText(std::string_view option, const std::string& text) {
    // The Misuse is caught in runCommandLine, which prints it and ends with CommandMisused.
    if (checkText(text) != TextCheck::Sound) {
        throw Misuse{std::string(option) + " " + shown(text) +
                     ": only UTF-8 without control characters"};
    }
}

}  // namespace

// The year is taken as text and checked only by readStartYear, so a bad one is answered as an
// invalid year and not as a parser's usage error. The parser writes into start, which therefore
// has to outlive the parsing.
void addStartOption(CLI::App& command, std::string& start, std::string_view event) {
    command
        .add_option("--start", start,
                    "Common year to start (" + std::to_string(FirstStartYear) + "-" +
                        std::to_string(LastStartYear) + "; default the year of " +
                        std::string(event) + ")")
        ->option_text("YEAR");
}

CLI::Option* addYearsOption(CLI::App& command, int& years) {
    return addCountOption(command, "--years", years, "How many years to list (1-50, default 30)",
                          "years", MostYears);
}

// The request's occasion has to be set before this call: it picks the help texts and the default
// calendar name, and decides whether --custom exists.
void addFamilyOptions(CLI::App& command, FamilyRequest& request) {
    const bool yahrzeit = request.occasion == Occasion::Yahrzeit;
    command.add_option("--file", request.file,
                       yahrzeit ? "A register: one person a line, or CSV (name,date,after_sunset"
                                  ",kind); - reads standard input"
                                : "A register, as for yahrzeit; lines without a kind are "
                                  "birthdays")
        ->option_text("FILE");
    command.add_option("--year", request.year,
                       "Everyone's days of one year (common or Hebrew), in date order")
        ->option_text("YEAR");
    command.add_option("--name", request.name, "The person's name, for one DATE")
        ->option_text("NAME");
    if (yahrzeit) {
        std::vector<std::string> names;
        std::string help = "How a yahrzeit in Adar is kept:";
        for (const CustomWords& c : CustomNames) {
            names.emplace_back(c.name);
            help += " " + std::string(c.name) + " (" + std::string(c.summary) + "),";
        }
        // The loop leaves a comma after the last custom; it becomes the semicolon before the
        // closing words.
        help.back() = ';';
        help += " see the manual";
        // The accepted words come from CustomNames, but the usage text is written out, so a new
        // custom has to be added there by hand.
        command.add_option("--custom", request.custom, help)
            ->check(CLI::IsMember(names))
            ->option_text("default|hebcal|both-adars");
    }
    // CalendarNames is indexed by the occasion's value, here and in runFamily, so its order must
    // follow the enumeration.
    command.add_option("--calendar-name", request.calendarName,
                       "The iCalendar's name (X-WR-CALNAME; default \"" +
                           std::string(CalendarNames[static_cast<std::size_t>(request.occasion)]) +
                           "\")")
        ->option_text("NAME");
}

std::optional<PersonDay> personDay(Run& run, const FamilyRequest& request) {
    const auto date = readWholeCommonDate(request.date);
    // Nothing is converted when the date could not be read. An unreadable date and one without a
    // Hebrew day end in the same complaint.
    const auto hebrew = date ? hebrewDayOf(*date, request.afterSunset) : std::nullopt;
    if (!hebrew) {
        complain(run, shown(request.date), Message::InvalidDate);
        return std::nullopt;
    }
    return PersonDay{*date, *hebrew};
}

// True for a yahrzeit of one DATE that uses none of the options addFamilyOptions adds; typing
// --custom default counts as leaving it out. Start, number of years and sunset do not matter here.
// A new option there needs its own clause in this test.
bool plainYahrzeit(const FamilyRequest& request) {
    return request.occasion == Occasion::Yahrzeit && request.file.empty() &&
           request.year.empty() && request.name.empty() && request.custom == "default" &&
           request.calendarName.empty() && !request.date.empty();
}

void runFamily(Run& run, const FamilyRequest& request) {
    const std::string command(request.occasion == Occasion::Yahrzeit ? "yahrzeit" : "birthday");
    // All the checks on how arguments combine come before the register is opened or anything is
    // written, so misuse yields only its message.
    if (request.date.empty() && request.file.empty()) {
        throw Misuse{"DATE or --file FILE is required"};
    }
    if (!request.date.empty() && !request.file.empty()) {
        throw Misuse{command + ": DATE and --file FILE go apart"};
    }
    if (!request.file.empty() && (request.afterSunset || !request.name.empty())) {
        throw Misuse{command + ": --name and --after-sunset go with one DATE; a register "
                               "gives them on each line"};
    }
    // The number of years has a default, so its value cannot tell whether --years was typed;
    // yearsGiven does.
    if (!request.year.empty() && (!request.start.empty() || request.yearsGiven)) {
        throw Misuse{command + ": --year goes apart from --start and --years"};
    }
    checkArgumentText("--name", request.name);
    checkArgumentText("--calendar-name", request.calendarName);
    const YahrzeitCustom custom = readCustom(request.custom).value_or(YahrzeitCustom::Default);

    std::vector<RegisterEntry> people;
    if (!request.file.empty()) {
        // A register goes on with whatever entries it gave, even none, its bad lines already
        // reported. A single DATE that was refused ends the command without a listing.
        people = readRegister(run, request);
    } else if (auto person = onePerson(run, request)) {
        people.push_back(std::move(*person));
    } else {
        return;
    }
    Listing listing;
    listing.kind = EventKind::Person;
    listing.fields = RecordFields::Person;
    // Set for every format, though only the iCalendar answer has a place for it.
    listing.calendarName =
        request.calendarName.empty()
            ? std::string(CalendarNames[static_cast<std::size_t>(request.occasion)])
            : request.calendarName;
    if (request.year.empty()) {
        answerLists(run, request, people, custom, listing);
    } else {
        answerYear(run, request, people, custom, listing);
    }
}

}  // namespace tavorin::cli
