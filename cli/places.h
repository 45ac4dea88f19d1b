#pragma once
// Where the times are for: a city from the system's tz database
// (zone1970.tab gives each zone's principal city and its coordinates),
// coordinates with a zone, or the user's config file; and the zone's clock,
// from the same database. This is the command line's reading and the
// system's local time: the engine works in UTC seconds.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"

namespace tavorin::cli {

inline constexpr std::string_view ZoneFolder = "/usr/share/zoneinfo";
inline constexpr std::string_view ZoneTable = "/usr/share/zoneinfo/zone1970.tab";

// A row of zone1970.tab: the zone and its principal city.
struct ZoneCity {
    std::string zone;          // "America/New_York"
    std::string city;          // "New York": the zone's last part, blanks for underscores
    Coordinates coordinates;
};

// The rows of zone1970.tab's text; lines that are not rows are skipped.
std::vector<ZoneCity> readZoneTable(std::string_view text);

// "+314650+0351326" or "+4043-07400": ISO 6709 degrees, minutes and
// optional seconds.
std::optional<Coordinates> readIsoCoordinates(std::string_view text);

// A city by its name or its zone's name, any case, blanks or underscores:
// the one found, or the names close to what was asked.
struct CityLookup {
    const ZoneCity* found = nullptr;
    bool ambiguous = false;              // several cities answer to it
    std::vector<std::string> close;      // the ambiguous ones, or near spellings
};
CityLookup findCity(const std::vector<ZoneCity>& cities, std::string_view name);

// A zone name that stays inside the zone folder: parts of letters, digits,
// '_', '-' and '+', none of them "." or "..", not absolute.
bool isZoneName(std::string_view name);

// The text as it may be shown: control bytes as '?'.
std::string printable(std::string_view text);

// The config file: one "key = value" a line, '#' begins a comment.
//   city = Jerusalem           or   latitude = 31.78 / longitude = 35.22 / zone = Asia/Jerusalem
//   candles = 18               minutes before sunset
//   havdalah = nightfall       or minutes after sunset
//   israel = yes               or no: the festivals and portions of Israel
struct PlaceSettings {
    std::optional<std::string> city;
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::optional<std::string> zone;
    std::optional<std::int32_t> candleMinutes;
    std::optional<std::int32_t> havdalahMinutes;   // set: minutes after sunset
    bool havdalahAtNightfall = false;              // set: nightfall, though a minutes default
    std::optional<bool> israel;
};

struct ConfigReading {
    PlaceSettings settings;
    std::vector<std::string> faults;   // "line 3: ..."; the line is ignored
};
ConfigReading readConfig(std::string_view text);

// Where the config file is: $XDG_CONFIG_HOME/tavorin/config, or
// $HOME/.config/tavorin/config; empty when neither is set.
std::string configPath();

// Degrees from the command line: plain decimal, within the bound.
std::optional<double> readDegrees(std::string_view text, double bound);
// Minutes from the command line or the config: 0 to 180.
std::optional<std::int32_t> readMinutes(std::string_view text);

// A local clock reading.
struct LocalTime {
    CommonDate date;
    std::int32_t secondOfDay = 0;
    std::int32_t utcOffset = 0;    // seconds east of UTC
    std::string abbreviation;      // "IST", "+0545"
};

// The zone's clock. The process keeps one zone at a time (the C library's
// TZ); a run of the command line has one place, so it sets it once, before
// the first local time is read, and every reading goes through this value.
class ZoneClock {
public:
    // The zone by name, or nothing when the name is unsafe or the zone
    // folder has no such zone.
    static std::optional<ZoneClock> open(std::string_view zone);

    const std::string& zone() const { return zone_; }
    LocalTime local(UtcSeconds t) const;
    // The offset in force at noon of the local day.
    std::int32_t offsetAtNoon(DayNumber day) const;
    // The local day that holds the instant.
    DayNumber dayOf(UtcSeconds t) const;
    // The instant the clock reads the second of the local day (in a gap
    // of a change, the offset before it).
    UtcSeconds utcOf(DayNumber day, std::int32_t secondOfDay) const;

private:
    explicit ZoneClock(std::string zone) : zone_(std::move(zone)) {}
    std::string zone_;
};

// The place a run's times are for.
struct Place {
    std::string name;          // the city, or the coordinates as given
    Coordinates coordinates;
    std::string zone;
    bool jerusalem = false;    // candles by Jerusalem's custom
};

// "31.7833 N, 35.2167 E".
std::string coordinatesText(const Coordinates& c);

// The place options as typed; empty when not given.
struct PlaceOptions {
    std::string city;
    std::string latitude;
    std::string longitude;
    std::string zone;
    std::string candles;
    std::string havdalah;      // minutes, or "nightfall"
    bool israel = false;
};

// A run's place, its clock and its rules, from the options, else the
// config file.
struct ChosenPlace {
    Place place;
    ZoneClock clock;
    ShabbatRules rules;
    bool israel = false;
    std::vector<std::string> warnings;   // the config file's bad lines: the run fails
};

struct PlaceFault {
    std::string message;
    bool misuse = true;    // a usage fault; else bad data
    bool none = false;     // no place was given or kept at all
    std::vector<std::string> warnings;   // the config file's bad lines, said before the fault
};

// The zone table and the config file are read from the paths given.
struct PlaceSources {
    std::string zoneTable{ZoneTable};
    std::string config = configPath();
};

// The place, or what is wrong and what would do.
std::optional<ChosenPlace> choosePlace(const PlaceOptions& options, const PlaceSources& sources,
                                       PlaceFault& fault);

}  // namespace tavorin::cli
