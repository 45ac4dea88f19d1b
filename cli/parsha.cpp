// parsha: the weekly portion of the Shabbat on or after a date, or of every
// Shabbat of one or more years, in Israel or abroad.

#include <CLI/CLI.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "engine/parsha.h"
#include "words/date_text.h"
#include "words/holiday_names.h"
#include "words/list_text.h"
#include "words/parsha_text.h"
#include "words/readers.h"

namespace tavorin::cli {

namespace {

// A list reaches over the whole range at most.
constexpr int MostReadingYears = LastHebrewYear - FirstHebrewYear + 1;
// The group of a weekly portion in the files, beside the holidays' groups
// (a festival Shabbat is in theirs).
constexpr std::string_view PortionGroup = "parsha";

struct ParshaRequest {
    std::string when;   // a date, a year, or nothing for today
    bool israel = false;
    int years = 0;      // 0 when not given
};

bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

void fillReading(DateRecord& record, const ShabbatReading& r, Script script) {
    record.common = commonDateOf(r.day);
    record.hebrew = r.date;
    record.line = trimmed(readingLine(r, script));
    record.name = readingName(r, script);
    record.group = r.festival ? holidayGroupName(HolidayGroup::Festival) : PortionGroup;
    record.festivalDay = r.festival ? r.festivalDay : 0;
    record.script = script;
}

DateRecord readingRecord(const ShabbatReading& r, Script script) {
    DateRecord record;
    fillReading(record, r, script);
    return record;
}

Listing readingListing(Schedule schedule, std::string_view calendarYears) {
    Listing listing;
    listing.kind = EventKind::Holiday;
    listing.fields = RecordFields::Holiday;
    listing.calendarName = "TAVORIN weekly portions " + std::string(calendarYears) +
                           (schedule == Schedule::Israel ? ", Israel" : ", diaspora");
    return listing;
}

void runYears(Run& run, const ParshaRequest& request, const GivenYear& year, Schedule schedule) {
    const int years = request.years == 0 ? 1 : request.years;
    const bool common = year.mode == YearMode::Common;
    const int first = common ? year.commonYear : year.hebrewYear;
    if (first + years - 1 > (common ? LastCommonYear : LastHebrewYear)) {
        complain(run, shown(request.when + " --years " + std::to_string(years)),
                 Message::InvalidYear);
        return;
    }
    const Script script = run.options.script;
    const std::string heading = readingsHeading(yearsText(year, years, script), schedule, script);
    const OutputFormat format = run.options.format;
    const auto readingsOf = [&](int y) {
        const auto year16 = static_cast<std::int16_t>(y);
        return common ? commonYearReadings(year16, schedule) : hebrewYearReadings(year16, schedule);
    };
    if (format != OutputFormat::Ics) {
        // Record by record: a list of three centuries is never held whole.
        RecordStream stream(run, RecordFields::Holiday,
                            format == OutputFormat::Text ? heading + "\n" : std::string());
        DateRecord record;
        for (int y = first; y < first + years; ++y) {
            for (const ShabbatReading& r : readingsOf(y)) {
                fillReading(record, r, script);
                stream.add(record);
            }
        }
        stream.end();
        return;
    }
    Listing listing = readingListing(schedule, yearsText(year, years, Script::Latin));
    listing.heading.push_back(heading);
    for (int y = first; y < first + years; ++y) {
        for (const ShabbatReading& r : readingsOf(y)) listing.records.push_back(readingRecord(r, script));
    }
    answer(run, listing);
}

void runParsha(Run& run, const ParshaRequest& request) {
    const Schedule schedule = request.israel ? Schedule::Israel : Schedule::Diaspora;
    // A year is digits alone; a date has its separators.
    if (allDigits(trimmed(request.when))) {
        if (const auto year = readGivenYear(request.when)) {
            runYears(run, request, *year, schedule);
        } else {
            complain(run, shown(request.when), Message::InvalidYear);
        }
        return;
    }
    if (request.years != 0) throw Misuse{"parsha: --years goes with a YEAR, not a DATE"};
    // Today is read as a typed date is, so that a clock outside the range
    // is refused as such a date would be.
    const std::optional<CommonDate> date =
        typedDate(run, request.when.empty() ? makeDateText(run.today) : request.when);
    if (!date) return;
    Listing listing = readingListing(schedule, isoDate(*date));
    listing.records.push_back(
        readingRecord(readingOnOrAfter(dayNumber(*date), schedule), run.options.script));
    answer(run, listing);
}

}  // namespace

Runner parshaArguments(CLI::App& command) {
    auto request = std::make_shared<ParshaRequest>();
    command.add_option("DATE|YEAR", request->when,
                       "A common date: its Shabbat or the next (default today); or a common "
                       "year 1900-2200 (January to December) or Hebrew year 5660-5960 (Tishri "
                       "to Elul): every Shabbat of it");
    command.add_flag("--israel", request->israel,
                     "Israel's readings, a week ahead of the diaspora's after a second festival "
                     "day falls on Shabbat");
    command.add_option("--years", request->years, "With a YEAR: this many years from it (1-301)")
        ->check(CLI::Range(1, MostReadingYears))
        ->option_text("N");
    return [request](Run& run) { runParsha(run, *request); };
}

}  // namespace tavorin::cli
