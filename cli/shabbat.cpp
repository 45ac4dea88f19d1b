// shabbat: candle lighting and havdalah at a place, week by week, with the
// festivals and fasts among the weeks.

#include <CLI/CLI.hpp>

#include <memory>

#include "cli/commands.h"
#include "cli/place_options.h"
#include "cli/place_times.h"

namespace tavorin::cli {

namespace {

constexpr int MostWeeks = 520;

}  // namespace

Runner shabbatArguments(CLI::App& command) {
    auto request = std::make_shared<PlaceRequest>();
    command.add_option("DATE", request->date, "The first week's day (default today at the place)");
    addCountOption(command, "--weeks", request->weeks, "How many weeks (1-520, default 1)", "weeks",
                   MostWeeks);
    addPlaceOptions(command, request->options, true);
    return [request](Run& run) {
        answerPlaceDay(run, *request, [&](const ChosenPlace& where, DayNumber day) {
            return shabbatListing(where, day, request->weeks, run.options.script);
        });
    };
}

}  // namespace tavorin::cli
