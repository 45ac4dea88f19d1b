// calendar: a common month and its Hebrew month side by side, as the two
// calendar panels show them.

#include <CLI/CLI.hpp>

#include <memory>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "words/date_text.h"
#include "words/hebrew_lines.h"
#include "words/month_grid.h"
#include "words/readers.h"

namespace tavorin::cli {

namespace {

void runCalendar(Run& run, const std::vector<std::string>& parts) {
    if (parts.size() == 1) throw Misuse{"calendar: MONTH and YEAR go together"};
    int month = run.today.month, year = run.today.year;
    if (parts.size() == 2) {
        const auto m = readDigits(trimmed(parts[0]));
        const auto y = readDigits(trimmed(parts[1]));
        if (!m || !y || *m < 1 || *m > 12 || *y < FirstCommonYear || *y > LastCommonYear) {
            complain(run, shown(parts[0] + " " + parts[1]), Message::InvalidDate);
            return;
        }
        month = *m;
        year = *y;
    }
    if (year < FirstCommonYear || year > LastCommonYear) {
        complain(run, shown(makeDateText(run.today)), Message::InvalidDate);
        return;
    }
    // Today is marked when the month holds it; the Hebrew month beside is
    // the one that holds today, else the one that holds the first day.
    const bool holdsToday = run.today.month == month && run.today.year == year;
    const CommonDate shownDay = holdsToday ? run.today : CommonDate{month, 1, year};
    MonthGrid common = commonMonthGrid(shownDay);
    const HebrewDate hebrewDay = commonToHebrew(shownDay);
    MonthGrid hebrew = hebrewMonthGrid(hebrewDay);
    if (!holdsToday) common.marked = hebrew.marked = 0;

    Listing listing;
    if (run.options.format == OutputFormat::Text) {
        listing.heading = sideBySide(gridLines(common),
                                     run.options.script == Script::Hebrew
                                         ? hebrewScriptGridLines(hebrew, hebrewDay)
                                         : gridLines(hebrew));
    } else {
        for (int d = 1; d <= common.days; ++d) {
            listing.records.push_back(
                conversionRecord(CommonDate{month, d, year},
                                 run.options.script));
        }
    }
    answer(run, listing);
}

}  // namespace

Runner calendarArguments(CLI::App& command) {
    auto parts = std::make_shared<std::vector<std::string>>();
    command.add_option("MONTH YEAR", *parts, "The month (default this month)")->expected(0, 2);
    return [parts](Run& run) { runCalendar(run, *parts); };
}

}  // namespace tavorin::cli
