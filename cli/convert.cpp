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

constexpr std::size_t OutputBuffer = 1 << 16;

// A date's result line behind text, all of it inlined: the inner loop of
// the bulk conversion.
[[gnu::flatten]] void appendConversion(std::string& text, const CommonDate& date) {
    appendCommonResultLine(text, date, commonToHebrew(date));
    text += '\n';
}

// convert - as text: each result line goes straight into one large buffer,
// with no record made for it.
void convertLinesAsText(Run& run) {
    std::string text;
    text.reserve(OutputBuffer + OutputBuffer / 4);
    forEachLine(run, Message::InvalidDate, [&](std::string_view line, long number) {
        const std::optional<CommonDate> date = readWholeCommonDate(line);
        if (!date) {
            complain(run, lineName(number), Message::InvalidDate);
            return;
        }
        appendConversion(text, *date);
        if (text.size() >= OutputBuffer) {
            writeDirect(run, text);
            text.clear();
        }
    });
    writeDirect(run, text);
}

void runConvert(Run& run, std::vector<std::string> dates) {
    const Script script = run.options.script;
    if (dates.size() == 1 && dates[0] == ReadFromInput && run.options.format == OutputFormat::Text &&
        script == Script::Latin) {
        convertLinesAsText(run);
        return;
    }
    if (dates.size() == 1 && dates[0] == ReadFromInput) {
        answerLines(run, false, Message::InvalidDate,
                    [&](std::string_view line, long number) -> std::optional<DateRecord> {
            if (const auto date = readWholeCommonDate(line)) return conversionRecord(*date, script);
            complain(run, lineName(number), Message::InvalidDate);
            return std::nullopt;
        });
        return;
    }
    if (dates.empty()) dates.push_back(run.today);
    Listing listing;
    for (const std::string& text : dates) {
        if (const auto date = readWholeCommonDate(text)) {
            listing.records.push_back(conversionRecord(*date, script));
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
