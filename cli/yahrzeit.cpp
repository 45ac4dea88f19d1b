// yahrzeit: the yahrzeit dates of a death, as the yahrzeit screen lists them.

#include <CLI/CLI.hpp>

#include <memory>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "cli/family.h"
#include "words/date_text.h"
#include "words/hebrew_lines.h"
#include "words/list_text.h"

namespace tavorin::cli {

namespace {

// The year count a request holds until the years option overwrites it.
constexpr int ScreenYears = 30;

// Answers the plain request: one record per yahrzeit from the start year on. It returns without
// answering when the day or the start year cannot be had.
void runYahrzeitList(Run& run, const FamilyRequest& request) {
    const auto day = personDay(run, request);
    if (!day) return;
    const CommonDate& death = day->date;
    const HebrewDate& hebrew = day->hebrew;
    std::optional<std::int16_t> given;
    if (!readStartYear(run, request.start, given)) return;
    // With no start year given, the list begins at the one offered for the death date.
    const int start = given.value_or(offeredStartYear(death));
    Listing listing;
    listing.kind = EventKind::Yahrzeit;
    listing.description = run.options.script == Script::Hebrew
                              ? hebrewScriptCommonResult(death, hebrew)
                              : commonResultLine(death, hebrew);
    listing.heading.push_back(listing.description);
    // The key is built from the two dates alone, so it stays the same whichever script the
    // description is in.
    listing.eventKey = "yahrzeit " + isoDate(death) + " " + longHebrewDate(hebrew);
    const auto entries = yahrzeitList(makeYahrzeitBasis(hebrew), start,
                                      static_cast<int>(request.years));
    for (const YahrzeitEntry& entry : entries) {
        DateRecord r;
        r.common = entry.common;
        r.hebrew = entry.date;
        r.line = trimmed(yahrzeitLine(entry));
        r.script = run.options.script;
        listing.records.push_back(std::move(r));
    }
    answer(run, listing);
}

}  // namespace

// Binds the options to one shared request and picks the answer only when the command runs, since
// the choice depends on what was typed.
Runner yahrzeitArguments(CLI::App& command) {
    auto request = std::make_shared<FamilyRequest>();
    request->years = ScreenYears;
    command.add_option("DATE", request->date, "Common date of death");
    addStartOption(command, request->start, "death");
    CLI::Option* years = addYearsOption(command, request->years);
    command.add_flag("--after-sunset", request->afterSunset,
                     "The death was after nightfall: its Hebrew date is the next day's");
    addFamilyOptions(command, *request);
    return [request, years](Run& run) {
        // Only the parsed option can tell a typed 30 from the default 30, so its count is recorded
        // here, before plainYahrzeit looks at the request.
        request->yearsGiven = years->count() > 0;
        if (plainYahrzeit(*request)) {
            runYahrzeitList(run, *request);
        } else {
            runFamily(run, *request);
        }
    };
}

}  // namespace tavorin::cli
