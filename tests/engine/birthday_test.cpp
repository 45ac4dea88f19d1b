#include <gtest/gtest.h>

#include "engine/birthday.h"
#include "engine/conversion.h"
#include "engine/yahrzeit_customs.h"
#include "tests/support/engine_printers.h"

namespace tavorin {
namespace {

// Each rule in both kinds of year. Dates checked with @hebcal/core 6.9.3
// (getBirthdayOrAnniversary and getYahrzeit).
struct Case { const char* origin; std::int16_t year; HebrewDate kept; const char* common; };

TEST(AnniversaryTest, BirthdayRules) {
    const Case cases[] = {
        // 14 Adar 5753, a common year: Adar, and Adar II of a leap year.
        {"03-07-1993", 5754, {6, 5754, 14},  "02-25-1994"},
        {"03-07-1993", 5755, {7, 5755, 14},  "03-16-1995"},
        // 15 Adar II 5752: Adar, and Adar II of a leap year.
        {"03-20-1992", 5753, {6, 5753, 15},  "03-08-1993"},
        {"03-20-1992", 5755, {7, 5755, 15},  "03-17-1995"},
        // 10 Adar I 5752: Adar, and Adar I of a leap year.
        {"02-14-1992", 5753, {6, 5753, 10},  "03-03-1993"},
        {"02-14-1992", 5755, {6, 5755, 10},  "02-10-1995"},
        // 30 Adar I 5752: 1 Nisan of a common year, 30 Adar I of a leap year.
        {"03-05-1992", 5753, {7, 5753, 1},   "03-23-1993"},
        {"03-05-1992", 5755, {6, 5755, 30},  "03-02-1995"},
        // 30 Heshvan 5754: 1 Kislev where Heshvan is short, whatever the
        // year after the birth had.
        {"11-14-1993", 5755, {3, 5755, 1},   "11-04-1994"},
        {"11-14-1993", 5756, {2, 5756, 30},  "11-23-1995"},
        {"11-19-1998", 5761, {3, 5761, 1},   "11-28-2000"},
        // 30 Kislev 5754: 1 Tevet where Kislev is short.
        {"12-14-1993", 5755, {3, 5755, 30},  "12-03-1994"},
        {"12-14-1993", 5757, {4, 5757, 1},   "12-11-1996"},
        // 10 Elul 5752, month 13 of a leap year: month 12 of a common year.
        {"09-08-1992", 5753, {12, 5753, 10}, "08-27-1993"},
        {"09-08-1992", 5755, {13, 5755, 10}, "09-05-1995"},
    };
    for (const auto& c : cases) {
        const HebrewDate kept = birthdayDate(commonToHebrew(c.origin), c.year);
        EXPECT_EQ(kept, c.kept) << c.origin << " in " << c.year;
        EXPECT_EQ(hebrewToCommon(kept), c.common) << c.origin << " in " << c.year;
    }
}

TEST(AnniversaryTest, YahrzeitCustoms) {
    struct CustomCase { YahrzeitCustom custom; Case c; HebrewDate second; };
    constexpr HebrewDate None{};
    using enum YahrzeitCustom;
    const CustomCase cases[] = {
        // hebcal: 30 Adar I on 30 Shevat of a common year.
        {Hebcal,    {"03-05-1992", 5753, {5, 5753, 30},  "02-21-1993"}, None},
        {Hebcal,    {"03-05-1992", 5755, {6, 5755, 30},  "03-02-1995"}, None},
        // hebcal: an Adar II death stays in Adar II; the default's Adar I.
        {Hebcal,    {"03-20-1992", 5755, {7, 5755, 15},  "03-17-1995"}, None},
        {Default,   {"03-20-1992", 5755, {6, 5755, 15},  "02-15-1995"}, None},
        {Hebcal,    {"03-20-1992", 5753, {6, 5753, 15},  "03-08-1993"}, None},
        // A common year's Adar: Adar I of a leap year, or both Adars.
        {Hebcal,    {"03-07-1993", 5755, {6, 5755, 14},  "02-14-1995"}, None},
        {BothAdars, {"03-07-1993", 5755, {6, 5755, 14},  "02-14-1995"}, {7, 5755, 14}},
        {BothAdars, {"03-07-1993", 5754, {6, 5754, 14},  "02-25-1994"}, None},
        // Both Adars keeps a leap year's Adar I and Adar II apart.
        {BothAdars, {"03-20-1992", 5755, {7, 5755, 15},  "03-17-1995"}, None},
        {BothAdars, {"02-14-1992", 5755, {6, 5755, 10},  "02-10-1995"}, None},
        // 30 Heshvan and 30 Kislev as the default has them: the 29th after
        // a short first anniversary, else the 1st of the next month.
        {Hebcal,    {"11-14-1993", 5755, {2, 5755, 29},  "11-03-1994"}, None},
        {Hebcal,    {"11-14-1993", 5756, {2, 5756, 30},  "11-23-1995"}, None},
        {Hebcal,    {"11-19-1998", 5761, {3, 5761, 1},   "11-28-2000"}, None},
        {Hebcal,    {"12-14-1993", 5757, {4, 5757, 1},   "12-11-1996"}, None},
    };
    for (const auto& [custom, c, second] : cases) {
        const KeptDates kept = customYahrzeitDates(custom, commonToHebrew(c.origin), c.year);
        const auto where = std::string(c.origin) + " in " + std::to_string(c.year) +
                           " custom " + std::to_string(static_cast<int>(custom));
        ASSERT_EQ(kept.count, second == None ? 1 : 2) << where;
        EXPECT_EQ(kept.dates[0], c.kept) << where;
        EXPECT_EQ(hebrewToCommon(kept.dates[0]), c.common) << where;
        if (kept.count == 2) {
            EXPECT_EQ(kept.dates[1], second) << where;
        }
    }
}

// The default custom is the yahrzeit list itself, year for year; the lists
// of every occasion start after the origin's year and stop at the last one.
TEST(AnniversaryTest, KeptDateLists) {
    for (const char* death : {"11-19-1998", "03-05-1992", "03-20-1992", "03-07-1993"}) {
        const HebrewDate hebrew = commonToHebrew(death);
        const auto plain = yahrzeitList(makeYahrzeitBasis(hebrew), 1990, 50);
        const auto kept =
            keptDateList(Occasion::Yahrzeit, YahrzeitCustom::Default, hebrew, 1990, 50);
        ASSERT_EQ(kept.size(), plain.size()) << death;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            EXPECT_EQ(kept[i].date, plain[i].date) << death << " " << i;
            EXPECT_EQ(kept[i].commonDate, plain[i].commonDate) << death << " " << i;
        }
    }
    // 14 Adar 5753 in both Adars: 30 years, 11 of them leap, 41 days.
    const HebrewDate adar = commonToHebrew("03-07-1993");
    const auto both = keptDateList(Occasion::Yahrzeit, YahrzeitCustom::BothAdars, adar, 1993, 30);
    ASSERT_EQ(both.size(), 41u);
    EXPECT_EQ(both.front().date, (HebrewDate{6, 5754, 14}));
    EXPECT_EQ(both[1].date, (HebrewDate{6, 5755, 14}));
    EXPECT_EQ(both[2].date, (HebrewDate{7, 5755, 14}));
    // A birthday list from before the birth starts at the first birthday;
    // one late in the range stops at 5960.
    const auto early = keptDateList(Occasion::Birthday, YahrzeitCustom::Default,
                                    commonToHebrew("03-05-1992"), 1950, 10);
    ASSERT_EQ(early.size(), 10u);
    EXPECT_EQ(early.front().date, (HebrewDate{7, 5753, 1}));
    const auto late = keptDateList(Occasion::Anniversary, YahrzeitCustom::Default,
                                   commonToHebrew("06-01-2198"), 2150, 50);
    ASSERT_EQ(late.size(), 2u);
    EXPECT_EQ(late.back().date.year, LastHebrewYear);
}

}  // namespace
}  // namespace tavorin
