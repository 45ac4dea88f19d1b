/*
 * Turns finished listings into text, CSV, JSON or iCalendar. Date records are appended to a
 * string, either in one call of appendListing or piecewise by appendStart, appendRecord for each
 * record and appendEnd, with the same format and fields throughout. Timed records take a second
 * path, written straight to a stream by writeTimedListing. iCalendar output is built as one
 * component tree through a library loaded on demand, so it has no piecewise form. The functions
 * that can fail return an empty string on success and the message otherwise.
 */
#include "cli/command_formats.h"

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "cli/ical_library.h"
#include "words/date_text.h"
#include "words/hebrew_lines.h"
#include "words/hebrew_script.h"
#include "words/list_text.h"
#include "words/version.h"

namespace tavorin::cli {

namespace {

// Why there is no iCalendar answer.
constexpr std::string_view NoCalendarText = "iCalendar output failed: the library gave no text";

std::string notLoaded(const IcalLibrary& library) {
    return "iCalendar output needs " + std::string(TAVORIN_LIBICAL) + ", which cannot be loaded: " +
           library.failure;
}

// The column order must match the order in which appendCsvRecord writes its values. The three
// constants below continue this line, which is why each begins with a comma.
constexpr std::string_view CsvHeader =
    "date,weekday,hebrew_year,hebrew_month,hebrew_month_name,hebrew_day";
constexpr std::string_view CsvNamedColumns = ",name,mark";
constexpr std::string_view CsvHolidayColumns = ",name,group,festival_day,moved";
constexpr std::string_view CsvPersonColumns = ",name,kind";
constexpr std::string_view CsvLineEnd = "\r\n";
// Part of every UID: a change here makes calendar programs take events they already hold for new
// ones.
constexpr std::string_view UidDomain = "@tavorin";
constexpr std::string_view YahrzeitSummary = "Yahrzeit ";

// The calendar every iCalendar answer opens with; the name only where there is one.
icalcomponent* newCalendar(const Ical& ical, const std::string& calendarName) {
    // The caller owns the returned calendar and must free it. Properties and components added to
    // it belong to it and go with it.
    const std::string prodId = "-//TAVORIN//tavorin " + std::string(VersionText) + "//EN";
    icalcomponent* calendar = ical.icalcomponent_new_vcalendar();
    ical.icalcomponent_add_property(calendar, ical.icalproperty_new_version("2.0"));
    ical.icalcomponent_add_property(calendar, ical.icalproperty_new_prodid(prodId.c_str()));
    ical.icalcomponent_add_property(calendar, ical.icalproperty_new_calscale("GREGORIAN"));
    ical.icalcomponent_add_property(calendar, ical.icalproperty_new_method(ICAL_METHOD_PUBLISH));
    if (!calendarName.empty()) {
        // The calendar's name is an extension property: it is created with its value alone, so the
        // X- name has to be set separately.
        icalproperty* name = ical.icalproperty_new_x(calendarName.c_str());
        ical.icalproperty_set_x_name(name, "X-WR-CALNAME");
        ical.icalcomponent_add_property(calendar, name);
    }
    return calendar;
}

// Writes by length, because a view need not end in a null character.
void put(std::FILE* out, std::string_view text) { std::fwrite(text.data(), 1, text.size(), out); }

std::string_view monthNameOf(const DateRecord& r) {
    return r.script == Script::Hebrew ? monthNameInHebrew(r.hebrew.year, r.hebrew.month)
                                      : hebrewMonthName(r.hebrew);
}

std::string hebrewDateText(const DateRecord& r) {
    return r.script == Script::Hebrew ? hebrewScriptDate(r.hebrew) : longHebrewDate(r.hebrew);
}

// A field quoted when it holds a comma, a quote or a line break.
std::string csvField(std::string_view text) {
    // A plain field is returned unchanged. Otherwise inner quotes are doubled and the whole is
    // wrapped: a "b" becomes "a ""b""".
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// The list's mark without its blanks: "(+)", "(-)" or empty.
std::string_view markText(std::string_view mark) {
    return mark == NoMark ? std::string_view() : mark;
}

// Appends one complete line, with the extra columns chosen by the same fields value that
// appendStart used for the header.
void appendCsvRecord(std::string& line, const DateRecord& r, RecordFields fields) {
    line += isoDate(r.common);
    line += ',';
    line += weekdayName(dayNumber(r.common));
    line += ',' + std::to_string(r.hebrew.year) + ',' + std::to_string(r.hebrew.month) + ',';
    line += csvField(monthNameOf(r));
    line += ',' + std::to_string(r.hebrew.day);
    if (fields == RecordFields::Observance) {
        line += ',' + csvField(r.name) + ',' + csvField(markText(r.mark));
    } else if (fields == RecordFields::Holiday) {
        line += ',' + csvField(r.name) + ',' + csvField(r.group) + ',';
        // Without a festival day the field stays empty but its commas remain, so the moved column
        // keeps its place.
        if (r.festivalDay > 0) line += std::to_string(r.festivalDay);
        line += r.moved ? ",true" : ",false";
    } else if (fields == RecordFields::Person) {
        line += ',' + csvField(r.name) + ',' + std::string(r.occasion);
    }
    line += CsvLineEnd;
}

// The ordered JSON type keeps the keys in the order they are assigned here, which is also the
// order of the CSV columns.
nlohmann::ordered_json jsonRecord(const DateRecord& r, RecordFields fields) {
    nlohmann::ordered_json o;
    o["date"] = isoDate(r.common);
    o["weekday"] = weekdayName(dayNumber(r.common));
    o["hebrew_year"] = r.hebrew.year;
    o["hebrew_month"] = r.hebrew.month;
    o["hebrew_month_name"] = monthNameOf(r);
    o["hebrew_day"] = r.hebrew.day;
    if (fields == RecordFields::Observance) {
        o["name"] = r.name;
        o["mark"] = markText(r.mark);
    } else if (fields == RecordFields::Holiday) {
        o["name"] = r.name;
        o["group"] = r.group;
        // The key is present for every holiday; a day of 0 or less is given as null, where CSV
        // leaves the field empty.
        o["festival_day"] = r.festivalDay > 0 ? nlohmann::ordered_json(r.festivalDay) : nullptr;
        o["moved"] = r.moved;
    } else if (fields == RecordFields::Person) {
        o["name"] = r.name;
        o["kind"] = r.occasion;
    }
    return o;
}

// FNV-1a, 64 bits: the same content always gives the same UID.
std::string contentUid(std::string_view key) {
    std::uint64_t h = 14695981039346656037ull;
    // Bytes are taken as unsigned, since a negative char would be sign-extended and change the
    // upper bits of the hash. The multiplication wraps modulo 2^64, as the algorithm intends.
    for (unsigned char c : key) {
        h ^= c;
        h *= 1099511628211ull;
    }
    // Sixteen hex digits and the terminating null. The format pads with zeros, so every UID has
    // the same length.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return std::string(text) + std::string(UidDomain);
}

icaltimetype icalDate(const Ical& ical, const CommonDate& date) {
    icaltimetype t = ical.icaltime_null_date();
    t.year = date.year;
    t.month = date.month;
    t.day = date.day;
    // Marks the value as a whole day, written without a time of day.
    t.is_date = 1;
    return t;
}

// Builds one all-day event. The listing's kind decides the summary, the description and the key,
// and the key alone decides the UID. Changing how a key is composed therefore changes the identity
// of events already imported. The caller owns the event until it is added to a calendar.
icalcomponent* icalEvent(const Ical& ical, const Listing& listing, const DateRecord& r, const icaltimetype& stamp) {
    std::string summary, description, key;
    const std::string year = std::to_string(r.hebrew.year);
    if (listing.kind == EventKind::Person) {
        // A person's record brings its own key and nothing is added to it here, so the key must
        // already differ between years.
        summary = r.summary;
        description = r.description;
        key = r.eventKey;
    } else if (listing.kind == EventKind::Holiday) {
        // The name and the day: a name stands once on a day.
        summary = r.name;
        description = hebrewDateText(r);
        key = "holiday " + r.name + " " + isoDate(r.common);
    } else if (listing.kind == EventKind::Observance) {
        summary = r.name;
        if (!markText(r.mark).empty()) summary += " " + std::string(r.mark);
        description = hebrewDateText(r);
        // The Hebrew year is part of the key, so the same observance gets a separate UID in each
        // year.
        key = "observance " + std::string(r.name) + " " + year;
    } else {
        // The remaining kind describes one person throughout: description and key come from the
        // listing, and only the year tells the events apart.
        summary = std::string(YahrzeitSummary) + hebrewDateText(r);
        description = listing.description;
        key = listing.eventKey + " " + year;
    }
    // The end date of an all-day event is exclusive, so it is the following day. Going through the
    // day number carries over month and year ends: 31 December 2024 ends on 1 January 2025.
    const CommonDate next = commonDateOf(dayNumber(r.common) + 1);
    icalcomponent* event = ical.icalcomponent_new_vevent();
    ical.icalcomponent_add_property(event, ical.icalproperty_new_uid(contentUid(key).c_str()));
    ical.icalcomponent_add_property(event, ical.icalproperty_new_dtstamp(stamp));
    ical.icalcomponent_add_property(event, ical.icalproperty_new_dtstart(icalDate(ical, r.common)));
    ical.icalcomponent_add_property(event, ical.icalproperty_new_dtend(icalDate(ical, next)));
    ical.icalcomponent_add_property(event, ical.icalproperty_new_summary(summary.c_str()));
    ical.icalcomponent_add_property(event, ical.icalproperty_new_description(description.c_str()));
    ical.icalcomponent_add_property(event, ical.icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    if (!r.group.empty()) {
        // The copy provides the null-terminated string that the C function needs.
        const std::string group(r.group);
        ical.icalcomponent_add_property(event, ical.icalproperty_new_categories(group.c_str()));
    }
    return event;
}

}  // namespace

// Appends the whole calendar to out, or leaves out untouched and returns the message when the
// library yields no text.
std::string appendCalendar(const Ical& ical, std::string& out, const Listing& listing,
                           std::time_t now) {
    icalcomponent* calendar = newCalendar(ical, listing.calendarName);
    // Taken once, so all events of one answer carry the same time stamp.
    const icaltimetype stamp =
        ical.icaltime_from_timet_with_zone(now, 0, ical.icaltimezone_get_utc_timezone());
    for (const DateRecord& r : listing.records) {
        ical.icalcomponent_add_component(calendar, icalEvent(ical, listing, r, stamp));
    }
    char* text = ical.icalcomponent_as_ical_string_r(calendar);
    // The text is a separate allocation owned by this function, so the calendar can go first.
    // Freeing it before the null check releases it, with all its events, on both paths.
    ical.icalcomponent_free(calendar);
    if (text == nullptr) return std::string(NoCalendarText);
    out += text;
    std::free(text);
    return {};
}

std::string isoDate(const CommonDate& date) {
    // Room for any three int values: 3 times 11 characters, two hyphens and the null make 36.
    // Years below 1000 are padded, as in 0987-03-09.
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

// Must come before the first record. Text and iCalendar need no opening here, and the JSON bracket
// has no line break because each record brings its own.
void appendStart(std::string& out, OutputFormat format, RecordFields fields) {
    if (format == OutputFormat::Csv) {
        out += CsvHeader;
        if (fields == RecordFields::Observance) out += CsvNamedColumns;
        if (fields == RecordFields::Holiday) out += CsvHolidayColumns;
        if (fields == RecordFields::Person) out += CsvPersonColumns;
        out += CsvLineEnd;
    } else if (format == OutputFormat::Json) {
        out += '[';
    }
}

namespace {

// A record's text line, all of it inlined: the inner loop of a long list.
[[gnu::flatten]] void appendTextRecord(std::string& out, const DateRecord& record) {
    // A result line is composed here from the two dates, in the record's script; any other record
    // already carries its finished line.
    if (record.resultLine && record.script == Script::Hebrew) {
        out += hebrewScriptCommonResult(record.common, record.hebrew);
    } else if (record.resultLine) {
        appendCommonResultLine(out, record.common, record.hebrew);
    } else {
        out += record.line;
    }
    out += '\n';
}

}  // namespace

// The JSON comma is written before each record except the first, so a caller can pass records on
// without knowing which is the last. Other formats ignore the first flag. iCalendar appends
// nothing here.
void appendRecord(std::string& out, const DateRecord& record, OutputFormat format,
                  RecordFields fields, bool first) {
    switch (format) {
        case OutputFormat::Text: appendTextRecord(out, record); break;
        case OutputFormat::Csv: appendCsvRecord(out, record, fields); break;
        case OutputFormat::Json:
            out += first ? "\n  " : ",\n  ";
            out += jsonRecord(record, fields).dump();
            break;
        case OutputFormat::Ics: break;
    }
}

void appendEnd(std::string& out, OutputFormat format) {
    // The line break belongs to the closing, so a list without records still gives a valid array:
    // a bracket, a line break and a bracket.
    if (format == OutputFormat::Json) out += "\n]\n";
}

std::string appendListing(std::string& out, const Listing& listing, OutputFormat format,
                          std::time_t now) {
    if (format == OutputFormat::Ics) {
        // The library is loaded only when this format is asked for, so the other formats work
        // where it is absent.
        const IcalLibrary& library = loadIcal();
        if (!library.functions) return notLoaded(library);
        return appendCalendar(*library.functions, out, listing, now);
    }
    // Headings go to text only; in CSV or JSON they would break the structure a program reads.
    if (format == OutputFormat::Text) {
        for (const std::string& line : listing.heading) {
            out += line;
            out += '\n';
        }
    }
    appendStart(out, format, listing.fields);
    bool first = true;
    for (const DateRecord& r : listing.records) {
        appendRecord(out, r, format, listing.fields, first);
        first = false;
    }
    appendEnd(out, format);
    return {};
}

namespace {

constexpr std::string_view TimedCsvHeader = "date,weekday,name,label,time,zone,note";

std::string timedCsvRecord(const TimedRecord& r, std::string_view zone) {
    std::string line = isoDate(r.date);
    line += ',';
    line += weekdayName(dayNumber(r.date));
    line += ',' + std::string(r.name) + ',' + csvField(r.label) + ',';
    // A record without a time leaves this field empty, and the note after it can still be read in
    // its own column.
    if (r.at) line += isoLocalTime(*r.at);
    line += ',' + csvField(zone) + ',' + csvField(r.note);
    return line += CsvLineEnd;
}

nlohmann::ordered_json timedJsonRecord(const TimedRecord& r, std::string_view zone) {
    nlohmann::ordered_json o;
    o["date"] = isoDate(r.date);
    o["weekday"] = weekdayName(dayNumber(r.date));
    o["name"] = r.name;
    o["label"] = r.label;
    // A missing time is an explicit null, whereas an empty note further down leaves its key out
    // altogether.
    o["time"] = r.at ? nlohmann::ordered_json(isoLocalTime(*r.at)) : nlohmann::ordered_json();
    o["zone"] = zone;
    if (!r.note.empty()) o["note"] = r.note;
    return o;
}

icaltimetype icalLocalTime(const Ical& ical, const LocalTime& t, icaltimezone* zone) {
    icaltimetype i = ical.icaltime_null_time();
    i.year = t.date.year;
    i.month = t.date.month;
    i.day = t.date.day;
    // Splits the second of the day: 66330 gives hour 18, minute 1105 % 60 = 25 and second 30. The
    // UTC offset is not used, as the zone's rules supply it.
    i.hour = t.secondOfDay / 3600;
    i.minute = t.secondOfDay / 60 % 60;
    i.second = t.secondOfDay % 60;
    i.zone = zone;
    return i;
}

// Builds an event at a clock time, or one for the whole day when the record has no time. The
// record's key must be unique within the calendar, since the UID is made from it alone.
icalcomponent* icalTimedEvent(const Ical& ical, const TimedListing& listing, const TimedRecord& r,
                              icaltimezone* zone, const icaltimetype& stamp) {
    icalcomponent* event = ical.icalcomponent_new_vevent();
    ical.icalcomponent_add_property(event, ical.icalproperty_new_uid(contentUid(r.uidKey).c_str()));
    ical.icalcomponent_add_property(event, ical.icalproperty_new_dtstamp(stamp));
    if (r.at) {
        // An instant on the zone's clock: without an end, it ends as it
        // starts (RFC 5545, 3.6.1).
        icalproperty* start = ical.icalproperty_new_dtstart(icalLocalTime(ical, *r.at, zone));
        // Ties the time to the zone rules in the calendar. The identifier must equal the one that
        // writeTimedIcs gives those rules.
        ical.icalproperty_add_parameter(start, ical.icalparameter_new_tzid(listing.zone.c_str()));
        ical.icalcomponent_add_property(event, start);
    } else {
        ical.icalcomponent_add_property(event, ical.icalproperty_new_dtstart(icalDate(ical, r.date)));
        ical.icalcomponent_add_property(
            event, ical.icalproperty_new_dtend(icalDate(ical, commonDateOf(dayNumber(r.date) + 1))));
    }
    ical.icalcomponent_add_property(event, ical.icalproperty_new_summary(r.label.c_str()));
    if (!listing.location.empty()) {
        ical.icalcomponent_add_property(event, ical.icalproperty_new_location(listing.location.c_str()));
    }
    ical.icalcomponent_add_property(event, ical.icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    return event;
}

std::string writeTimedIcs(const Ical& ical, std::FILE* out, const TimedListing& listing, std::time_t now) {
    // The zone belongs to the library and is not freed here. It is checked before anything is
    // created, so this early return has nothing to release.
    icaltimezone* zone = ical.icaltimezone_get_builtin_timezone(listing.zone.c_str());
    if (zone == nullptr) return "iCalendar output failed: the library has no rules for the zone";
    icalcomponent* calendar = newCalendar(ical, listing.calendarName);
    // The zone's rules from the system's zone data, under the zone's own
    // name rather than libical's prefixed one.
    icalcomponent* rules = ical.icalcomponent_new_clone(ical.icaltimezone_get_component(zone));
    // Only the clone is renamed, which leaves the library's own component as it was. The new name
    // has to match the TZID on the events' start times.
    if (icalproperty* id = ical.icalcomponent_get_first_property(rules, ICAL_TZID_PROPERTY)) {
        ical.icalproperty_set_tzid(id, listing.zone.c_str());
    }
    // From here the calendar owns the clone and frees it with the rest.
    ical.icalcomponent_add_component(calendar, rules);
    const icaltimetype stamp =
        ical.icaltime_from_timet_with_zone(now, 0, ical.icaltimezone_get_utc_timezone());
    for (const TimedRecord& r : listing.records) {
        // A record with a note in place of a time is left out of the calendar. One with neither
        // becomes an all-day event.
        if (!r.at && !r.note.empty()) continue;
        ical.icalcomponent_add_component(calendar, icalTimedEvent(ical, listing, r, zone, stamp));
    }
    char* text = ical.icalcomponent_as_ical_string_r(calendar);
    ical.icalcomponent_free(calendar);
    if (text == nullptr) return std::string(NoCalendarText);
    // Nothing reaches the stream before the complete text exists, so a failure leaves no partial
    // calendar behind.
    put(out, text);
    std::free(text);
    return {};
}

}  // namespace

std::string isoLocalTime(const LocalTime& t) {
    // The sign is printed once, so hours and minutes are taken from the absolute value: -12600
    // gives 3 and 210 % 60 = 30, printed as -03:30. Odd seconds of an offset are dropped.
    const std::int32_t offset = t.utcOffset < 0 ? -t.utcOffset : t.utcOffset;
    char text[48];
    std::snprintf(text, sizeof text, "%sT%02d:%02d:%02d%c%02d:%02d", isoDate(t.date).c_str(),
                  t.secondOfDay / 3600, t.secondOfDay / 60 % 60, t.secondOfDay % 60,
                  t.utcOffset < 0 ? '-' : '+', offset / 3600, offset / 60 % 60);
    return text;
}

// Writes the listing straight to the stream. Only the iCalendar branch can return a message.
std::string writeTimedListing(std::FILE* out, const TimedListing& listing, OutputFormat format,
                       std::time_t now) {
    switch (format) {
        case OutputFormat::Ics: {
            const IcalLibrary& library = loadIcal();
            if (!library.functions) return notLoaded(library);
            return writeTimedIcs(*library.functions, out, listing, now);
        }
        case OutputFormat::Text:
            for (const std::string& line : listing.heading) {
                put(out, line);
                put(out, "\n");
            }
            // Each text line comes ready in the record, while CSV and JSON are composed from its
            // separate values.
            for (const TimedRecord& r : listing.records) {
                put(out, r.line);
                put(out, "\n");
            }
            return {};
        case OutputFormat::Csv:
            put(out, TimedCsvHeader);
            put(out, CsvLineEnd);
            for (const TimedRecord& r : listing.records) put(out, timedCsvRecord(r, listing.zone));
            return {};
        case OutputFormat::Json: {
            bool first = true;
            put(out, "[");
            for (const TimedRecord& r : listing.records) {
                put(out, first ? "\n  " : ",\n  ");
                put(out, timedJsonRecord(r, listing.zone).dump());
                first = false;
            }
            put(out, "\n]\n");
            return {};
        }
    }
    // Reached only if format holds none of the listed values, since every case returns.
    return {};
}

}  // namespace tavorin::cli
