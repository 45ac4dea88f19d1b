#pragma once
// The times of a day at a place, by the common rules: the sun's depression
// for dawn and nightfall, and seasonal hours (a twelfth of the day) for the
// hours of the morning and afternoon; and the times that open and close
// Shabbat. Pure arithmetic: UTC seconds out, the local clock is the
// caller's.

#include <array>
#include <cstdint>
#include <optional>

#include "engine/sun.h"

namespace tavorin {

// Dawn: the sun 16.1 degrees below the horizon, which is 72 minutes before
// sunrise in Jerusalem at the equinoxes.
inline constexpr double DawnDepression = 16.1;
// Nightfall: three small stars, the sun 8.5 degrees below the horizon.
inline constexpr double NightfallDepression = 8.5;
// A fast ends when three medium stars are out, the sun 7.083 degrees
// (7 degrees 5 minutes) below the horizon, as common calendars have it.
inline constexpr double FastEndDepression = 7.083;
// The Magen Avraham's day runs from 72 minutes before sunrise to 72 after
// sunset; the Gra's from sunrise to sunset.
inline constexpr std::int32_t MagenAvrahamMinutes = 72;
// Candles are lit 18 minutes before sunset; in Jerusalem, by its custom, 40.
inline constexpr std::int32_t CandleMinutes = 18;
inline constexpr std::int32_t JerusalemCandleMinutes = 40;
// The earliest afternoon prayer is not before half an hour after midday,
// even where half a seasonal hour is shorter.
inline constexpr std::int32_t EarliestAfternoonLeastMinutes = 30;

// In the order the day shows them.
enum class DayTimeKind : std::uint8_t {
    Dawn,                // sun 16.1 degrees below, rising
    Sunrise,             // upper limb on the horizon
    ShemaMagenAvraham,   // 3 seasonal hours of the 72-minute day
    ShemaGra,            // 3 seasonal hours from sunrise
    PrayerMagenAvraham,  // 4 seasonal hours of the 72-minute day
    PrayerGra,           // 4 seasonal hours from sunrise
    Midday,              // 6 seasonal hours: halfway from sunrise to sunset
    EarliestAfternoon,   // half a seasonal hour after midday, 30 minutes at least
    SmallAfternoon,      // 9.5 seasonal hours
    Plag,                // 10.75 seasonal hours
    Sunset,              // upper limb on the horizon
    Nightfall,           // sun 8.5 degrees below, setting
};
inline constexpr std::size_t DayTimeCount = 12;

// Each time of the day, or why the day has none: a time reckoned from
// sunrise and sunset is missing with them.
using DayTimes = std::array<SunEvent, DayTimeCount>;

// The local day as a place lives it; utcOffset as for sunCrossing.
struct LocalDay {
    DayNumber day;
    std::int32_t utcOffset = 0;
    Coordinates place;
};

DayTimes dayTimes(const LocalDay& day);

inline const SunEvent& timeOf(const DayTimes& times, DayTimeKind kind) {
    return times[static_cast<std::size_t>(kind)];
}

SunEvent sunset(const LocalDay& day);
SunEvent sunrise(const LocalDay& day);
SunEvent nightfall(const LocalDay& day);
SunEvent dawn(const LocalDay& day);
SunEvent fastEnd(const LocalDay& day);

// How Shabbat and the festivals are opened and closed.
struct ShabbatRules {
    std::int32_t candleMinutes = CandleMinutes;     // before sunset
    std::optional<std::int32_t> havdalahMinutes;    // after sunset; else nightfall
};

// Candles on an eve: the minutes before the day's sunset.
SunEvent candleLighting(const LocalDay& eve, const ShabbatRules& rules);
// The day's end: nightfall, or the minutes after sunset. The candles of a
// festival's second night are lit then too.
SunEvent havdalah(const LocalDay& day, const ShabbatRules& rules);

}  // namespace tavorin
