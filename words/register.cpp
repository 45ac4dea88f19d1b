/*
 * Reads a register of people's days line by line and makes of each line an entry, a fault or
 * nothing. RegisterReader::read checks the bytes, passes over blank lines and comments, and lets
 * the first line left decide between CSV, when it is a header, and plain words. Both line readers
 * end in finished, which adds the Hebrew date and refuses repeats. The reader keeps the line
 * count, the form, the columns and the entries seen, so it must get the lines of one register in
 * order, faulty ones included.
 */
#include "words/register.h"

#include <utility>

#include "engine/conversion.h"
#include "words/date_text.h"
#include "words/readers.h"

namespace tavorin {

namespace {

constexpr std::string_view Blanks = " \t";
constexpr std::string_view DateSeparatorChars = "-/.,\\ \t";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
// More digits than any field of a date in range: read as out of range.
constexpr std::size_t MostDigits = 9;

struct OccasionWords {
    Occasion occasion;
    std::string_view name;
    std::string_view title;
};
// occasionName and occasionTitle use the occasion's value as the index, so the rows must stand in
// the order of the enumeration.
constexpr std::array<OccasionWords, 3> Occasions{{
    {Occasion::Yahrzeit, "yahrzeit", "Yahrzeit"},
    {Occasion::Birthday, "birthday", "Birthday"},
    {Occasion::Anniversary, "anniversary", "Anniversary"},
}};

// The after-sunset mark of a plain line, and the CSV column's true and
// false values.
constexpr std::array<std::string_view, 2> SunsetMarks{"after-sunset", "+"};
constexpr std::array<std::string_view, 6> SunsetYes{"1", "yes", "true", "y", "+", "after-sunset"};
constexpr std::array<std::string_view, 5> SunsetNo{"", "0", "no", "false", "n"};

// Only ASCII letters change, whatever the locale; the bytes of UTF-8 letters beyond ASCII pass
// through as they are.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

template <std::size_t N>
bool oneOf(std::string_view word, const std::array<std::string_view, N>& words) {
    for (std::string_view w : words) {
        if (sameWord(word, w)) return true;
    }
    return false;
}

std::string_view trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(Blanks) + 1 - first);
}

bool digitsOnly(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A run of decimal digits, or -1 when it is longer than any date's field.
int decimal(std::string_view digits) {
    // Nine digits stay below 2^31, so the sum cannot overflow an int. The -1 for a longer run lies
    // below the first year and so ends as out of range.
    if (digits.size() > MostDigits) return -1;
    int value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

// The words of a plain line, split at blanks and tabs.
std::vector<std::string_view> words(std::string_view text) {
    // The words are views into text, not copies; plainLine counts on this when it spans several
    // words by their addresses.
    std::vector<std::string_view> out;
    std::size_t at = text.find_first_not_of(Blanks);
    while (at != std::string_view::npos) {
        const std::size_t end = text.find_first_of(Blanks, at);
        out.push_back(text.substr(at, end == std::string_view::npos ? end : end - at));
        // After a last word with no blank behind it the search starts at the end of the text,
        // finds nothing and ends the loop.
        at = text.find_first_not_of(Blanks, end == std::string_view::npos ? text.size() : end);
    }
    return out;
}

// The fields of a CSV line (RFC 4180 on one line), blanks around a field
// trimmed; false when a quote is left open or text follows a closing one.
bool csvFields(std::string_view line, std::vector<std::string>& fields) {
    fields.clear();
    std::size_t at = 0;
    // Each turn reads one field and stops at its comma or at the end of the line. After a closing
    // comma the loop runs once more, so a line of one letter and a comma gives two fields, the
    // second empty.
    for (;;) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        std::string field;
        if (at < line.size() && line[at] == '"') {
            ++at;
            for (;;) {
                if (at >= line.size()) return false;
                if (line[at] == '"') {
                    // Two quotes in a row inside a quoted field stand for one quote and do not
                    // close it.
                    if (at + 1 < line.size() && line[at + 1] == '"') {
                        field += '"';
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                // Commas and blanks between the quotes belong to the field and are not trimmed
                // here.
                field += line[at++];
            }
            while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
            if (at < line.size() && line[at] != ',') return false;
        } else {
            // A quote opens a quoted field only at its start; further on in an unquoted field it
            // is kept like any other character.
            const std::size_t end = line.find(',', at);
            field = std::string(trim(line.substr(at, end == std::string_view::npos ? end
                                                                                   : end - at)));
            at = end == std::string_view::npos ? line.size() : end;
        }
        fields.push_back(std::move(field));
        if (at >= line.size()) return true;
        ++at;   // the comma
    }
}

std::optional<RegisterFault> dateFault(DateReading reading) {
    switch (reading) {
        case DateReading::Date: return std::nullopt;
        case DateReading::NoDate: return RegisterFault::NoDate;
        case DateReading::BadDate: return RegisterFault::BadDate;
        case DateReading::OutOfRange: return RegisterFault::OutOfRange;
    }
    return RegisterFault::BadDate;
}

RegisterLine fault(RegisterFault f) {
    RegisterLine line;
    line.fault = f;
    return line;
}

}  // namespace

std::string_view occasionName(Occasion occasion) {
    return Occasions[static_cast<std::size_t>(occasion)].name;
}

std::string_view occasionTitle(Occasion occasion) {
    return Occasions[static_cast<std::size_t>(occasion)].title;
}

std::optional<Occasion> readOccasion(std::string_view text) {
    for (const OccasionWords& o : Occasions) {
        if (sameWord(text, o.name)) return o.occasion;
    }
    return std::nullopt;
}

// customName uses the custom's value as the index, so these rows too follow the order of their
// enumeration.
const std::array<CustomWords, 3> CustomNames{{
    {YahrzeitCustom::Default, "default", "the screens' rule"},
    {YahrzeitCustom::Hebcal, "hebcal", "hebcal's and Emacs's"},
    {YahrzeitCustom::BothAdars, "both-adars", "as hebcal, a common year's Adar in both Adars"},
}};

std::optional<YahrzeitCustom> readCustom(std::string_view text) {
    for (const CustomWords& c : CustomNames) {
        if (sameWord(text, c.name)) return c.custom;
    }
    return std::nullopt;
}

std::string_view customName(YahrzeitCustom custom) {
    return CustomNames[static_cast<std::size_t>(custom)].name;
}

// The date is written only when the result is DateReading::Date; otherwise the caller's value
// stays as it was.
DateReading readStrictDate(std::string_view text, CommonDate& date) {
    text = trim(text);
    if (text.empty()) return DateReading::NoDate;
    // The command line's own reading of a date; what it refuses is told
    // apart here only for the message.
    if (const auto whole = readWholeCommonDate(text)) {
        date = *whole;
        return DateReading::Date;
    }
    // Three fields of digits whose year lies beyond the range: out of range.
    std::vector<std::string_view> parts;
    // Cuts the text into its runs of digits, with nothing but separators allowed between them. So
    // 5-6-2300 gives three parts and is out of range by its year, while 2-30-1999 has a year in
    // range and is a bad date. A separator left at the end is a bad date as well.
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find_first_not_of("0123456789", at);
        parts.push_back(text.substr(at, end == std::string_view::npos ? end : end - at));
        if (end == std::string_view::npos) break;
        at = text.find_first_of("0123456789", end);
        if (at == std::string_view::npos ||
            text.substr(end, at - end).find_first_not_of(DateSeparatorChars) !=
                std::string_view::npos) {
            return DateReading::BadDate;
        }
    }
    if (parts.size() != 3) return DateReading::BadDate;
    // A first part of four digits with two more parts after it means that the text goes on beyond
    // it, so text[4] exists.
    const bool iso = parts[0].size() == 4 && text[4] == '-';
    const int year = decimal(parts[iso ? 0 : 2]);
    if (year < FirstCommonYear || year > LastCommonYear) return DateReading::OutOfRange;
    return DateReading::BadDate;
}

std::optional<HebrewDate> hebrewDayOf(const CommonDate& date, bool afterSunset) {
    DayNumber j = dayNumber(date);
    // The Hebrew day begins at sunset, so an evening belongs to the next day number: November 19
    // after sunset is reckoned as November 20.
    if (afterSunset) ++j;
    // The added day can carry December 31 of the last year into the year after it.
    if (commonDateOf(j).year > LastCommonYear) return std::nullopt;
    return hebrewDateOf(j);
}

// Goes from one code point to the next and returns at the first that is refused, so only the
// earliest trouble is told. Tabs pass when the caller allows them; the other control characters do
// not.
TextCheck checkText(std::string_view text, bool tabs) {
    std::size_t i = 0;
    while (i < text.size()) {
        // A plain char may be signed, and the comparisons below need bytes from 0 to 255.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0) return TextCheck::NulByte;
        if ((c < 0x20 && !(tabs && c == '\t')) || c == 0x7F) return TextCheck::ControlCharacter;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The length of the sequence and the smallest code point it may
        // carry, so that overlong forms are refused.
        std::size_t length = 0;
        char32_t code = 0, least = 0;
        if ((c & 0xE0) == 0xC0) {
            length = 2, code = c & 0x1F, least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3, code = c & 0x0F, least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4, code = c & 0x07, least = 0x10000;
        } else {
            return TextCheck::NotUtf8;
        }
        // A sequence cut short by the end of the text must be refused before the loop reads its
        // missing bytes.
        if (i + length > text.size()) return TextCheck::NotUtf8;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return TextCheck::NotUtf8;
            // Each further byte adds six bits: for C3 A9 the first leaves 3, and 3 shifted by six
            // with 29 hex added is E9, the letter é.
            code = code << 6 | (next & 0x3F);
        }
        // Beside overlong forms this refuses surrogates and values past the last code point of
        // Unicode. C0 AF, for one, gives 2F hex, below the 80 that two bytes must reach.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return TextCheck::NotUtf8;
        }
        // These control characters take two bytes in UTF-8, so the test on single bytes above does
        // not see them.
        if (code >= 0x80 && code <= 0x9F) return TextCheck::ControlCharacter;
        i += length;
    }
    return TextCheck::Sound;
}

std::string registerFaultText(const RegisterLine& line) {
    if (!line.fault) return {};
    switch (*line.fault) {
        case RegisterFault::NoDate: return "no date";
        case RegisterFault::BadDate:
            return "not a date (month, day and year, or yyyy-mm-dd)";
        case RegisterFault::OutOfRange: return "the date lies outside 1900-2200";
        case RegisterFault::NoName: return "no name after the date";
        case RegisterFault::NulByte: return "a NUL byte in the line";
        case RegisterFault::ControlCharacter: return "a control character in the line";
        case RegisterFault::NotUtf8: return "the line is not UTF-8";
        case RegisterFault::TooLong:
            return "longer than " + std::to_string(RegisterLineLimit) + " bytes";
        case RegisterFault::MisplacedQuote: return "a quote out of place";
        case RegisterFault::FieldCount: return "not as many fields as the header names";
        case RegisterFault::BadSunset: return "after_sunset is neither yes nor no";
        case RegisterFault::BadKind:
            return "the kind is not yahrzeit, birthday or anniversary";
        case RegisterFault::Repeated: return "the same as line " + std::to_string(line.sameAs);
    }
    return {};
}

RegisterLine RegisterReader::read(std::string_view line, bool overlong) {
    // Counted before any return, so that skipped and faulty lines keep the numbers in step with
    // the register.
    ++number_;
    // Left in place, the mark would stick to the first word, and a header's first column or a
    // plain line's date would not be recognized.
    if (number_ == 1 && line.starts_with(ByteOrderMark)) line.remove_prefix(ByteOrderMark.size());
    // The content of such a line is not looked at, and it does not settle the form either.
    if (overlong) return fault(RegisterFault::TooLong);
    // The carriage return of a CRLF ending would otherwise be refused as a control character.
    if (line.ends_with('\r')) line.remove_suffix(1);
    // The whole line is checked, a comment too: its bytes are the file's.
    // Tabs stand between words as blanks do.
    switch (checkText(line, true)) {
        case TextCheck::Sound: break;
        case TextCheck::NulByte: return fault(RegisterFault::NulByte);
        case TextCheck::ControlCharacter: return fault(RegisterFault::ControlCharacter);
        case TextCheck::NotUtf8: return fault(RegisterFault::NotUtf8);
    }
    const std::string_view text = trim(line);
    // A result with neither entry nor fault stands for a line that holds nothing to read.
    if (text.empty() || text.front() == '#') return {};
    // The form is settled once, by the first line with content. A header is used up here, while
    // any other line is already data and goes on to the plain reader below.
    if (form_ == Form::Unknown) {
        if (readHeader(text)) {
            form_ = Form::Csv;
            return {};
        }
        form_ = Form::Plain;
    }
    return form_ == Form::Csv ? csvLine(text) : plainLine(text);
}

bool RegisterReader::readHeader(std::string_view line) {
    std::vector<std::string> fields;
    if (!csvFields(line, fields)) return false;
    // A line that fails halfway leaves some columns behind, but only csvLine reads them, and the
    // CSV form is set only when the whole header is accepted.
    columns_.clear();
    bool name = false, date = false;
    for (const std::string& field : fields) {
        if (sameWord(field, "name")) {
            columns_.push_back(Column::Name);
            name = true;
        } else if (sameWord(field, "date")) {
            columns_.push_back(Column::Date);
            date = true;
        } else if (sameWord(field, "after_sunset")) {
            columns_.push_back(Column::AfterSunset);
        } else if (sameWord(field, "kind")) {
            columns_.push_back(Column::Kind);
        } else {
            return false;
        }
    }
    return name && date;
}

// The order is an optional kind, the date, an optional after-sunset mark, the kind if it did not
// come first, and then the name. Both "birthday 5 12 1960 + Sarah" and "5-12-1960 birthday Sarah"
// are read. An optional word counts only in its place; elsewhere after the date it becomes part of
// the name.
RegisterLine RegisterReader::plainLine(std::string_view line) {
    std::vector<std::string_view> w = words(line);
    RegisterEntry entry;
    // The reader's own occasion holds for a line that names no kind.
    entry.occasion = occasion_;
    std::size_t at = 0;
    bool kindGiven = false;
    if (at < w.size()) {
        if (const auto kind = readOccasion(w[at])) {
            entry.occasion = *kind;
            kindGiven = true;
            ++at;
        }
    }
    if (at >= w.size()) return fault(RegisterFault::NoDate);
    // The date: one word with its separators, or month, day and year as
    // three words of digits.
    std::size_t dateWords = 1;
    // In "11 19 1998 Sarah" the first word has two digits, so the date takes three words;
    // "11-19-1998" is a single word.
    if (digitsOnly(w[at]) && w[at].size() <= 2) dateWords = 3;
    // This must come before the date's last word is looked up, which would otherwise lie past the
    // end of the list.
    if (at + dateWords > w.size()) return fault(RegisterFault::BadDate);
    const std::string_view dateText(w[at].data(), static_cast<std::size_t>(
        w[at + dateWords - 1].data() + w[at + dateWords - 1].size() - w[at].data()));
    // A word with no digit is no date at all.
    if (dateText.find_first_of("0123456789") == std::string_view::npos) {
        return fault(RegisterFault::NoDate);
    }
    if (const auto f = dateFault(readStrictDate(dateText, entry.date))) return fault(*f);
    at += dateWords;
    if (at < w.size() && oneOf(w[at], SunsetMarks)) {
        entry.afterSunset = true;
        ++at;
    }
    if (!kindGiven && at < w.size()) {
        if (const auto kind = readOccasion(w[at])) {
            entry.occasion = *kind;
            ++at;
        }
    }
    if (at >= w.size()) return fault(RegisterFault::NoName);
    // The name is everything from this word to the end of the line, with the blanks between its
    // words kept as typed.
    entry.name = std::string(trim(std::string_view(
        w[at].data(), static_cast<std::size_t>(line.data() + line.size() - w[at].data()))));
    for (char& c : entry.name) {
        if (c == '\t') c = ' ';
    }
    return finished(std::move(entry));
}

RegisterLine RegisterReader::csvLine(std::string_view line) {
    std::vector<std::string> fields;
    if (!csvFields(line, fields)) return fault(RegisterFault::MisplacedQuote);
    // Fields and columns are paired by position, so a row of another length cannot be matched to
    // the header.
    if (fields.size() != columns_.size()) return fault(RegisterFault::FieldCount);
    RegisterEntry entry;
    entry.occasion = occasion_;
    std::optional<RegisterFault> first;   // the first fault, column by column
    const auto note = [&](RegisterFault f) {
        if (!first) first = f;
    };
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string_view field = fields[i];
        switch (columns_[i]) {
            case Column::Name:
                // Broken UTF-8 and NUL bytes were refused for the whole line before it was split,
                // so a control character is all that can be left to report.
                if (checkText(field) != TextCheck::Sound) note(RegisterFault::ControlCharacter);
                entry.name = std::string(trim(field));
                break;
            case Column::Date:
                if (const auto f = dateFault(readStrictDate(field, entry.date))) note(*f);
                break;
            case Column::AfterSunset:
                if (oneOf(field, SunsetYes)) {
                    entry.afterSunset = true;
                } else if (!oneOf(field, SunsetNo)) {
                    note(RegisterFault::BadSunset);
                }
                break;
            case Column::Kind:
                // An empty cell leaves the reader's own occasion in force.
                if (field.empty()) break;
                if (const auto kind = readOccasion(field)) {
                    entry.occasion = *kind;
                } else {
                    note(RegisterFault::BadKind);
                }
                break;
        }
    }
    if (first) return fault(*first);
    return finished(std::move(entry));
}

RegisterLine RegisterReader::finished(RegisterEntry entry) {
    if (entry.name.empty()) return fault(RegisterFault::NoName);
    // A date in range can still fail here, when after sunset moves it past the last year.
    const auto hebrew = hebrewDayOf(entry.date, entry.afterSunset);
    if (!hebrew) return fault(RegisterFault::OutOfRange);
    entry.hebrew = *hebrew;
    entry.line = number_;
    // The same person twice would give two events of one identity.
    std::string key = std::string(occasionName(entry.occasion)) + '\n' + entry.name + '\n' +
                      makeDateText(entry.date) + (entry.afterSunset ? "+" : "");
    const auto [where, added] = seen_.emplace(std::move(key), number_);
    if (!added) {
        RegisterLine line = fault(RegisterFault::Repeated);
        line.sameAs = where->second;
        return line;
    }
    RegisterLine line;
    line.entry = std::move(entry);
    return line;
}

}  // namespace tavorin
