// Today's holidays against the hebcal program and @hebcal/core, every day
// of every year in both schedules, and the rules that move days checked on
// dates kept in those years.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/engine.h"

namespace tavorin {
namespace {

using H = HolidayId;

// What the comparison looks at: the day, the id, which day of it, and the
// month a Rosh Chodesh begins.
using Key = std::tuple<std::int32_t, int, int, int>;

Key keyOf(const Holiday& h) {
    return {h.day.value(), static_cast<int>(h.id), h.festivalDay, h.month};
}

std::string show(const Key& k) {
    const CommonDate c = commonDateOf(DayNumber{std::get<0>(k)});
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d id %d day %d month %d", c.year, c.month, c.day,
                  std::get<1>(k), std::get<2>(k), std::get<3>(k));
    return text;
}

// The oracles' names for the days, and which of ours each is (both name
// them alike but for the few below).
struct HebcalName {
    const char* name;
    HolidayId id;
    int festivalDay;
};

constexpr HebcalName HebcalNames[] = {
    {"Erev Rosh Hashana", H::ErevRoshHashana, 0},
    {"Rosh Hashana II", H::RoshHashana, 2},
    {"Tzom Gedaliah", H::TzomGedaliah, 0},
    {"Shabbat Shuva", H::ShabbatShuva, 0},
    {"Erev Yom Kippur", H::ErevYomKippur, 0},
    {"Yom Kippur", H::YomKippur, 0},
    {"Erev Sukkot", H::ErevSukkot, 0},
    {"Sukkot I", H::Sukkot, 1},
    {"Sukkot II", H::Sukkot, 2},
    {"Sukkot II (CH''M)", H::SukkotCholHaMoed, 2},
    {"Sukkot III (CH''M)", H::SukkotCholHaMoed, 3},
    {"Sukkot IV (CH''M)", H::SukkotCholHaMoed, 4},
    {"Sukkot V (CH''M)", H::SukkotCholHaMoed, 5},
    {"Sukkot VI (CH''M)", H::SukkotCholHaMoed, 6},
    {"Sukkot VII (Hoshana Raba)", H::HoshanaRaba, 7},
    {"Shmini Atzeret", H::SheminiAtzeret, 0},
    {"Simchat Torah", H::SimchatTorah, 0},
    {"Yom HaAliyah School Observance", H::YomHaAliyahSchool, 0},
    {"Purim Meshulash", H::PurimMeshulash, 0},
    {"Sigd", H::Sigd, 0},
    {"Chanukah: 1 Candle", H::ChanukahCandles, 1},
    {"Chanukah: 2 Candles", H::ChanukahCandles, 2},
    {"Chanukah: 3 Candles", H::ChanukahCandles, 3},
    {"Chanukah: 4 Candles", H::ChanukahCandles, 4},
    {"Chanukah: 5 Candles", H::ChanukahCandles, 5},
    {"Chanukah: 6 Candles", H::ChanukahCandles, 6},
    {"Chanukah: 7 Candles", H::ChanukahCandles, 7},
    {"Chanukah: 8 Candles", H::ChanukahCandles, 8},
    {"Chanukah: 8th Day", H::ChanukahEighthDay, 0},
    {"Asara B'Tevet", H::AsaraBTevet, 0},
    {"Tu BiShvat", H::TuBiShvat, 0},
    {"Purim Katan", H::PurimKatan, 0},
    {"Shushan Purim Katan", H::ShushanPurimKatan, 0},
    {"Shabbat Shekalim", H::ShabbatShekalim, 0},
    {"Shabbat Zachor", H::ShabbatZachor, 0},
    {"Ta'anit Esther", H::TaanitEsther, 0},
    {"Erev Purim", H::ErevPurim, 0},
    {"Purim", H::Purim, 0},
    {"Shushan Purim", H::ShushanPurim, 0},
    {"Shabbat Parah", H::ShabbatParah, 0},
    {"Shabbat HaChodesh", H::ShabbatHaChodesh, 0},
    {"Shabbat HaGadol", H::ShabbatHaGadol, 0},
    {"Ta'anit Bechorot", H::TaanitBechorot, 0},
    {"Erev Pesach", H::ErevPesach, 0},
    {"Pesach I", H::Pesach, 1},
    {"Pesach II", H::Pesach, 2},
    {"Pesach II (CH''M)", H::PesachCholHaMoed, 2},
    {"Pesach III (CH''M)", H::PesachCholHaMoed, 3},
    {"Pesach IV (CH''M)", H::PesachCholHaMoed, 4},
    {"Pesach V (CH''M)", H::PesachCholHaMoed, 5},
    {"Pesach VI (CH''M)", H::PesachCholHaMoed, 6},
    {"Pesach VII", H::Pesach, 7},
    {"Pesach VIII", H::Pesach, 8},
    {"Yom HaShoah", H::YomHaShoah, 0},
    {"Yom HaZikaron", H::YomHaZikaron, 0},
    {"Yom HaAtzma'ut", H::YomHaAtzmaut, 0},
    {"Pesach Sheni", H::PesachSheni, 0},
    {"Lag BaOmer", H::LagBaOmer, 0},
    {"Yom Yerushalayim", H::YomYerushalayim, 0},
    {"Erev Shavuot", H::ErevShavuot, 0},
    {"Shavuot", H::Shavuot, 0},
    {"Shavuot I", H::Shavuot, 1},
    {"Shavuot II", H::Shavuot, 2},
    {"Tzom Tammuz", H::TzomTammuz, 0},
    {"Shabbat Chazon", H::ShabbatChazon, 0},
    {"Erev Tish'a B'Av", H::ErevTishaBAv, 0},
    {"Tish'a B'Av", H::TishaBAv, 0},
    {"Yom HaAliyah", H::YomHaAliyah, 0},
    {"Tish'a B'Av (observed)", H::TishaBAv, 0},
    {"Shabbat Nachamu", H::ShabbatNachamu, 0},
    {"Tu B'Av", H::TuBAv, 0},
    {"Rosh Hashana LaBehemot", H::RoshHashanaLaBehemot, 0},
    {"Leil Selichot", H::LeilSelichot, 0},
};

// hebcal's month names after "Rosh Chodesh ", and the month of a common
// year each is (Adar II and later one more in a leap year).
constexpr std::pair<const char*, int> HebcalMonths[] = {
    {"Cheshvan", 2}, {"Kislev", 3}, {"Tevet", 4}, {"Sh'vat", 5}, {"Adar", 6},  {"Adar I", 6},
    {"Adar II", 6},  {"Nisan", 7},  {"Iyyar", 8}, {"Sivan", 9},  {"Tamuz", 10}, {"Av", 11},
    {"Elul", 12},
};

enum class Oracle { Hebcal, HebcalCore };

// The days @hebcal/core 6 lists that this list leaves out: Israel's other
// days of state, Chag HaBanot, Birkat Hachamah and Shabbat Shirah (the
// Shabbat of a portion).
constexpr const char* LeftOut[] = {
    "Ben-Gurion Day", "Family Day", "Hebrew Language Day", "Herzl Day", "Jabotinsky Day",
    "Yitzhak Rabin Memorial Day", "Chag HaBanot", "Birkat Hachamah", "Shabbat Shirah",
};

// Where we knowingly differ, on our side. From hebcal 4.31, as @hebcal/core
// 6 does: Shushan Purim Katan (15 Adar I); Yom HaAliyah on 10 Nisan, where
// hebcal 4.31 gives that name to the schools' day, 7 Heshvan; Shushan Purim
// on 15 Adar even when it is Shabbat, the Sunday after being Purim
// Meshulash; Sigd on Shabbat kept on the Thursday before. From both:
// Simchat Torah named in Israel, on Shemini Atzeret.
bool knownExtra(const Key& k, Schedule schedule, Oracle oracle) {
    const auto id = static_cast<HolidayId>(std::get<1>(k));
    const DayNumber day{std::get<0>(k)};
    if (schedule == Schedule::Israel && id == H::SimchatTorah) return true;
    if (oracle == Oracle::HebcalCore) return false;
    return id == H::ShushanPurimKatan || id == H::YomHaAliyah || id == H::PurimMeshulash ||
           id == H::YomHaAliyahSchool ||
           (id == H::ShushanPurim && weekdayOf(day) == Weekday::Shabbat) ||
           (id == H::Sigd && hebrewDateOf(day).day == 27);
}

// And on theirs. hebcal 4.31 keeps Sigd on Shabbat, moves Shushan Purim
// off Shabbat to Sunday, and gives the name Yom HaAliyah to 7 Heshvan,
// the schools' day, in both schedules (so every Yom HaAliyah it lists is
// in Heshvan). @hebcal/core lists Yom
// HaZikaron and Yom Ha'Atzmaut in 5708, the year of independence itself,
// and Yom Yerushalayim in 5727, the year of the war; both were first kept
// a year later, when hebcal 4.31 begins them.
bool knownMissing(const Key& k, Oracle oracle) {
    const auto id = static_cast<HolidayId>(std::get<1>(k));
    const DayNumber day{std::get<0>(k)};
    if (oracle == Oracle::Hebcal) {
        return (id == H::ShushanPurim && weekdayOf(day) == Weekday::Sunday) ||
               (id == H::Sigd && weekdayOf(day) == Weekday::Shabbat) ||
               (id == H::YomHaAliyah && hebrewDateOf(day).month == 2);
    }
    const std::int16_t year = hebrewDateOf(day).year;
    return ((id == H::YomHaZikaron || id == H::YomHaAtzmaut) && year == 5708) ||
           (id == H::YomYerushalayim && year == 5727);
}

struct OracleRun {
    std::string version;
    std::set<Key> keys;
    std::vector<std::string> unread;   // days no table above names
    bool ran = false;
};

std::optional<Key> keyOfName(DayNumber day, const std::string& name, Schedule schedule) {
    if (name.starts_with("Rosh Hashana 5")) return Key{day.value(), int(H::RoshHashana), 1, 0};
    int omer = 0;
    char th[4] = {};
    if ((std::sscanf(name.c_str(), "%d%2s day of the Omer", &omer, th) == 2 &&
         name.ends_with("day of the Omer")) ||
        std::sscanf(name.c_str(), "Omer %d", &omer) == 1) {
        return Key{day.value(), int(H::OmerDay), omer, 0};
    }
    if (name.starts_with("Rosh Chodesh ")) {
        const std::string month = name.substr(13);
        for (const auto& [text, number] : HebcalMonths) {
            if (month != text) continue;
            // The thirtieth of a month begins the next one.
            const int leap = isLeapYear(hebrewDateOf(day).year);
            const int m13 = number + (number >= 6 && leap && month != "Adar I" ? 1 : 0);
            return Key{day.value(), int(H::RoshChodesh), 0, m13};
        }
        return {};
    }
    for (const HebcalName& n : HebcalNames) {
        if (name != n.name) continue;
        int festivalDay = n.festivalDay;
        if (n.id == H::Shavuot && schedule == Schedule::Israel) festivalDay = 0;
        return Key{day.value(), int(n.id), festivalDay, 0};
    }
    return {};
}

std::string firstLine(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char line[128] = {};
        if (std::fgets(line, sizeof line, pipe) != nullptr) text = line;
        pclose(pipe);
    }
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

// Each line of the command's output as a day and a name, read by parse.
template <typename Parse>
OracleRun runOracle(const std::string& command, Schedule schedule, Parse parse) {
    OracleRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char line[256];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        run.ran = true;
        std::string text = line;
        while (!text.empty() && text.back() == '\n') text.pop_back();
        DayNumber day{};
        std::string name;
        if (!parse(text, day, name)) {
            run.unread.push_back(text);
            continue;
        }
        bool leftOut = false;
        for (const char* n : LeftOut) leftOut = leftOut || name == n;
        if (leftOut) continue;
        if (const auto key = keyOfName(day, name, schedule)) {
            run.keys.insert(*key);
        } else {
            run.unread.push_back(text);
        }
    }
    if (pclose(pipe) != 0) run.ran = false;
    return run;
}

// hebcal -g prints "2024-10-03 Rosh Hashana 5785".
OracleRun runHebcal(const std::string& arguments, Schedule schedule) {
    const std::string command = "hebcal -g -o " +
                                std::string(schedule == Schedule::Israel ? "-i " : "") +
                                arguments + " 2>/dev/null";
    OracleRun run = runOracle(command, schedule, [](const std::string& text, DayNumber& day,
                                                    std::string& name) {
        int y = 0, m = 0, d = 0, used = 0;
        if (std::sscanf(text.c_str(), "%d-%d-%d %n", &y, &m, &d, &used) != 3 || used == 0) {
            return false;
        }
        day = dayNumber(CommonDate{static_cast<std::int16_t>(m), static_cast<std::int16_t>(d),
                                   static_cast<std::int16_t>(y)});
        name = text.substr(static_cast<std::size_t>(used));
        return true;
    });
    run.version = firstLine("hebcal --version 2>/dev/null");
    return run;
}

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Why @hebcal/core cannot run here, or empty when it can.
std::string coreMissing() {
    if (std::system("command -v node >/dev/null 2>&1") != 0) return "node is not installed";
    const std::string manifest =
        std::string(TAVORIN_ORACLE_DIR) + "/node_modules/@hebcal/core/package.json";
    if (FILE* f = std::fopen(manifest.c_str(), "r")) {
        std::fclose(f);
        return {};
    }
    return "@hebcal/core is not installed in tests/oracle (make test installs it)";
}

// tests/oracle/holidays.mjs prints "2460587 Rosh Hashana 5785".
OracleRun runHebcalCore(Schedule schedule) {
    const std::string dir = TAVORIN_ORACLE_DIR;
    const std::string command = "node " + quoted(dir + "/holidays.mjs") + " " +
                                (schedule == Schedule::Israel ? "israel" : "diaspora") + " " +
                                std::to_string(FirstHebrewYear) + " " +
                                std::to_string(LastHebrewYear - FirstHebrewYear + 1);
    OracleRun run = runOracle(command, schedule, [](const std::string& text, DayNumber& day,
                                                    std::string& name) {
        long j = 0;
        int used = 0;
        if (std::sscanf(text.c_str(), "%ld %n", &j, &used) != 1 || used == 0) return false;
        day = DayNumber{static_cast<std::int32_t>(j)};
        name = text.substr(static_cast<std::size_t>(used));
        return true;
    });
    run.version = "@hebcal/core " + firstLine("sed -n 's/.*\"version\": *\"\\([^\"]*\\)\".*/\\1/p' " +
                                              quoted(dir + "/node_modules/@hebcal/core/package.json"));
    return run;
}

// Both lists over the same days, every difference named.
void expectSameDays(const std::set<Key>& ours, const OracleRun& oracle, Oracle which,
                    Schedule schedule, DayNumber first, DayNumber last) {
    EXPECT_TRUE(oracle.unread.empty()) << oracle.version << " printed a day the table does not name: "
                                       << oracle.unread.front();
    int differences = 0;
    for (const Key& k : ours) {
        if (oracle.keys.count(k) == 0 && !knownExtra(k, schedule, which) && ++differences <= 20) {
            ADD_FAILURE() << "only ours: " << show(k);
        }
    }
    for (const Key& k : oracle.keys) {
        const DayNumber day{std::get<0>(k)};
        if (day < first || day > last) continue;
        if (ours.count(k) == 0 && !knownMissing(k, which) && ++differences <= 20) {
            ADD_FAILURE() << "only " << oracle.version << ": " << show(k);
        }
    }
    EXPECT_EQ(differences, 0) << "against " << oracle.version;
}

std::set<Key> everyHebrewYear(Schedule schedule) {
    std::set<Key> ours;
    for (std::int16_t y = FirstHebrewYear; y <= LastHebrewYear; ++y) {
        for (const Holiday& h : hebrewYearHolidays(y, schedule, EveryGroup)) {
            EXPECT_EQ(h.date.year, y) << show(keyOf(h));
            ours.insert(keyOf(h));
        }
    }
    return ours;
}

const DayNumber FirstDay = toDayNumber(newYearDay(FirstHebrewYear));
const DayNumber LastDay = toDayNumber(newYearDay(LastHebrewYear + 1)) - 1;

class OracleComparison : public ::testing::TestWithParam<Schedule> {};

TEST_P(OracleComparison, EveryHebrewYearHasHebcalsDays) {
    const Schedule schedule = GetParam();
    const OracleRun hebcal = runHebcal("-H --years 301 5660", schedule);
    if (!hebcal.ran) GTEST_SKIP() << "hebcal is not installed";
    expectSameDays(everyHebrewYear(schedule), hebcal, Oracle::Hebcal, schedule, FirstDay, LastDay);
}

TEST_P(OracleComparison, EveryCommonYearHasHebcalsDays) {
    const Schedule schedule = GetParam();
    const OracleRun hebcal = runHebcal("--years 301 1900", schedule);
    if (!hebcal.ran) GTEST_SKIP() << "hebcal is not installed";
    std::set<Key> ours;
    for (std::int16_t y = FirstCommonYear; y <= LastCommonYear; ++y) {
        DayNumber before = dayNumber(CommonDate{1, 1, y}) - 1;
        for (const Holiday& h : commonYearHolidays(y, schedule, EveryGroup)) {
            ASSERT_EQ(commonDateOf(h.day).year, y) << show(keyOf(h));
            ASSERT_GE(h.day, before) << "out of order: " << show(keyOf(h));
            before = h.day;
            ours.insert(keyOf(h));
        }
    }
    expectSameDays(ours, hebcal, Oracle::Hebcal, schedule,
                   dayNumber(CommonDate{1, 1, FirstCommonYear}),
                   dayNumber(CommonDate{12, 31, LastCommonYear}));
}

TEST_P(OracleComparison, EveryHebrewYearHasHebcalCoresDays) {
    if (const std::string why = coreMissing(); !why.empty()) {
        // CI sets TAVORIN_ORACLE_REQUIRED: there the oracle must run.
        if (std::getenv("TAVORIN_ORACLE_REQUIRED") != nullptr) FAIL() << why;
        GTEST_SKIP() << why;
    }
    const Schedule schedule = GetParam();
    const OracleRun core = runHebcalCore(schedule);
    ASSERT_TRUE(core.ran) << "node could not run tests/oracle/holidays.mjs";
    expectSameDays(everyHebrewYear(schedule), core, Oracle::HebcalCore, schedule, FirstDay,
                   LastDay);
}

INSTANTIATE_TEST_SUITE_P(Schedules, OracleComparison,
                         ::testing::Values(Schedule::Diaspora, Schedule::Israel),
                         [](const auto& schedule) {
                             return schedule.param == Schedule::Israel ? "Israel" : "Diaspora";
                         });

// ---- The rules on days kept in those years, without hebcal ----

struct KeptDay {
    std::int16_t hebrewYear;
    Schedule schedule;
    HolidayId id;
    CommonDate day;
    bool moved;
};

TEST(HolidayRules, DaysMovedOffShabbatFallWhereTheyWereKept) {
    constexpr Schedule D = Schedule::Diaspora, I = Schedule::Israel;
    const KeptDay cases[] = {
        // Yom Ha'Atzmaut 5782 was Thursday 5 May 2022 (5 Iyar a Friday), Yom
        // HaZikaron the day before.
        {5782, I, H::YomHaAtzmaut, {5, 5, 2022}, true},
        {5782, I, H::YomHaZikaron, {5, 4, 2022}, true},
        // 5 Iyar 5784 a Monday: Tuesday 14 May 2024.
        {5784, I, H::YomHaAtzmaut, {5, 14, 2024}, true},
        // 5 Iyar 5763 a Wednesday: no move, 7 May 2003.
        {5763, I, H::YomHaAtzmaut, {5, 7, 2003}, false},
        // 5 Iyar 5748 a Shabbat: Thursday 21 April 1988.
        {5748, I, H::YomHaAtzmaut, {4, 21, 1988}, true},
        // Yom HaShoah 5785: 27 Nisan a Friday, kept Thursday 24 April 2025.
        {5785, I, H::YomHaShoah, {4, 24, 2025}, true},
        // 5784: 27 Nisan a Sunday, kept Monday 6 May 2024.
        {5784, D, H::YomHaShoah, {5, 6, 2024}, true},
        // 13 Adar 5785 not Shabbat: 13 March 2025; 5784 (13 Adar II a
        // Shabbat): Thursday 21 March 2024.
        {5785, D, H::TaanitEsther, {3, 13, 2025}, false},
        {5784, D, H::TaanitEsther, {3, 21, 2024}, true},
        // 9 Av 5782 a Shabbat: the fast Sunday 7 August 2022, its eve the Shabbat.
        {5782, D, H::TishaBAv, {8, 7, 2022}, true},
        {5782, D, H::ErevTishaBAv, {8, 6, 2022}, false},
        // 3 Tishri 5785 a Shabbat: Tzom Gedaliah Sunday 6 October 2024.
        {5785, D, H::TzomGedaliah, {10, 6, 2024}, true},
        // 14 Nisan 5781 a Shabbat: Ta'anit Bechorot Thursday 25 March 2021.
        {5781, D, H::TaanitBechorot, {3, 25, 2021}, true},
        // Leil Selichot before Rosh Hashana 5786 (a Tuesday): 13 September 2025.
        {5785, D, H::LeilSelichot, {9, 13, 2025}, false},
    };
    for (const KeptDay& c : cases) {
        std::vector<DayNumber> found;
        bool moved = false;
        for (const Holiday& h : hebrewYearHolidays(c.hebrewYear, c.schedule)) {
            if (h.id != c.id) continue;
            found.push_back(h.day);
            moved = h.moved;
        }
        ASSERT_EQ(found.size(), 1u) << c.hebrewYear << " id " << int(c.id);
        EXPECT_EQ(commonDateOf(found[0]), c.day) << c.hebrewYear << " id " << int(c.id);
        EXPECT_EQ(moved, c.moved) << c.hebrewYear << " id " << int(c.id);
    }
}

TEST(HolidayRules, SchedulesDifferOnlyInTheExtraDays) {
    for (std::int16_t y = FirstHebrewYear; y <= LastHebrewYear; y = static_cast<std::int16_t>(y + 3)) {
        const auto abroad = hebrewYearHolidays(y, Schedule::Diaspora);
        const auto israel = hebrewYearHolidays(y, Schedule::Israel);
        std::map<HolidayId, int> count;
        for (const Holiday& h : abroad) ++count[h.id];
        for (const Holiday& h : israel) --count[h.id];
        // Abroad: Sukkot II, Pesach II and VIII and Shavuot II are festival
        // days; in Israel Sukkot II and Pesach II are Chol HaMoed.
        EXPECT_EQ(count[H::Sukkot], 1) << y;
        EXPECT_EQ(count[H::SukkotCholHaMoed], -1) << y;
        EXPECT_EQ(count[H::Pesach], 2) << y;
        EXPECT_EQ(count[H::PesachCholHaMoed], -1) << y;
        EXPECT_EQ(count[H::Shavuot], 1) << y;
        // The schools' Yom HaAliyah is Israel's, from 5777.
        EXPECT_EQ(count[H::YomHaAliyahSchool], y >= 5777 ? -1 : 0) << y;
        for (const auto& [id, difference] : count) {
            if (id != H::Sukkot && id != H::SukkotCholHaMoed && id != H::Pesach &&
                id != H::PesachCholHaMoed && id != H::Shavuot && id != H::YomHaAliyahSchool) {
                EXPECT_EQ(difference, 0) << y << " id " << int(id);
            }
        }
    }
}

TEST(HolidayRules, GroupsLeaveOutOnlyTheirOwnDays) {
    const auto all = hebrewYearHolidays(5785, Schedule::Diaspora, EveryGroup);
    for (int g = 0; g < HolidayGroupCount; ++g) {
        const auto group = static_cast<HolidayGroup>(g);
        const auto without = hebrewYearHolidays(5785, Schedule::Diaspora, EveryGroup & ~groupBit(group));
        std::vector<Holiday> expected;
        for (const Holiday& h : all) {
            if (h.group != group) expected.push_back(h);
        }
        EXPECT_EQ(without, expected) << "group " << g;
        EXPECT_LT(without.size(), all.size()) << "group " << g << " has no days";
    }
    for (const Holiday& h : hebrewYearHolidays(5785, Schedule::Diaspora)) {
        EXPECT_NE(h.group, HolidayGroup::Omer) << "the Omer is listed only when asked for";
    }
}

TEST(OmerTest, TheCountIsThatOfTheEveningsHebrewDay) {
    struct Case {
        CommonDate evening;
        int count;
    };
    const Case cases[] = {
        {{4, 12, 2025}, 0},    // the first Seder: 15 Nisan begins
        {{4, 13, 2025}, 1},    // 16 Nisan begins
        {{4, 19, 2025}, 7},
        {{5, 15, 2025}, 33},   // Lag BaOmer, 18 Iyar
        {{5, 31, 2025}, 49},   // 5 Sivan, the eve of Shavuot
        {{6, 1, 2025}, 0},
        {{3, 31, 2024}, 0},
        {{4, 23, 2024}, 1},    // 5784, a leap year: Nisan is month 8
    };
    for (const Case& c : cases) {
        EXPECT_EQ(omerCountOnEvening(dayNumber(c.evening)), c.count)
            << c.evening.month << "-" << c.evening.day << "-" << c.evening.year;
    }
    EXPECT_EQ(omerWeeks(33).weeks, 4);
    EXPECT_EQ(omerWeeks(33).days, 5);
}

}  // namespace
}  // namespace tavorin
