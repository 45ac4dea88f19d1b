// convert: the Hebrew date of each common date given, or of each line of
// standard input.

#include <CLI/CLI.hpp>

#include <memory>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/line_reader.h"
#include "cli/place_options.h"
#include "cli/place_times.h"
#include "words/date_text.h"
#include "words/list_text.h"

namespace tavorin::cli {

namespace {

void runConvert(Run& run, std::vector<std::string> dates) {
    if (dates.size() == 1 && dates[0] == ReadFromInput) {
        answerLines(run, RecordFields::Dates, Message::InvalidDate,
                    [&](std::string_view line, long number, DateRecord& record) {
            if (const auto date = readWholeCommonDate(line)) {
                fillConversion(record, *date, run.options.script);
                return true;
            }
            complain(run, lineName(number), Message::InvalidDate);
            return false;
        });
        return;
    }
    // Today is read as a typed date is, so that a clock outside the range
    // is refused as such a date would be.
    if (dates.empty()) dates.push_back(makeDateText(run.today));
    Listing listing;
    for (const std::string& text : dates) {
        if (const auto date = typedDate(run, text)) {
            listing.records.push_back(conversionRecord(*date, run.options.script));
        }
    }
    answer(run, listing);
}

// convert --now: the Hebrew date that has begun at the place (the next
// day's once its sun has set); without a place given or kept, today's by
// the system's clock. False when that is the answer.
bool runConvertNow(Run& run, const PlaceRequest& request) {
    PlaceFault fault;
    if (request.at.empty() && !choosePlace(request.options, PlaceSources{}, fault) && fault.none) {
        sayConfigFaults(run, fault.warnings);
        return false;
    }
    const std::optional<ChosenPlace> where = placeOf(run, request.options);
    if (!where) return true;
    const DayAtPlace today = dayAtPlace(*where, nowAt(*where, request.at));
    const CommonDate fields = commonDateOf(today.day);
    DateRecord r;
    r.common = fields;
    r.hebrew = commonToHebrew(today.afterSunset ? commonDateOf(today.day + 1) : fields);
    r.line = commonResultLine(fields, r.hebrew);
    Listing listing;
    listing.records.push_back(std::move(r));
    answer(run, listing);
    return true;
}

struct ConvertRequest {
    std::vector<std::string> dates;
    PlaceRequest now;
};

}  // namespace

Runner convertArguments(CLI::App& command) {
    auto request = std::make_shared<ConvertRequest>();
    command.add_option("DATE", request->dates, "Common dates (default today); - reads one a line");
    addNowOptions(command, request->now,
                  "The Hebrew date that has begun now: after sunset at the place, the next "
                  "day's");
    addPlaceOptions(command, request->now.options, false);
    return [request](Run& run) {
        const bool now = request->now.now || !request->now.at.empty();
        if (now && !request->dates.empty()) throw Misuse{"convert: DATE, or --now: not both"};
        if (now && runConvertNow(run, request->now)) return;
        runConvert(run, request->dates);
    };
}

}  // namespace tavorin::cli
