// hebrew: the common date of a Hebrew date given as year, month and day, or
// of each line of standard input.

#include "cli/hebrew_reader.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/line_reader.h"
#include "words/hebrew_lines.h"
#include "words/list_text.h"
#include "words/month_names.h"

namespace tavorin::cli {

namespace {

// A month number of the year in digits, or its name as users write it
// (any case, the usual transliterations, the Hebrew names); 0 for anything
// else.
int readHebrewMonth(std::string_view text, int year) {
    const std::string_view name = trimmed(text);
    // A leading digit settles that the text is a number: if readDigits gives nothing, the month is
    // 0 and no name is tried.
    if (!name.empty() && name[0] >= '0' && name[0] <= '9') return readDigits(name).value_or(0);
    return readHebrewMonthName(name, year);
}

}  // namespace

// The year is read first because a month name is looked up for that year, and a year out of range
// has its own message. On an error the caller must not use the date.
HebrewReading readHebrewDate(std::string_view year, std::string_view month, std::string_view day) {
    HebrewReading r;
    const auto y = readDigits(trimmed(year));
    if (!y || *y < FirstHebrewYear || *y > LastHebrewYear) {
        r.error = Message::HebrewYear;
        return r;
    }
    // A month or day that cannot be read becomes 0 and goes to the same check as one out of range,
    // so both end in InvalidHebrewDate.
    r.date = HebrewDate{readHebrewMonth(month, *y), readDigits(trimmed(day)).value_or(0), *y};
    if (!isValidHebrewDate(r.date)) r.error = Message::InvalidHebrewDate;
    return r;
}

// Splits at the first and the last space, so a month name may hold spaces itself. In "5784 adar ii
// 14" the spaces found are at 4 and 12, and the 7 characters from 5 on, "adar ii", are the month.
HebrewReading readHebrewLine(std::string_view line) {
    const std::string_view text = trimmed(line);
    const std::size_t yearEnd = text.find(' ');
    const std::size_t dayStart = text.rfind(' ');
    // No space at all gives npos, and a single space is found by both searches: either way a part
    // is lacking.
    if (yearEnd == std::string_view::npos || dayStart == yearEnd)
        return HebrewReading{{}, Message::InvalidHebrewDate};
    return readHebrewDate(text.substr(0, yearEnd), text.substr(yearEnd + 1, dayStart - yearEnd - 1),
                          text.substr(dayStart + 1));
}

namespace {

// The date must already have passed readHebrewDate, since it is converted here without a check.
DateRecord hebrewRecord(const HebrewDate& date, Script script) {
    DateRecord r;
    r.hebrew = date;
    r.common = hebrewToCommonDate(date);
    r.line = script == Script::Hebrew ? hebrewScriptHebrewResult(date, r.common)
                                      : hebrewResultLine(date, r.common);
    r.script = script;
    return r;
}

// Nothing means the complaint is already made; the caller then adds no record and goes on to the
// next line.
std::optional<DateRecord> hebrewLine(Run& run, std::string_view line, long number) {
    const HebrewReading r = readHebrewLine(line);
    if (r.error) {
        complain(run, lineName(number), *r.error);
        return std::nullopt;
    }
    return hebrewRecord(r.date, run.options.script);
}

void runHebrew(Run& run, const std::vector<std::string>& parts) {
    if (parts.size() == 1 && parts[0] == ReadFromInput) {
        // The same record is handed in for every line, so it is replaced whole and keeps nothing
        // of the line before.
        answerLines(run, RecordFields::Dates, Message::InvalidHebrewDate,
                    [&](std::string_view line, long number, DateRecord& record) {
            const std::optional<DateRecord> read = hebrewLine(run, line, number);
            if (read) record = *read;
            return read.has_value();
        });
        return;
    }
    // The option accepts one to three values, so one that is not "-", or two, are turned away
    // here.
    if (parts.size() != 3) throw Misuse{"hebrew: YEAR MONTH DAY are needed, or - alone"};
    const HebrewReading r = readHebrewDate(parts[0], parts[1], parts[2]);
    if (r.error) {
        complain(run, shown(parts[0] + " " + parts[1] + " " + parts[2]), *r.error);
        return;
    }
    Listing listing;
    listing.records.push_back(hebrewRecord(r.date, run.options.script));
    answer(run, listing);
}

}  // namespace

Runner hebrewArguments(CLI::App& command) {
    // Parsing fills the vector after this function has returned; the runner's copy of the pointer
    // keeps it alive until the command runs.
    auto parts = std::make_shared<std::vector<std::string>>();
    command
        .add_option("YEAR MONTH DAY", *parts,
                    "Hebrew year, the month's number in it or its name, and day; "
                    "- reads one date a line")
        ->required()
        ->expected(1, 3);
    return [parts](Run& run) { runHebrew(run, *parts); };
}

}  // namespace tavorin::cli
