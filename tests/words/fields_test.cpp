// The splitting of typed text into fields, and the command line's readers
// of a whole date or number.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "words/fields.h"
#include "words/readers.h"

namespace tavorin {
namespace {

// Typed text is run through the field splitter and the whole-text readers, and each result is held
// against a written-out expectation. takeField cuts one field off the front of the string it is
// given, so both the field and the text left over are checked. splitFields leaves its text as it
// was and fills numbered slots. The whole readers return an optional that is empty when the text
// as a whole is not one date, number or year.
TEST(TakeField, SeparatorRunsCountAsOne) {
    struct Case {
        const char* text;
        const char* field;
        const char* rest;
    } cases[] = {
        {"", "", ""},
        {" -/.,\\", "", ""},
        {"01/15/1900", "01", "15/1900"},
        {"  01 - 15..1900  ", "01", "15..1900  "},
        {"1900", "1900", ""},
        {"5-", "5", ""},
        {",\\5", "5", ""},
    };
    for (const Case& c : cases) {
        // takeField shortens this string in place, so it needs a copy that can change. From "  01
        // - 15..1900  " it drops the leading blanks, returns "01" and also eats the run " - ",
        // leaving "15..1900  " with its trailing blanks.
        std::string text = c.text;
        EXPECT_EQ(takeField(text, DateSeparators), c.field) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

TEST(SplitFields, SlotsUpToTheFirstEmptyFieldLaterSlotsKeepTheirContent) {
    struct Case {
        const char* text;
        std::array<const char*, 4> slots;
    } cases[] = {
        {"01/15/1900", {"01", "15", "1900", ""}},
        {"01,15\\1900", {"01", "15", "1900", ""}},
        {"  01 - 15..1900  ", {"01", "15", "1900", ""}},
        {"", {"", "old", "old", "old"}},
        {" -/.,\\ ", {"", "old", "old", "old"}},
        {"5", {"5", "", "old", "old"}},
    };
    for (const Case& c : cases) {
        FieldList fields;
        // The filler shows which slots were written. For "5", slot 1 gets "5", slot 2 the empty
        // field that ends the splitting, and slots 3 and 4 still say "old".
        fields.slots.fill("old");
        const std::string text = c.text;
        splitFields(text, DateSeparators, fields);
        EXPECT_EQ(text, c.text);
        for (int slot = 1; slot <= 4; ++slot)
            EXPECT_EQ(fields[slot], c.slots[static_cast<std::size_t>(slot - 1)])
                << '"' << c.text << "\" slot " << slot;
    }

    // More fields than the slots looked at: slot 20 must hold "20" alone, not the rest of the text
    // from there on.
    FieldList many;
    std::string text;
    for (int i = 1; i <= 25; ++i) text += std::to_string(i) + " ";
    splitFields(text, DateSeparators, many);
    EXPECT_EQ(many[1], "1");
    EXPECT_EQ(many[20], "20");
}

TEST(WholeReadings, OneDateOrNumberAndNothingElse) {
    struct Case {
        const char* text;
        std::optional<CommonDate> date;
    };
    const Case cases[] = {
        {"12-25-1990", CommonDate{12, 25, 1990}},
        {"  1 5 1990 ", CommonDate{1, 5, 1990}},
        {"1/5//1990", CommonDate{1, 5, 1990}},
        {"1990-1-5", CommonDate{1, 5, 1990}},
        {"02-29-2000", CommonDate{2, 29, 2000}},
        {"01-01-1900", CommonDate{1, 1, 1900}},
        {"12-31-2200", CommonDate{12, 31, 2200}},
        {"02-29-1900", std::nullopt},
        {"12-31-1899", std::nullopt},
        {"01-01-2201", std::nullopt},
        {"12-25-19901", std::nullopt},
        {"12-25-1990x", std::nullopt},
        {"12-25-1990 1", std::nullopt},
        {"-12-25-1990", std::nullopt},
        {"12-25", std::nullopt},
        {"1990--12-25", std::nullopt},   // ISO takes single dashes
        {"1990-012-25", std::nullopt},
        {"+1-5-1990", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(readWholeCommonDate(c.text), c.date) << c.text;

    // The limit is on the value, not on the count of digits: eight digits with leading zeros pass
    // at 32767, while 32768 is refused.
    EXPECT_EQ(readDigits("0"), 0);
    EXPECT_EQ(readDigits("00032767"), 32767);
    EXPECT_EQ(readDigits("32768"), std::nullopt);
    EXPECT_EQ(readDigits("99999999999"), std::nullopt);
    for (const char* text : {"", " 1", "1 ", "+1", "-1", "1e3", "0x10", "1.0"}) {
        EXPECT_EQ(readDigits(text), std::nullopt) << text;
    }
    // A Hebrew year is taken as it stands, a common year is turned into one: 1990 + 3760 = 5750.
    EXPECT_EQ(readWholeGivenYear(" 5785 ")->hebrewYear, 5785);
    EXPECT_EQ(readWholeGivenYear("1990")->hebrewYear, 5750);
    // 1899 and 5961 fail by their value, the others by their form; "19 90" is not joined into
    // 1990.
    for (const char* text : {"2e3", "5785abc", "1899", "5961", "19 90"}) {
        EXPECT_FALSE(readWholeGivenYear(text)) << text;
    }
}

}  // namespace
}  // namespace tavorin
