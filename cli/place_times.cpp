#include "cli/place_times.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "words/date_text.h"
#include "words/hebrew_holiday_names.h"
#include "words/holiday_names.h"
#include "words/parsha_text.h"
#include "words/portion_names.h"

namespace tavorin::cli {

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
constexpr std::string_view PortionWord = "Parashat ";
constexpr std::string_view HebrewPortionWord = "פרשת ";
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
    const int hours = t.secondOfDay / 3600, minutes = t.secondOfDay / 60 % 60;
    std::string text{static_cast<char>('0' + hours / 10), static_cast<char>('0' + hours % 10), ':',
                     static_cast<char>('0' + minutes / 10), static_cast<char>('0' + minutes % 10)};
    if (!t.abbreviation.empty()) text += " " + t.abbreviation;
    return text;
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

// The place as a UID names it; worked out once a listing.
std::string uidPlace(const ChosenPlace& where) {
    return where.place.zone + " " + coordinatesText(where.place.coordinates);
}

std::string isoDayText(DayNumber day) { return isoDate(commonDateOf(day)); }

// A record of a time: its reading on the place's clock, or why there is none.
TimedRecord timedRecord(const ChosenPlace& where, const std::string& uidWhere, DayNumber day,
                        std::string_view name, std::string_view label, const SunEvent& event,
                        double depression) {
    TimedRecord r;
    r.date = commonDateOf(day);
    r.name = name;
    r.label = std::string(label);
    r.uidKey = std::string(name) + " " + uidWhere + " " + isoDayText(day);
    if (event.pass == SunPass::Crosses) {
        // To the minute on the local clock: the same as in UTC unless the
        // offset holds seconds (local mean time).
        r.at = where.clock.local(toMinute(event.at));
        if (const std::int32_t offset = r.at->utcOffset; offset % 60 != 0) {
            r.at = where.clock.local(toMinute(event.at + offset) - offset);
        }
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

    // The day's festivals and fasts, in the list's order.
    std::span<const Holiday> on(DayNumber day) {
        const CommonDate date = commonDateOf(day);
        if (date.year < FirstCommonYear || date.year > LastCommonYear) return {};
        auto [entry, added] = holidays_.try_emplace(date.year);
        if (added) {
            entry->second = commonYearHolidays(date.year, schedule_, groupBit(HolidayGroup::Festival) |
                                                                       groupBit(HolidayGroup::Fast));
        }
        const std::vector<Holiday>& year = entry->second;
        const auto first = std::lower_bound(year.begin(), year.end(), day,
                                            [](const Holiday& h, DayNumber d) { return h.day < d; });
        auto last = first;
        while (last != year.end() && last->day == day) ++last;
        return {first, last};
    }

    const Holiday* festival(DayNumber day) {
        for (const Holiday& h : on(day)) {
            if (isFestivalRest(h.id)) return &h;
        }
        return nullptr;
    }

    bool isRest(DayNumber day) {
        return weekdayOf(day) == Weekday::Shabbat || festival(day) != nullptr;
    }

    // The days from first to last that hold a festival or fast, in order.
    std::vector<DayNumber> holidayDays(DayNumber first, DayNumber last) {
        std::vector<DayNumber> days;
        const int fromYear = commonDateOf(first).year, toYear = commonDateOf(last).year;
        for (int year = fromYear; year <= toYear; ++year) {
            if (year < FirstCommonYear || year > LastCommonYear) continue;
            const DayNumber jan1 = dayNumber(CommonDate{1, 1, year});
            on(jan1);   // the year's list, worked out once
            for (const Holiday& h : holidays_.at(year)) {
                if (h.day >= first && h.day <= last && (days.empty() || days.back() != h.day)) {
                    days.push_back(h.day);
                }
            }
        }
        return days;
    }

    // What the Shabbat reads, from its Hebrew year's list, worked out once.
    ShabbatReading reading(DayNumber shabbat) {
        const int year = hebrewDateOf(shabbat).year;
        auto [entry, added] = readings_.try_emplace(year);
        if (added) entry->second = hebrewYearReadings(year, schedule_);
        for (const ShabbatReading& r : entry->second) {
            if (r.day == shabbat) return r;
        }
        return readingOnOrAfter(shabbat, schedule_);
    }

private:
    Schedule schedule_;
    std::map<int, std::vector<Holiday>> holidays_;
    std::map<int, std::vector<ShabbatReading>> readings_;
};

// A place's listing, named and headed by what it holds.
TimedListing placeListing(const ChosenPlace& where, std::string_view title) {
    TimedListing listing;
    listing.zone = where.place.zone;
    listing.location = placeLine(where);
    listing.calendarName = std::string(title) + ", " + where.place.name;
    listing.heading.push_back(std::string(title) + " for " + listing.location);
    return listing;
}

}  // namespace

bool isRestDay(DayNumber day, bool israel) { return DayCalendar(israel).isRest(day); }

TimedListing dayTimesListing(const ChosenPlace& where, DayNumber day, Script script) {
    TimedListing listing = placeListing(where, "Times");
    const std::string uidWhere = uidPlace(where);
    const HebrewDate hebrew = commonToHebrew(commonDateOf(day));
    listing.heading.push_back(dayText(day) + ", " +
                              (script == Script::Hebrew ? hebrewScriptDate(hebrew)
                                                        : longHebrewDate(hebrew)));
    const DayTimes times = dayTimes(localDay(where, day));
    for (std::size_t k = 0; k < DayTimeCount; ++k) {
        const DayTimeRow& row = DayTimeRows[k];
        TimedRecord r = timedRecord(where, uidWhere, day, row.name, row.label, times[k], row.depression);
        r.line = padded(row.label, LabelColumn) + timeOrNote(r);
        listing.records.push_back(std::move(r));
    }
    return listing;
}

TimedListing shabbatListing(const ChosenPlace& where, DayNumber from, std::int32_t weeks,
                            Script script) {
    TimedListing listing = placeListing(where, "Shabbat times");
    const std::string uidWhere = uidPlace(where);
    const ShabbatRules& rules = where.rules;
    listing.heading.push_back(
        "Candles " + std::to_string(rules.candleMinutes) + " minutes before sunset; havdalah " +
        (rules.havdalahMinutes ? std::to_string(*rules.havdalahMinutes) + " minutes after sunset"
                               : "at nightfall, the sun " + degreesText(NightfallDepression) +
                                     " degrees below the horizon"));

    const auto add = [&](DayNumber day, std::string_view name, std::string_view label,
                         const SunEvent& event, double depression, std::string_view kind) {
        TimedRecord r = timedRecord(where, uidWhere, day, name, label, event, depression);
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
    // A day's name in the script; its event's identity from the Latin
    // name, the same in either script.
    const auto dayLine = [&](DayNumber day, std::string_view name, const std::string& latin,
                             const std::string& label, std::string_view kind) {
        TimedRecord r;
        r.date = commonDateOf(day);
        r.name = name;
        r.label = label;
        r.uidKey = std::string(kind) + " " + latin + " " + isoDayText(day);
        r.line = padded(dayText(day), DateColumn) + label;
        listing.records.push_back(std::move(r));
    };
    // Only the Shabbatot and the days with a festival or fast have lines.
    const bool hebrewNames = script == Script::Hebrew;
    const auto holidayLine = [&](DayNumber day, const Holiday& h) {
        const std::string latin = holidayName(h);
        dayLine(day, HolidayName, latin, hebrewNames ? hebrewHolidayName(h) : latin, "holiday");
    };
    std::vector<DayNumber> days = calendar.holidayDays(from, last);
    for (DayNumber shabbat = from + toShabbat; shabbat <= last; shabbat += 7) days.push_back(shabbat);
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    for (const DayNumber day : days) {
        // A fast from dawn, or from the sunset before it.
        for (const Holiday& h : calendar.on(day)) {
            if (!isDawnFast(h.id) && h.id != HolidayId::TishaBAv) continue;
            if (h.id == HolidayId::TishaBAv) {
                add(day - 1, FastBeginsName, FastBeginsLabel, sunset(localDay(where, day - 1)),
                    SunriseDepression, "fast");
            }
            holidayLine(day, h);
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
            holidayLine(day, *festival);
        } else if (weekdayOf(day) == Weekday::Shabbat && yearOf(dateFromDayNumber(day)) <= LastCommonYear) {
            // The week's portion, or the festival's reading on Chol HaMoed.
            const ShabbatReading reading = calendar.reading(day);
            const auto named = [&](Script in) {
                if (reading.festival) return readingName(reading, in);
                return std::string(in == Script::Hebrew ? HebrewPortionWord : PortionWord) +
                       readingPortionName(reading, in);
            };
            const std::string latin = named(Script::Latin);
            dayLine(day, PortionName, latin, hebrewNames ? named(Script::Hebrew) : latin,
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
    // Each day's names first, then its times in order: the keys sorted,
    // each record moved once.
    std::vector<std::pair<std::pair<DayNumber, std::int32_t>, std::size_t>> order;
    order.reserve(listing.records.size());
    for (std::size_t i = 0; i < listing.records.size(); ++i) {
        const TimedRecord& r = listing.records[i];
        order.push_back({{dayNumber(r.date), r.at ? r.at->secondOfDay : r.note.empty() ? -1 : 86400}, i});
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TimedRecord> sorted;
    sorted.reserve(order.size());
    for (const auto& entry : order) sorted.push_back(std::move(listing.records[entry.second]));
    listing.records = std::move(sorted);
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

}  // namespace tavorin::cli
