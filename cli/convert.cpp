// convert: the Hebrew date of each common date given, or of each line of
// standard input.

#include <CLI/CLI.hpp>

#include <memory>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/line_reader.h"
#include "words/list_text.h"

namespace tavorin {

namespace {

void runConvert(Run& run, std::vector<std::string> dates) {
    if (dates.size() == 1 && dates[0] == ReadFromInput) {
        answerLines(run, false, Message::InvalidDate,
                    [&](std::string_view line, long number, DateRecord& record) {
            if (const auto date = readWholeCommonDate(line)) {
                fillConversion(record, *date);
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
        if (const auto date = readWholeCommonDate(text)) {
            listing.records.push_back(conversionRecord(*date));
        } else {
            complain(run, shown(text), Message::InvalidDate);
        }
    }
    answer(run, listing);
}

}  // namespace

Runner convertArguments(CLI::App& command) {
    auto dates = std::make_shared<std::vector<std::string>>();
    command.add_option("DATE", *dates, "Common dates (default today); - reads one a line");
    return [dates](Run& run) { runConvert(run, *dates); };
}

}  // namespace tavorin
