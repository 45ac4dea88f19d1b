/*
 * Settles the place, clock and Shabbat rules a run works with, from typed options and a config
 * file. choosePlace hands over to placeOrFault, which reads the config through readConfig, settles
 * on a city or on coordinates, and opens the zone's ZoneClock. A city goes through readZoneTable
 * and findCity, whose result points into the table's rows. The small readers return nothing on bad
 * input, and their callers word the complaint. ZoneClock::open sets the process's TZ, on which
 * later local readings depend.
 */
#include "cli/places.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "words/number_text.h"

namespace tavorin::cli {

namespace {

constexpr std::size_t MostZoneName = 200;
constexpr std::size_t MostClose = 5;
constexpr std::int32_t MostMinutes = 180;
constexpr std::int64_t Noon = 12 * 60 * 60;

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A carriage return is dropped at the end only, so "18\r" from a file with CRLF lines reads as
// "18". The view returned points into the caller's text.
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") + 1 - first);
}

// Lower case, underscores as blanks, runs of blanks as one.
std::string folded(std::string_view text) {
    std::string out;
    for (char c : trimmed(text)) {
        const char f = c == '_' ? ' ' : lower(c);
        // The blank just written stands for the whole run, and one before the first letter is
        // dropped: "New__York" becomes "new york".
        if (f == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += f;
    }
    return out;
}

std::string cityOfZone(std::string_view zone) {
    // With no '/', rfind gives npos and npos + 1 wraps to 0, so a one-part name is its own city.
    std::string city(zone.substr(zone.rfind('/') + 1));
    std::replace(city.begin(), city.end(), '_', ' ');
    return city;
}

// Levenshtein distance, for the names close to a misspelt one.
std::size_t distance(std::string_view a, std::string_view b) {
    // One row stands for the whole table: after round i, row[j] is the number of edits from the
    // first i bytes of a to the first j of b. It starts as the cost of adding j bytes to nothing.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            // In order: drop a byte of a, add one of b, match or replace. row[j] is still the last
            // round's value and row[j - 1] already this round's, so the old row[j] is saved first
            // as the next diagonal.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Sexagesimal digits: DD(D)MM(SS), as many degree digits as given.
std::optional<double> isoAngle(std::string_view text, std::size_t degreeDigits) {
    // The count of digits alone tells whether seconds are there: with two degree digits, four
    // digits are DDMM and six are DDMMSS.
    if (text.size() < 2 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
    const std::string_view digits = text.substr(1);
    if (digits.size() != degreeDigits + 2 && digits.size() != degreeDigits + 4) return std::nullopt;
    if (digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    const auto number = [&](std::size_t at, std::size_t count) {
        return std::atoi(std::string(digits.substr(at, count)).c_str());
    };
    double value = number(0, degreeDigits) + number(degreeDigits, 2) / 60.0;
    if (digits.size() == degreeDigits + 4) value += number(degreeDigits + 2, 2) / 3600.0;
    // The sign goes on last so that minutes count away from zero with the degrees: "-0730" is
    // -7.5, not -6.5.
    return text[0] == '-' ? -value : value;
}

bool isYes(std::string_view v) { return v == "yes" || v == "true" || v == "1"; }
bool isNo(std::string_view v) { return v == "no" || v == "false" || v == "0"; }

}  // namespace

std::optional<Coordinates> readIsoCoordinates(std::string_view text) {
    // Starting at 1 passes over the latitude's own sign, so "+4043-07400" splits into "+4043" and
    // "-07400".
    const std::size_t split = text.find_first_of("+-", 1);
    if (split == std::string_view::npos) return std::nullopt;
    const auto latitude = isoAngle(text.substr(0, split), 2);
    const auto longitude = isoAngle(text.substr(split), 3);
    if (!latitude || !longitude) return std::nullopt;
    return Coordinates{*latitude, *longitude};
}

std::vector<ZoneCity> readZoneTable(std::string_view text) {
    std::vector<ZoneCity> cities;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.empty() || line[0] == '#') continue;
        const std::size_t tab1 = line.find('\t');
        // A row needs two tabs; the third, before the comments, may be missing. With no first tab,
        // npos is passed on so that one test covers both cases.
        const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab2 == std::string_view::npos) continue;
        const std::size_t tab3 = line.find('\t', tab2 + 1);
        const std::string_view zone = line.substr(tab2 + 1, tab3 == std::string_view::npos
                                                                ? std::string_view::npos
                                                                : tab3 - tab2 - 1);
        const auto place = readIsoCoordinates(line.substr(tab1 + 1, tab2 - tab1 - 1));
        if (!place || !isZoneName(trimmed(zone))) continue;
        cities.push_back(ZoneCity{std::string(trimmed(zone)), cityOfZone(trimmed(zone)), *place});
    }
    return cities;
}

// Three tries, each looser than the last, and the first that answers ends the search: a whole
// name, a part of a zone's name, near spellings. Near spellings never set found, so the choice
// stays with the user. found points into cities, which must stay alive and unchanged while the
// result is in use.
CityLookup findCity(const std::vector<ZoneCity>& cities, std::string_view name) {
    CityLookup lookup;
    const std::string wanted = folded(name);
    if (wanted.empty()) return lookup;
    // The city's own name, then the zone's whole name.
    for (const ZoneCity& c : cities) {
        if (folded(c.city) == wanted || folded(c.zone) == wanted) {
            lookup.found = &c;
            return lookup;
        }
    }
    // A part of the zone's name ("indiana", "argentina"): one city, or
    // several to choose from.
    std::vector<const ZoneCity*> parts;
    for (const ZoneCity& c : cities) {
        const std::string zone = folded(c.zone);
        std::size_t start = 0;
        // The <= matters only for an empty last part; start steps past the size after the last
        // one. The break counts a zone once even if two of its parts match.
        while (start <= zone.size()) {
            const std::size_t end = std::min(zone.find('/', start), zone.size());
            if (zone.substr(start, end - start) == wanted) {
                parts.push_back(&c);
                break;
            }
            start = end + 1;
        }
    }
    if (parts.size() == 1) {
        lookup.found = parts[0];
        return lookup;
    }
    if (!parts.empty()) {
        lookup.ambiguous = true;
        for (const ZoneCity* c : parts) lookup.close.push_back(c->city + " (" + c->zone + ")");
        return lookup;
    }
    // Near spellings, the nearest first; names that begin with it count as near.
    std::vector<std::pair<std::size_t, const ZoneCity*>> near;
    // Names under 12 bytes are allowed two edits, longer ones a quarter of their length: 12 bytes
    // allow 3, 16 allow 4.
    const std::size_t allowed = std::max<std::size_t>(2, wanted.size() / 4);
    for (const ZoneCity& c : cities) {
        const std::string city = folded(c.city);
        // A prefix counts as distance 1 whatever is left of the name: "jeru" is five edits from
        // "jerusalem", over the two allowed, yet is offered.
        const std::size_t d = city.starts_with(wanted) ? 1 : distance(wanted, city);
        if (d <= allowed) near.emplace_back(d, &c);
    }
    std::stable_sort(near.begin(), near.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < near.size() && i < MostClose; ++i) {
        lookup.close.push_back(near[i].second->city);
    }
    return lookup;
}

// ZoneClock::open builds a path from the name and relies on this check. Each part between slashes
// must be non-empty, which turns away leading, trailing and double slashes: after "Asia/" the loop
// runs once more with start equal to the size and finds an empty part.
bool isZoneName(std::string_view name) {
    if (name.empty() || name.size() > MostZoneName) return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part) {
            const bool fits = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                              (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '+';
            if (!fits) return false;
        }
        start = end + 1;
    }
    return true;
}

std::string printable(std::string_view text) {
    std::string out;
    for (char c : text) {
        // Where char is signed, a UTF-8 byte of 128 or more would compare below 32 and turn into
        // '?'. As unsigned it passes unchanged.
        const auto code = static_cast<unsigned char>(c);
        out += code < 32 || code == 127 ? '?' : c;
    }
    return out;
}

std::optional<double> readDegrees(std::string_view text, double bound) {
    text = trimmed(text);
    // No letters are let in, so an exponent, "nan" or "inf" is refused before readDecimal is
    // called.
    if (text.empty() || text.find_first_not_of("+-.0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    if (text[0] == '+') text.remove_prefix(1);
    const std::optional<double> value = readDecimal(text);
    if (!value || !std::isfinite(*value) || std::fabs(*value) > bound) return std::nullopt;
    return value;
}

std::optional<std::int32_t> readMinutes(std::string_view text) {
    text = trimmed(text);
    // Three digits at most, so atoi cannot overflow. A sign is not a digit, so "+5" is refused;
    // "180" passes and "181" fails the check that follows.
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    const int value = std::atoi(std::string(text).c_str());
    if (value > MostMinutes) return std::nullopt;
    return value;
}

// A bad line adds a fault and reading goes on, with the setting left as an earlier line had it.
// When a key comes twice, the later good value replaces the earlier.
ConfigReading readConfig(std::string_view text) {
    ConfigReading r;
    PlaceSettings& s = r.settings;
    long number = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        // Counted before blank and comment lines are skipped, so that a fault's number matches the
        // file.
        ++number;
        line = trimmed(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            r.faults.push_back(where + "not \"key = value\"");
            continue;
        }
        const std::string key = folded(line.substr(0, equals));
        const std::string_view value = trimmed(line.substr(equals + 1));
        const std::string lowered = folded(value);
        const auto bad = [&] {
            r.faults.push_back(where + "bad " + key + " '" + printable(value) + "'");
        };
        if (key == "city") {
            s.city = std::string(value);
        } else if (key == "latitude" || key == "longitude") {
            const auto v = readDegrees(value, key == "latitude" ? 90 : 180);
            if (!v) bad();
            else (key == "latitude" ? s.latitude : s.longitude) = *v;
        } else if (key == "zone") {
            if (!isZoneName(value)) bad();
            else s.zone = std::string(value);
        } else if (key == "candles") {
            const auto v = readMinutes(value);
            if (!v) bad();
            else s.candleMinutes = *v;
        } else if (key == "havdalah") {
            // Each form clears the other, so the last good havdalah line holds.
            if (lowered == "nightfall") {
                s.havdalahAtNightfall = true;
                s.havdalahMinutes.reset();
            } else if (const auto v = readMinutes(value)) {
                s.havdalahMinutes = *v;
                s.havdalahAtNightfall = false;
            } else {
                bad();
            }
        } else if (key == "israel") {
            if (isYes(lowered)) s.israel = true;
            else if (isNo(lowered)) s.israel = false;
            else bad();
        } else {
            r.faults.push_back(where + "unknown key '" + printable(key) + "'");
        }
    }
    return r;
}

std::string configPath() {
    // Unset, empty or relative, XDG_CONFIG_HOME gives way to HOME, held to the same test. If both
    // fail, the empty path is read by fileText as no file.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // XDG base directories: a relative value is ignored.
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/tavorin/config";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.config/tavorin/config";
    return {};
}

// The name is checked before it joins a path, and TZ is set last, so a failed open leaves the
// process's zone as it was. A second successful open changes what earlier ZoneClock values read,
// though their zone() keeps the old name. No other thread may be using the environment meanwhile.
std::optional<ZoneClock> ZoneClock::open(std::string_view zone) {
    if (!isZoneName(zone)) return std::nullopt;
    const std::string path = std::string(ZoneFolder) + "/" + std::string(zone);
    struct stat st{};
    // Folders such as America pass the name check, so the type is tested too. stat follows links,
    // so a zone linked to another counts.
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    // A zone file begins "TZif"; zone1970.tab and the other tables in the
    // folder do not, and the C library would take them for UTC.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return std::nullopt;
    char magic[4] = {};
    const bool zoneFile = std::fread(magic, 1, 4, file) == 4 && std::string_view(magic, 4) == "TZif";
    std::fclose(file);
    if (!zoneFile) return std::nullopt;
    // The ':' marks what follows as a file for glibc, not a rule such as EST5EDT. tzset is called
    // because POSIX does not oblige localtime_r to reread TZ.
    setenv("TZ", (":" + path).c_str(), 1);
    tzset();
    return ZoneClock(std::string(zone));
}

LocalTime ZoneClock::local(UtcSeconds t) const {
    const std::time_t time = static_cast<std::time_t>(t);
    std::tm fields{};
    localtime_r(&time, &fields);
    LocalTime l;
    // tm_mon counts from 0 and tm_year from 1900. tm_gmtoff, used below, is seconds east of UTC
    // with summer time included: -14400 for New York in summer.
    l.date = CommonDate{static_cast<std::int16_t>(fields.tm_mon + 1),
                        static_cast<std::int16_t>(fields.tm_mday),
                        static_cast<std::int16_t>(fields.tm_year + 1900)};
    l.secondOfDay = fields.tm_hour * 3600 + fields.tm_min * 60 + fields.tm_sec;
    l.utcOffset = static_cast<std::int32_t>(fields.tm_gmtoff);
    l.abbreviation = fields.tm_zone != nullptr ? fields.tm_zone : "";
    return l;
}

std::int32_t ZoneClock::offsetAtNoon(DayNumber day) const {
    // The offset at noon UTC, then at the local noon it points to.
    std::int32_t offset = 0;
    // Noon UTC can fall on another local day: at UTC+13 it is already 01:00 of the next. The
    // second pass subtracts the first offset to land on local noon: New York's -18000 moves the
    // reading to 17:00 UTC.
    for (int pass = 0; pass < 2; ++pass) {
        offset = local(utcMidnight(day) + Noon - offset).utcOffset;
    }
    return offset;
}

DayNumber ZoneClock::dayOf(UtcSeconds t) const { return dayNumber(local(t).date); }

UtcSeconds ZoneClock::utcOf(DayNumber day, std::int32_t secondOfDay) const {
    // The wall clock's time taken as if it were UTC. Noon's offset gives a guess, and the offset
    // in force at the guess gives the answer. On New York's spring change day noon is at -14400,
    // so 01:30 guesses 05:30 UTC, where -18000 still holds, and the result is 06:30 UTC. The
    // skipped 02:30 gives 07:30 UTC, which the clock shows as 03:30.
    const UtcSeconds reading = utcMidnight(day) + secondOfDay;
    const UtcSeconds guess = reading - offsetAtNoon(day);
    return reading - local(guess).utcOffset;
}

// The letters carry the signs: -33.8688 and 151.2093 give "33.8688 S, 151.2093 E". Zero counts as
// N and E.
std::string coordinatesText(const Coordinates& c) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4f %c, %.4f %c", std::fabs(c.latitude),
                  c.latitude < 0 ? 'S' : 'N', std::fabs(c.longitude), c.longitude < 0 ? 'W' : 'E');
    return text;
}

namespace {

constexpr std::size_t MostConfigBytes = 64 * 1024;
constexpr std::string_view JerusalemZone = "Asia/Jerusalem";

// The whole file, or nothing when it is missing, unreadable or too large.
std::optional<std::string> fileText(const std::string& path, std::size_t most) {
    struct stat st{};
    // The type is tested before opening because fopen on a named pipe could wait for a writer.
    if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return std::nullopt;
    // One byte more than allowed is asked for; if it arrives, the file is too large.
    std::string text(most + 1, '\0');
    const std::size_t got = std::fread(text.data(), 1, text.size(), file);
    std::fclose(file);
    if (got > most) return std::nullopt;
    text.resize(got);
    return text;
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
    return text;
}

// A PlaceFault but for the config file's bad lines, which are kept apart.
struct Refusal {
    // A brace list may give the message alone: misuse then stays true and none false.
    std::string message;
    bool misuse = true;
    bool none = false;
};

// Fills fault when it returns nothing. The config is read even when the options name the place,
// since candle and havdalah times and the Israel setting may still come from it. The config's own
// place is looked at only when the options name none.
std::optional<ChosenPlace> placeOrFault(const PlaceOptions& options, const PlaceSources& sources,
                                        Refusal& fault, std::vector<std::string>& warnings) {
    PlaceSettings config;
    const std::string shownConfig = printable(sources.config);
    if (const auto text = fileText(sources.config, MostConfigBytes)) {
        ConfigReading r = readConfig(*text);
        config = std::move(r.settings);
        for (const std::string& f : r.faults) warnings.push_back(shownConfig + ": " + f);
    }
    // Any one of the three counts, so a lone --zone is refused below rather than joined with the
    // config's coordinates.
    const bool coordinatesGiven =
        !options.latitude.empty() || !options.longitude.empty() || !options.zone.empty();
    if (!options.city.empty() && coordinatesGiven) {
        fault = {"--city, or --latitude, --longitude and --zone: not both"};
        return std::nullopt;
    }
    if (coordinatesGiven &&
        (options.latitude.empty() || options.longitude.empty() || options.zone.empty())) {
        fault = {"--latitude, --longitude and --zone go together"};
        return std::nullopt;
    }
    std::string city = options.city;
    std::string zone = options.zone;
    std::optional<double> latitude, longitude;
    // When set, an unknown city or zone is the file's fault, not the command line's: the message
    // starts with the file's path and misuse is false.
    bool fromConfig = false;
    if (coordinatesGiven) {
        latitude = readDegrees(options.latitude, 90);
        longitude = readDegrees(options.longitude, 180);
        if (!latitude) fault = {"--latitude: degrees north, -90 to 90, not '" + printable(options.latitude) + "'"};
        if (!longitude) fault = {"--longitude: degrees east, -180 to 180, not '" + printable(options.longitude) + "'"};
        if (!latitude || !longitude) return std::nullopt;
    } else if (city.empty()) {
        // The config file's place.
        fromConfig = true;
        if (config.city) {
            city = *config.city;
        } else if (config.latitude && config.longitude && config.zone) {
            latitude = config.latitude;
            longitude = config.longitude;
            zone = *config.zone;
        } else {
            fault = {"a place is needed: --city NAME, or --latitude, --longitude and --zone, or "
                     "a place in " + (shownConfig.empty() ? std::string("the config file") : shownConfig),
                     true, true};
            return std::nullopt;
        }
    }

    Place place;
    if (!city.empty()) {
        const auto table = fileText(sources.zoneTable, 1 << 20);
        if (!table) {
            fault = {"cities come from " + printable(sources.zoneTable) + ", which cannot be read", false};
            return std::nullopt;
        }
        const std::vector<ZoneCity> cities = readZoneTable(*table);
        // lookup points into cities, so what is needed is copied into place before both go out of
        // scope.
        const CityLookup lookup = findCity(cities, city);
        if (lookup.found == nullptr) {
            std::string message = lookup.ambiguous ? "'" + printable(city) + "' names several cities: "
                                                   : "unknown city '" + printable(city) + "'";
            if (!lookup.ambiguous) {
                message += lookup.close.empty() ? "; the cities are the zones' of " + printable(sources.zoneTable)
                                                : "; close: " + joined(lookup.close);
            } else {
                message += joined(lookup.close);
            }
            fault = {fromConfig ? shownConfig + ": " + message : message, !fromConfig};
            return std::nullopt;
        }
        place.name = lookup.found->city;
        place.coordinates = lookup.found->coordinates;
        place.zone = lookup.found->zone;
        // Only a place found by city can have this set; coordinates given with the same zone,
        // which covers other towns too, keep the general candle time.
        place.jerusalem = place.zone == JerusalemZone;
    } else {
        place.coordinates = Coordinates{*latitude, *longitude};
        place.name = coordinatesText(place.coordinates);
        place.zone = zone;
    }
    auto clock = ZoneClock::open(place.zone);
    if (!clock) {
        std::string message = "unknown time zone '" + printable(place.zone) + "'";
        if (const auto table = fileText(sources.zoneTable, 1 << 20)) {
            const std::vector<ZoneCity> cities = readZoneTable(*table);
            // findCity compares near spellings with city names, so only the last part is looked
            // up: "Asia/Jeruslem" is tried as "Jeruslem". The loops turn the city offered back
            // into its zone, "Asia/Jerusalem".
            const std::string_view last = std::string_view(place.zone).substr(place.zone.rfind('/') + 1);
            std::vector<std::string> close;
            for (const std::string& c : findCity(cities, last).close) {
                for (const ZoneCity& z : cities) {
                    if (z.city == c) close.push_back(z.zone);
                }
            }
            if (!close.empty()) message += "; close: " + joined(close);
        }
        fault = {fromConfig ? shownConfig + ": " + message : message, !fromConfig};
        return std::nullopt;
    }

    ShabbatRules rules;
    // Each layer overwrites the one before: the place's default, the config's value, the typed
    // option. A candle time in the config thus overrules Jerusalem's.
    rules.candleMinutes = place.jerusalem ? JerusalemCandleMinutes : CandleMinutes;
    if (config.candleMinutes) rules.candleMinutes = *config.candleMinutes;
    if (config.havdalahMinutes) rules.havdalahMinutes = config.havdalahMinutes;
    if (!options.candles.empty()) {
        const auto v = readMinutes(options.candles);
        if (!v) {
            fault = {"--candles: minutes before sunset, 0 to 180, not '" + printable(options.candles) + "'"};
            return std::nullopt;
        }
        rules.candleMinutes = *v;
    }
    if (!options.havdalah.empty()) {
        if (folded(options.havdalah) == "nightfall") {
            // Clears minutes the config may have set, so the typed choice wins.
            rules.havdalahMinutes.reset();
        } else if (const auto v = readMinutes(options.havdalah)) {
            rules.havdalahMinutes = *v;
        } else {
            fault = {"--havdalah: minutes after sunset, 0 to 180, or nightfall, not '" +
                     printable(options.havdalah) + "'"};
            return std::nullopt;
        }
    }
    // The option can only turn Israel on; without it the config decides, and with neither it is
    // off.
    return ChosenPlace{place, *clock, rules, options.israel || config.israel.value_or(false),
                       std::move(warnings)};
}

}  // namespace

std::optional<ChosenPlace> choosePlace(const PlaceOptions& options, const PlaceSources& sources,
                                       PlaceFault& fault) {
    std::vector<std::string> warnings;
    Refusal refusal;
    // warnings is moved from only on success, so after a refusal it is still whole for the fault.
    std::optional<ChosenPlace> where = placeOrFault(options, sources, refusal, warnings);
    // A bad line may be why the file gave no place: it goes with the fault.
    if (!where) fault = PlaceFault{refusal.message, refusal.misuse, refusal.none, std::move(warnings)};
    return where;
}

}  // namespace tavorin::cli
