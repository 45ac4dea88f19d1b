#pragma once
// The sun's rising and setting to a given altitude, by NOAA's solar
// calculator formulas (Meeus's low-precision sun: about a minute's accuracy
// between 60 degrees north and south, within a few minutes beyond).
// Pure arithmetic: a common day and a place in, seconds UTC out.

#include <cstdint>

#include "engine/day_count.h"

namespace tavorin {

// Degrees: north and east positive.
struct Coordinates {
    double latitude = 0;
    double longitude = 0;
};

// Seconds since 1970-01-01 00:00 UTC.
using UtcSeconds = std::int64_t;

// Tuesday 1970-01-01, the day UtcSeconds count from.
inline constexpr DayNumber UnixEpochDay{2440588};
inline constexpr std::int64_t SecondsPerDay = 24 * 60 * 60;

constexpr UtcSeconds utcMidnight(DayNumber day) {
    return static_cast<UtcSeconds>(day - UnixEpochDay) * SecondsPerDay;
}

// How far below the horizon the sun's centre is at an event, in degrees.
// Sunrise and sunset: the upper limb on a sea horizon, 16' of the sun's
// radius and 34' of refraction.
inline constexpr double SunriseDepression = 50.0 / 60.0;

// Whether the sun crosses the altitude that day, or stays on one side.
enum class SunPass { Crosses, StaysAbove, StaysBelow };

struct SunEvent {
    SunPass pass = SunPass::Crosses;
    UtcSeconds at = 0;   // when it crosses; 0 otherwise
};

enum class SunSide { Rising, Setting };

// When the sun crosses `depression` degrees below the horizon, rising or
// setting, on the solar day whose noon at the place falls on the local
// common day `localDay`. utcOffset is the local clock's offset from UTC in
// seconds near that noon: it picks the solar day, so that a place whose
// clock runs far from its sun (the date line) gets its own day's events.
SunEvent sunCrossing(DayNumber localDay, std::int32_t utcOffset, const Coordinates& place,
                     double depression, SunSide side);

// The sun's highest point on the same day.
UtcSeconds solarNoon(DayNumber localDay, std::int32_t utcOffset, const Coordinates& place);

// The same day's date in UTC on which the formulas are evaluated.
DayNumber solarDay(DayNumber localDay, std::int32_t utcOffset, double longitude);

}  // namespace tavorin
