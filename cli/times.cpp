// times: the day's times at a place, dawn to nightfall.

#include <CLI/CLI.hpp>

#include <memory>

#include "cli/commands.h"
#include "cli/place_options.h"
#include "cli/place_times.h"

namespace tavorin::cli {

// CLI11 fills the bound request while it parses, and the returned runner reads it only afterwards;
// the shared pointer, copied into that runner, keeps the request alive after this function
// returns.
Runner timesArguments(CLI::App& command) {
    auto request = std::make_shared<PlaceRequest>();
    command.add_option("DATE", request->date, "Common date (default today at the place)");
    addPlaceOptions(command, request->options, false);
    return [request](Run& run) {
        answerPlaceDay(run, *request, [&](const ChosenPlace& where, DayNumber day) {
            return dayTimesListing(where, day, run.options.script);
        });
    };
}

}  // namespace tavorin::cli
