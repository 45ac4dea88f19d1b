#pragma once
// The command line's answers as files: one record per date, written as the
// program's own text lines, CSV (RFC 4180), JSON or iCalendar (RFC 5545).

#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "words/hebrew_script.h"

namespace tavorin {

enum class OutputFormat { Text, Csv, Json, Ics };

// What an iCalendar event is built from: its kind decides its summary, its
// key (with the Hebrew year) makes its UID.
enum class EventKind { Conversion, Yahrzeit, Observance };

// One date of an answer: the common date, its Hebrew date, the line the
// text format shows for it, and the observance's name and mark where the
// list has them.
struct DateRecord {
    CommonDateText commonDate;
    HebrewDate hebrew;
    std::string line;
    std::string name;
    std::string_view mark;
    // The script of its Hebrew month's name and Hebrew date in the files.
    Script script = Script::Latin;
};

struct Listing {
    std::vector<std::string> heading;   // text format only, above the lines
    std::vector<DateRecord> records;
    bool named = false;                 // records carry a name and a mark
    EventKind kind = EventKind::Conversion;
    // The same for every event of the list: what a yahrzeit belongs to.
    std::string eventKey;
    std::string description;
};

// "1990-12-25".
std::string isoDate(std::string_view commonDate);

// Writes the listing to out in the format; the result of the writes is left
// in out's error indicator. now stamps the iCalendar events. False when the
// iCalendar library cannot be loaded, and nothing is written.
bool writeListing(std::FILE* out, const Listing& listing, OutputFormat format, std::time_t now);

// The pieces for answers that go out one record at a time (a date list read
// from standard input): what goes before the first record, each record, and
// what goes after the last.
void writeStart(std::FILE* out, OutputFormat format, bool named);
void writeRecord(std::FILE* out, const DateRecord& record, OutputFormat format, bool named,
                 bool first);
void writeEnd(std::FILE* out, OutputFormat format);

}  // namespace tavorin
