#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/conversion.h"
#include "tests/support/engine_printers.h"
#include "words/date_text.h"
#include "words/register.h"

namespace tavorin {
namespace {

class RegisterTest : public ::testing::Test {
protected:
};

// What a line should give: an entry's fields, or a fault.
struct Want {
    Occasion occasion;
    CommonDate date;
    bool afterSunset;
    const char* name;
};

using enum Occasion;

TEST_F(RegisterTest, PlainLines) {
    struct Case { std::string line; Want want; };
    const Case cases[] = {
        // the date forms of the date prompt, strictly, and ISO
        {"1990-12-25 Sarah Levi",            {Yahrzeit, {12, 25, 1990}, false, "Sarah Levi"}},
        {"12-25-1990 Sarah Levi",            {Yahrzeit, {12, 25, 1990}, false, "Sarah Levi"}},
        {"12/25/1990 Sarah",                 {Yahrzeit, {12, 25, 1990}, false, "Sarah"}},
        {"12.25.1990 Sarah",                 {Yahrzeit, {12, 25, 1990}, false, "Sarah"}},
        {"12,25,1990 Sarah",                 {Yahrzeit, {12, 25, 1990}, false, "Sarah"}},
        {"12\\25\\1990 Sarah",               {Yahrzeit, {12, 25, 1990}, false, "Sarah"}},
        {"12/25-1990 Sarah",                 {Yahrzeit, {12, 25, 1990}, false, "Sarah"}},
        {"12 25 1990 Sarah",                 {Yahrzeit, {12, 25, 1990}, false, "Sarah"}},
        {"1-5-1990 Sarah",                   {Yahrzeit, {1, 5, 1990}, false, "Sarah"}},
        {"1990-1-5 Sarah",                   {Yahrzeit, {1, 5, 1990}, false, "Sarah"}},
        // after sunset, and the kind before the name or before the date
        {"1990-12-25 after-sunset Sarah",    {Yahrzeit, {12, 25, 1990}, true, "Sarah"}},
        {"1990-12-25 + Sarah",               {Yahrzeit, {12, 25, 1990}, true, "Sarah"}},
        {"1990-12-25 + birthday Dan Cohen",  {Birthday, {12, 25, 1990}, true, "Dan Cohen"}},
        {"anniversary 06-10-1975 Dan & Ruth", {Anniversary, {6, 10, 1975}, false, "Dan & Ruth"}},
        {"BIRTHDAY 1990-12-25 Dan",          {Birthday, {12, 25, 1990}, false, "Dan"}},
        {"1990-12-25 yahrzeit Dan",          {Yahrzeit, {12, 25, 1990}, false, "Dan"}},
        // blanks and tabs around and inside; UTF-8 names as written
        {"  1990-12-25\tSarah \t Levi  ",    {Yahrzeit, {12, 25, 1990}, false, "Sarah   Levi"}},
        {"1990-12-25 שרה לוי",               {Yahrzeit, {12, 25, 1990}, false, "שרה לוי"}},
        {"1990-12-25 Zoë Ångström",          {Yahrzeit, {12, 25, 1990}, false, "Zoë Ångström"}},
        // a Windows line end
        {"1990-12-25 Sarah\r",               {Yahrzeit, {12, 25, 1990}, false, "Sarah"}},
        // the ends of the range
        {"1900-01-01 First",                 {Yahrzeit, {1, 1, 1900}, false, "First"}},
        {"2200-12-30 + Last",                {Yahrzeit, {12, 30, 2200}, true, "Last"}},
    };
    for (const auto& c : cases) {
        RegisterReader reader(Yahrzeit);
        const RegisterLine got = reader.read(c.line);
        ASSERT_TRUE(got.entry) << c.line << ": " << registerFaultText(got);
        EXPECT_EQ(got.entry->occasion, c.want.occasion) << c.line;
        EXPECT_EQ(got.entry->date, c.want.date) << c.line;
        EXPECT_EQ(got.entry->afterSunset, c.want.afterSunset) << c.line;
        EXPECT_EQ(got.entry->name, c.want.name) << c.line;
        DayNumber day = dayNumber(c.want.date);
        if (c.want.afterSunset) ++day;
        EXPECT_EQ(got.entry->hebrew, hebrewDateOf(day)) << c.line;
    }
}

// Every way a line can be bad, with its message; each is read between two
// good lines, which are still answered.
TEST_F(RegisterTest, BadLinesAndTheirMessages) {
    struct Case { std::string line; const char* message; bool overlong = false; };
    const Case cases[] = {
        // no date, or none that is one
        {"Sarah Levi",                 "no date"},
        {"birthday",                   "no date"},
        {"1990-13-01 Sarah",           "not a date (month, day and year, or yyyy-mm-dd)"},
        {"02-30-1990 Sarah",           "not a date (month, day and year, or yyyy-mm-dd)"},
        {"12-25-1990-3 Sarah",         "not a date (month, day and year, or yyyy-mm-dd)"},
        {"12-2x-1990 Sarah",           "not a date (month, day and year, or yyyy-mm-dd)"},
        {"12 25 Sarah",                "not a date (month, day and year, or yyyy-mm-dd)"},
        {"1e1-01-1990 Sarah",          "not a date (month, day and year, or yyyy-mm-dd)"},
        // out of range, after sunset too
        {"1899-12-31 Sarah",           "the date lies outside 1900-2200"},
        {"2201-01-01 Sarah",           "the date lies outside 1900-2200"},
        {"01-01-99999999999 Sarah",    "the date lies outside 1900-2200"},
        {"2200-12-31 + Sarah",         "the date lies outside 1900-2200"},
        // no name
        {"1990-12-25",                 "no name after the date"},
        {"1990-12-25 +",               "no name after the date"},
        {"1990-12-25 after-sunset birthday", "no name after the date"},
        // bytes that do not belong in a name
        {std::string("1990-12-25 Sa\0rah", 17), "a NUL byte in the line"},
        {"1990-12-25 Sa\x1b[31mrah",   "a control character in the line"},
        {"1990-12-25 Sa\rrah",         "a control character in the line"},
        {"1990-12-25 Sa\xc2\x9brah",   "a control character in the line"},   // C1 CSI
        {"1990-12-25 Sa\xffrah",       "the line is not UTF-8"},
        {"1990-12-25 Sa\xc0\xafrah",   "the line is not UTF-8"},              // overlong '/'
        {"1990-12-25 Sa\xed\xa0\x80",  "the line is not UTF-8"},              // a surrogate
        {"1990-12-25 Sa\xe2\x82",      "the line is not UTF-8"},              // cut short
        // cut by the file's reader
        {std::string(RegisterLineLimit, 'x'), "longer than 1024 bytes", true},
    };
    for (const auto& c : cases) {
        RegisterReader reader(Yahrzeit);
        const RegisterLine before = reader.read("1990-12-25 Before");
        const RegisterLine bad = reader.read(c.line, c.overlong);
        const RegisterLine after = reader.read("1990-12-26 After");
        EXPECT_FALSE(bad.entry) << c.line;
        EXPECT_EQ(registerFaultText(bad), c.message) << c.line;
        ASSERT_TRUE(before.entry && after.entry) << c.line;
        EXPECT_EQ(before.entry->line, 1);
        EXPECT_EQ(after.entry->line, 3) << c.line;
        EXPECT_EQ(after.entry->name, "After");
    }
}

// Blank lines and comments are skipped but counted; the same person twice
// is named by the line that holds it first; a name alone may repeat.
TEST_F(RegisterTest, CommentsBlanksAndRepeats) {
    RegisterReader reader(Birthday);
    const std::vector<std::string> lines = {
        "# The Levi family", "", "   ", "\t", "1990-12-25 Sarah", "  # indented comment",
        "1990-12-25 Sarah", "1990-12-25 + Sarah", "1990-12-25 yahrzeit Sarah", "1991-01-01 Sarah",
        "12-25-1990 Sarah"};
    std::vector<std::string> seen;
    for (const std::string& line : lines) {
        const RegisterLine got = reader.read(line);
        if (got.entry) seen.push_back(std::to_string(got.entry->line) + " " +
                                      std::string(occasionName(got.entry->occasion)));
        if (got.fault) seen.push_back(registerFaultText(got));
    }
    const std::vector<std::string> expected = {"5 birthday", "the same as line 5", "8 birthday",
                                               "9 yahrzeit", "10 birthday", "the same as line 5"};
    EXPECT_EQ(seen, expected);
}

TEST_F(RegisterTest, CsvRegister) {
    struct Case { std::vector<std::string> lines; std::vector<std::string> seen; };
    const auto show = [](const RegisterLine& got) -> std::string {
        if (got.fault) return registerFaultText(got);
        if (!got.entry) return "-";
        const RegisterEntry& e = *got.entry;
        return std::string(occasionName(e.occasion)) + "|" + makeDateText(e.date) + "|" +
               (e.afterSunset ? "+" : "") + "|" + e.name;
    };
    const Case cases[] = {
        // the header, any case and order; quoted fields with commas and quotes
        {{"name,date,after_sunset", "Sarah Levi,1990-12-25,yes",
          "\"Levi, Dan\",12/25/1990,", "\"Dan \"\"Red\"\" Cohen\",1990-12-26,0",
          "Ruth,12 27 1990,after-sunset"},
         {"-", "yahrzeit|12-25-1990|+|Sarah Levi", "yahrzeit|12-25-1990||Levi, Dan",
          "yahrzeit|12-26-1990||Dan \"Red\" Cohen", "yahrzeit|12-27-1990|+|Ruth"}},
        {{"\xEF\xBB\xBF" "Date , Kind, NAME\r", "1975-06-10,anniversary, Dan & Ruth \r",
          "1990-12-25,,Sarah\r", "# a comment", ""},
         {"-", "anniversary|06-10-1975||Dan & Ruth", "yahrzeit|12-25-1990||Sarah", "-", "-"}},
        // its faults, one a line, the lines around them read
        {{"name,date,after_sunset,kind", "Sarah,1990-12-25,maybe,", "Sarah,1990-12-25,,wedding",
          "Sarah,1990-12-25", "\"Sarah,1990-12-25,,", "\"Sa\"rah,1990-12-25,,", ",1990-12-25,,",
          "Sarah,,,", "Sarah,1899-01-01,,", "Sa\trah,1990-12-25,,", "Sarah,1990-12-25,,birthday"},
         {"-", "after_sunset is neither yes nor no",
          "the kind is not yahrzeit, birthday or anniversary",
          "not as many fields as the header names", "a quote out of place",
          "a quote out of place", "no name after the date", "no date",
          "the date lies outside 1900-2200", "a control character in the line",
          "birthday|12-25-1990||Sarah"}},
        // a first line that is not a whole header makes the file plain
        {{"name,date,sex", "1990-12-25 Sarah"}, {"no date", "yahrzeit|12-25-1990||Sarah"}},
        {{"name", "1990-12-25 Sarah"}, {"no date", "yahrzeit|12-25-1990||Sarah"}},
    };
    for (const auto& c : cases) {
        RegisterReader reader(Yahrzeit);
        std::vector<std::string> seen;
        for (const std::string& line : c.lines) seen.push_back(show(reader.read(line)));
        EXPECT_EQ(seen, c.seen) << c.lines[0];
    }
}

TEST_F(RegisterTest, WordsOfOccasionsAndCustoms) {
    for (const Occasion o : {Yahrzeit, Birthday, Anniversary}) {
        EXPECT_EQ(readOccasion(occasionName(o)), o);
        EXPECT_EQ(readOccasion(occasionTitle(o)), o);
    }
    EXPECT_FALSE(readOccasion("wedding"));
    for (const CustomWords& c : CustomNames) {
        EXPECT_EQ(readCustom(c.name), c.custom);
        EXPECT_EQ(customName(c.custom), c.name);
    }
    EXPECT_EQ(readCustom("Both-Adars"), YahrzeitCustom::BothAdars);
    EXPECT_FALSE(readCustom("emacs"));
}

// Lines made of a register's pieces and random bytes: whatever a line holds,
// an entry that comes of it is whole (a date in range, its Hebrew day, a
// sound name) and every other line has a fault or is a comment or blank.
TEST_F(RegisterTest, RandomLinesGiveWholeEntriesOrFaults) {
    const std::vector<std::string> pieces = {
        "1990-12-25", "12-25-1990", "12 25 1990", "2200-12-31", "1899-12-31", "02-29-2000",
        "+", "after-sunset", "birthday", "anniversary", "yahrzeit", "Sarah", "Levi", "שרה",
        ",", "\"", "#", " ", "\t", "\r", std::string(1, '\0'), "\xff", "\xc2\x85", "-",
        "name,date", "name,date,after_sunset,kind", "9999999999", "0", "31", "13"};
    std::mt19937 random(20261221);
    long entries = 0, faults = 0;
    for (int file = 0; file < 200; ++file) {
        RegisterReader reader(Yahrzeit);
        for (int n = 0; n < 100; ++n) {
            std::string line;
            const int parts = static_cast<int>(random() % 8);
            for (int i = 0; i < parts; ++i) {
                if (random() % 4 == 0) {
                    line += static_cast<char>(random() % 256);
                } else {
                    line += pieces[random() % pieces.size()];
                    if (random() % 2 == 0) line += ' ';
                }
            }
            const RegisterLine got = reader.read(line);
            ASSERT_FALSE(got.entry && got.fault) << line;
            if (got.fault) {
                ++faults;
                EXPECT_FALSE(registerFaultText(got).empty());
            }
            if (!got.entry) continue;
            ++entries;
            const RegisterEntry& e = *got.entry;
            ASSERT_FALSE(e.name.empty()) << line;
            ASSERT_EQ(checkText(e.name), TextCheck::Sound) << line;
            ASSERT_EQ(e.name.front() != ' ' && e.name.back() != ' ', true) << line;
            ASSERT_TRUE(isValidCommonDate(makeDateText(e.date))) << line;
            ASSERT_EQ(std::optional<HebrewDate>(e.hebrew), hebrewDayOf(e.date, e.afterSunset));
        }
    }
    // Both kinds of answer came up often.
    EXPECT_GT(entries, 200);
    EXPECT_GT(faults, 5000);
}

}  // namespace
}  // namespace tavorin
