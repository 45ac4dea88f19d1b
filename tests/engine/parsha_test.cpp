// The weekly portions of every Shabbat of every year of the range, in both
// schedules, against the hebcal program (4.31), run here: its portion on
// each Shabbat that reads one, nothing where a festival reads its own, and
// that festival day among hebcal's holidays of that day; and the Shabbat on
// or after every day of 1900-2200 as hebcal's daily portion (-S) has it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/common_date.h"
#include "engine/conversion.h"
#include "engine/parsha.h"
#include "engine/weekday.h"
#include "engine/year_structure.h"
#include "tests/support/engine_printers.h"

namespace tavorin {
namespace {

// hebcal's own spellings, in the order of the Torah; the last is never read
// on a Shabbat.
constexpr const char* HebcalPortion[PortionCount] = {
    "Bereshit", "Noach", "Lech-Lecha", "Vayera", "Chayei Sara", "Toldot", "Vayetzei",
    "Vayishlach", "Vayeshev", "Miketz", "Vayigash", "Vayechi", "Shemot", "Vaera", "Bo",
    "Beshalach", "Yitro", "Mishpatim", "Terumah", "Tetzaveh", "Ki Tisa", "Vayakhel", "Pekudei",
    "Vayikra", "Tzav", "Shmini", "Tazria", "Metzora", "Achrei Mot", "Kedoshim", "Emor", "Behar",
    "Bechukotai", "Bamidbar", "Nasso", "Beha'alotcha", "Sh'lach", "Korach", "Chukat", "Balak",
    "Pinchas", "Matot", "Masei", "Devarim", "Vaetchanan", "Eikev", "Re'eh", "Shoftim",
    "Ki Teitzei", "Ki Tavo", "Nitzavim", "Vayeilech", "Ha'Azinu", "Vezot Haberakhah"};

constexpr const char* Roman[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII"};

// How hebcal names the festival day that a Shabbat reading gives.
std::string hebcalFestival(const ShabbatReading& r) {
    const int d = r.festivalDay;
    switch (r.holiday) {
    case HolidayId::RoshHashana: return d == 1 ? "Rosh Hashana " + std::to_string(r.date.year)
                                               : "Rosh Hashana II";
    case HolidayId::YomKippur: return "Yom Kippur";
    case HolidayId::Sukkot: return std::string("Sukkot ") + Roman[d];
    case HolidayId::SukkotCholHaMoed: return std::string("Sukkot ") + Roman[d] + " (CH''M)";
    case HolidayId::SheminiAtzeret: return "Shmini Atzeret";
    case HolidayId::SimchatTorah: return "Simchat Torah";
    case HolidayId::Pesach: return std::string("Pesach ") + Roman[d];
    case HolidayId::PesachCholHaMoed: return std::string("Pesach ") + Roman[d] + " (CH''M)";
    case HolidayId::Shavuot: return d == 2 ? "Shavuot II" : "Shavuot I";
    default: return "(not a festival of the readings)";
    }
}

std::string ourName(const ShabbatReading& r) {
    if (r.festival) return "festival: " + hebcalFestival(r);
    std::string name = HebcalPortion[static_cast<int>(r.portion)];
    if (r.joined) name += std::string("-") + HebcalPortion[static_cast<int>(r.portion) + 1];
    return name;
}

// hebcal's lines "yyyy-mm-dd text" by day, each day's texts in order.
using HebcalDays = std::map<DayNumber, std::vector<std::string>>;

HebcalDays runHebcal(const std::string& options) {
    HebcalDays days;
    const std::string command = "hebcal -g " + options + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return days;
    char line[256];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        int y = 0, m = 0, d = 0;
        if (text.size() < 12 || std::sscanf(text.c_str(), "%d-%d-%d", &y, &m, &d) != 3) continue;
        const CommonDate date{static_cast<std::int16_t>(m), static_cast<std::int16_t>(d),
                              static_cast<std::int16_t>(y)};
        days[dayNumber(date)].push_back(text.substr(11));
    }
    pclose(pipe);
    return days;
}

struct Oracle {
    HebcalDays portions;   // "Parashat X" on the Shabbatot that read one
    HebcalDays holidays;
    HebcalDays daily;      // the portion of the Shabbat on or after each day
};

// Failures shown in full; past them only counted.
constexpr int ShownDifferences = 20;

class ParshaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const Schedule s : {Schedule::Diaspora, Schedule::Israel}) {
            const std::string israel = s == Schedule::Israel ? "-i " : "";
            const std::string years = " --years 303 5660";
            oracle_[s] = {runHebcal("-H -s -h -x " + israel + years),
                          runHebcal("-H -x " + israel + years),
                          runHebcal("-S -h -x " + israel + " --years 301 1900")};
        }
    }
    static inline std::map<Schedule, Oracle> oracle_;
};

TEST_F(ParshaTest, EveryShabbatOfEveryYearAsHebcalReadsIt) {
    for (const Schedule s : {Schedule::Diaspora, Schedule::Israel}) {
        const Oracle& oracle = oracle_[s];
        ASSERT_GT(oracle.portions.size(), 14000u) << "hebcal -s did not run";
        std::size_t portions = 0;
        int differences = 0;
        for (std::int16_t year = FirstReadingYear; year <= LastReadingYear; ++year) {
            const std::vector<ShabbatReading> list = hebrewYearReadings(year, s);
            for (const ShabbatReading& r : list) {
                const auto found = oracle.portions.find(r.day);
                const std::string hebcal = found == oracle.portions.end()
                                               ? std::string()
                                               : found->second.front();
                if (r.festival) {
                    const auto day = oracle.holidays.find(r.day);
                    const bool listed =
                        day != oracle.holidays.end() &&
                        std::find(day->second.begin(), day->second.end(), hebcalFestival(r)) !=
                            day->second.end();
                    if (found == oracle.portions.end() && listed) continue;
                } else {
                    ++portions;
                    if (hebcal == "Parashat " + ourName(r)) continue;
                }
                if (++differences > ShownDifferences) continue;
                ADD_FAILURE() << (s == Schedule::Israel ? "Israel " : "abroad ") << year << " "
                              << commonDateOf(r.day) << ": " << ourName(r) << ", hebcal '"
                              << hebcal << "'";
            }
        }
        // Nothing hebcal reads is missed: as many portions on each side.
        std::size_t hebcalPortions = 0;
        for (const auto& [day, names] : oracle.portions) {
            if (day < newYearDay(LastReadingYear + 1)) hebcalPortions += names.size();
        }
        EXPECT_EQ(portions, hebcalPortions);
        EXPECT_EQ(differences, 0);
    }
}

TEST_F(ParshaTest, TheShabbatOnOrAfterEveryDayAndEveryCommonYear) {
    const DayNumber first = dayNumber(CommonDate{1, 1, FirstCommonYear});
    const DayNumber last = dayNumber(CommonDate{12, 31, LastCommonYear});
    for (const Schedule s : {Schedule::Diaspora, Schedule::Israel}) {
        const HebcalDays& daily = oracle_[s].daily;
        ASSERT_GT(daily.size(), 100000u) << "hebcal -S did not run";
        int differences = 0;
        for (DayNumber day = first; day <= last; ++day) {
            const ShabbatReading r = readingOnOrAfter(day, s);
            const auto found = daily.find(day);
            const std::string hebcal = found == daily.end() ? "" : found->second.front();
            std::string ours = r.festival ? "" : "Parashat " + ourName(r);
            // hebcal -S, against its manual, gives the days before a
            // Shabbat of Rosh Hashana the portion of the Shabbat after.
            if (r.festival && r.holiday == HolidayId::RoshHashana && r.day != day) {
                ours = "Parashat " + ourName(readingOnOrAfter(r.day + 1, s));
            }
            const bool nextShabbat = r.day - day >= 0 && r.day - day < 7 &&
                                     weekdayOf(r.day) == Weekday::Shabbat;
            if (ours == hebcal && nextShabbat) continue;
            if (++differences > ShownDifferences) continue;
            ADD_FAILURE() << (s == Schedule::Israel ? "Israel " : "abroad ")
                          << commonDateOf(day) << ": '" << ours << "' on "
                          << commonDateOf(r.day) << ", hebcal '" << hebcal << "'";
        }
        EXPECT_EQ(differences, 0);
        // A common year's list: each of its Shabbatot once, January to December.
        for (std::int16_t year = FirstCommonYear; year <= LastCommonYear; ++year) {
            const std::vector<ShabbatReading> list = commonYearReadings(year, s);
            ASSERT_FALSE(list.empty()) << year;
            EXPECT_EQ(commonDateOf(list.front().day).year, year);
            EXPECT_LT(list.front().day - dayNumber(CommonDate{1, 1, year}), 7) << year;
            EXPECT_LT(dayNumber(CommonDate{12, 31, year}) - list.back().day, 7) << year;
            for (std::size_t i = 1; i < list.size(); ++i) {
                ASSERT_EQ(list[i].day - list[i - 1].day, 7) << year;
            }
            for (const ShabbatReading& r : list) ASSERT_EQ(r, readingOnOrAfter(r.day, s)) << year;
        }
    }
}

// A festival Shabbat is the same day of the same festival in the holiday list.
TEST_F(ParshaTest, FestivalShabbatotAsTheHolidayListHasThem) {
    for (const Schedule s : {Schedule::Diaspora, Schedule::Israel}) {
        for (std::int16_t year = FirstReadingYear; year <= LastReadingYear; ++year) {
            const std::vector<Holiday> holidays =
                hebrewYearHolidays(year, s, groupBit(HolidayGroup::Festival));
            for (const ShabbatReading& r : hebrewYearReadings(year, s)) {
                if (!r.festival) continue;
                const bool listed = std::any_of(holidays.begin(), holidays.end(), [&](auto& h) {
                    return h.day == r.day && h.id == r.holiday && h.festivalDay == r.festivalDay;
                });
                ASSERT_TRUE(listed) << year << " " << commonDateOf(r.day) << " "
                                    << hebcalFestival(r);
            }
        }
    }
}

}  // namespace
}  // namespace tavorin
