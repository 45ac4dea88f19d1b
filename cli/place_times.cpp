#include "cli/place_times.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "words/holiday_names.h"
#include "words/parsha_text.h"
#include "words/portion_names.h"

namespace tavorin {

namespace {

constexpr std::int64_t SecondsPerMinute = 60;
constexpr int DateColumn = 30;
constexpr int LabelColumn = 32;
constexpr int ShabbatLabelColumn = 18;

// Each of the day's times: its key, its line's label, and the depression
// its crossing is to (for the words of a day without it; 0 for the times
// reckoned from sunrise and sunset).
struct DayTimeRow {
    std::string_view name;
    std::string_view label;
    double depression;
};

// In DayTimeKind's order.
constexpr std::array<DayTimeRow, DayTimeCount> DayTimeRows{{
    //  name             label                               depression
    {"dawn",           "Dawn (alot hashachar)",             DawnDepression},
    {"sunrise",        "Sunrise",                           SunriseDepression},
    {"shema_mga",      "Latest Shema (Magen Avraham)",      0},
    {"shema_gra",      "Latest Shema (Gra)",                0},
    {"prayer_mga",     "Latest Shacharit (Magen Avraham)",  0},
    {"prayer_gra",     "Latest Shacharit (Gra)",            0},
    {"midday",         "Midday (chatzot)",                  0},
    {"mincha_gedola",  "Earliest Mincha (gedola)",          0},
    {"mincha_ketana",  "Mincha ketana",                     0},
    {"plag_hamincha",  "Plag hamincha",                     0},
    {"sunset",         "Sunset",                            SunriseDepression},
    {"nightfall",      "Nightfall (tzeit hakochavim)",      NightfallDepression},
}};

constexpr std::string_view CandleName = "candle_lighting";
constexpr std::string_view CandleLabel = "Candle lighting";
constexpr std::string_view HavdalahName = "havdalah";
constexpr std::string_view HavdalahLabel = "Havdalah";
constexpr std::string_view FastBeginsName = "fast_begins";
constexpr std::string_view FastBeginsLabel = "Fast begins";
constexpr std::string_view FastEndsName = "fast_ends";
constexpr std::string_view FastEndsLabel = "Fast ends";
constexpr std::string_view HolidayName = "holiday";
constexpr std::string_view PortionName = "portion";
constexpr std::string_view WhiteNightsWayOn = "; --havdalah MIN gives one by minutes after sunset";

LocalDay localDay(const ChosenPlace& where, DayNumber day) {
    return LocalDay{day, where.clock.offsetAtNoon(day), where.place.coordinates};
}

// To the nearest minute, half a minute up.
UtcSeconds toMinute(UtcSeconds t) {
    const UtcSeconds shifted = t + SecondsPerMinute / 2;
    const UtcSeconds floor = shifted / SecondsPerMinute - (shifted % SecondsPerMinute < 0 ? 1 : 0);
    return floor * SecondsPerMinute;
}

std::string padded(std::string_view text, int width) {
    std::string out(text);
    if (out.size() < static_cast<std::size_t>(width)) out.resize(static_cast<std::size_t>(width), ' ');
    return out + ' ';
}

// "16:01 IST".
std::string clockText(const LocalTime& t) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", t.secondOfDay / 3600, t.secondOfDay / 60 % 60);
    return std::string(text) + (t.abbreviation.empty() ? "" : " " + t.abbreviation);
}

std::string degreesText(double depression) {
    char text[16];
    std::snprintf(text, sizeof text, "%g", depression);
    return text;
}

// Why a day has no such time.
std::string missingNote(SunPass pass, double depression) {
    if (depression == 0) return "no sunrise and sunset to reckon the hours by";
    if (depression == SunriseDepression) {
        return pass == SunPass::StaysAbove ? "the sun stays above the horizon all day"
                                           : "the sun stays below the horizon all day";
    }
    const std::string degrees = degreesText(depression);
    return pass == SunPass::StaysAbove
               ? "the sun does not sink " + degrees + " degrees below the horizon that night"
               : "the sun stays more than " + degrees + " degrees below the horizon all day";
}

// "Friday, December 25, 2026".
std::string dayText(DayNumber day) {
    return std::string(weekdayName(day)) + ", " + longCommonDate(dateFromDayNumber(day));
}

std::string placeLine(const ChosenPlace& where) {
    const Place& p = where.place;
    std::string line = p.name;
    if (line != coordinatesText(p.coordinates)) line += " (" + coordinatesText(p.coordinates) + ")";
    return line + ", " + p.zone;
}

std::string uidPlace(const ChosenPlace& where) {
    return where.place.zone + " " + coordinatesText(where.place.coordinates);
}

std::string isoDayText(DayNumber day) { return isoDate(commonDateOf(day)); }

// A record of a time: its reading on the place's clock, or why there is none.
TimedRecord timedRecord(const ChosenPlace& where, DayNumber day, std::string_view name,
                        std::string_view label, const SunEvent& event, double depression) {
    TimedRecord r;
    r.date = commonDateOf(day);
    r.name = name;
    r.label = std::string(label);
    r.uidKey = std::string(name) + " " + uidPlace(where) + " " + isoDayText(day);
    if (event.pass == SunPass::Crosses) {
        // To the minute on the local clock, whose offset may hold seconds.
        const std::int32_t offset = where.clock.local(event.at).utcOffset;
        r.at = where.clock.local(toMinute(event.at + offset) - offset);
    } else {
        r.note = missingNote(event.pass, depression);
    }
    return r;
}

std::string timeOrNote(const TimedRecord& r) {
    return r.at ? clockText(*r.at) : "none: " + r.note;
}

// The festival days on which work is not done; Chol HaMoed and the eves
// have ids of their own.
bool isFestivalRest(HolidayId id) {
    switch (id) {
        case HolidayId::RoshHashana:
        case HolidayId::YomKippur:
        case HolidayId::Sukkot:
        case HolidayId::SheminiAtzeret:
        case HolidayId::SimchatTorah:
        case HolidayId::Pesach:
        case HolidayId::Shavuot: return true;
        default: return false;
    }
}

// The fasts kept from dawn, and Tisha B'Av from the sunset before it;
// Yom Kippur is a festival's rest.
bool isDawnFast(HolidayId id) {
    return id == HolidayId::TzomGedaliah || id == HolidayId::AsaraBTevet ||
           id == HolidayId::TaanitEsther || id == HolidayId::TzomTammuz ||
           id == HolidayId::TaanitBechorot;
}

// The holidays of the days asked about, a common year at a time.
class DayCalendar {
public:
    explicit DayCalendar(bool israel) : schedule_(israel ? Schedule::Israel : Schedule::Diaspora) {}

    std::vector<Holiday> on(DayNumber day) {
        std::vector<Holiday> found;
        const CommonDate date = commonDateOf(day);
        if (date.year < FirstCommonYear || date.year > LastCommonYear) return found;
        auto [entry, added] = years_.try_emplace(date.year);
        if (added) {
            entry->second = commonYearHolidays(date.year, schedule_, groupBit(HolidayGroup::Festival) |
                                                                       groupBit(HolidayGroup::Fast));
        }
        for (const Holiday& h : entry->second) {
            if (h.day == day) found.push_back(h);
        }
        return found;
    }

    const Holiday* festival(DayNumber day) {
        last_ = on(day);
        for (const Holiday& h : last_) {
            if (isFestivalRest(h.id)) return &h;
        }
        return nullptr;
    }

    bool isRest(DayNumber day) {
        return weekdayOf(day) == Weekday::Shabbat || festival(day) != nullptr;
    }

private:
    Schedule schedule_;
    std::map<std::int16_t, std::vector<Holiday>> years_;
    std::vector<Holiday> last_;
};

}  // namespace

bool isRestDay(DayNumber day, bool israel) { return DayCalendar(israel).isRest(day); }

TimedListing dayTimesListing(const ChosenPlace& where, DayNumber day) {
    TimedListing listing;
    listing.zone = where.place.zone;
    listing.location = placeLine(where);
    listing.calendarName = "Times, " + where.place.name;
    listing.heading.push_back("Times for " + placeLine(where));
    listing.heading.push_back(dayText(day) + ", " +
                              longHebrewDate(commonToHebrew(commonDateOf(day))));
    const DayTimes times = dayTimes(localDay(where, day));
    for (std::size_t k = 0; k < DayTimeCount; ++k) {
        const DayTimeRow& row = DayTimeRows[k];
        TimedRecord r = timedRecord(where, day, row.name, row.label, times[k], row.depression);
        r.line = padded(row.label, LabelColumn) + timeOrNote(r);
        listing.records.push_back(std::move(r));
    }
    return listing;
}

TimedListing shabbatListing(const ChosenPlace& where, DayNumber from, std::int32_t weeks) {
    TimedListing listing;
    listing.zone = where.place.zone;
    listing.location = placeLine(where);
    listing.calendarName = "Shabbat times, " + where.place.name;
    listing.heading.push_back("Shabbat times for " + placeLine(where));
    const ShabbatRules& rules = where.rules;
    listing.heading.push_back(
        "Candles " + std::to_string(rules.candleMinutes) + " minutes before sunset; havdalah " +
        (rules.havdalahMinutes ? std::to_string(*rules.havdalahMinutes) + " minutes after sunset"
                               : "at nightfall, the sun " + degreesText(NightfallDepression) +
                                     " degrees below the horizon"));

    const auto add = [&](DayNumber day, std::string_view name, std::string_view label,
                         const SunEvent& event, double depression, std::string_view kind) {
        TimedRecord r = timedRecord(where, day, name, label, event, depression);
        r.uidKey = std::string(kind) + " " + r.uidKey;
        r.line = padded(dayText(day), DateColumn) + padded(label, ShabbatLabelColumn) + timeOrNote(r);
        listing.records.push_back(std::move(r));
    };
    const double havdalahDepression =
        rules.havdalahMinutes ? SunriseDepression : NightfallDepression;

    // The weeks end with their Shabbat; a festival right after it runs on.
    DayCalendar calendar(where.israel);
    const auto rest = [&](DayNumber d) { return calendar.isRest(d); };
    const std::int32_t toShabbat =
        (weekdayNumber(Weekday::Shabbat) - weekdayNumber(weekdayOf(from)) + 7) % 7;
    const DayNumber lastShabbat = from + toShabbat + 7 * (weeks - 1);
    DayNumber last = lastShabbat;
    while (rest(last + 1)) ++last;
    const auto dayLine = [&](DayNumber day, std::string_view name, const std::string& label,
                             std::string_view kind) {
        TimedRecord r;
        r.date = commonDateOf(day);
        r.name = name;
        r.label = label;
        r.uidKey = std::string(kind) + " " + label + " " + isoDayText(day);
        r.line = padded(dayText(day), DateColumn) + label;
        listing.records.push_back(std::move(r));
    };
    for (DayNumber day = from; day <= last; ++day) {
        // A fast from dawn, or from the sunset before it.
        for (const Holiday& h : calendar.on(day)) {
            if (!isDawnFast(h.id) && h.id != HolidayId::TishaBAv) continue;
            if (h.id == HolidayId::TishaBAv) {
                add(day - 1, FastBeginsName, FastBeginsLabel, sunset(localDay(where, day - 1)),
                    SunriseDepression, "fast");
            }
            dayLine(day, HolidayName, holidayName(h), "holiday");
            if (h.id != HolidayId::TishaBAv) {
                add(day, FastBeginsName, FastBeginsLabel, dawn(localDay(where, day)),
                    DawnDepression, "fast");
            }
            add(day, FastEndsName, FastEndsLabel, fastEnd(localDay(where, day)),
                FastEndDepression, "fast");
        }
        if (!rest(day)) continue;
        const DayNumber eve = day - 1;
        // Candles on the eve before sunset; on a festival's second night,
        // once the first day has ended, except before Shabbat.
        if (rest(eve) && weekdayOf(day) != Weekday::Shabbat) {
            add(eve, CandleName, CandleLabel, havdalah(localDay(where, eve), rules),
                havdalahDepression, "candles");
        } else {
            add(eve, CandleName, CandleLabel, candleLighting(localDay(where, eve), rules),
                SunriseDepression, "candles");
        }
        if (const Holiday* festival = calendar.festival(day)) {
            dayLine(day, HolidayName, holidayName(*festival), "holiday");
        } else if (weekdayOf(day) == Weekday::Shabbat && yearOf(dateFromDayNumber(day)) <= LastCommonYear) {
            // The week's portion, or the festival's reading on Chol HaMoed.
            const ShabbatReading reading =
                readingOnOrAfter(day, where.israel ? Schedule::Israel : Schedule::Diaspora);
            dayLine(day, PortionName,
                    reading.festival ? readingName(reading, Script::Latin)
                                     : "Parashat " + readingPortionName(reading, Script::Latin),
                    "portion");
        }
        if (!rest(day + 1)) {
            const SunEvent end = havdalah(localDay(where, day), rules);
            add(day, HavdalahName, HavdalahLabel, end, havdalahDepression, "havdalah");
            if (end.pass == SunPass::StaysAbove && !rules.havdalahMinutes) {
                // The white nights: minutes after sunset still give a time.
                listing.records.back().note += std::string(WhiteNightsWayOn);
                listing.records.back().line += std::string(WhiteNightsWayOn);
            }
        }
    }
    // Each day's names first, then its times in order.
    std::stable_sort(listing.records.begin(), listing.records.end(),
                     [](const TimedRecord& a, const TimedRecord& b) {
                         const auto key = [](const TimedRecord& r) {
                             return std::pair(dayNumber(r.date),
                                              r.at ? r.at->secondOfDay : r.note.empty() ? -1 : 86400);
                         };
                         return key(a) < key(b);
                     });
    return listing;
}

DayAtPlace dayAtPlace(const ChosenPlace& where, UtcSeconds now) {
    DayAtPlace d;
    d.day = where.clock.dayOf(now);
    const SunEvent set = sunset(localDay(where, d.day));
    d.afterSunset = set.pass == SunPass::Crosses && now >= set.at;
    return d;
}

bool isRestAt(const ChosenPlace& where, UtcSeconds now) {
    DayCalendar calendar(where.israel);
    const DayNumber day = where.clock.dayOf(now);
    const LocalDay local = localDay(where, day);
    // A day without its end's time keeps the common day's bounds.
    const SunEvent end = havdalah(local, where.rules);
    const bool today =
        calendar.isRest(day) && (end.pass != SunPass::Crosses || now < end.at);
    const SunEvent set = sunset(local);
    const bool tonight =
        calendar.isRest(day + 1) && set.pass == SunPass::Crosses && now >= set.at;
    return today || tonight;
}

}  // namespace tavorin
