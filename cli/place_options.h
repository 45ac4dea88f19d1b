#pragma once
// The options and steps of the commands that answer for a place: where,
// its rules, the day or the instant asked about, and the timed answer.

#include <optional>
#include <string>

#include "cli/command_formats.h"
#include "cli/places.h"
#include "cli/run.h"

namespace CLI {
class App;
}

namespace tavorin::cli {

// What a place command is asked, as typed.
struct PlaceRequest {
    PlaceOptions options;
    std::string date;      // the common date; default today at the place
    std::string at;        // "yyyy-mm-ddThh:mm" on the place's clock, for "now"
    bool now = false;
    int weeks = 1;
};

// --city, --latitude, --longitude, --zone; with rules, --candles,
// --havdalah and --israel as well.
void addPlaceOptions(CLI::App& command, PlaceOptions& options, bool rules);
// --now and --at.
void addNowOptions(CLI::App& command, PlaceRequest& request, const char* nowHelp);

// The run's place, or its fault said (a usage fault thrown as Misuse) and
// nothing.
std::optional<ChosenPlace> placeOf(Run& run, const PlaceOptions& options);

// The config file's bad lines, each named; the run fails.
void sayConfigFaults(Run& run, const std::vector<std::string>& faults);

// The instant "now" stands for: the system's clock, or --at read on the
// place's clock (a usage fault when it is not a time).
UtcSeconds nowAt(const ChosenPlace& where, const std::string& at);

// The day asked for, or today on the place's clock; a bad date is said.
std::optional<DayNumber> placeDay(Run& run, const ChosenPlace& where, const std::string& text);

// The timed listing on standard output in the run's format.
void answerTimed(Run& run, const TimedListing& listing);

// The timed listing listingOf(where, day) makes for the place and the day
// asked for (today there without a date); a fault in either is said.
template <typename ListingOf>
void answerPlaceDay(Run& run, const PlaceRequest& request, ListingOf listingOf) {
    const auto where = placeOf(run, request.options);
    if (!where) return;
    if (const auto day = placeDay(run, *where, request.date)) {
        answerTimed(run, listingOf(*where, *day));
    }
}

}  // namespace tavorin::cli
