#include "engine/sun.h"

#include "engine/trigonometry.h"

namespace tavorin {

namespace {

constexpr double MinutesPerDay = 24 * 60;
// The earth turns a degree of longitude in four minutes.
constexpr double MinutesPerDegree = 4;
// Julian date of 2000-01-01 12:00 TT, and days in a Julian century.
constexpr double J2000 = 2451545.0;
constexpr double DaysPerCentury = 36525.0;
// A refined event moves by seconds after the second pass; the third is margin.
constexpr int Passes = 3;

using trig::acosDegrees;
using trig::cosDegrees;
using trig::sinDegrees;
using trig::tanDegrees;

// A Julian date: the day's number and minutes from its 00:00 UTC.
double julianDate(DayNumber day, double minutes) {
    return day.value() - 0.5 + minutes / MinutesPerDay;
}

struct SunPosition {
    double sinDeclination;
    double cosDeclination;
    double equationOfTime;   // minutes, true solar time less mean
};

// The sun's apparent position at julian centuries t from J2000 (Meeus,
// Astronomical Algorithms ch. 25, low precision, as NOAA's calculator);
// angles in degrees.
SunPosition sunPosition(double t) {
    const double meanLongitude =
        trig::wrapDegrees(280.46646 + t * (36000.76983 + t * 0.0003032));
    const double meanAnomaly = 357.52911 + t * (35999.05029 - t * 0.0001537);
    const double eccentricity = 0.016708634 - t * (0.000042037 + t * 0.0000001267);
    // sin 2M and sin 3M from sin M and cos M.
    const double sinM = sinDegrees(meanAnomaly);
    const double cosM = cosDegrees(meanAnomaly);
    const double sin2M = 2 * sinM * cosM;
    const double sin3M = sinM * (3 - 4 * sinM * sinM);
    const double centre = sinM * (1.914602 - t * (0.004817 + t * 0.000014)) +
                          sin2M * (0.019993 - t * 0.000101) + sin3M * 0.000289;
    // The moon's node, for nutation and aberration.
    const double node = 125.04 - 1934.136 * t;
    const double apparentLongitude = meanLongitude + centre - 0.00569 - 0.00478 * sinDegrees(node);
    const double meanObliquity =
        23.0 + (26.0 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60.0) / 60.0;
    const double obliquity = meanObliquity + 0.00256 * cosDegrees(node);

    const double halfTan = tanDegrees(obliquity / 2);
    const double y = halfTan * halfTan;
    const double e = eccentricity;
    const double l = meanLongitude;
    const double sin2L = sinDegrees(2 * l);
    const double cos2L = cosDegrees(2 * l);
    const double eot = y * sin2L - 2 * e * sinM + 4 * e * y * sinM * cos2L -
                       0.5 * y * y * (2 * sin2L * cos2L) - 1.25 * e * e * sin2M;
    // eot is in radians: a radian of the sun's hour angle is 180 / pi degrees.
    const double sinDeclination = sinDegrees(obliquity) * sinDegrees(apparentLongitude);
    return {sinDeclination, trig::squareRoot(1 - sinDeclination * sinDeclination),
            MinutesPerDegree * eot / trig::RadiansPerDegree};
}

double centuriesAt(DayNumber day, double minutes) {
    return (julianDate(day, minutes) - J2000) / DaysPerCentury;
}

UtcSeconds secondsAt(DayNumber day, double minutes) {
    // Half a second up, whole seconds toward minus infinity.
    const double seconds = minutes * 60 + 0.5;
    auto whole = static_cast<std::int64_t>(seconds);
    if (static_cast<double>(whole) > seconds) --whole;
    return utcMidnight(day) + whole;
}

// Minutes after the day's 00:00 UTC at which the sun's centre is at its
// highest over the longitude, given the equation of time.
double noonMinutes(double longitude, double equationOfTime) {
    return MinutesPerDay / 2 - MinutesPerDegree * longitude - equationOfTime;
}

}  // namespace

DayNumber solarDay(DayNumber localDay, std::int32_t utcOffset, double longitude) {
    // The local clock's reading at the place's mean noon of UTC day
    // localDay; a reading past midnight either way means the local day's
    // noon belongs to the UTC day before or after.
    const double localNoon = noonMinutes(longitude, 0) + utcOffset / 60.0;
    // Whole days toward minus infinity: the noon lies within a day and a
    // half of the UTC day either way.
    const auto days = static_cast<std::int32_t>(localNoon / MinutesPerDay + 2) - 2;
    return localDay - days;
}

UtcSeconds solarNoon(DayNumber localDay, std::int32_t utcOffset, const Coordinates& place) {
    const DayNumber day = solarDay(localDay, utcOffset, place.longitude);
    double minutes = noonMinutes(place.longitude, 0);
    for (int pass = 0; pass < Passes; ++pass) {
        minutes = noonMinutes(place.longitude, sunPosition(centuriesAt(day, minutes)).equationOfTime);
    }
    return secondsAt(day, minutes);
}

// The hour angle of the crossing, in degrees from noon, found afresh at
// each pass for the sun's position at the last estimate.
SunEvent sunCrossing(DayNumber localDay, std::int32_t utcOffset, const Coordinates& place,
                     double depression, SunSide side) {
    const DayNumber day = solarDay(localDay, utcOffset, place.longitude);
    const double sinLatitude = sinDegrees(place.latitude);
    const double cosLatitude = cosDegrees(place.latitude);
    const double sinAltitude = sinDegrees(-depression);
    double minutes = noonMinutes(place.longitude, 0);
    SunEvent event;
    for (int pass = 0; pass < Passes; ++pass) {
        const SunPosition sun = sunPosition(centuriesAt(day, minutes));
        const double cosHour = (sinAltitude - sinLatitude * sun.sinDeclination) /
                               (cosLatitude * sun.cosDeclination);
        if (cosHour > 1) return {SunPass::StaysBelow, 0};
        if (cosHour < -1) return {SunPass::StaysAbove, 0};
        const double hour = acosDegrees(cosHour);
        const double fromNoon = MinutesPerDegree * (side == SunSide::Rising ? -hour : hour);
        minutes = noonMinutes(place.longitude, sun.equationOfTime) + fromNoon;
    }
    event.at = secondsAt(day, minutes);
    return event;
}

}  // namespace tavorin
