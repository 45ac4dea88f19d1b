// holidays and omer: today's calendar, in Israel or abroad.

#include <CLI/CLI.hpp>

#include <memory>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "words/date_text.h"
#include "words/hebrew_holiday_names.h"
#include "words/holiday_names.h"
#include "words/list_text.h"
#include "words/readers.h"

namespace tavorin::cli {

namespace {

// The year stays text until the run, when typedYear decides whether it is a common or a Hebrew
// one. With every flag false the answer has the usual groups.
struct HolidaysRequest {
    std::string year;
    bool israel = false;
    bool omer = false;
    bool noMinor = false;
    bool noFasts = false;
    bool noModern = false;
    bool noRoshChodesh = false;
    bool noSpecialShabbat = false;
};

// Starts from UsualGroups and clears one bit for each group left out. With --no-fasts and --omer,
// for example, the Fast bit goes, the Omer bit is set and the other usual groups stay.
HolidayGroups groupsOf(const HolidaysRequest& request) {
    HolidayGroups groups = UsualGroups;
    const auto leaveOut = [&](bool asked, HolidayGroup group) {
        if (asked) groups = static_cast<HolidayGroups>(groups & ~groupBit(group));
    };
    leaveOut(request.noMinor, HolidayGroup::Minor);
    leaveOut(request.noFasts, HolidayGroup::Fast);
    leaveOut(request.noModern, HolidayGroup::Modern);
    leaveOut(request.noRoshChodesh, HolidayGroup::RoshChodesh);
    leaveOut(request.noSpecialShabbat, HolidayGroup::Shabbat);
    if (request.omer) groups = static_cast<HolidayGroups>(groups | groupBit(HolidayGroup::Omer));
    return groups;
}

// These words go into the calendar's name, which stays English whatever the script of the answer.
std::string_view scheduleName(Schedule schedule) {
    return schedule == Schedule::Israel ? "Israel" : "diaspora";
}

// Both commands make their records here, so a holiday and a day of the Omer carry the same fields.
// The common date comes from h.day and the Hebrew one from h.date, each taken as given: the two
// need not be the same day, and for the Omer they are not.
DateRecord holidayRecord(const Holiday& h, Script script) {
    const bool hebrew = script == Script::Hebrew;
    DateRecord r;
    r.common = commonDateOf(h.day);
    r.hebrew = h.date;
    r.line = trimmed(hebrew ? hebrewScriptHolidayLine(h) : holidayLine(h));
    r.name = hebrew ? hebrewHolidayName(h) : holidayName(h);
    r.script = script;
    r.group = holidayGroupName(h.group);
    r.festivalDay = h.festivalDay;
    r.moved = h.moved;
    return r;
}

// What both commands' listings share; the records are left for the caller to add.
Listing holidayListing(std::string heading, std::string calendarName) {
    Listing listing;
    listing.kind = EventKind::Holiday;
    listing.fields = RecordFields::Holiday;
    listing.heading.push_back(std::move(heading));
    listing.calendarName = std::move(calendarName);
    return listing;
}

void runHolidays(Run& run, const HolidaysRequest& request) {
    const auto year = typedYear(run, request.year);
    if (!year) return;
    const Schedule schedule = request.israel ? Schedule::Israel : Schedule::Diaspora;
    const HolidayGroups groups = groupsOf(request);
    // A common year is January to December, a Hebrew one Tishri to Elul.
    const bool common = year->mode == YearMode::Common;
    // Kept in Latin script even for a Hebrew answer, because the calendar's name below uses it;
    // the Hebrew heading makes its own text of the year.
    const std::string yearText = yearsText(*year, 1, Script::Latin);
    const Script script = run.options.script;
    Listing listing = holidayListing(
        script == Script::Hebrew
            ? hebrewScriptHolidaysHeading(yearsText(*year, 1, Script::Hebrew), schedule)
            : holidaysHeading(yearText, schedule),
        "TAVORIN holidays " + yearText + ", " + std::string(scheduleName(schedule)));
    // Only the year that belongs to the mode is read, and the groups are chosen in this call, so
    // no record has to be dropped afterwards.
    const std::vector<Holiday> days =
        common ? commonYearHolidays(year->commonYear, schedule, groups)
               : hebrewYearHolidays(year->hebrewYear, schedule, groups);
    listing.records.reserve(days.size());
    for (const Holiday& h : days) listing.records.push_back(holidayRecord(h, script));
    answer(run, listing);
}

void runOmer(Run& run, const std::string& dateText) {
    // Today is turned into text first, so a default date and a typed one take the same path
    // through typedDate.
    const auto date = typedDate(run, dateText.empty() ? makeDateText(run.today) : dateText);
    if (!date) return;
    const DayNumber evening = dayNumber(*date);
    // A Hebrew day begins at sunset, so the evening of a common date belongs to the Hebrew date of
    // the next day. The evening of April 23, 2024 is looked up as April 24, 16 Nisan, the first
    // day of the Omer.
    const HebrewDate begins = hebrewDateOf(evening + 1);
    const int count = omerDay(begins);
    const Script script = run.options.script;
    Listing listing = holidayListing(
        script == Script::Hebrew ? hebrewScriptOmerLine(commonDateOf(evening), begins, count)
                                 : omerLine(commonDateOf(evening), begins, count),
        "TAVORIN Omer");
    // Without a positive count there is no record, and the heading line alone answers.
    if (count > 0) {
        // The count's record is the evening's: its date, the Hebrew day it
        // begins.
        Holiday h;
        h.day = evening;
        h.date = begins;
        h.id = HolidayId::OmerDay;
        h.group = HolidayGroup::Omer;
        // The count travels as the festival day, which holidayRecord copies into the record. It
        // fits the narrow type, since the Omer ends at 49.
        h.festivalDay = static_cast<std::int8_t>(count);
        listing.records.push_back(holidayRecord(h, script));
    }
    // The text answer is the one line above.
    if (run.options.format == OutputFormat::Text) listing.records.clear();
    answer(run, listing);
}

}  // namespace

Runner holidaysArguments(CLI::App& command) {
    // The options write into this request during parsing, after this function has returned, so the
    // runner shares its ownership.
    auto request = std::make_shared<HolidaysRequest>();
    command.add_option("YEAR", request->year,
                       "Common year 1900-2200 (January to December) or Hebrew year "
                       "5660-5960 (Tishri to Elul)")
        ->required();
    command.add_flag("--israel", request->israel,
                     "Israel's schedule: one day of Sukkot, Pesach and Shavuot, no second days");
    command.add_flag("--omer", request->omer, "The days of the Omer as well");
    command.add_flag("--no-minor", request->noMinor,
                     "Leave out the minor days (Chanukah, Purim, Tu BiShvat, ...)");
    command.add_flag("--no-fasts", request->noFasts, "Leave out the fasts");
    command.add_flag("--no-modern", request->noModern,
                     "Leave out the modern days (Yom HaShoah, Yom Ha'Atzmaut, ...)");
    command.add_flag("--no-rosh-chodesh", request->noRoshChodesh, "Leave out Rosh Chodesh");
    command.add_flag("--no-special-shabbat", request->noSpecialShabbat,
                     "Leave out the special Sabbaths (Shabbat Shuva, Shekalim, ...)");
    // The request is read only when the runner is called, once all the flags have been parsed.
    return [request](Run& run) { runHolidays(run, *request); };
}

Runner omerArguments(CLI::App& command) {
    // Stays empty when no DATE is given, which runOmer takes as today.
    auto date = std::make_shared<std::string>();
    command.add_option("DATE", *date,
                       "Common date whose evening begins the day counted (default today)");
    return [date](Run& run) { runOmer(run, *date); };
}

}  // namespace tavorin::cli
