// is-holy-day: the status says whether it is Shabbat or a festival, on a
// date or now at a place. It writes nothing.

#include <CLI/CLI.hpp>

#include <memory>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/place_options.h"
#include "cli/place_times.h"
#include "words/readers.h"

namespace tavorin::cli {

namespace {

// 0 on Shabbat or a festival, 1 otherwise; a fault, 2.
int holyDayStatus(Run& run, const PlaceRequest& request) {
    if (!request.date.empty() && (request.now || !request.at.empty())) {
        throw Misuse{"is-holy-day: a DATE, or --now: not both"};
    }
    if (!request.date.empty()) {
        const auto date = typedDate(run, request.date);
        if (!date) return CommandMisused;
        return isRestDay(dayNumber(*date), request.options.israel) ? CommandSucceeded
                                                                    : CommandFailed;
    }
    const auto where = placeOf(run, request.options);
    if (!where) return CommandMisused;
    return isRestAt(*where, nowAt(*where, request.at)) ? CommandSucceeded : CommandFailed;
}

}  // namespace

Runner isHolyDayArguments(CLI::App& command) {
    auto request = std::make_shared<PlaceRequest>();
    command.add_option("DATE", request->date, "Common date (default now at the place)");
    addNowOptions(command, *request, "Now at the place: from sunset before to nightfall");
    addPlaceOptions(command, request->options, true);
    return [request](Run& run) { run.answerStatus = holyDayStatus(run, *request); };
}

}  // namespace tavorin::cli
