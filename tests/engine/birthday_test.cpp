#include <gtest/gtest.h>

#include <sstream>

#include "engine/birthday.h"
#include "engine/conversion.h"
#include "engine/yahrzeit_customs.h"
#include "tests/support/engine_printers.h"

namespace tavorin {
namespace {

// Each rule in both kinds of year. Dates checked with @hebcal/core 6.9.3
// (getBirthdayOrAnniversary and getYahrzeit).
struct Case { CommonDate origin; std::int16_t year; HebrewDate kept; CommonDate common; };

TEST(AnniversaryTest, BirthdayRules) {
    const Case cases[] = {
        // 14 Adar 5753, a common year: Adar, and Adar II of a leap year.
        {{3, 7, 1993}, 5754, {6, 14, 5754},  {2, 25, 1994}},
        {{3, 7, 1993}, 5755, {7, 14, 5755},  {3, 16, 1995}},
        // 15 Adar II 5752: Adar, and Adar II of a leap year.
        {{3, 20, 1992}, 5753, {6, 15, 5753},  {3, 8, 1993}},
        {{3, 20, 1992}, 5755, {7, 15, 5755},  {3, 17, 1995}},
        // 10 Adar I 5752: Adar, and Adar I of a leap year.
        {{2, 14, 1992}, 5753, {6, 10, 5753},  {3, 3, 1993}},
        {{2, 14, 1992}, 5755, {6, 10, 5755},  {2, 10, 1995}},
        // 30 Adar I 5752: 1 Nisan of a common year, 30 Adar I of a leap year.
        {{3, 5, 1992}, 5753, {7, 1, 5753},   {3, 23, 1993}},
        {{3, 5, 1992}, 5755, {6, 30, 5755},  {3, 2, 1995}},
        // 30 Heshvan 5754: 1 Kislev where Heshvan is short, whatever the
        // year after the birth had.
        {{11, 14, 1993}, 5755, {3, 1, 5755},   {11, 4, 1994}},
        {{11, 14, 1993}, 5756, {2, 30, 5756},  {11, 23, 1995}},
        {{11, 19, 1998}, 5761, {3, 1, 5761},   {11, 28, 2000}},
        // 30 Kislev 5754: 1 Tevet where Kislev is short.
        {{12, 14, 1993}, 5755, {3, 30, 5755},  {12, 3, 1994}},
        {{12, 14, 1993}, 5757, {4, 1, 5757},   {12, 11, 1996}},
        // 10 Elul 5752, month 13 of a leap year: month 12 of a common year.
        {{9, 8, 1992}, 5753, {12, 10, 5753}, {8, 27, 1993}},
        {{9, 8, 1992}, 5755, {13, 10, 5755}, {9, 5, 1995}},
    };
    for (const auto& c : cases) {
        const HebrewDate kept = birthdayDate(commonToHebrew(c.origin), c.year);
        EXPECT_EQ(kept, c.kept) << c.origin << " in " << c.year;
        EXPECT_EQ(hebrewToCommonDate(kept), c.common) << c.origin << " in " << c.year;
    }
}

TEST(AnniversaryTest, YahrzeitCustoms) {
    struct CustomCase { YahrzeitCustom custom; Case c; HebrewDate second; };
    constexpr HebrewDate None{};
    using enum YahrzeitCustom;
    const CustomCase cases[] = {
        // hebcal: 30 Adar I on 30 Shevat of a common year.
        {Hebcal,    {{3, 5, 1992}, 5753, {5, 30, 5753},  {2, 21, 1993}}, None},
        {Hebcal,    {{3, 5, 1992}, 5755, {6, 30, 5755},  {3, 2, 1995}}, None},
        // hebcal: an Adar II death stays in Adar II; the default's Adar I.
        {Hebcal,    {{3, 20, 1992}, 5755, {7, 15, 5755},  {3, 17, 1995}}, None},
        {Default,   {{3, 20, 1992}, 5755, {6, 15, 5755},  {2, 15, 1995}}, None},
        {Hebcal,    {{3, 20, 1992}, 5753, {6, 15, 5753},  {3, 8, 1993}}, None},
        // A common year's Adar: Adar I of a leap year, or both Adars.
        {Hebcal,    {{3, 7, 1993}, 5755, {6, 14, 5755},  {2, 14, 1995}}, None},
        {BothAdars, {{3, 7, 1993}, 5755, {6, 14, 5755},  {2, 14, 1995}}, {7, 14, 5755}},
        {BothAdars, {{3, 7, 1993}, 5754, {6, 14, 5754},  {2, 25, 1994}}, None},
        // Both Adars keeps a leap year's Adar I and Adar II apart.
        {BothAdars, {{3, 20, 1992}, 5755, {7, 15, 5755},  {3, 17, 1995}}, None},
        {BothAdars, {{2, 14, 1992}, 5755, {6, 10, 5755},  {2, 10, 1995}}, None},
        // 30 Heshvan and 30 Kislev as the default has them: the 29th after
        // a short first anniversary, else the 1st of the next month.
        {Hebcal,    {{11, 14, 1993}, 5755, {2, 29, 5755},  {11, 3, 1994}}, None},
        {Hebcal,    {{11, 14, 1993}, 5756, {2, 30, 5756},  {11, 23, 1995}}, None},
        {Hebcal,    {{11, 19, 1998}, 5761, {3, 1, 5761},   {11, 28, 2000}}, None},
        {Hebcal,    {{12, 14, 1993}, 5757, {4, 1, 5757},   {12, 11, 1996}}, None},
    };
    for (const auto& [custom, c, second] : cases) {
        const KeptDates kept = customYahrzeitDates(custom, commonToHebrew(c.origin), c.year);
        std::ostringstream where;
        where << c.origin << " in " << c.year << " custom " << static_cast<int>(custom);
        ASSERT_EQ(kept.count, second == None ? 1 : 2) << where.str();
        EXPECT_EQ(kept.dates[0], c.kept) << where.str();
        EXPECT_EQ(hebrewToCommonDate(kept.dates[0]), c.common) << where.str();
        if (kept.count == 2) {
            EXPECT_EQ(kept.dates[1], second) << where.str();
        }
    }
}

// The default custom is the yahrzeit list itself, year for year; the lists
// of every occasion start after the origin's year and stop at the last one.
TEST(AnniversaryTest, KeptDateLists) {
    for (const CommonDate death : {CommonDate{11, 19, 1998}, CommonDate{3, 5, 1992},
                                   CommonDate{3, 20, 1992}, CommonDate{3, 7, 1993}}) {
        const HebrewDate hebrew = commonToHebrew(death);
        const auto plain = yahrzeitList(makeYahrzeitBasis(hebrew), 1990, 50);
        const auto kept =
            keptDateList(Occasion::Yahrzeit, YahrzeitCustom::Default, hebrew, 1990, 50);
        ASSERT_EQ(kept.size(), plain.size()) << death;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            EXPECT_EQ(kept[i].date, plain[i].date) << death << " " << i;
            EXPECT_EQ(kept[i].common, plain[i].common) << death << " " << i;
        }
    }
    // 14 Adar 5753 in both Adars: 30 years, 11 of them leap, 41 days.
    const HebrewDate adar = commonToHebrew(CommonDate{3, 7, 1993});
    const auto both = keptDateList(Occasion::Yahrzeit, YahrzeitCustom::BothAdars, adar, 1993, 30);
    ASSERT_EQ(both.size(), 41u);
    EXPECT_EQ(both.front().date, (HebrewDate{6, 14, 5754}));
    EXPECT_EQ(both[1].date, (HebrewDate{6, 14, 5755}));
    EXPECT_EQ(both[2].date, (HebrewDate{7, 14, 5755}));
    // A birthday list from before the birth starts at the first birthday;
    // one late in the range stops at 5960.
    const auto early = keptDateList(Occasion::Birthday, YahrzeitCustom::Default,
                                    commonToHebrew(CommonDate{3, 5, 1992}), 1950, 10);
    ASSERT_EQ(early.size(), 10u);
    EXPECT_EQ(early.front().date, (HebrewDate{7, 1, 5753}));
    const auto late = keptDateList(Occasion::Anniversary, YahrzeitCustom::Default,
                                   commonToHebrew(CommonDate{6, 1, 2198}), 2150, 50);
    ASSERT_EQ(late.size(), 2u);
    EXPECT_EQ(late.back().date.year, LastHebrewYear);
}

}  // namespace
}  // namespace tavorin
