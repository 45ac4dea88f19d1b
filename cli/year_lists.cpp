// observances and months: the lists of a year, common or Hebrew.

#include <CLI/CLI.hpp>

#include <memory>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "words/hebrew_lines.h"
#include "words/list_text.h"

namespace tavorin::cli {

namespace {

// Lists a year's observances month by month. Whichever calendar the year was typed in, the heading
// and the entries go by the Hebrew year that typedYear settled on.
void runObservances(Run& run, const std::string& yearText) {
    const auto year = typedYear(run, yearText);
    if (!year) return;
    Listing listing;
    listing.kind = EventKind::Observance;
    listing.fields = RecordFields::Observance;
    const bool hebrewScript = run.options.script == Script::Hebrew;
    listing.heading.push_back(hebrewScript ? hebrewScriptObservancesHeading(year->hebrewYear)
                                           : observancesHeading(year->hebrewYear));
    // A Hebrew year has 12 or 13 months, and the loop asks for 13 in either case; a month that
    // yields no entries adds no records.
    for (int t = 1; t <= 13; ++t) {
        for (const ObservanceEntry& entry : observancesOfMonth(year->hebrewYear, t)) {
            DateRecord r;
            r.common = entry.common;
            r.hebrew = entry.date;
            r.line = trimmed(hebrewScript ? hebrewScriptObservanceLine(entry)
                                          : observanceLine(entry));
            // The name is put into the chosen script like the line, so that the two agree within a
            // record.
            r.name = hebrewScript ? hebrewObservanceName(entry.name) : entry.name;
            r.script = run.options.script;
            r.mark = entry.mark;
            listing.records.push_back(std::move(r));
        }
    }
    answer(run, listing);
}

// Lists the months of a year in the calendar it was typed in: the mode decides the second heading
// line and, in Hebrew script, which form each row takes.
void runMonths(Run& run, const std::string& yearText) {
    const auto year = typedYear(run, yearText);
    if (!year) return;
    Listing listing;
    const bool hebrewScript = run.options.script == Script::Hebrew;
    const bool common = year->mode == YearMode::Common;
    if (hebrewScript) {
        // The second line: the next Hebrew year's length, or the common
        // years the Hebrew one spans.
        listing.heading = {hebrewScriptYearLengthLine(year->hebrewYear),
                           common ? hebrewScriptYearLengthLine(
                                        year->hebrewYear + 1)
                                  : secondLengthLine(*year)};
    } else {
        // Outside Hebrew script secondLengthLine serves both modes; the Hebrew branch calls it for
        // a Hebrew year only.
        listing.heading = {yearLengthLine(year->hebrewYear), secondLengthLine(*year)};
    }
    for (const MonthRow& row : monthRows(*year)) {
        DateRecord r;
        r.common = row.common;
        r.hebrew = row.hebrew;
        // This text stands unless the script is Hebrew, when the line is built afresh from the
        // row's two dates.
        r.line = trimmed(row.line);
        if (hebrewScript) {
            const CommonDate first = commonDateOf(row.commonDate);
            // The date of the calendar being listed is passed first, so the two functions take
            // their arguments in opposite order.
            r.line = common ? hebrewScriptCommonMonthLine(first, row.hebrew)
                            : hebrewScriptHebrewMonthLine(row.hebrew, first);
        }
        r.script = run.options.script;
        listing.records.push_back(std::move(r));
    }
    answer(run, listing);
}

}  // namespace

// The year is kept as typed text, because it may belong to either calendar; typedYear reads it
// when the command runs.
Runner observancesArguments(CLI::App& command) {
    auto year = std::make_shared<std::string>();
    command.add_option("YEAR", *year, "Common or Hebrew year")->required();
    return [year](Run& run) { runObservances(run, *year); };
}

// As with observances, the text is shared with the runner and read only when it runs.
Runner monthsArguments(CLI::App& command) {
    auto year = std::make_shared<std::string>();
    command.add_option("YEAR", *year, "Common or Hebrew year")->required();
    return [year](Run& run) { runMonths(run, *year); };
}

}  // namespace tavorin::cli
