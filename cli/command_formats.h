#pragma once
// The command line's answers as files: one record per date, written as the
// program's own text lines, CSV (RFC 4180), JSON or iCalendar (RFC 5545).

#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "cli/places.h"
#include "words/hebrew_script.h"

namespace tavorin::cli {

enum class OutputFormat { Text, Csv, Json, Ics };

// What an iCalendar event is built from: its kind decides its summary, its
// key (with the Hebrew year) makes its UID.
enum class EventKind { Conversion, Yahrzeit, Observance, Holiday, Person };

// The fields of a record beyond the dates: an observance's name and mark,
// or a holiday's name, group, day of the festival and whether it moved,
// or whose day a person's day is and its kind.
enum class RecordFields { Dates, Observance, Holiday, Person };

// One date of an answer: the common date, its Hebrew date, the line the
// text format shows for it, and the fields its list has beside them.
struct DateRecord {
    CommonDate common;
    HebrewDate hebrew;
    // A conversion's line is the common date's result line, made where it
    // is written; any other record's line is given.
    bool resultLine = false;
    std::string line;
    std::string name;
    std::string_view mark;
    std::string_view group;
    int festivalDay = 0;   // 0: none
    bool moved = false;
    // A person's day: its kind ("yahrzeit", "birthday", "anniversary"),
    // beside the person's name in name, and its event's summary,
    // description and identity.
    std::string_view occasion;
    std::string summary;
    std::string description;
    std::string eventKey;
    // The script of its Hebrew month's name and Hebrew date in the files.
    Script script = Script::Latin;
};

struct Listing {
    std::vector<std::string> heading;   // text format only, above the lines
    std::vector<DateRecord> records;
    RecordFields fields = RecordFields::Dates;
    EventKind kind = EventKind::Conversion;
    // The same for every event of the list: what a yahrzeit belongs to.
    std::string eventKey;
    std::string description;
    // The calendar's name for the applications that show one
    // (X-WR-CALNAME); none when empty.
    std::string calendarName;
};

// A time of a day at a place (candle lighting, sunrise), or a day's line
// without a time (the portion), or a time the day does not have and why.
struct TimedRecord {
    CommonDate date;                 // the local day it belongs to
    std::string line;                // the text format's line
    std::string_view name;           // CSV and JSON: "candle_lighting"
    std::string label;               // "Candle lighting"; the event's summary
    std::optional<LocalTime> at;     // to the minute; nothing for a line without a time
    std::string note;                // why the day has no such time
    std::string uidKey;              // what the event is: its UID is made from it
};

struct TimedListing {
    std::vector<std::string> heading;   // text format only
    std::vector<TimedRecord> records;
    std::string zone;                   // "Asia/Jerusalem": the events' TZID
    std::string calendarName;           // X-WR-CALNAME
    std::string location;               // the events' LOCATION
};

// "2026-12-25T16:01:00+02:00".
std::string isoLocalTime(const LocalTime& t);

// As appendListing, to out; iCalendar events are timed, in the listing's zone with
// its VTIMEZONE. Records without a time are all-day events; those the day
// lacks are left out of the calendar. Empty, or why there is no iCalendar
// answer.
std::string writeTimedListing(std::FILE* out, const TimedListing& listing, OutputFormat format,
                       std::time_t now);

// "1990-12-25".
std::string isoDate(const CommonDate& date);

// The listing put behind the text in out, in the format. now stamps the
// iCalendar events. Empty, or why the iCalendar library could not make the
// answer (it cannot be loaded, or gives no text), and then nothing is added.
std::string appendListing(std::string& out, const Listing& listing, OutputFormat format,
                          std::time_t now);

struct Ical;
// The listing as an iCalendar file through the library's functions, put
// behind the text in out; empty, or why the library gave nothing, and
// nothing is added.
std::string appendCalendar(const Ical& ical, std::string& out, const Listing& listing,
                           std::time_t now);

// The pieces for answers that go out one record at a time (a date list read
// from standard input): what goes before the first record, each record, and
// what goes after the last.
void appendStart(std::string& out, OutputFormat format, RecordFields fields);
void appendRecord(std::string& out, const DateRecord& record, OutputFormat format,
                  RecordFields fields, bool first);
void appendEnd(std::string& out, OutputFormat format);

}  // namespace tavorin::cli
