// The sun's times: a day's times against hebcal's, the days without a
// sunset or a nightfall, and the local day picked right where the clock
// runs far from the sun.

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"

namespace tavorin {
namespace {

constexpr std::int32_t Hour = 3600;

DayNumber day(int year, int month, int dayOfMonth) {
    return dayNumber(CommonDate{static_cast<std::int16_t>(month),
                                static_cast<std::int16_t>(dayOfMonth),
                                static_cast<std::int16_t>(year)});
}

// "hh:mm" on the local clock, rounded to the nearest minute.
std::string clock(UtcSeconds t, std::int32_t offset) {
    const std::int64_t minutes = (t + offset + 30) / 60;
    const std::int64_t ofDay = ((minutes % 1440) + 1440) % 1440;
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(ofDay / 60),
                  static_cast<int>(ofDay % 60));
    return text;
}

int minutesApart(const std::string& a, const std::string& b) {
    const auto m = [](const std::string& t) { return std::stoi(t.substr(0, 2)) * 60 + std::stoi(t.substr(3)); };
    return std::abs(m(a) - m(b));
}

// From sunrise to sunset: hebcal 4.31 -E -Z with the same coordinates
// (degrees and minutes) and zone, as hebcal -E -Z -l 31,47 -L -35,13
// -z Asia/Jerusalem 12 25 2026; its chatzot is the midpoint of sunrise and
// sunset as ours. Dawn (16.1), the Magen Avraham's Shema and nightfall
// (8.5): @hebcal/core 6.9.3's alotHaShachar, sofZmanShmaMGA and tzeit(8.5),
// since hebcal 4.31's own tzait is sunset + 42 minutes. Each time agrees
// to the minute.
struct HebcalDay {
    const char* where;
    Coordinates place;
    int year, month, dayOfMonth;
    std::int32_t offset;
    // dawn, sunrise, shema (Magen Avraham, Gra), prayer (Gra), midday,
    // earliest and small afternoon, plag, sunset, nightfall
    std::array<const char*, 11> times;
};

const HebcalDay HebcalDays[] = {
    {"Jerusalem, winter", {31 + 47 / 60.0, 35 + 13 / 60.0}, 2026, 12, 25, 2 * Hour,
     {"05:19", "06:36", "08:32", "09:08", "09:58", "11:39", "12:09", "14:35", "15:38", "16:41", "17:21"}},
    {"Jerusalem, summer", {31 + 47 / 60.0, 35 + 13 / 60.0}, 2026, 6, 21, 3 * Hour,
     {"04:06", "05:34", "08:32", "09:07", "10:18", "12:40", "13:16", "16:49", "18:18", "19:47", "20:30"}},
    {"Sydney, southern summer", {-(33 + 52 / 60.0), 151 + 13 / 60.0}, 2026, 12, 25, 11 * Hour,
     {"04:11", "05:42", "08:43", "09:18", "10:30", "12:54", "13:30", "17:07", "18:37", "20:07", "20:51"}},
};

TEST(DayTimesTest, EachTimeOfTheDayIsHebcalsToTheMinute) {
    constexpr DayTimeKind Kinds[] = {DayTimeKind::Dawn, DayTimeKind::Sunrise,
                                     DayTimeKind::ShemaMagenAvraham, DayTimeKind::ShemaGra,
                                     DayTimeKind::PrayerGra, DayTimeKind::Midday,
                                     DayTimeKind::EarliestAfternoon, DayTimeKind::SmallAfternoon,
                                     DayTimeKind::Plag,     DayTimeKind::Sunset,
                                     DayTimeKind::Nightfall};
    for (const HebcalDay& c : HebcalDays) {
        const DayTimes times =
            dayTimes(LocalDay{day(c.year, c.month, c.dayOfMonth), c.offset, c.place});
        for (std::size_t i = 0; i < std::size(Kinds); ++i) {
            const SunEvent& e = timeOf(times, Kinds[i]);
            ASSERT_EQ(e.pass, SunPass::Crosses) << c.where << " " << i;
            EXPECT_LE(minutesApart(clock(e.at, c.offset), c.times[i]), 1)
                << c.where << ", time " << i << ": " << clock(e.at, c.offset) << " against "
                << c.times[i];
        }
    }
}

// Where the sun does not cross: the polar day and night, and the white
// nights in which it never sinks 8.5 or 16.1 degrees. The expected sides
// come from the sun's declination at the solstices, +-23.44 degrees: at
// noon in December its altitude is 90 - latitude - 23.44, at midnight in
// June latitude + 23.44 - 90.
struct PolarCase {
    const char* where;
    Coordinates place;
    int year, month, dayOfMonth;
    std::int32_t offset;
    SunPass sunrise, sunset, dawn, nightfall;
};

const PolarCase PolarCases[] = {
    // Tromso: midnight sun from late May to late July (lowest +2.9 degrees).
    {"Tromso, June", {69.65, 18.96}, 2026, 6, 21, 2 * Hour,
     SunPass::StaysAbove, SunPass::StaysAbove, SunPass::StaysAbove, SunPass::StaysAbove},
    // Tromso: polar night, the noon sun at -3.1 degrees: no sunrise, but
    // it rises past 8.5 and 16.1 below, so dawn and nightfall come.
    {"Tromso, December", {69.65, 18.96}, 2026, 12, 21, 1 * Hour,
     SunPass::StaysBelow, SunPass::StaysBelow, SunPass::Crosses, SunPass::Crosses},
    // Longyearbyen: noon at -11.7 degrees: no sunrise, no nightfall's
    // crossing either (the sun never climbs above 8.5 below).
    {"Longyearbyen, December", {78.22, 15.65}, 2026, 12, 21, 1 * Hour,
     SunPass::StaysBelow, SunPass::StaysBelow, SunPass::Crosses, SunPass::StaysBelow},
    // Helsinki, 60.17 north: the sun sets, but at midnight it is only 6.4
    // below, so there is neither dawn nor nightfall.
    {"Helsinki, June", {60.17, 24.94}, 2026, 6, 21, 3 * Hour,
     SunPass::Crosses, SunPass::Crosses, SunPass::StaysAbove, SunPass::StaysAbove},
    // McMurdo, 77.85 south: the southern summer's sun never sets.
    {"McMurdo, December", {-77.85, 166.67}, 2026, 12, 21, 13 * Hour,
     SunPass::StaysAbove, SunPass::StaysAbove, SunPass::StaysAbove, SunPass::StaysAbove},
};

TEST(DayTimesTest, ADayWithoutTheCrossingSaysWhichSideTheSunStaysOn) {
    for (const PolarCase& c : PolarCases) {
        const LocalDay local{day(c.year, c.month, c.dayOfMonth), c.offset, c.place};
        EXPECT_EQ(sunrise(local).pass, c.sunrise) << c.where;
        EXPECT_EQ(sunset(local).pass, c.sunset) << c.where;
        EXPECT_EQ(dawn(local).pass, c.dawn) << c.where;
        EXPECT_EQ(nightfall(local).pass, c.nightfall) << c.where;
        const DayTimes times = dayTimes(local);
        if (c.sunset != SunPass::Crosses) {
            // No seasonal hours without a sunrise and a sunset.
            EXPECT_EQ(timeOf(times, DayTimeKind::Plag).pass, c.sunset) << c.where;
            EXPECT_EQ(timeOf(times, DayTimeKind::Midday).pass, c.sunset) << c.where;
            EXPECT_EQ(candleLighting(local, ShabbatRules{}).pass, c.sunset) << c.where;
        }
    }
}

// A clock far from its sun: Kiritimati (157.33 W) keeps UTC+14, a full day
// ahead of its sun; Pago Pago (170.7 W) UTC-11; Kathmandu UTC+5:45. Every
// day of a year, each time falls on the local day asked for, in order.
TEST(DayTimesTest, EveryTimeFallsOnTheLocalDayAskedForInOrder) {
    struct Clock {
        const char* where;
        Coordinates place;
        std::int32_t offset;
    };
    const Clock clocks[] = {
        {"Kiritimati", {1.87, -157.33}, 14 * Hour},
        {"Pago Pago", {-14.27, -170.7}, -11 * Hour},
        {"Kathmandu", {27.72, 85.32}, 5 * Hour + 45 * 60},
        {"Accra", {5.6, -0.19}, 0},
    };
    for (const Clock& c : clocks) {
        for (DayNumber d = day(2026, 1, 1); d <= day(2026, 12, 31); ++d) {
            const DayTimes times = dayTimes(LocalDay{d, c.offset, c.place});
            UtcSeconds last = utcMidnight(d) - c.offset;
            for (std::size_t k = 0; k < DayTimeCount; ++k) {
                ASSERT_EQ(times[k].pass, SunPass::Crosses) << c.where;
                ASSERT_GE(times[k].at, last) << c.where << " " << d.value() << " time " << k;
                last = times[k].at;
            }
            ASSERT_LT(last, utcMidnight(d + 1) - c.offset) << c.where << " " << d.value();
        }
    }
}

TEST(DayTimesTest, ShabbatRulesMoveFromSunsetOrTakeNightfall) {
    const LocalDay friday{day(2026, 12, 25), 2 * Hour, {31 + 47 / 60.0, 35 + 13 / 60.0}};
    const UtcSeconds set = sunset(friday).at;
    EXPECT_EQ(candleLighting(friday, ShabbatRules{}).at, set - 18 * 60);
    EXPECT_EQ(candleLighting(friday, ShabbatRules{JerusalemCandleMinutes, {}}).at, set - 40 * 60);
    EXPECT_EQ(havdalah(friday, ShabbatRules{18, 50}).at, set + 50 * 60);
    EXPECT_EQ(havdalah(friday, ShabbatRules{}).at, nightfall(friday).at);
}

}  // namespace
}  // namespace tavorin
