// The commands that need a place, run as the user runs them: the hard
// places and days against answers found apart from the program, the place
// faults and their messages, the Hebrew date that turns at sunset, the
// holy-day status and the iCalendar answer.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/read_file.h"
#include "support/shell_run.h"

namespace tavorin::testing {
namespace {

struct Answer {
    int status = -1;
    std::string out;
    std::string err;
};

// The program with the arguments (a shell word list) and the environment
// settings before it; the config file is looked for in an empty folder
// unless the settings name one.
Answer tavorin(const std::string& args, const std::string& environment = "") {
    const std::string config = privateFolder("tavorin-places");
    if (config.empty()) return {};
    const ShellAnswer a =
        runShell("XDG_CONFIG_HOME=" + config + " " + environment + " tavorin " + args, "tavorin-places");
    rmdir(config.c_str());
    return {a.status, a.out, a.err};
}

std::vector<std::vector<std::string>> csvRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> fields;
        std::string field;
        bool quoted = false;
        for (char c : line) {
            if (c == '"') quoted = !quoted;
            else if (c == ',' && !quoted) fields.push_back(std::exchange(field, {}));
            else field += c;
        }
        fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

int clockMinutes(const std::string& hhmm) {
    return std::stoi(hhmm.substr(0, 2)) * 60 + std::stoi(hhmm.substr(3, 2));
}

// The hard places and days: each expected time is PyEphem's (a full
// ephemeris: the sun's centre 50' below a sea horizon for sunset, 8.5
// degrees below for nightfall) with Python's own zoneinfo for the local
// clock, less the candle minutes, to the nearest minute. The formulas'
// precision is a minute, so a minute either way passes; the date and the
// offset must be exact. A "none:" expectation is a day without the
// crossing: the sun's declination at the solstice decides it.
struct HardCase {
    const char* what;
    const char* arguments;     // after "shabbat", before "--format csv"
    const char* name;          // candle_lighting or havdalah
    const char* date;          // the record's date
    const char* expected;      // "yyyy-mm-ddThh:mm+hh:mm", or the note's start
};

const HardCase HardCases[] = {
    // half-hour and quarter-hour zones
    {"Kolkata, +05:30", "2026-12-25 --city kolkata", "candle_lighting", "2026-12-25", "2026-12-25T16:41+05:30"},
    {"Kolkata, +05:30", "2026-12-25 --city kolkata", "havdalah", "2026-12-26", "2026-12-26T17:36+05:30"},
    {"Kathmandu, +05:45", "2026-12-25 --city kathmandu", "candle_lighting", "2026-12-25", "2026-12-25T16:57+05:45"},
    {"Kathmandu, +05:45", "2026-12-25 --city kathmandu", "havdalah", "2026-12-26", "2026-12-26T17:54+05:45"},
    // Israel changes its clocks on a Friday morning (2026-03-27, 02:00);
    // Jerusalem lights 40 minutes before sunset
    {"Jerusalem, the Friday before", "2026-03-20 --city jerusalem", "candle_lighting", "2026-03-20", "2026-03-20T17:10+02:00"},
    {"Jerusalem, the Friday before", "2026-03-20 --city jerusalem", "havdalah", "2026-03-21", "2026-03-21T18:27+02:00"},
    {"Jerusalem, the Friday of the change", "2026-03-27 --city jerusalem", "candle_lighting", "2026-03-27", "2026-03-27T18:15+03:00"},
    {"Jerusalem, the Friday of the change", "2026-03-27 --city jerusalem", "havdalah", "2026-03-28", "2026-03-28T19:32+03:00"},
    // New York: the weekends either side of 2026-03-08, and the Saturday
    // before 2026-11-01's change back
    {"New York, before the change", "2026-03-06 --city 'new york'", "candle_lighting", "2026-03-06", "2026-03-06T17:35-05:00"},
    {"New York, before the change", "2026-03-06 --city 'new york'", "havdalah", "2026-03-07", "2026-03-07T18:35-05:00"},
    {"New York, after the change", "2026-03-13 --city 'new york'", "candle_lighting", "2026-03-13", "2026-03-13T18:43-04:00"},
    {"New York, after the change", "2026-03-13 --city 'new york'", "havdalah", "2026-03-14", "2026-03-14T19:42-04:00"},
    {"New York, the night before the change back", "2026-10-30 --city 'new york'", "havdalah", "2026-10-31", "2026-10-31T18:35-04:00"},
    // the southern hemisphere's summer time
    {"Sydney, AEDT", "2026-12-25 --city sydney", "candle_lighting", "2026-12-25", "2026-12-25T19:49+11:00"},
    {"Sydney, AEDT", "2026-12-25 --city sydney", "havdalah", "2026-12-26", "2026-12-26T20:51+11:00"},
    // either side of the date line, a day apart at the same hour
    {"Kiritimati, +14", "2026-06-19 --city kiritimati", "candle_lighting", "2026-06-19", "2026-06-19T18:19+14:00"},
    {"Kiritimati, +14", "2026-06-19 --city kiritimati", "havdalah", "2026-06-20", "2026-06-20T19:11+14:00"},
    {"Pago Pago, -11", "2026-06-19 --city 'pago pago'", "candle_lighting", "2026-06-19", "2026-06-19T17:45-11:00"},
    {"Pago Pago, -11", "2026-06-19 --city 'pago pago'", "havdalah", "2026-06-20", "2026-06-20T18:37-11:00"},
    // past 60 degrees: the sun sets after midnight, or not at all, or
    // never sinks 8.5 degrees
    {"Reykjavik, Friday's sunset after midnight", "2026-06-19 --latitude 64.15 --longitude -21.95 --zone Atlantic/Reykjavik",
     "candle_lighting", "2026-06-19", "2026-06-19T23:45+00:00"},
    {"Reykjavik, no nightfall", "2026-06-19 --latitude 64.15 --longitude -21.95 --zone Atlantic/Reykjavik",
     "havdalah", "2026-06-20", "none: the sun does not sink 8.5 degrees"},
    {"Helsinki, candles", "2026-06-19 --city helsinki", "candle_lighting", "2026-06-19", "2026-06-19T22:31+03:00"},
    {"Helsinki, no nightfall", "2026-06-19 --city helsinki", "havdalah", "2026-06-20", "none: the sun does not sink 8.5 degrees"},
    {"Tromso, midnight sun", "2026-06-19 --latitude 69.65 --longitude 18.96 --zone Europe/Oslo",
     "candle_lighting", "2026-06-19", "none: the sun stays above the horizon all day"},
    {"Tromso, midnight sun", "2026-06-19 --latitude 69.65 --longitude 18.96 --zone Europe/Oslo",
     "havdalah", "2026-06-20", "none: the sun does not sink 8.5 degrees"},
    {"Longyearbyen, polar night", "2026-12-18 --latitude 78.22 --longitude 15.65 --zone Arctic/Longyearbyen",
     "candle_lighting", "2026-12-18", "none: the sun stays below the horizon all day"},
    {"Longyearbyen, polar night", "2026-12-18 --latitude 78.22 --longitude 15.65 --zone Arctic/Longyearbyen",
     "havdalah", "2026-12-19", "none: the sun stays more than 8.5 degrees below the horizon all day"},
};

TEST(PlaceCommandsTest, HardPlacesAndDaysGiveTheTimesFoundApartOrSayThereIsNone) {
    for (const HardCase& c : HardCases) {
        const Answer a = tavorin(std::string("shabbat ") + c.arguments + " --format csv");
        ASSERT_EQ(a.status, 0) << c.what << ": " << a.err;
        const auto rows = csvRows(a.out);
        ASSERT_FALSE(rows.empty()) << c.what;
        EXPECT_EQ(rows[0][0], "date") << c.what;
        bool found = false;
        for (const auto& row : rows) {
            if (row.size() != 7 || row[2] != c.name) continue;
            found = true;
            EXPECT_EQ(row[0], c.date) << c.what;
            const std::string expected = c.expected;
            if (expected.starts_with("none: ")) {
                EXPECT_EQ(row[4], "") << c.what;
                EXPECT_EQ(row[6].rfind(expected.substr(6), 0), 0u) << c.what << ": " << row[6];
                continue;
            }
            ASSERT_EQ(row[4].size(), 25u) << c.what << ": " << row[4];
            EXPECT_EQ(row[4].substr(0, 11), expected.substr(0, 11)) << c.what;
            EXPECT_EQ(row[4].substr(19), expected.substr(16)) << c.what << ": offset";
            EXPECT_LE(std::abs(clockMinutes(row[4].substr(11, 5)) - clockMinutes(expected.substr(11, 5))), 1)
                << c.what << ": " << row[4] << " against " << expected;
        }
        EXPECT_TRUE(found) << c.what << ": no " << c.name << " row";
    }
}

TEST(PlaceCommandsTest, ADayWithoutTheSunsTimesSaysSoOnEachLine) {
    // Tromso in June: the text lines say why, and none shows a time.
    const Answer a = tavorin("times 2026-06-21 --latitude 69.65 --longitude 18.96 --zone Europe/Oslo");
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_NE(a.out.find("Sunset                           none: the sun stays above the horizon all day"),
              std::string::npos) << a.out;
    EXPECT_NE(a.out.find("Plag hamincha                    none: no sunrise and sunset to reckon the hours by"),
              std::string::npos) << a.out;
    // No line shows a clock time.
    for (std::size_t at = a.out.find(':'); at != std::string::npos; at = a.out.find(':', at + 1)) {
        EXPECT_FALSE(at > 0 && std::isdigit(static_cast<unsigned char>(a.out[at - 1])) &&
                     std::isdigit(static_cast<unsigned char>(a.out[at + 1])))
            << a.out.substr(at - 2, 5);
    }
    // The iCalendar answer leaves the missing times out rather than guess:
    // the week's portion is its one event.
    const Answer ics = tavorin("shabbat 2026-06-19 --latitude 69.65 --longitude 18.96 --zone Europe/Oslo --format ics");
    ASSERT_EQ(ics.status, 0) << ics.err;
    EXPECT_EQ(ics.out.find("DTSTART;TZID"), std::string::npos) << ics.out;
    EXPECT_NE(ics.out.find("SUMMARY:Parashat Korach"), std::string::npos) << ics.out;
}

TEST(PlaceCommandsTest, TheDaysTimesComeInOrderWithTheirRulesNamed) {
    const Answer a = tavorin("times 2026-12-25 --city jerusalem --format csv");
    ASSERT_EQ(a.status, 0) << a.err;
    const auto rows = csvRows(a.out);
    const char* names[] = {"dawn", "sunrise", "shema_mga", "shema_gra", "prayer_mga", "prayer_gra",
                           "midday", "mincha_gedola", "mincha_ketana", "plag_hamincha", "sunset",
                           "nightfall"};
    ASSERT_EQ(rows.size(), std::size(names) + 1);
    std::string last;
    for (std::size_t i = 0; i < std::size(names); ++i) {
        const auto& row = rows[i + 1];
        EXPECT_EQ(row[2], names[i]);
        EXPECT_EQ(row[5], "Asia/Jerusalem");
        EXPECT_GT(row[4], last) << row[2];
        last = row[4];
    }
    // PyEphem: sunset 16:41:27 IST, nightfall (8.5) 17:21:12.
    EXPECT_EQ(rows[11][4], "2026-12-25T16:41:00+02:00");
    EXPECT_EQ(rows[12][4], "2026-12-25T17:21:00+02:00");
}

TEST(PlaceCommandsTest, FestivalsOpenWithCandlesAndTheSecondNightFromNightfall) {
    // Rosh Hashana 5787 abroad: Shabbat 2026-09-12 and Sunday; the second
    // night's candles after Shabbat ends, one havdalah at the end, then
    // Tzom Gedaliah from dawn to nightfall.
    const Answer a = tavorin("shabbat 2026-09-10 --weeks 2 --city 'new york'");
    ASSERT_EQ(a.status, 0) << a.err;
    const char* lines[] = {
        "Friday, September 11, 2026     Candle lighting    18:5",
        "Shabbat, September 12, 2026    Rosh Hashana I",
        "Shabbat, September 12, 2026    Candle lighting    19:5",
        "Sunday, September 13, 2026     Rosh Hashana II",
        "Sunday, September 13, 2026     Havdalah           19:4",
        "Monday, September 14, 2026     Tzom Gedaliah",
        "Monday, September 14, 2026     Fast begins        05:1",
        "Monday, September 14, 2026     Fast ends          19:4",
    };
    std::size_t at = 0;
    for (const char* line : lines) {
        const std::size_t found = a.out.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << a.out;
        at = found;
    }
    // In Israel, one day of Pesach: its eve's candles and havdalah the next night.
    const Answer israel = tavorin("shabbat 2027-04-20 --city jerusalem --israel");
    EXPECT_NE(israel.out.find("Thursday, April 22, 2027       Pesach I"), std::string::npos) << israel.out;
    EXPECT_NE(israel.out.find("Thursday, April 22, 2027       Havdalah"), std::string::npos) << israel.out;
    const Answer abroad = tavorin("shabbat 2027-04-20 --city 'new york'");
    EXPECT_NE(abroad.out.find("Thursday, April 22, 2027       Candle lighting"), std::string::npos) << abroad.out;
    EXPECT_EQ(abroad.out.find("Thursday, April 22, 2027       Havdalah"), std::string::npos) << abroad.out;
}

TEST(PlaceCommandsTest, TheHebrewDateTurnsAtSunsetAndTheHolyDayStatusFollowsIt) {
    // Jerusalem, Friday 2026-12-25: sunset 16:41, nightfall on Shabbat 17:22.
    struct Case {
        const char* at;
        const char* hebrewDay;   // the Hebrew date convert --at answers
        int holy;
    };
    const Case cases[] = {
        {"2026-12-25T16:30", "Tevet 15, 5787", 1},
        {"2026-12-25T16:50", "Tevet 16, 5787", 0},
        {"2026-12-26T12:00", "Tevet 16, 5787", 0},
        {"2026-12-26T17:00", "Tevet 17, 5787", 0},   // past sunset, before nightfall
        {"2026-12-26T17:30", "Tevet 17, 5787", 1},
    };
    for (const Case& c : cases) {
        const Answer convert = tavorin(std::string("convert --city jerusalem --at ") + c.at);
        ASSERT_EQ(convert.status, 0) << c.at << ": " << convert.err;
        EXPECT_NE(convert.out.find(c.hebrewDay), std::string::npos) << c.at << ": " << convert.out;
        const Answer holy = tavorin(std::string("is-holy-day --city jerusalem --at ") + c.at);
        EXPECT_EQ(holy.status, c.holy) << c.at;
        EXPECT_EQ(holy.out, "") << c.at;
    }
    // A date alone: the day itself; Yom Kippur counts, its eve does not.
    EXPECT_EQ(tavorin("is-holy-day 2026-12-26").status, 0);
    EXPECT_EQ(tavorin("is-holy-day 2026-12-25").status, 1);
    EXPECT_EQ(tavorin("is-holy-day 2026-09-21").status, 0);
    EXPECT_EQ(tavorin("is-holy-day 2026-09-20").status, 1);
    // The second day of a festival abroad, not in Israel.
    EXPECT_EQ(tavorin("is-holy-day 2027-04-23").status, 0);
    EXPECT_EQ(tavorin("is-holy-day 2027-04-23 --israel").status, 1);
}

TEST(PlaceCommandsTest, PlaceFaultsAreNamedWithAWayOn) {
    struct Case {
        const char* arguments;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"times --city jeruslem", 2, "unknown city 'jeruslem'; close: Jerusalem"},
        {"times --city indiana", 2, "'indiana' names several cities: Indianapolis (America/Indiana/Indianapolis)"},
        {"times --latitude 31 --longitude 35", 2, "--latitude, --longitude and --zone go together"},
        {"times --latitude 91 --longitude 35 --zone Asia/Jerusalem", 2, "--latitude: degrees north"},
        {"times --latitude 31 --longitude 35 --zone ../../../etc/passwd", 2, "unknown time zone '../../../etc/passwd'"},
        {"times --latitude 31 --longitude 35 --zone /etc/passwd", 2, "unknown time zone '/etc/passwd'"},
        {"times --latitude 31 --longitude 35 --zone zone1970.tab", 2, "unknown time zone 'zone1970.tab'"},
        {"times --latitude 31 --longitude 35 --zone \"$(printf 'Asia/\\033[2J')\"", 2, "unknown time zone 'Asia/?[2J'"},
        {"times --city jerusalem --zone Asia/Jerusalem", 2, "not both"},
        {"times", 2, "a place is needed: --city NAME, or --latitude, --longitude and --zone"},
        {"shabbat --city jerusalem --candles 500", 2, "--candles: minutes before sunset"},
        {"shabbat --city jerusalem --havdalah soon", 2, "--havdalah: minutes after sunset"},
        {"shabbat --city jerusalem --weeks 0", 2, "--weeks"},
        {"shabbat --city jerusalem --weeks 0x3", 2, "not a whole number of weeks"},
        {"times 2026-12-25x --city jerusalem", 1, "2026-12-25x"},
        {"times --latitude 31.5e1 --longitude 35 --zone Asia/Jerusalem", 2, "--latitude: degrees north"},
        {"times 13-45-2026 --city jerusalem", 1, "13-45-2026"},
        {"is-holy-day 2026-12-26 --now --city jerusalem", 2, "not both"},
        {"convert --at 2026-12-25T25:00 --city jerusalem", 2, "--at: a local time"},
    };
    for (const Case& c : cases) {
        const Answer a = tavorin(c.arguments);
        EXPECT_EQ(a.status, c.status) << c.arguments << ": " << a.err;
        EXPECT_NE(a.err.find(c.message), std::string::npos) << c.arguments << ": " << a.err;
        EXPECT_EQ(a.err.find('\x1b'), std::string::npos) << c.arguments;
    }
}

TEST(PlaceCommandsTest, TheConfigFileGivesTheDefaultPlaceAndRules) {
    char dir[] = "/tmp/tavorin-config-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string base(dir);
    mkdir((base + "/tavorin").c_str(), 0700);
    const auto write = [&](const std::string& text) {
        std::ofstream(base + "/tavorin/config") << text;
    };
    const std::string env = "XDG_CONFIG_HOME=" + base;
    write("# home\ncity = New York\ncandles = 20\nhavdalah = 50\n");
    const Answer a = tavorin("shabbat 2026-12-25", env);
    EXPECT_EQ(a.status, 0) << a.err;
    EXPECT_NE(a.out.find("New York"), std::string::npos) << a.out;
    EXPECT_NE(a.out.find("Candles 20 minutes before sunset; havdalah 50 minutes after sunset"),
              std::string::npos) << a.out;
    // The command line's options win over the file's.
    const Answer b = tavorin("shabbat 2026-12-25 --city jerusalem --havdalah nightfall", env);
    EXPECT_NE(b.out.find("Candles 20 minutes before sunset; havdalah at nightfall"), std::string::npos)
        << b.out;
    // A bad line is named; the rest is used; the status says so.
    write("latitude = 40.7\nlongitude = -74\nzone = America/New_York\ncandles = lots\n");
    const Answer c = tavorin("shabbat 2026-12-25", env);
    EXPECT_EQ(c.status, 1);
    EXPECT_NE(c.err.find("tavorin/config: line 4: bad candles 'lots'"), std::string::npos) << c.err;
    EXPECT_NE(c.out.find("Candles 18 minutes"), std::string::npos) << c.out;
    // A place in the file that is not one is bad data, named with the file.
    write("city = Atlantis\n");
    const Answer d = tavorin("times", env);
    EXPECT_EQ(d.status, 1);
    EXPECT_NE(d.err.find("tavorin/config: unknown city 'Atlantis'"), std::string::npos) << d.err;
    // A place the file meant to give, spoilt by a bad line: that line is named
    // before the place is asked for, or the file looks as if it held none.
    write("latitude = 40.71, longitude = -74.01, zone = America/New_York\n");
    const Answer e = tavorin("times", env);
    EXPECT_EQ(e.status, 2);
    EXPECT_NE(e.err.find("tavorin/config: line 1: bad latitude"), std::string::npos) << e.err;
    EXPECT_LT(e.err.find("bad latitude"), e.err.find("a place is needed")) << e.err;
    const Answer f = tavorin("convert --now", env);   // today by the system's clock, and why
    EXPECT_EQ(f.status, 1);
    EXPECT_NE(f.err.find("tavorin/config: line 1: bad latitude"), std::string::npos) << f.err;
    EXPECT_EQ(f.out, tavorin("convert").out);
    // Without a place anywhere, convert --now is today by the system's clock.
    write("# nothing yet\n");
    EXPECT_EQ(tavorin("convert --now", env).out, tavorin("convert", env).out);
    std::remove((base + "/tavorin/config").c_str());
    rmdir((base + "/tavorin").c_str());
    rmdir(dir);
}

// Under --script hebrew the Hebrew dates and the days' names are in
// letters, as convert and parsha write them; the times' labels and the
// common dates stay as they are.
TEST(PlaceCommandsTest, TheHebrewScriptNamesTheDatesFestivalsAndPortionsInLetters) {
    struct Case {
        const char* args;
        std::vector<const char*> lines;   // in order, each whole
    };
    const Case cases[] = {
        {"times 2026-12-25 --city jerusalem",
         {"Friday, December 25, 2026, ט״ו טבת תשפ״ז"}},
        {"shabbat 2026-09-10 --weeks 2 --city 'new york'",
         {"Shabbat, September 12, 2026    ראש השנה א׳",
          "Sunday, September 13, 2026     ראש השנה ב׳",
          "Monday, September 14, 2026     צום גדליה",
          "Monday, September 14, 2026     Fast begins        05:13 EDT",
          "Shabbat, September 19, 2026    פרשת האזינו"}},
        {"shabbat 2026-03-10 --city 'new york'",
         {"Shabbat, March 14, 2026        פרשת ויקהל-פקודי"}},
        {"shabbat 2026-04-02 --city jerusalem --israel",
         {"Thursday, April 2, 2026        פסח א׳",
          "Shabbat, April 4, 2026         פסח ג׳ (חול המועד)"}},
        {"birthday 3-15-1990 --years 2",
         {"Born on March 15, 1990, י״ח אדר תש״נ.",
          "1991  Monday     March      4   י״ח אדר תשנ״א",
          "1992  Monday     March     23   י״ח אדר ב׳ תשנ״ב"}},
    };
    for (const Case& c : cases) {
        const Answer a = tavorin(std::string(c.args) + " --script hebrew", "LC_ALL=C.UTF-8");
        ASSERT_EQ(a.status, 0) << c.args << "\n" << a.err;
        const std::string out = "\n" + a.out;
        std::size_t at = 0;
        for (const char* line : c.lines) {
            const std::size_t found = out.find("\n" + std::string(line) + "\n", at);
            ASSERT_NE(found, std::string::npos) << c.args << ": " << line << "\n" << a.out;
            at = found + 1;
        }
    }
    // An event is the same in either script: a calendar importing both
    // answers updates one event.
    const auto uids = [](const std::string& ics) {
        std::vector<std::string> found;
        std::istringstream in(ics);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("UID:", 0) == 0) found.push_back(line);
        }
        return found;
    };
    const std::string weeks = "shabbat 2026-09-10 --weeks 4 --city 'new york' --format ics";
    const Answer latin = tavorin(weeks, "LC_ALL=C.UTF-8");
    const Answer hebrew = tavorin(weeks + " --script hebrew", "LC_ALL=C.UTF-8");
    ASSERT_EQ(latin.status, 0) << latin.err;
    ASSERT_EQ(hebrew.status, 0) << hebrew.err;
    EXPECT_FALSE(uids(latin.out).empty());
    EXPECT_EQ(uids(latin.out), uids(hebrew.out));
    EXPECT_NE(hebrew.out.find("SUMMARY:פרשת האזינו"), std::string::npos) << hebrew.out;
}

}  // namespace
}  // namespace tavorin::testing
