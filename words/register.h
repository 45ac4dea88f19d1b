#pragma once
// A family's register of dates: one person a line, read into records. Plain
// lines hold the date, "after-sunset" (or "+") when the day ended after
// sunset, then the name, with the kind ("yahrzeit", "birthday",
// "anniversary") as a word before the date or the name; a CSV form names
// its columns in a header (name, date, after_sunset, kind). Blank lines and
// # comments are skipped; a bad line gives its fault and the others go on.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/birthday.h"
#include "engine/common_date.h"
#include "engine/yahrzeit_customs.h"

namespace tavorin {

// The longest line read, in bytes without its line end: the line beyond it
// is skipped and named as too long.
inline constexpr std::size_t RegisterLineLimit = 1024;

struct RegisterEntry {
    Occasion occasion = Occasion::Yahrzeit;
    CommonDate date;            // as written
    bool afterSunset = false;   // the Hebrew day is the next common day's
    std::string name;           // UTF-8, blanks trimmed, no control characters
    HebrewDate hebrew;          // of the day, after sunset the next one's
    long line = 0;              // where it stands in the register
};

enum class RegisterFault : std::uint8_t {
    NoDate,
    BadDate,
    OutOfRange,
    NoName,
    NulByte,
    ControlCharacter,
    NotUtf8,
    TooLong,
    MisplacedQuote,
    FieldCount,
    BadSunset,
    BadKind,
    Repeated,
};

// What one line gave: an entry, a fault, or neither (a blank, a comment or
// the header).
struct RegisterLine {
    std::optional<RegisterEntry> entry;
    std::optional<RegisterFault> fault;
    long sameAs = 0;   // the earlier line a Repeated one repeats
};

// The fault in words, for "line N: ..." ("the same as line 3" for a
// repeated one).
std::string registerFaultText(const RegisterLine& line);

// Reads a register line by line; the first line that is neither blank nor
// a comment decides the form: a CSV header, or the first plain line.
class RegisterReader {
public:
    // Lines that name no kind are of this one.
    explicit RegisterReader(Occasion occasion) : occasion_(occasion) {}
    // One line without its line end ("\r\n" or "\n"); overlong when the
    // reader of the file cut it at RegisterLineLimit.
    RegisterLine read(std::string_view line, bool overlong = false);

private:
    enum class Form : std::uint8_t { Unknown, Plain, Csv };
    enum class Column : std::uint8_t { Name, Date, AfterSunset, Kind };
    RegisterLine plainLine(std::string_view line);
    RegisterLine csvLine(std::string_view line);
    bool readHeader(std::string_view line);
    RegisterLine finished(RegisterEntry entry);

    Occasion occasion_;
    Form form_ = Form::Unknown;
    std::vector<Column> columns_;
    long number_ = 0;
    std::map<std::string, long> seen_;   // an entry's key, the line it came from
};

// ---- The words of occasions and customs, for options, columns and summaries ----

// "yahrzeit", "birthday", "anniversary".
std::string_view occasionName(Occasion occasion);
// "Yahrzeit", "Birthday", "Anniversary".
std::string_view occasionTitle(Occasion occasion);
// The name, in any case; nothing for another word.
std::optional<Occasion> readOccasion(std::string_view text);

// "default", "hebcal", "both-adars", and what each does, for the help.
struct CustomWords {
    YahrzeitCustom custom;
    std::string_view name;
    std::string_view summary;
};
extern const std::array<CustomWords, 3> CustomNames;
std::optional<YahrzeitCustom> readCustom(std::string_view text);
std::string_view customName(YahrzeitCustom custom);

// ---- Readings of a register's pieces ----

// A common date as the command line reads one (readWholeCommonDate), with
// what it refuses told apart: no date, a date beyond 1900-2200, or no date
// at all.
enum class DateReading : std::uint8_t { Date, NoDate, BadDate, OutOfRange };
DateReading readStrictDate(std::string_view text, CommonDate& date);

// The Hebrew date of a day, or of the next one after sunset; nothing when
// that lies past 12-31-2200.
std::optional<HebrewDate> hebrewDayOf(const CommonDate& date, bool afterSunset);

// The text is UTF-8 without control characters (C0, DEL or C1; tabs
// allowed where asked).
enum class TextCheck : std::uint8_t { Sound, NulByte, ControlCharacter, NotUtf8 };
TextCheck checkText(std::string_view text, bool tabs = false);

}  // namespace tavorin
