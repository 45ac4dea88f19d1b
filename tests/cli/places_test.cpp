// Places: the system's zone1970.tab read into cities, a city found by the
// names users type, zone names kept inside the zone folder, the config
// file's lines, and the zone's clock against known offsets.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "cli/places.h"
#include "support/read_file.h"

namespace tavorin::cli {
using tavorin::testing::readFile;
namespace {

// The table is read on the first call only and the same vector is handed out after that, so a
// pointer that findCity returns into it stays good for the rest of the run.
const std::vector<ZoneCity>& systemCities() {
    static const std::vector<ZoneCity> cities = readZoneTable(readFile(std::string(ZoneTable)));
    return cities;
}

// Counts the rows by hand, apart from readZoneTable, so that a row the reader drops or doubles
// shows up as a difference in number.
TEST(ZoneTableTest, EveryRowOfTheSystemsTableIsACityWithItsCoordinates) {
    const std::string text = readFile(std::string(ZoneTable));
    std::size_t rows = 0;
    for (std::size_t at = 0; at < text.size();) {
        // A last line without a line end makes find() return npos. The min brings that back to the
        // text's size, so the step below leaves the loop. Without it, npos + 1 would wrap to 0 and
        // the count would start over for ever.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        if (end > at && text[at] != '#') ++rows;
        at = end + 1;
    }
    // Guards the comparison below: an unreadable or empty table would give 0 rows and 0 cities,
    // which are equal too.
    ASSERT_GT(rows, 300u);
    EXPECT_EQ(systemCities().size(), rows);
    for (const ZoneCity& c : systemCities()) {
        EXPECT_LE(std::fabs(c.coordinates.latitude), 90) << c.zone;
        EXPECT_LE(std::fabs(c.coordinates.longitude), 180) << c.zone;
        EXPECT_EQ(c.city.find('_'), std::string::npos) << c.zone;
    }
}

// Latitude has two digits of degrees and longitude three, each after a sign, then minutes and, in
// the long form, seconds. So +314650 is 31 + 46/60 + 50/3600, about 31.7806. The sign covers the
// whole value: -1416 is -14.2667, not -14 plus 16 minutes.
TEST(ZoneTableTest, CoordinatesAreDegreesMinutesAndSeconds) {
    struct Case {
        const char* text;
        bool valid;
        double latitude, longitude;
    };
    // The malformed ones each break one rule: no text, no longitude, no leading sign, a latitude
    // one digit short, a longitude one digit short, and a letter among the digits.
    const Case cases[] = {
        {"+314650+0351326", true, 31 + 46 / 60.0 + 50 / 3600.0, 35 + 13 / 60.0 + 26 / 3600.0},
        {"+4043-07400", true, 40 + 43 / 60.0, -74.0},
        {"-1416-17042", true, -(14 + 16 / 60.0), -(170 + 42 / 60.0)},
        {"+0152-15720", true, 1 + 52 / 60.0, -(157 + 20 / 60.0)},
        // malformed
        {"", false, 0, 0},
        {"+4043", false, 0, 0},
        {"4043-07400", false, 0, 0},
        {"+404-07400", false, 0, 0},
        {"+4043-0740", false, 0, 0},
        {"+40a3-07400", false, 0, 0},
    };
    for (const Case& c : cases) {
        const auto r = readIsoCoordinates(c.text);
        // Both sides must agree on validity before the value is read; a rejected text has no
        // coordinates to compare, so the loop goes on to the next case.
        ASSERT_EQ(r.has_value(), c.valid) << c.text;
        if (!r) continue;
        // One second of arc is about 0.00028 degrees, so this tolerance forgives rounding but not
        // a lost second.
        EXPECT_NEAR(r->latitude, c.latitude, 1e-9) << c.text;
        EXPECT_NEAR(r->longitude, c.longitude, 1e-9) << c.text;
    }
}

TEST(FindCityTest, NamesAnyCaseWithBlanksOrUnderscoresAndZonesFindTheirCity) {
    struct Case {
        const char* typed;
        const char* zone;
    };
    // A name may be the last piece of the zone or the whole zone. Letter case does not count, an
    // underscore equals a blank, and runs of blanks, also at the ends, shrink: "  LOS   ANGELES "
    // still finds America/Los_Angeles. Buenos Aires shows that the middle piece of a three-piece
    // zone can be left out.
    const Case cases[] = {
        {"jerusalem", "Asia/Jerusalem"},
        {"New York", "America/New_York"},
        {"los_angeles", "America/Los_Angeles"},
        {"  LOS   ANGELES ", "America/Los_Angeles"},
        {"america/new_york", "America/New_York"},
        {"Kolkata", "Asia/Kolkata"},
        {"kathmandu", "Asia/Kathmandu"},
        {"buenos aires", "America/Argentina/Buenos_Aires"},
        {"pago pago", "Pacific/Pago_Pago"},
    };
    for (const Case& c : cases) {
        const CityLookup lookup = findCity(systemCities(), c.typed);
        // Must stop the test on null, since the next line reads through the pointer.
        ASSERT_NE(lookup.found, nullptr) << c.typed;
        EXPECT_EQ(lookup.found->zone, c.zone) << c.typed;
    }
}

TEST(FindCityTest, TheAmbiguousAndTheUnknownAreAnsweredWithCloseNames) {
    // A region holding several zones.
    const CityLookup indiana = findCity(systemCities(), "indiana");
    // Indiana is the middle piece of several zones, so no single city can be chosen. The answer
    // then has a null pointer, the ambiguous flag, and the candidates as full zone names, which
    // tell them apart.
    EXPECT_EQ(indiana.found, nullptr);
    EXPECT_TRUE(indiana.ambiguous);
    EXPECT_GT(indiana.close.size(), 2u);
    EXPECT_NE(indiana.close[0].find("America/Indiana/"), std::string::npos);

    struct Case {
        const char* typed;
        const char* firstClose;
    };
    // One letter missing, two letters swapped, one letter doubled. The nearest name has to come
    // first in the list, written for display with a blank rather than an underscore.
    const Case misspelt[] = {
        {"Jeruslem", "Jerusalem"},
        {"new yrok", "New York"},
        {"kolkatta", "Kolkata"},
    };
    for (const Case& c : misspelt) {
        const CityLookup lookup = findCity(systemCities(), c.typed);
        EXPECT_EQ(lookup.found, nullptr) << c.typed;
        // A misspelling is told from an ambiguous name by this flag alone, as both come back with
        // a null pointer and a filled list.
        EXPECT_FALSE(lookup.ambiguous) << c.typed;
        ASSERT_FALSE(lookup.close.empty()) << c.typed;
        EXPECT_EQ(lookup.close[0], c.firstClose) << c.typed;
    }
    // A name far from every city gets no suggestions at all, and empty input finds no city.
    EXPECT_TRUE(findCity(systemCities(), "Qqqqqqqqqq").close.empty());
    EXPECT_EQ(findCity(systemCities(), "").found, nullptr);
}

TEST(ZoneNameTest, OnlyNamesInsideTheZoneFolderPass) {
    // Each piece between slashes must be non-empty and not a dot name, which also rules out a
    // slash at the start or the end. Blanks and control bytes fail wherever they stand, even a
    // single line end after a good name.
    const std::pair<const char*, bool> cases[] = {
        {"Asia/Jerusalem", true},
        {"America/Argentina/Buenos_Aires", true},
        {"Etc/GMT+5", true},
        {"America/Port-au-Prince", true},
        {"UTC", true},
        // ways out of the folder, and bytes no zone has
        {"", false},
        {"/etc/passwd", false},
        {"../../etc/passwd", false},
        {"Asia/../../../etc/shadow", false},
        {"Asia/./Jerusalem", false},
        {"Asia//Jerusalem", false},
        {"Asia/", false},
        {"Asia/Jeru salem", false},
        {"Asia/Jerusalem\n", false},
        {"Asia/\x1b[31m", false},
    };
    for (const auto& [name, valid] : cases) EXPECT_EQ(isZoneName(name), valid) << name;
    // A name that fits but is not a zone file: the table beside the zones.
    EXPECT_FALSE(ZoneClock::open("zone1970.tab").has_value());
    // A folder and a name with no file behind it both give an empty result.
    EXPECT_FALSE(ZoneClock::open("Asia").has_value());
    EXPECT_FALSE(ZoneClock::open("Asia/Nowhere").has_value());
    // Each control byte turns into one question mark, DEL included, while the printable bytes that
    // followed the escape stay as they were.
    EXPECT_EQ(printable("a\x1b[2Jb\x7f"), "a?[2Jb?");
}

TEST(ConfigTest, EachKeyReadsAndBadLinesAreNamedByNumber) {
    const ConfigReading r = readConfig(
        "# where I live\n"
        "city = New York\n"
        "candles = 20   # our custom\n"
        "havdalah = 50\n"
        "israel = no\n"
        "\n"
        "latitude = 91\n"
        "zone = ../../etc/passwd\n"
        "colour = blue\n"
        "candles\n"
        "havdalah = soon\n");
    EXPECT_EQ(r.settings.city, "New York");
    EXPECT_EQ(r.settings.candleMinutes, 20);
    EXPECT_EQ(r.settings.havdalahMinutes, 50);
    EXPECT_EQ(r.settings.israel, false);
    EXPECT_FALSE(r.settings.latitude.has_value());
    EXPECT_FALSE(r.settings.zone.has_value());
    // Faults are kept in the order of their lines; the count is asserted because the lines below
    // index into the list.
    ASSERT_EQ(r.faults.size(), 5u);
    // rfind from position 0 can only match at the start, so this tests the prefix and leaves the
    // rest of the wording free.
    EXPECT_EQ(r.faults[0].rfind("line 7: ", 0), 0u);
    EXPECT_EQ(r.faults[1].rfind("line 8: ", 0), 0u);
    EXPECT_EQ(r.faults[2], "line 9: unknown key 'colour'");
    EXPECT_EQ(r.faults[3].rfind("line 10: ", 0), 0u);
    EXPECT_EQ(r.faults[4].rfind("line 11: ", 0), 0u);

    // Blanks around the equals sign are optional, and havdalah takes a word in place of a number
    // of minutes.
    const ConfigReading c = readConfig("latitude = -33.87\nlongitude=151.21\nzone=Australia/Sydney\n"
                                       "havdalah = nightfall\nisrael = yes\n");
    EXPECT_TRUE(c.faults.empty());
    EXPECT_DOUBLE_EQ(*c.settings.latitude, -33.87);
    EXPECT_DOUBLE_EQ(*c.settings.longitude, 151.21);
    EXPECT_EQ(c.settings.zone, "Australia/Sydney");
    EXPECT_TRUE(c.settings.havdalahAtNightfall);
    EXPECT_EQ(c.settings.israel, true);
}

TEST(ZoneClockTest, OffsetsAreTheSystemDatabasesOnEitherSideOfAChange) {
    // Offsets as the zone data has them (zic's sources), on dates chosen
    // on either side of a change.
    struct Case {
        const char* zone;
        int year, month, day;
        std::int32_t offset;
    };
    const Case cases[] = {
        {"Asia/Kolkata", 2026, 6, 1, 5 * 3600 + 1800},
        {"Asia/Kathmandu", 2026, 6, 1, 5 * 3600 + 2700},
        {"Asia/Kathmandu", 1980, 6, 1, 5 * 3600 + 1800},          // +0530 until 1986
        {"Europe/London", 2026, 3, 28, 0},                        // the Saturday before
        {"Europe/London", 2026, 3, 29, 3600},                     // BST from 01:00 UTC
        {"America/New_York", 2026, 11, 1, -5 * 3600},             // EST from 06:00 UTC
        {"America/New_York", 2026, 10, 31, -4 * 3600},
        {"Australia/Sydney", 2026, 1, 15, 11 * 3600},             // southern summer
        {"Australia/Sydney", 2026, 7, 15, 10 * 3600},
        {"Pacific/Kiritimati", 2026, 6, 1, 14 * 3600},
        {"Pacific/Kiritimati", 1990, 6, 1, -10 * 3600},           // before 1995's move
        {"Pacific/Pago_Pago", 2026, 6, 1, -11 * 3600},
        {"Asia/Jerusalem", 2150, 7, 1, 3 * 3600},                 // past the table, by the rule
    };
    for (const Case& c : cases) {
        const auto clock = ZoneClock::open(c.zone);
        ASSERT_TRUE(clock.has_value()) << c.zone;
        // The fields go month, day, year. The casts are needed because braces refuse to narrow an
        // int to 16 bits.
        const DayNumber d = dayNumber(CommonDate{static_cast<std::int16_t>(c.month),
                                                 static_cast<std::int16_t>(c.day),
                                                 static_cast<std::int16_t>(c.year)});
        EXPECT_EQ(clock->offsetAtNoon(d), c.offset) << c.zone << " " << c.year << "-" << c.month;
        // Local noon as a UTC time is midnight plus 43200 less the offset. For Kolkata that is
        // 43200 - 19800 = 23400, or 06:30 UTC, and local() must add the 19800 back.
        const LocalTime noon = clock->local(utcMidnight(d) + 12 * 3600 - c.offset);
        EXPECT_EQ(noon.secondOfDay, 12 * 3600) << c.zone;
        // The day has to be the local one. At Kiritimati in 2026 noon is 43200 - 50400 = -7200
        // seconds from UTC midnight, so it falls on the day before in UTC and still belongs to d.
        EXPECT_EQ(clock->dayOf(utcMidnight(d) + 12 * 3600 - c.offset), d) << c.zone;
    }
}

}  // namespace
}  // namespace tavorin::cli
