/*
 * Binds the command line to request fields, then turns those texts into a place, an instant or a
 * day for a listing. The place is settled first, because a typed time and a missing date are both
 * read on its clock. Some faults are thrown as Misuse and end the step at once; otherwise a place
 * or day that cannot be had comes back empty, and the caller must stop there.
 */
#include "cli/place_options.h"

#include <CLI/CLI.hpp>

#include <ctime>

#include "words/readers.h"

namespace tavorin::cli {

namespace {

bool twoDigits(std::string_view text) {
    return text.size() == 2 && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

// CLI11 keeps references to these fields and fills them while parsing, so options must outlive the
// parse. Without rules, the last three fields keep their defaults.
void addPlaceOptions(CLI::App& command, PlaceOptions& options, bool rules) {
    command.add_option("--city", options.city,
                       "A city of the system's time zones (zone1970.tab), any case")
        ->option_text("NAME");
    command.add_option("--latitude", options.latitude,
                       "Degrees north (south negative); with --longitude and --zone")
        ->option_text("DEG");
    command.add_option("--longitude", options.longitude, "Degrees east (west negative)")
        ->option_text("DEG");
    command.add_option("--zone", options.zone, "The place's time zone, as Asia/Jerusalem")
        ->option_text("AREA/CITY");
    if (!rules) return;
    command.add_option("--candles", options.candles,
                       "Minutes before sunset to light candles (default 18; Jerusalem 40)")
        ->option_text("MIN");
    command.add_option("--havdalah", options.havdalah,
                       "Minutes after sunset to end Shabbat, or nightfall (default: the sun "
                       "8.5 degrees below the horizon)")
        ->option_text("MIN");
    command.add_flag("--israel", options.israel, "Israel's festivals (default the diaspora's)");
}

void addNowOptions(CLI::App& command, PlaceRequest& request, const char* nowHelp) {
    command.add_flag("--now", request.now, nowHelp);
    command.add_option("--at", request.at, "As --now, at this time on the place's clock "
                                           "(2026-12-25T17:30)")
        ->option_text("TIME");
}

std::optional<ChosenPlace> placeOf(Run& run, const PlaceOptions& options) {
    PlaceFault fault;
    std::optional<ChosenPlace> where = choosePlace(options, PlaceSources{}, fault);
    if (!where) {
        // Said before the throw below, which would otherwise lose them.
        sayConfigFaults(run, fault.warnings);
        if (fault.misuse) throw Misuse{fault.message};
        fail(run, fault.message);
        return std::nullopt;
    }
    // Bad config lines do not withhold a place that was found: they are reported and the answer
    // still follows.
    sayConfigFaults(run, where->warnings);
    return where;
}

void sayConfigFaults(Run& run, const std::vector<std::string>& faults) {
    for (const std::string& f : faults) fail(run, f);
}

UtcSeconds nowAt(const ChosenPlace& where, const std::string& at) {
    if (at.empty()) return static_cast<UtcSeconds>(std::time(nullptr));
    const std::size_t t = at.find('T');
    std::optional<CommonDate> date;
    std::string_view clock;
    if (t != std::string::npos) {
        // A view into at itself, which outlives it; a view of a temporary substring would dangle.
        clock = std::string_view(at).substr(t + 1);
        date = readWholeCommonDate(at.substr(0, t));
    }
    // The length is tested first, so the index and both substrings stay in range: "17:30" fits,
    // "7:30" does not.
    const bool clockFits = clock.size() == 5 && clock[2] == ':' && twoDigits(clock.substr(0, 2)) &&
                           twoDigits(clock.substr(3));
    const int hours = clockFits ? std::stoi(std::string(clock.substr(0, 2))) : 0;
    const int minutes = clockFits ? std::stoi(std::string(clock.substr(3))) : 0;
    // Without a T, date and clock are still empty and are refused here too. 23:59 is the latest
    // time taken.
    if (!date || !clockFits || hours > 23 || minutes > 59) {
        throw Misuse{"--at: a local time as 2026-12-25T17:30, not " + shown(at)};
    }
    // Seconds since local midnight: 17:30 gives 61200 + 1800 = 63000.
    return where.clock.utcOf(dayNumber(*date), hours * 3600 + minutes * 60);
}

std::optional<DayNumber> placeDay(Run& run, const ChosenPlace& where, const std::string& text) {
    // The place's day may differ from the machine's around midnight.
    if (text.empty()) return where.clock.dayOf(static_cast<UtcSeconds>(std::time(nullptr)));
    if (const auto date = typedDate(run, text)) return dayNumber(*date);
    return std::nullopt;
}

void answerTimed(Run& run, const TimedListing& listing) {
    const std::string failure = writeTimedListing(run.out, listing, run.options.format, std::time(nullptr));
    if (!failure.empty()) fail(run, failure);
}

}  // namespace tavorin::cli
