// A family's register through the command line: a thousand random people
// (the seed printed; TAVORIN_SEED repeats a run) answered in every format
// and checked day by day, the default custom against the engine's yahrzeit
// rule and the others and the birthdays against @hebcal/core; one calendar
// read by python3-icalendar and imported twice into khal; the faults of bad
// lines and of the arguments.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "support/read_file.h"
#include "support/run_captured.h"
#include "words/date_text.h"
#include "words/register.h"

namespace tavorin::testing {
namespace {

// ---- Running the program ----

struct Answer {
    int status = -1;
    std::string out;
    std::string err;
    std::vector<std::string> lines(const std::string& text) const {
        std::vector<std::string> result;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) result.push_back(line);
        return result;
    }
    std::vector<std::string> outLines() const { return lines(out); }
    std::vector<std::string> errLines() const { return lines(err); }
};

// A folder of the test's own, removed with what it holds.
class TempDir {
public:
    TempDir() {
        char name[] = "/tmp/tavorin-family-XXXXXX";
        if (mkdtemp(name) != nullptr) path_ = name;
    }
    ~TempDir() {
        if (!path_.empty()) std::system(("rm -rf '" + path_ + "'").c_str());
    }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name, const std::string& text) const {
        const std::string at = path_ + "/" + name;
        std::ofstream(at, std::ios::binary) << text;
        return at;
    }

private:
    std::string path_;
};

// The program with these arguments, standard input from the file named
// (or /dev/null).
Answer run(const std::vector<std::string>& args, const std::string& input = "/dev/null") {
    std::vector<std::string> command{TAVORIN_PATH};
    command.insert(command.end(), args.begin(), args.end());
    const CapturedRun r = runCaptured(command, 120, input);
    return {r.status, r.out, r.err};
}

Answer pipeThrough(const std::string& command, const std::string& input) {
    TempDir dir;
    const std::string in = dir.file("in", input);
    Answer a;
    const int raw = std::system(("( " + command + " ) <'" + in + "' >'" + dir.path() + "/out' 2>'" +
                                 dir.path() + "/err'").c_str());
    a.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    a.out = readFile(dir.path() + "/out");
    a.err = readFile(dir.path() + "/err");
    return a;
}

// Why node and @hebcal/core cannot answer here, or empty.
std::string oracleMissing() {
    if (std::system("command -v node >/dev/null 2>&1") != 0) return "node is not installed";
    struct stat st {};
    if (stat(TAVORIN_ORACLE_DIR "/node_modules/@hebcal/core/package.json", &st) != 0) {
        return "@hebcal/core is not installed in tests/oracle (make test installs it)";
    }
    return {};
}

#define NEED_ORACLE()                                                            \
    if (const std::string why = oracleMissing(); !why.empty()) {                 \
        if (std::getenv("TAVORIN_ORACLE_REQUIRED") != nullptr) FAIL() << why;    \
        GTEST_SKIP() << why;                                                     \
    }

// ---- The register ----

struct Person {
    Occasion occasion = Occasion::Yahrzeit;
    CommonDate date;
    bool afterSunset = false;
    std::string name;
    DayNumber originDay() const { return dayNumber(date) + (afterSunset ? 1 : 0); }
    HebrewDate origin() const { return hebrewDateOf(originDay()); }
    std::string title() const {
        return std::string(occasionTitle(occasion)) + " of " + name;
    }
};

std::string iso(const CommonDate& d) {
    const std::string text = makeDateText(d);   // mm-dd-yyyy
    return text.substr(6) + "-" + text.substr(0, 2) + "-" + text.substr(3, 2);
}

// Names in several scripts, with the commas and quotes CSV must carry.
const std::vector<std::string> FirstNames = {
    "Sarah", "David", "Miriam", "Yosef", "Zoë", "Ångström", "שרה", "דוד", "Chaim",
    "Rivka", "Łukasz", "Renée", "Дмитрий", "Esther", "Menachem", "Leah", "José"};
const std::vector<std::string> LastNames = {
    "Levi", "Cohen", "O'Brien", "Smith, Jr.", "\"Red\" Katz", "Müller", "כהן",
    "Friedman", "Rosenberg", "Peretz", "Abulafia", "Ben-David"};

// n people on random days of 1900-2200, a tenth of them pairs on the same
// day and in the same kind, every name unique.
std::vector<Person> randomRegister(std::mt19937_64& random, std::size_t n) {
    const DayNumber first = dayNumber(CommonDate{1, 1, 1900});
    const DayNumber last = dayNumber(CommonDate{12, 30, 2200});
    std::uniform_int_distribution<std::int32_t> day(0, last - first);
    std::uniform_int_distribution<int> pick(0, 99);
    std::vector<Person> people;
    std::set<std::string> names;
    while (people.size() < n) {
        Person p;
        const int k = pick(random);
        p.occasion = k < 60 ? Occasion::Yahrzeit : k < 85 ? Occasion::Birthday
                                                           : Occasion::Anniversary;
        if (!people.empty() && pick(random) < 10) {
            p.date = people.back().date;   // the same day as the one before
            p.occasion = people.back().occasion;
        } else {
            p.date = commonDateOf(first + day(random));
        }
        p.afterSunset = pick(random) < 30;
        std::string name = FirstNames[random() % FirstNames.size()] + " " +
                           LastNames[random() % LastNames.size()] + " " +
                           std::to_string(people.size() + 1);
        if (!names.insert(name).second) continue;
        p.name = name;
        people.push_back(p);
    }
    return people;
}

// Plain lines, the kind as a word now before the date and now before the
// name, with comments and blank lines between.
std::string plainRegister(const std::vector<Person>& people) {
    std::string text = "# A family register\n\n";
    for (std::size_t i = 0; i < people.size(); ++i) {
        const Person& p = people[i];
        const std::string kind(occasionName(p.occasion));
        const bool before = i % 2 == 0;
        if (before) text += kind + " ";
        text += iso(p.date);
        if (p.afterSunset) text += i % 3 == 0 ? " +" : " after-sunset";
        if (!before) text += " " + kind;
        text += " " + p.name + (i % 7 == 0 ? "\r\n" : "\n");
        if (i % 50 == 0) text += "\n# more\n";
    }
    return text;
}

std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

std::string csvRegister(const std::vector<Person>& people) {
    std::string text = "name,date,after_sunset,kind\r\n";
    for (const Person& p : people) {
        text += csvField(p.name) + "," + iso(p.date) + "," + (p.afterSunset ? "yes" : "") + "," +
                std::string(occasionName(p.occasion)) + "\r\n";
    }
    return text;
}

// ---- What each person's days must be ----

constexpr int Years = 50;

// The oracle's days for each person of a kind, by the origin day.
std::map<std::int32_t, std::vector<std::int32_t>> oracleDays(const char* kind,
                                                             const std::vector<Person>& people,
                                                             bool birthdays, int years) {
    std::string input;
    std::vector<std::int32_t> origins;
    for (const Person& p : people) {
        if ((p.occasion != Occasion::Yahrzeit) != birthdays) continue;
        origins.push_back(p.originDay().value());
        input += std::to_string(origins.back()) + "\n";
    }
    const Answer a = pipeThrough("node '" TAVORIN_ORACLE_DIR "/anniversaries.mjs' " +
                                 std::string(kind) + " - " + std::to_string(years), input);
    std::map<std::int32_t, std::vector<std::int32_t>> days;
    const auto lines = a.outLines();
    EXPECT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(lines.size(), origins.size());
    for (std::size_t i = 0; i < origins.size() && i < lines.size(); ++i) {
        // Two people of one day have the same days.
        std::vector<std::int32_t>& list = days[origins[i]];
        list.clear();
        std::istringstream in(lines[i]);
        for (std::int32_t d; in >> d;) list.push_back(d);
    }
    return days;
}

// Each person's days, by title, in order: yahrzeits by the custom,
// birthdays and anniversaries by the birthday rule.
using Expected = std::map<std::string, std::vector<std::int32_t>>;

Expected expectedDays(const std::vector<Person>& people, YahrzeitCustom custom,
                      int years = Years) {
    const auto hebcal = oracleDays("yahrzeit", people, false, years);
    const auto birthdays = oracleDays("birthday", people, true, years);
    Expected expected;
    for (const Person& p : people) {
        auto& days = expected[p.title()];
        const HebrewDate origin = p.origin();
        if (p.occasion != Occasion::Yahrzeit) {
            days = birthdays.at(p.originDay().value());
        } else if (custom == YahrzeitCustom::Default) {
            // The default rule, the one the yahrzeit screen and its tests keep.
            const YahrzeitBasis basis = makeYahrzeitBasis(origin);
            for (int y = origin.year + 1; y <= std::min(origin.year + years, int{LastHebrewYear});
                 ++y) {
                days.push_back(
                    dayNumberOf(observedDate(basis, static_cast<std::int16_t>(y))).value());
            }
        } else {
            // hebcal's day; in both Adars, Adar II too, thirty days after
            // Adar I, for a common year's Adar in a leap year.
            for (const std::int32_t d : hebcal.at(p.originDay().value())) {
                days.push_back(d);
                const HebrewDate kept = hebrewDateOf(DayNumber{d});
                if (custom == YahrzeitCustom::BothAdars && !isLeapYear(origin.year) &&
                    origin.month == 6 && isLeapYear(kept.year)) {
                    days.push_back(d + 30);
                }
            }
        }
    }
    return expected;
}

// ---- Reading the answers back ----

const std::map<std::string, int> MonthNumbers = {
    {"January", 1}, {"February", 2}, {"March", 3},     {"April", 4},
    {"May", 5},     {"June", 6},     {"July", 7},      {"August", 8},
    {"September", 9}, {"October", 10}, {"November", 11}, {"December", 12}};

std::int32_t dayOfIso(const std::string& text) {
    const CommonDate d{static_cast<std::int16_t>(std::stoi(text.substr(5, 2))),
                       static_cast<std::int16_t>(std::stoi(text.substr(8, 2))),
                       static_cast<std::int16_t>(std::stoi(text.substr(0, 4)))};
    return dayNumber(d).value();
}

std::vector<std::string> split(const std::string& line, char at) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(line);
    while (std::getline(in, part, at)) parts.push_back(part);
    if (!line.empty() && line.back() == at) parts.emplace_back();
    return parts;
}

// Text: each person's block, a title, the date of origin, then a line a
// year: "1999  Tuesday    November   9   Heshvan 30, 5760".
Expected fromText(const std::string& out) {
    Expected got;
    std::string title;
    int row = 0;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) {
            row = 0;
            continue;
        }
        if (++row == 1) title = line;
        if (row <= 2) continue;
        std::istringstream words(line);
        std::string year, weekday, month, day;
        words >> year >> weekday >> month >> day;
        got[title].push_back(dayNumber(CommonDate{static_cast<std::int16_t>(MonthNumbers.at(month)),
                                                  static_cast<std::int16_t>(std::stoi(day)),
                                                  static_cast<std::int16_t>(std::stoi(year))})
                                 .value());
    }
    return got;
}

// CSV and JSON through Python's parsers: date|...|name|kind a line.
Expected fromRecords(const std::string& format, const std::string& out) {
    const Answer a = pipeThrough(std::string(PYTHON3_PATH) + " '" READ_BACK_PATH "' " + format, out);
    EXPECT_EQ(a.status, 0) << a.err;
    Expected got;
    for (const std::string& line : a.outLines()) {
        const auto f = split(line, '|');
        if (f.size() != 8) {
            ADD_FAILURE() << line;
            continue;
        }
        const auto occasion = readOccasion(f[7]);
        if (!occasion) {
            ADD_FAILURE() << "kind " << f[7];
            continue;
        }
        got[std::string(occasionTitle(*occasion)) + " of " + f[6]].push_back(dayOfIso(f[0]));
    }
    return got;
}

struct IcsEvent {
    std::string date, end, summary, description, uid;
};

// iCalendar through python3-icalendar: every event, and the calendar's name.
std::vector<IcsEvent> fromIcs(const std::string& out, std::string& calendarName) {
    const Answer a = pipeThrough(std::string(PYTHON3_PATH) + " '" READ_BACK_PATH "' ics", out);
    EXPECT_EQ(a.status, 0) << a.err;
    std::vector<IcsEvent> events;
    for (const std::string& line : a.outLines()) {
        const auto f = split(line, '|');
        if (f.size() == 3) {   // prodid|version|calendar name
            calendarName = f[2];
            continue;
        }
        if (f.size() < 5) {
            ADD_FAILURE() << line;
            continue;
        }
        events.push_back({f[0], f[1], f[2], f[3], f[4]});
    }
    return events;
}

Expected byTitle(const std::vector<IcsEvent>& events) {
    Expected got;
    for (const IcsEvent& e : events) got[e.summary].push_back(dayOfIso(e.date));
    return got;
}

// The first person whose days differ, for the failure message.
std::string firstDifference(const Expected& expected, const Expected& got) {
    for (const auto& [title, days] : expected) {
        const auto it = got.find(title);
        if (it == got.end()) {
            if (days.empty()) continue;
            return title + ": missing";
        }
        if (it->second != days) {
            std::string text = title + ": expected";
            for (auto d : days) text += " " + dateFromDayNumber(DayNumber{d});
            text += "; got";
            for (auto d : it->second) text += " " + dateFromDayNumber(DayNumber{d});
            return text;
        }
    }
    for (const auto& [title, days] : got) {
        if (!expected.contains(title)) return title + ": not in the register";
    }
    return {};
}

// Each person's days of the first `years` Hebrew years after the origin.
constexpr int IcsYears = 10;
Expected firstYears(const Expected& expected, const std::vector<Person>& people, int years) {
    Expected out;
    for (const Person& p : people) {
        auto& days = out[p.title()];
        for (const std::int32_t d : expected.at(p.title())) {
            if (hebrewDateOf(DayNumber{d}).year <= p.origin().year + years) days.push_back(d);
        }
    }
    return out;
}

std::uint64_t seed() {
    if (const char* s = std::getenv("TAVORIN_SEED")) return std::strtoull(s, nullptr, 10);
    return static_cast<std::uint64_t>(std::time(nullptr));
}

class FamilyTest : public ::testing::Test {
protected:
};

TEST_F(FamilyTest, AThousandPeopleInEveryFormatAndCustom) {
    NEED_ORACLE();
    const std::uint64_t s = seed();
    std::printf("register seed %llu (TAVORIN_SEED=%llu repeats it)\n",
                static_cast<unsigned long long>(s), static_cast<unsigned long long>(s));
    std::mt19937_64 random(s);
    const std::vector<Person> people = randomRegister(random, 1000);
    TempDir dir;
    const std::string plain = dir.file("family.txt", plainRegister(people));
    const std::string csv = dir.file("family.csv", csvRegister(people));
    for (const CustomWords& c : CustomNames) {
        SCOPED_TRACE(std::string("custom ") + std::string(c.name) + ", seed " + std::to_string(s));
        const Expected expected = expectedDays(people, c.custom);
        const std::vector<std::string> common = {"--custom", std::string(c.name)};
        const auto ask = [&](const std::string& file, const std::string& format,
                             int years = Years) {
            std::vector<std::string> args = {"yahrzeit", "--file", file, "--format", format,
                                             "--years", std::to_string(years)};
            args.insert(args.end(), common.begin(), common.end());
            const Answer a = run(args);
            EXPECT_EQ(a.status, 0) << a.err;
            EXPECT_EQ(a.err, "");
            return a.out;
        };
        EXPECT_EQ(firstDifference(expected, fromText(ask(plain, "text"))), "") << "text";
        EXPECT_EQ(firstDifference(expected, fromRecords("csv", ask(csv, "csv"))), "") << "csv";
        EXPECT_EQ(firstDifference(expected, fromRecords("json", ask(plain, "json"))), "")
            << "json";
        // iCalendar over ten years each: Python's reader takes a quarter of a
        // millisecond an event.
        std::string name;
        const auto events = fromIcs(ask(csv, "ics", IcsYears), name);
        EXPECT_EQ(name, "Yahrzeits");
        EXPECT_EQ(firstDifference(firstYears(expected, people, IcsYears), byTitle(events)), "")
            << "ics";
        // One UID an event: two people on the same day never share one.
        std::set<std::string> uids;
        for (const IcsEvent& e : events) uids.insert(e.uid);
        EXPECT_EQ(uids.size(), events.size());
    }
}

// Everyone's days of a common and of a Hebrew year, in date order, each the
// day of its person's own list.
TEST_F(FamilyTest, AYearListsEveryoneInDateOrder) {
    NEED_ORACLE();
    const std::uint64_t s = seed();
    std::printf("register seed %llu\n", static_cast<unsigned long long>(s));
    std::mt19937_64 random(s);
    const std::vector<Person> people = randomRegister(random, 1000);
    TempDir dir;
    const std::string file = dir.file("family.txt", plainRegister(people));
    // Every year of the range, for each person.
    const Expected expected =
        expectedDays(people, YahrzeitCustom::Hebcal, LastHebrewYear - FirstHebrewYear);
    struct Case { std::string year; bool common; int value; };
    for (const Case& c : {Case{"2025", true, 2025}, Case{"5785", false, 5785},
                          Case{"1900", true, 1900}, Case{"5960", false, 5960}}) {
        SCOPED_TRACE("year " + c.year + ", seed " + std::to_string(s));
        // The days of the year from each person's whole list.
        std::multiset<std::pair<std::int32_t, std::string>> want;
        for (const auto& [title, days] : expected) {
            for (const std::int32_t d : days) {
                const DayNumber j{d};
                const bool in = c.common ? commonDateOf(j).year == c.value
                                         : hebrewDateOf(j).year == c.value;
                if (in) want.emplace(d, title);
            }
        }
        const Answer a = run({"yahrzeit", "--file", file, "--year", c.year, "--custom", "hebcal",
                              "--format", "csv"});
        ASSERT_EQ(a.status, 0) << a.err;
        const Answer back = pipeThrough(std::string(PYTHON3_PATH) + " '" READ_BACK_PATH "' csv",
                                        a.out);
        std::multiset<std::pair<std::int32_t, std::string>> got;
        std::int32_t last = 0;
        for (const std::string& line : back.outLines()) {
            const auto f = split(line, '|');
            ASSERT_EQ(f.size(), 8u) << line;
            const std::int32_t d = dayOfIso(f[0]);
            EXPECT_GE(d, last) << "out of date order: " << line;
            last = d;
            got.emplace(d, std::string(occasionTitle(*readOccasion(f[7]))) + " of " + f[6]);
        }
        EXPECT_EQ(got, want);
        // The text answer: one line each, the same count, the name behind.
        const Answer text = run({"yahrzeit", "--file", file, "--year", c.year, "--custom",
                                 "hebcal"});
        ASSERT_EQ(text.status, 0) << text.err;
        const auto lines = text.outLines();
        ASSERT_EQ(lines.size(), want.size() + 1);
        EXPECT_EQ(lines[0], "Kept in " + c.year);
        // Every line ends in a title kept that day, in date order.
        auto next = want.begin();
        for (std::size_t i = 1; i < lines.size() && next != want.end(); ++i, ++next) {
            bool found = false;
            for (auto it = want.lower_bound({next->first, ""});
                 it != want.end() && it->first == next->first; ++it) {
                found = found || lines[i].ends_with("   " + it->second);
            }
            EXPECT_TRUE(found) << lines[i];
        }
    }
}

// The bad lines of a register, each named by its number with its reason on
// standard error; the good lines around them answered; status 1.
TEST_F(FamilyTest, BadLinesAreNamedAndTheOthersAnswered) {
    const std::string longLine = "1990-12-25 " + std::string(2000, 'x');
    const std::string text = std::string("# the bad lines, between good ones\n") +
        "1990-12-25 Good One\n"                          // 2
        "Sarah Levi\n"                                   // 3 no date
        "02-30-1990 Sarah Levi\n"                        // 4 bad date
        "1850-01-01 Sarah Levi\n"                        // 5 out of range
        "1990-12-25 +\n"                                 // 6 empty name
        "1990-12-25 Sa" + std::string(1, '\0') + "rah\n" // 7 NUL
        + longLine + "\n"                                // 8 overlong
        "1990-12-26 Good Two\r\n"                        // 9 CRLF: good
        "1990-12-25 Sa\x1b]0;owned\x07rah\n"             // 10 control bytes
        "1990-12-25 Sa\xff" "rah\n"                      // 11 not UTF-8
        "1990-12-25 Good One\n"                          // 12 repeated
        "birthday 1990-12-27 Good Three\r\n";            // 13
    TempDir dir;
    const std::string file = dir.file("bad lines.txt", text);
    const Answer a = run({"yahrzeit", "--file", file, "--years", "1", "--format", "csv"});
    EXPECT_EQ(a.status, 1);
    const std::string where = "tavorin: '" + file + "' ";
    const std::vector<std::string> errors = {
        where + "line 3: no date",
        where + "line 4: not a date (month, day and year, or yyyy-mm-dd)",
        where + "line 5: the date lies outside 1900-2200",
        where + "line 6: no name after the date",
        where + "line 7: a NUL byte in the line",
        where + "line 8: longer than 1024 bytes",
        where + "line 10: a control character in the line",
        where + "line 11: the line is not UTF-8",
        where + "line 12: the same as line 2",
    };
    EXPECT_EQ(a.errLines(), errors);
    const auto lines = a.outLines();
    ASSERT_EQ(lines.size(), 4u) << a.out;
    EXPECT_TRUE(lines[1].ends_with(",Good One,yahrzeit\r")) << lines[1];
    EXPECT_TRUE(lines[2].ends_with(",Good Two,yahrzeit\r")) << lines[2];
    EXPECT_TRUE(lines[3].ends_with(",Good Three,birthday\r")) << lines[3];
    // The same from standard input, named by line alone; nothing raw reaches
    // the terminal from a message.
    const Answer piped = run({"yahrzeit", "--file", "-", "--years", "1"}, file);
    EXPECT_EQ(piped.status, 1);
    ASSERT_EQ(piped.errLines().size(), errors.size());
    EXPECT_EQ(piped.errLines()[0], "tavorin: line 3: no date");
    EXPECT_EQ(piped.err.find('\x1b'), std::string::npos);
    EXPECT_NE(piped.out.find("Yahrzeit of Good Two"), std::string::npos);
}

// One calendar for the register: its name, a summary naming the person and
// the kind, a description with the Hebrew date and the evening it begins,
// UIDs that stay from run to run and differ between two people of one day.
TEST_F(FamilyTest, OneCalendarNamedWithAnEventPerPersonYear) {
    TempDir dir;
    const std::string file = dir.file("family.csv",
        "name,date,after_sunset,kind\n"
        "Sarah Levi,1998-11-19,,\n"
        "David Levi,1998-11-19,,\n"
        "\"Cohen, Dan\",1998-11-18,yes,birthday\n");
    std::string name;
    const Answer a = run({"yahrzeit", "--file", file, "--years", "2", "--format", "ics"});
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(std::count(a.out.begin(), a.out.end(), 'V') > 0, true);
    EXPECT_EQ(a.out.find("BEGIN:VCALENDAR"), a.out.rfind("BEGIN:VCALENDAR"));
    const auto events = fromIcs(a.out, name);
    EXPECT_EQ(name, "Yahrzeits");
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].summary, "Yahrzeit of Sarah Levi");
    EXPECT_EQ(events[0].date, "1999-11-09");
    EXPECT_EQ(events[0].description,
              "Heshvan 30, 5760 begins at sundown on Monday, November 8, 1999. "
              "Died on November 19, 1998, Heshvan 30, 5759.");
    EXPECT_EQ(events[2].summary, "Yahrzeit of David Levi");
    EXPECT_EQ(events[2].date, "1999-11-09");
    EXPECT_NE(events[0].uid, events[2].uid);
    EXPECT_EQ(events[4].summary, "Birthday of Cohen, Dan");
    EXPECT_EQ(events[4].description,
              "Heshvan 30, 5760 begins at sundown on Monday, November 8, 1999. "
              "Born on November 18, 1998 after sunset, Heshvan 30, 5759.");
    // Run again with another custom and another name: the same UIDs, so an
    // import updates the events in place.
    std::string other;
    const Answer again = run({"yahrzeit", "--file", file, "--years", "2", "--format", "ics",
                              "--custom", "hebcal", "--calendar-name", "Die Familie Levi"});
    const auto second = fromIcs(again.out, other);
    EXPECT_EQ(other, "Die Familie Levi");
    ASSERT_EQ(second.size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) EXPECT_EQ(second[i].uid, events[i].uid);
}

// The register's calendar imported twice into khal: one event per person
// and year, two people of the same day apart.
TEST_F(FamilyTest, ImportedTwiceIntoKhalOnceEach) {
    if (std::system("command -v khal >/dev/null 2>&1") != 0) GTEST_SKIP() << "khal is not installed";
    const std::uint64_t s = seed();
    std::printf("register seed %llu\n", static_cast<unsigned long long>(s));
    std::mt19937_64 random(s);
    const std::vector<Person> people = randomRegister(random, 1000);
    // khal writes a file an event and syncs each: on tmpfs where there is one.
    char base[] = "/dev/shm/tavorin-khal-XXXXXX";
    char fallback[] = "/tmp/tavorin-khal-XXXXXX";
    const char* made = mkdtemp(base);
    if (made == nullptr) made = mkdtemp(fallback);
    ASSERT_NE(made, nullptr);
    const std::string home(made);
    TempDir dir;
    const std::string file = dir.file("family.txt", plainRegister(people));
    const Answer a = run({"yahrzeit", "--file", file, "--years", "2", "--format", "ics"});
    ASSERT_EQ(a.status, 0) << a.err;
    std::string name;
    const auto events = fromIcs(a.out, name);
    std::set<std::string> uids;
    for (const IcsEvent& e : events) uids.insert(e.uid);
    ASSERT_EQ(uids.size(), events.size());
    const std::string ics = dir.file("family.ics", a.out);
    std::ofstream(home + "/config")
        << "[calendars]\n[[family]]\npath = " << home << "/calendar\ntype = calendar\n"
        << "[locale]\ntimeformat = %H:%M\ndateformat = %Y-%m-%d\nlongdateformat = %Y-%m-%d\n"
        << "datetimeformat = %Y-%m-%d %H:%M\nlongdatetimeformat = %Y-%m-%d %H:%M\n"
        << "[sqlite]\npath = " << home << "/khal.db\n";
    mkdir((home + "/calendar").c_str(), 0700);
    const std::string khal = "HOME='" + home + "' khal -c '" + home + "/config' ";
    for (int round = 1; round <= 2; ++round) {
        const Answer imported = pipeThrough(khal + "import --batch -a family '" + ics + "'", "");
        ASSERT_EQ(imported.status, 0) << "khal import, round " << round << ": " << imported.err;
        const Answer count = pipeThrough("ls '" + home + "/calendar' | wc -l", "");
        EXPECT_EQ(std::stoul(count.out), events.size()) << "after import " << round;
    }
    // khal's own list of the first person's first day: the event once.
    const Answer listed = pipeThrough(khal + "list --format '{title}' --day-format '' " +
                                      events[0].date + " 1d", "");
    EXPECT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n') > 0, true) << listed.err;
    EXPECT_EQ(listed.out.find(events[0].summary), listed.out.rfind(events[0].summary))
        << listed.out;
    std::system(("rm -rf '" + home + "'").c_str());
}

// One person on the command line: a name, after sunset, the birthday rules
// and a custom; and the usage faults of the new options.
TEST_F(FamilyTest, OnePersonAndTheFaultsOfTheArguments) {
    struct Case { std::vector<std::string> args; int status; std::vector<std::string> out; };
    const Case cases[] = {
        {{"birthday", "1992-03-05", "--name", "Zoë", "--years", "2"}, 0,
         {"Birthday of Zoë", "Born on March 5, 1992, Adar I 30, 5752.",
          "1993  Tuesday    March     23   Nisan 1, 5753",
          "1994  Sunday     March     13   Nisan 1, 5754"}},
        {{"birthday", "1992-03-04", "--after-sunset", "--years", "1", "--anniversary"}, 0,
         {"Married on March 4, 1992 after sunset, Adar I 30, 5752.",
          "1993  Tuesday    March     23   Nisan 1, 5753"}},
        {{"yahrzeit", "1992-03-05", "--custom", "hebcal", "--years", "1"}, 0,
         {"Died on March 5, 1992, Adar I 30, 5752.",
          "1993  Sunday     February  21   Shevat 30, 5753"}},
        {{"yahrzeit", "1993-03-07", "--custom", "both-adars", "--years", "2", "--name", "A"}, 0,
         {"Yahrzeit of A", "Died on March 7, 1993, Adar 14, 5753.",
          "1994  Friday     February  25   Adar 14, 5754",
          "1995  Tuesday    February  14   Adar I 14, 5755",
          "1995  Thursday   March     16   Adar II 14, 5755"}},
        // the plain single yahrzeit answers as the screen lists
        {{"yahrzeit", "1998-11-19", "--years", "1"}, 0,
         {"November 19, 1998 ==> Heshvan 30, 5759", "1999  Tuesday    November   9"}},
        // faults
        {{"yahrzeit"}, 2, {}},
        {{"yahrzeit", "1998-11-19", "--file", "-"}, 2, {}},
        {{"yahrzeit", "--file", "-", "--name", "A"}, 2, {}},
        {{"yahrzeit", "--file", "-", "--after-sunset"}, 2, {}},
        {{"yahrzeit", "--file", "-", "--year", "2025", "--years", "3"}, 2, {}},
        {{"yahrzeit", "1998-11-19", "--custom", "emacs"}, 2, {}},
        {{"yahrzeit", "1998-11-19", "--name", "A\x1b[2J"}, 2, {}},
        {{"birthday", "1998-11-19", "--custom", "hebcal"}, 2, {}},
        {{"yahrzeit", "--file", "/nonexistent/family.txt"}, 1, {}},
        {{"yahrzeit", "--file", "/"}, 1, {}},
        {{"yahrzeit", "--file", "-", "--year", "1850"}, 1, {}},
        {{"birthday", "2200-12-31", "--after-sunset"}, 1, {}},
    };
    for (const auto& c : cases) {
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        const Answer a = run(c.args);
        EXPECT_EQ(a.status, c.status) << joined << a.err;
        if (c.status == 0) {
            EXPECT_EQ(a.outLines(), c.out) << joined;
        } else {
            EXPECT_NE(a.err, "") << joined;
            EXPECT_EQ(a.err.find('\x1b'), std::string::npos) << joined;
        }
    }
}

}  // namespace
}  // namespace tavorin::testing
