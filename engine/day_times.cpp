/*
 * Works out the times of a day at a place from the moments the sun crosses given depressions.
 * dayTimes takes sunrise and sunset and divides the span between them into seasonal hours, while
 * candleLighting and havdalah start from sunset or nightfall. Results stay SunEvents throughout,
 * so a crossing that does not happen is passed on with its reason.
 */
#include "engine/day_times.h"

#include <algorithm>

namespace tavorin {

namespace {

constexpr std::int64_t SecondsPerMinute = 60;
// Seasonal hours are counted in quarters: plag is 10.75 hours, 43 quarters.
constexpr std::int64_t QuartersPerDay = 12 * 4;

SunEvent crossing(const LocalDay& day, double depression, SunSide side) {
    return sunCrossing(day.day, day.utcOffset, day.place, depression, side);
}

SunEvent at(UtcSeconds t) { return {SunPass::Crosses, t}; }

// An event without a crossing has no time to move and is returned unchanged.
SunEvent movedBy(const SunEvent& event, std::int64_t minutes) {
    if (event.pass != SunPass::Crosses) return event;
    return at(event.at + minutes * SecondsPerMinute);
}

// quarters seasonal quarter-hours into the day that runs from start to end.
UtcSeconds seasonal(UtcSeconds start, UtcSeconds end, std::int64_t quarters) {
    // Multiplied before dividing, so that only the final result is rounded, to the nearest second.
    // A 12-hour day of 43200 seconds at 43 quarters gives 1857600 / 48 = 38700 seconds, 10 hours
    // 45 minutes after start.
    const std::int64_t span = (end - start) * quarters;
    return start + (span + QuartersPerDay / 2) / QuartersPerDay;
}

}  // namespace

SunEvent sunrise(const LocalDay& day) { return crossing(day, SunriseDepression, SunSide::Rising); }
SunEvent sunset(const LocalDay& day) { return crossing(day, SunriseDepression, SunSide::Setting); }
SunEvent dawn(const LocalDay& day) { return crossing(day, DawnDepression, SunSide::Rising); }
SunEvent nightfall(const LocalDay& day) {
    return crossing(day, NightfallDepression, SunSide::Setting);
}

SunEvent fastEnd(const LocalDay& day) {
    return crossing(day, FastEndDepression, SunSide::Setting);
}

DayTimes dayTimes(const LocalDay& day) {
    DayTimes times;
    const auto put = [&](DayTimeKind kind, SunEvent event) {
        times[static_cast<std::size_t>(kind)] = event;
    };
    const SunEvent rise = sunrise(day);
    const SunEvent set = sunset(day);
    // Stored before the check below, so these four keep their own results even when the seasonal
    // hours are missing.
    put(DayTimeKind::Dawn, dawn(day));
    put(DayTimeKind::Sunrise, rise);
    put(DayTimeKind::Sunset, set);
    put(DayTimeKind::Nightfall, nightfall(day));

    // Without a sunrise and a sunset there are no seasonal hours: each of
    // them is missing for the same reason.
    const SunEvent none = rise.pass != SunPass::Crosses ? rise : set;
    if (rise.pass != SunPass::Crosses || set.pass != SunPass::Crosses) {
        for (DayTimeKind kind : {DayTimeKind::ShemaMagenAvraham, DayTimeKind::ShemaGra,
                                 DayTimeKind::PrayerMagenAvraham, DayTimeKind::PrayerGra,
                                 DayTimeKind::Midday, DayTimeKind::EarliestAfternoon,
                                 DayTimeKind::SmallAfternoon, DayTimeKind::Plag}) {
            put(kind, none);
        }
        return times;
    }
    // Both ends move by the same amount, so midday is shared. The third hour comes half of
    // MagenAvrahamMinutes before the gra one, the fourth a third of it.
    const UtcSeconds mgaStart = rise.at - MagenAvrahamMinutes * SecondsPerMinute;
    const UtcSeconds mgaEnd = set.at + MagenAvrahamMinutes * SecondsPerMinute;
    const auto gra = [&](std::int64_t quarters) { return seasonal(rise.at, set.at, quarters); };
    const auto mga = [&](std::int64_t quarters) { return seasonal(mgaStart, mgaEnd, quarters); };
    const UtcSeconds midday = gra(6 * 4);
    put(DayTimeKind::ShemaMagenAvraham, at(mga(3 * 4)));
    put(DayTimeKind::ShemaGra, at(gra(3 * 4)));
    put(DayTimeKind::PrayerMagenAvraham, at(mga(4 * 4)));
    put(DayTimeKind::PrayerGra, at(gra(4 * 4)));
    put(DayTimeKind::Midday, at(midday));
    // Half a seasonal hour after midday shrinks with the day, to 22.5 minutes in a nine-hour one;
    // the later of it and the fixed minimum is taken.
    put(DayTimeKind::EarliestAfternoon,
        at(std::max(gra(6 * 4 + 2), midday + EarliestAfternoonLeastMinutes * SecondsPerMinute)));
    put(DayTimeKind::SmallAfternoon, at(gra(9 * 4 + 2)));
    put(DayTimeKind::Plag, at(gra(10 * 4 + 3)));
    return times;
}

SunEvent candleLighting(const LocalDay& eve, const ShabbatRules& rules) {
    return movedBy(sunset(eve), -rules.candleMinutes);
}

SunEvent havdalah(const LocalDay& day, const ShabbatRules& rules) {
    // Tests whether a value is set, not its size: a set 0 gives sunset itself.
    if (rules.havdalahMinutes) return movedBy(sunset(day), *rules.havdalahMinutes);
    return nightfall(day);
}

}  // namespace tavorin
