// Everything a user can type, fed with arbitrary bytes: the line editor as a
// state machine and on a console, field splitting, the number reader and the
// date readers of the screens; the command line's readers of numbers, years,
// dates and Hebrew dates and its line reader; what a user's own terminfo
// folder may hold: a compiled entry and its control strings; and the screen
// writer, with pages of any content on terminals of every kind. Each check
// aborts on the first broken rule, which libFuzzer reports as a crash with
// the input that caused it.
//
// Built with -fsanitize=fuzzer by `make fuzz`; input_replay.cpp gives the same
// entry point a main that runs saved inputs as an ordinary test.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

#include "cli/hebrew_reader.h"
#include "cli/line_reader.h"
#include "cli/places.h"
#include "unix/key_decoder.h"
#include "console/line_input.h"
#include "console/memory_console.h"
#include "console/menu_mouse.h"
#include "unix/mouse_tracker.h"
#include "unix/screen_writer.h"
#include "unix/terminfo.h"
#include "screens/windows.h"
#include "engine/engine.h"
#include "screens/conversion_menu.h"
#include "screens/screens.h"
#include "words/date_text.h"
#include "words/hebrew_script.h"
#include "words/list_text.h"
#include "words/number_text.h"
#include "words/readers.h"
#include "support/model_terminal.h"

namespace {

using namespace tavorin;
using namespace tavorin::cli;

#define FUZZ_CHECK(cond)                                                             \
    do {                                                                             \
        if (!(cond)) {                                                               \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                            \
        }                                                                            \
    } while (0)

// Keys from bytes: most bytes type themselves (controls included); the top
// 32 values stand for the extended keys and a few codes no key has.
constexpr KeyCode ExtendedKeys[32] = {
    Key::Up, Key::Down, Key::Left, Key::Right, Key::Home, Key::End, Key::PgUp, Key::PgDn,
    Key::Ins, Key::Del, Key::Ins, Key::Del, Key::Left, Key::Right, Key::Home, Key::End,
    Key::F1, static_cast<KeyCode>(Key::F1 + 256), static_cast<KeyCode>(Key::F1 + 9 * 256),
    Key::F11, Key::F12, Key::Esc, Key::CtrlY, Key::Backspace, Key::Tab, 256, 0xFFFF, 0x8000,
    0x0100 + 'a', 0x1E00, 127, 255,
};

KeyCode keyOf(std::uint8_t b) { return b >= 0xE0 ? ExtendedKeys[b - 0xE0] : b; }

std::vector<KeyCode> keysOf(std::string_view bytes) {
    std::vector<KeyCode> keys;
    for (char c : bytes) keys.push_back(keyOf(static_cast<std::uint8_t>(c)));
    return keys;
}

// A console whose script, once used up, answers Enter, so that every prompt
// and error box ends.
struct FuzzConsole {
    MemoryConsole console;
    FuzzConsole() {
        console.onScriptEnd = [](MemoryConsole& c) { c.pushKey(Key::Enter); };
        console.onSnap = [](const std::string&) {};
        console.screen().setTextMode();
    }
};

// The editor: whatever the keys, the text keeps its length, the offset stays
// within 0..width, Esc brings back the entry text, and editField on a console
// ends with exactly the text the state machine gives, shown in place.
void checkEditor(std::string_view data) {
    if (data.empty()) return;
    const int width = 1 + static_cast<std::uint8_t>(data[0]) % 24;
    data.remove_prefix(1);
    // A field starts with text the program put there: no control codes.
    std::string entry(static_cast<std::size_t>(width), ' ');
    for (std::size_t i = 0; i < entry.size() && i < data.size(); ++i)
        if (static_cast<std::uint8_t>(data[i]) >= 32) entry[i] = data[i];
    data.remove_prefix(std::min(data.size(), entry.size()));
    const std::vector<KeyCode> keys = keysOf(data);

    EditorState state = startEditing(entry);
    std::size_t used = 0;
    bool done = false;
    for (KeyCode key : keys) {
        ++used;
        const EditStep step = applyEditKey(state, key);
        FUZZ_CHECK(state.text.size() == entry.size());
        FUZZ_CHECK(state.offset >= 0 && state.offset <= width);
        FUZZ_CHECK(state.entry == entry);
        if (key == Key::Esc) FUZZ_CHECK(state.text == entry && state.offset == 0);
        if (key == Key::CtrlY) FUZZ_CHECK(state.text == std::string(entry.size(), ' '));
        if (step.done) {
            FUZZ_CHECK(key == Key::Enter);
            done = true;
            break;
        }
    }
    if (!done) applyEditKey(state, Key::Enter);

    FuzzConsole fc;
    TextScreen& screen = fc.console.screen();
    const int row = 1 + static_cast<int>(entry[0] & 0x7F) % ScreenRows;
    // Room for the cursor behind the field, as every prompt leaves.
    const int column = 1 + static_cast<int>(data.size() % static_cast<std::size_t>(ScreenColumns - width));
    for (std::size_t i = 0; i < used; ++i) fc.console.pushKey(keys[i]);
    screen.placeCursor(row, column);
    std::string text = entry;
    editField(fc.console, text);
    FUZZ_CHECK(text == state.text);
    FUZZ_CHECK(screen.cursorRow() == row);
    FUZZ_CHECK(screen.cursorColumn() == column + state.offset);
    for (int i = 0; i < width; ++i)
        FUZZ_CHECK(screen.glyphAt(row, column + i) == static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]));
}

// Fields: none holds a separator or is empty before the first empty slot,
// and together they are the text with its separators taken out.
void checkFields(std::string_view text, std::string_view separators) {
    FieldList fields;
    for (int slot = 1; slot <= 20; ++slot) fields[slot] = "old";
    splitFields(text, separators, fields);
    std::string joined;
    int slot = 1;
    for (; slot <= 20 && !fields[slot].empty(); ++slot) {
        FUZZ_CHECK(fields[slot].find_first_of(separators) == std::string::npos);
        joined += fields[slot];
    }
    if (slot <= 20) {
        for (int later = slot + 1; later <= 20; ++later) FUZZ_CHECK(fields[later] == "old");
        std::string bare;
        for (char c : text)
            if (separators.find(c) == std::string_view::npos) bare += c;
        FUZZ_CHECK(joined == bare);
    }

    // takeField by hand: what it leaves starts with the next field.
    std::string rest(text);
    for (int n = 1; n <= 20 && n < slot; ++n) {
        const std::string field = takeField(rest, separators);
        FUZZ_CHECK(field == fields[n]);
        FUZZ_CHECK(rest.empty() || separators.find(rest.front()) == std::string_view::npos);
    }
}

// The number reader against the C library: the longest leading part that
// reads as a decimal number, through strtod, rounded halves away from zero.
void checkNumber(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    const std::size_t start = pos;
    auto digitsFrom = [&](std::size_t p) {
        while (p < text.size() && text[p] >= '0' && text[p] <= '9') ++p;
        return p;
    };
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    std::size_t end = digitsFrom(pos);
    bool any = end > pos;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fraction = digitsFrom(end + 1);
        if (any || fraction > end + 1) {
            any = true;
            end = fraction;
        }
    }
    double expected = 0;
    if (any) {
        if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
            std::size_t e = end + 1;
            if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
            const std::size_t exponentEnd = digitsFrom(e);
            if (exponentEnd > e) end = exponentEnd;
        }
        const std::string number(text.substr(start, end - start));
        expected = std::round(std::strtod(number.c_str(), nullptr));
    }
    const NumberReading r = readNumber(text);
    const bool inRange = expected >= -32768 && expected <= 32767;
    FUZZ_CHECK(r.inRange == inRange);
    if (inRange) FUZZ_CHECK(r.value == static_cast<std::int16_t>(expected));
    else FUZZ_CHECK(r.value == (expected < 0 ? -32768 : 32767));
    FUZZ_CHECK(readClampedNumber(text) == r.value);
}

// A typed common date: accepted only as a real date of 1900-2200, whose
// normal form is accepted again as the same date.
void checkCommonDate(std::string_view typed) {
    const std::string text(typed.substr(0, 40));
    FieldList fields;
    if (const auto date = readCommonDate(text, fields)) {
        FUZZ_CHECK(date->year >= 1900 && date->year <= 2200);
        FUZZ_CHECK(commonDateOf(dayNumber(*date)) == *date);
        FieldList again;
        FUZZ_CHECK(readCommonDate(makeDateText(*date), again) == date);
    }
}

// Thrown when a screen asks for more keys than the input had.
struct KeysUsedUp {};

// The row that shows a conversion result (black on white across the
// frame), or 0; typed text may hold " ==> " too.
int resultRow(const MemoryConsole& console) {
    const TextScreen& screen = console.screen();
    const Page& page = screen.page(screen.visiblePage());
    for (int row = 1; row <= ScreenRows; ++row) {
        const Cell& inside = page[static_cast<std::size_t>((row - 1) * ScreenColumns + 1)];
        if (inside.attr == 0x70 && console.rowText(row).find(" ==> ") != std::string::npos)
            return row;
    }
    return 0;
}

// A conversion screen with the input as its keys (typed into the prompts,
// editing keys and Enter included) until they run out. Whatever stage it
// reached, no more than three pop-ups are up, and a result on the screen is
// the date pair the run keeps, each the other's conversion.
void checkConversionScreen(std::string_view data, bool hebrewFirst) {
    FuzzConsole fc;
    fc.console.onScriptEnd = [](MemoryConsole&) { throw KeysUsedUp{}; };
    RunState state(fc.console);
    state.windows = startPopupWindows(false);
    state.currentCommonDate = CommonDate{1, 1, 2000};
    state.currentHebrewDate = state.offeredHebrewDate = HebrewDate{4, 23, 5760};
    for (KeyCode key : keysOf(data)) fc.console.pushKey(key);
    try {
        if (hebrewFirst) runHebrewToCommon(state);
        else runCommonToHebrew(state);
    } catch (const KeysUsedUp&) {
    }
    FUZZ_CHECK(fc.console.screen().visiblePage() <= 3);
    if (const int row = resultRow(fc.console)) {
        const HebrewDate& hebrew = state.currentHebrewDate;
        const CommonDate& common = state.currentCommonDate;
        FUZZ_CHECK(state.offeredHebrewDate == hebrew);
        // The last common days, from 1 Tishri 5961 to 12-31-2200, fall in
        // the Hebrew year after the prompt's range.
        if (hebrewFirst || hebrew.year <= LastHebrewYear)
            FUZZ_CHECK(isValidHebrewDate(hebrew));
        else
            FUZZ_CHECK(hebrew.year == LastHebrewYear + 1 && common.month >= 9 &&
                       common.year == 2200);
        FUZZ_CHECK(commonDateOf(dayNumber(common)) == common);
        FUZZ_CHECK(hebrewToCommonDate(hebrew) == common);
        if (common.year >= FirstCommonYear) FUZZ_CHECK(commonToHebrew(common) == hebrew);
        const std::string line = fc.console.rowText(row);
        FUZZ_CHECK(line.find(longHebrewDate(hebrew)) != std::string::npos);
        FUZZ_CHECK(line.find(longCommonDate(makeDateText(common))) != std::string::npos);
    }
}

// The Hebrew date check on any record the readers could produce: out of
// range is false, never a look-up outside the tables.
void checkHebrewRecord(std::string_view data) {
    if (data.size() < 8) return;
    HebrewDate date;
    std::memcpy(&date.month, data.data(), sizeof date.month);
    std::memcpy(&date.year, data.data() + 2, sizeof date.year);
    std::memcpy(&date.day, data.data() + 4, sizeof date.day);
    if (isValidHebrewDate(date)) {
        FUZZ_CHECK(date.year >= FirstHebrewYear && date.year <= LastHebrewYear);
        FUZZ_CHECK(date.month >= 1 && date.month <= 13 && date.day >= 1 && date.day <= 30);
        FUZZ_CHECK(isValidCommonDate(hebrewToCommon(date)));
    }
}

}  // namespace

// Every key the decoder can give: a code page 437 character or control, or
// one of the extended keys.
bool isKnownKey(KeyCode k) {
    static constexpr KeyCode Extended[] = {Key::Up,  Key::Down, Key::Left, Key::Right, Key::Home,
                                           Key::End, Key::PgUp, Key::PgDn, Key::Ins,   Key::Del,
                                           Key::F11, Key::F12};
    if (k >= 1 && k <= 255) return true;
    for (KeyCode e : Extended)
        if (k == e) return true;
    for (int n = 1; n <= 10; ++n)
        if (k == Key::F(n)) return true;
    return false;
}

struct Decoded {
    std::vector<KeyCode> keys;
    std::vector<MouseReport> reports;
};

Decoded drain(KeyDecoder& d) {
    Decoded out;
    while (!d.empty()) {
        const DecodedInput in = d.next();
        if (in.isMouse) out.reports.push_back(in.mouse);
        else out.keys.push_back(in.key);
    }
    return out;
}

// The terminal's bytes, as the console reads them: whatever the bytes and
// however the reads cut them, the keys are known ones, the same as from one
// read, and the mouse reports drive the tracker within its limits.
void checkKeyDecoder(std::string_view data) {
    if (data.empty()) return;
    const std::size_t cut = static_cast<std::uint8_t>(data[0]) % 7 + 1;
    const auto encoding = (data[0] & 0x80) ? ByteEncoding::Cp437 : ByteEncoding::Utf8;
    data.remove_prefix(1);

    KeyDecoder whole(encoding);
    whole.feed(data, 0);
    whole.flush();
    const Decoded a = drain(whole);
    FUZZ_CHECK(!whole.inSequence() && whole.deadline() == -1);

    KeyDecoder pieces(encoding);
    for (std::size_t i = 0; i < data.size(); i += cut)
        pieces.feed(data.substr(i, cut), static_cast<KeyDecoder::Millis>(i));
    pieces.flush();
    const Decoded b = drain(pieces);
    FUZZ_CHECK(a.keys == b.keys);
    FUZZ_CHECK(a.reports.size() == b.reports.size());

    for (KeyCode k : a.keys) FUZZ_CHECK(isKnownKey(k));
    MouseTracker tracker;
    for (const MouseReport& r : a.reports) {
        tracker.take(r);
        if (r.x > 0 && r.y > 0) FUZZ_CHECK(r.x <= KeyDecoder::NumberLimit && r.y <= KeyDecoder::NumberLimit);
        const int buttons = tracker.takeButtons();
        FUZZ_CHECK((buttons & ~(LeftButton | RightButton)) == 0);
    }
    const MouseMotion m = tracker.takeMotion();
    FUZZ_CHECK(std::abs(m.dx) <= MotionLimit && std::abs(m.dy) <= MotionLimit);

    // With the Esc delay: a pause after the bytes gives the keys a final
    // flush gives, and nothing waits any more.
    KeyDecoder timed(encoding);
    timed.feed(data, 0);
    timed.expire(KeyDecoder::DefaultEscDelay);
    FUZZ_CHECK(!timed.inSequence());
    FUZZ_CHECK(drain(timed).keys == a.keys);
}

// Motion counts of any size, as a menu follows them: the highlight stays on
// an item, moves at most one a pass, and a pass with no new motion ends up
// still.
void checkMenuMotion(std::string_view data) {
    MemoryConsole console(MemoryConsole::Options{.mouse = true});
    console.onScriptEnd = [](MemoryConsole&) {};
    const int n = data.empty() ? 1 : static_cast<std::uint8_t>(data[0]) % 9 + 1;
    MenuMouse mouse(console);
    int row = 1;
    for (std::size_t i = 1; i + 4 <= data.size(); i += 4) {
        std::int32_t dy = 0;
        std::memcpy(&dy, data.data() + i, 4);
        console.pushMotion(0, dy);
        console.pollKey();
        for (int pass = 0; pass < 64; ++pass) {
            const int next = mouse.follow(row, n);
            FUZZ_CHECK(next >= 1 && next <= n);
            FUZZ_CHECK(std::abs(next - row) <= 1);
            row = next;
        }
    }
}

// A terminal description from the user's folder: read or refused, never
// past its end; its control strings expand to a bounded text.
void checkTerminfo(std::string_view bytes) {
    if (const auto entry = parseTerminfo(bytes)) {
        for (const auto& s : entry->strings) FUZZ_CHECK(!s || s->size() < bytes.size());
        for (const auto& cap : entry->extended) FUZZ_CHECK(cap.name.size() < bytes.size());
    }
    const std::string out = expandControl(bytes, {24, 79, -1, 1000000, 0, 7, 255, 3, 9});
    // Each character of the control gives at most one conversion's text.
    FUZZ_CHECK(out.size() <= bytes.size() * 2048 + 1);
}

// ---- The command line's readers ----

// The value of a run of plain decimal digits, past 16 bits as 99999.
std::optional<long> digitsValue(std::string_view text) {
    if (text.empty()) return std::nullopt;
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = std::min(value * 10 + (c - '0'), 99999L);
    }
    return value;
}

std::string_view withoutSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

bool isDateSeparator(char c) { return DateSeparators.find(c) != std::string_view::npos; }

// A date argument or line as the command line must take it: three runs of
// digits between runs of separators and nothing else (blanks around
// aside), month-day-year, or ISO year-month-day with single dashes; a real
// date of the range. Anything else is refused.
std::optional<CommonDate> wholeDateAsTheRuleSays(std::string_view text, bool& iso) {
    text = withoutSpaces(text);
    std::vector<std::string_view> groups;
    std::vector<std::string_view> between;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        if (i == start) return std::nullopt;   // a separator first, or another byte
        groups.push_back(text.substr(start, i - start));
        if (i == text.size()) break;
        const std::size_t gap = i;
        while (i < text.size() && isDateSeparator(text[i])) ++i;
        if (i == gap || i == text.size()) return std::nullopt;
        between.push_back(text.substr(gap, i - gap));
    }
    if (groups.size() != 3) return std::nullopt;
    iso = groups[0].size() == 4 && groups[1].size() <= 2 && groups[2].size() <= 2 &&
          between[0] == "-" && between[1] == "-";
    const long month = *digitsValue(groups[iso ? 1 : 0]);
    const long day = *digitsValue(groups[iso ? 2 : 1]);
    const long year = *digitsValue(groups[iso ? 0 : 2]);
    if (month < 1 || month > 12 || year < FirstCommonYear || year > LastCommonYear || day < 1) return std::nullopt;
    const CommonDate date{static_cast<std::int16_t>(month), static_cast<std::int16_t>(day),
                          static_cast<std::int16_t>(year)};
    if (day > commonMonthLength(date.month, date.year)) return std::nullopt;
    return date;
}

// The readers a script's arguments and lines go through: a number is plain
// digits and nothing more, a date one date and nothing after it, a year
// either calendar's by its range. What the strict date reader takes, the
// date prompt reads the same.
void checkCommandLineReaders(std::string_view text) {
    const std::optional<long> digits = digitsValue(text);
    const std::optional<std::int16_t> number = readDigits(text);
    FUZZ_CHECK(number.has_value() == (digits && *digits <= 32767));
    if (number) FUZZ_CHECK(*number == *digits);

    bool iso = false;
    const std::optional<CommonDate> expected = wholeDateAsTheRuleSays(text, iso);
    const std::optional<CommonDate> date = readWholeCommonDate(text);
    FUZZ_CHECK(date.has_value() == expected.has_value());
    if (date) {
        FUZZ_CHECK(date->month == expected->month && date->day == expected->day &&
                   date->year == expected->year);
        FUZZ_CHECK(isValidCommonDate(makeDateText(*date)));
        // Both written forms read back as the same day.
        const std::string normal = makeDateText(*date);
        const std::string isoForm = normal.substr(6) + "-" + normal.substr(0, 2) + "-" + normal.substr(3, 2);
        for (const std::string& form : {normal, isoForm}) {
            const auto again = readWholeCommonDate(form);
            FUZZ_CHECK(again && again->month == date->month && again->day == date->day &&
                       again->year == date->year);
        }
        // Month-day-year with short enough slots: the prompt agrees.
        bool shortSlots = true;
        std::size_t run = 0;
        for (char c : text) {
            run = (c >= '0' && c <= '9') ? run + 1 : 0;
            if (run > 4) shortSlots = false;
        }
        if (!iso && shortSlots) {
            FieldList fields;
            const auto prompt = readCommonDate(text, fields);
            FUZZ_CHECK(prompt && *prompt == *date);
        }
    }

    const std::optional<GivenYear> year = readWholeGivenYear(text);
    const std::optional<long> yearDigits = digitsValue(withoutSpaces(text));
    const bool common = yearDigits && *yearDigits >= FirstCommonYear && *yearDigits <= LastCommonYear;
    const bool hebrew = yearDigits && *yearDigits >= FirstHebrewYear && *yearDigits <= LastHebrewYear;
    FUZZ_CHECK(year.has_value() == (common || hebrew));
    if (year) {
        FUZZ_CHECK(year->mode == (common ? YearMode::Common : YearMode::Hebrew));
        if (common) FUZZ_CHECK(year->commonYear == *yearDigits && year->hebrewYear == toHebrewYear(year->commonYear));
        else FUZZ_CHECK(year->hebrewYear == *yearDigits && year->commonYear == toCommonYear(year->hebrewYear));
    }
}

// The Hebrew date reader of `hebrew`: what it takes is a real date of the
// range whose year is the line's first word and whose day is its last, in
// digits; the date written back, its month by number, by the program's name
// or by the Hebrew one, reads as the same day, as a line and as arguments.
void checkHebrewReader(std::string_view text) {
    const HebrewReading r = readHebrewLine(text);
    if (r.error) {
        FUZZ_CHECK(*r.error == Message::HebrewYear || *r.error == Message::InvalidHebrewDate);
        return;
    }
    FUZZ_CHECK(isValidHebrewDate(r.date));
    FUZZ_CHECK(r.date.year >= FirstHebrewYear && r.date.year <= LastHebrewYear);
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    FUZZ_CHECK(first != std::string_view::npos);
    const std::string_view words = text.substr(first, last + 1 - first);
    FUZZ_CHECK(digitsValue(words.substr(0, words.find(' '))) == r.date.year);
    FUZZ_CHECK(digitsValue(words.substr(words.rfind(' ') + 1)) == r.date.day);

    const std::string year = std::to_string(r.date.year);
    const std::string day = std::to_string(r.date.day);
    for (const std::string& month : {std::to_string(r.date.month), std::string(hebrewMonthName(r.date)),
                                     std::string(monthNameInHebrew(r.date.year, r.date.month))}) {
        const HebrewReading line = readHebrewLine(year + " " + month + " " + day);
        FUZZ_CHECK(!line.error && line.date == r.date);
        const HebrewReading parts = readHebrewDate(year, month, day);
        FUZZ_CHECK(!parts.error && parts.date == r.date);
    }
}

// Standard input a line at a time, as `convert -` reads it, with the reads
// cut where the input's first byte says (a packet socket gives one packet
// a read): the lines are the text between LF, CR LF and CR, a line end cut
// between two reads included; each line longer than the longest the
// reader keeps is refused by its number; the last line needs no end.
void checkLineReader(std::string_view data) {
    if (data.empty()) return;
    const std::size_t cut = std::max<std::size_t>(1 + static_cast<std::uint8_t>(data[0]) % 64,
                                                  data.size() / 64 + 1);
    data.remove_prefix(1);

    std::vector<std::string_view> expected;
    std::size_t start = 0;
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (data[i] != '\n' && data[i] != '\r') continue;
        expected.push_back(data.substr(start, i - start));
        if (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < data.size()) expected.push_back(data.substr(start));

    int pair[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0) return;
    for (std::size_t i = 0; i < data.size(); i += cut) {
        const std::string_view piece = data.substr(i, cut);
        FUZZ_CHECK(send(pair[1], piece.data(), piece.size(), 0) == static_cast<ssize_t>(piece.size()));
    }
    close(pair[1]);
    const int savedInput = dup(STDIN_FILENO);
    dup2(pair[0], STDIN_FILENO);
    close(pair[0]);

    char* said = nullptr;
    std::size_t saidSize = 0;
    Run run;
    run.err = open_memstream(&said, &saidSize);
    std::vector<std::pair<long, std::string>> visited;
    forEachLine(run, Message::InvalidDate, [&](std::string_view line, long number) {
        visited.emplace_back(number, std::string(line));
    });
    std::fclose(run.err);
    const std::string refusals(said, saidSize);
    std::free(said);
    dup2(savedInput, STDIN_FILENO);
    close(savedInput);

    std::size_t next = 0;
    std::string expectedRefusals;
    for (std::size_t n = 0; n < expected.size(); ++n) {
        const long number = static_cast<long>(n) + 1;
        if (expected[n].size() > LongestLine) {
            expectedRefusals += "tavorin: line " + std::to_string(number) + ": " +
                                messageText(Message::InvalidDate) + "\n";
            continue;
        }
        FUZZ_CHECK(next < visited.size());
        FUZZ_CHECK(visited[next].first == number && visited[next].second == expected[n]);
        ++next;
    }
    FUZZ_CHECK(next == visited.size());
    FUZZ_CHECK(refusals == expectedRefusals);
    FUZZ_CHECK(run.failed == !expectedRefusals.empty());
}

// The screen writer on a model terminal, with the terminal's kind, size
// and the page's place from the first bytes and runs of changed cells from
// the rest (position, length, glyph, attribute; a length with its top bit
// set draws at that point, the next bit draws every cell): after each
// update the model shows the page, never wrote past its edge or scrolled,
// and the writer's copy is the page.
void checkScreenWriter(std::string_view data) {
    if (data.size() < 2) return;
    const auto flags = static_cast<std::uint8_t>(data[0]);
    const auto place = static_cast<std::uint8_t>(data[1]);
    data.remove_prefix(2);
    const bool erase = (flags & 1) != 0;
    const bool lateWrap = (flags & 2) != 0;
    const bool autoMargins = (flags & 4) != 0;
    const DisplayCaps caps{(flags & 8) != 0, (flags & 16) != 0, (flags & 32) != 0};
    const int top = place & 3;
    const int left = (place >> 2) & 3;
    const int rows = ScreenRows + top + ((place >> 4) & 3);
    const int columns = ScreenColumns + left + ((place >> 6) & 3);
    ScreenWriter writer(testing::modelCodes(erase, lateWrap, autoMargins), caps);
    testing::ModelTerminal terminal(rows, columns, autoMargins, lateWrap);
    const bool lastCellMayStay = autoMargins && !lateWrap && top + ScreenRows == rows &&
                                 left + ScreenColumns == columns;
    Page page{};
    Page shown{};
    const auto draw = [&](bool all) {
        terminal.run(writer.update(page, shown, all, top, left, rows, columns));
        FUZZ_CHECK(terminal.fault().empty());
        FUZZ_CHECK(std::equal(page.begin(), page.end() - (lastCellMayStay ? 1 : 0), shown.begin()));
        FUZZ_CHECK(testing::modelDifference(terminal, page, writer, top, left, lastCellMayStay).empty());
    };
    draw(true);
    // Enough changes for any page; more would only slow each run.
    constexpr std::size_t MostChanges = 48;
    for (std::size_t i = 0; i + 5 <= data.size() && i < MostChanges * 5; i += 5) {
        const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(data[i + k]); };
        const std::size_t at = ((std::size_t{byte(0)} << 8) | byte(1)) % page.size();
        const int run = 1 + (byte(2) & 0x3F);
        for (int k = 0; k < run && at + static_cast<std::size_t>(k) < page.size(); ++k)
            page[at + static_cast<std::size_t>(k)] = Cell{byte(3), byte(4)};
        if ((byte(2) & 0x80) != 0) {
            draw((byte(2) & 0x40) != 0);
            // The cursor parked somewhere, as a prompt leaves it.
            terminal.run(writer.placeCursor(1 + byte(3) % ScreenRows, 1 + byte(4) % ScreenColumns,
                                            top, left));
        }
    }
    draw(false);
}

// The place readers: a config file, a city, a zone name, degrees. A zone
// name that passes stays inside the zone folder; every fault of a config
// file names its line and shows no control byte; degrees keep their bound.
static void checkPlaceReaders(std::string_view bytes) {
    const ConfigReading config = readConfig(bytes);
    for (const std::string& fault : config.faults) {
        FUZZ_CHECK(fault.rfind("line ", 0) == 0);
        for (char c : fault) FUZZ_CHECK(static_cast<unsigned char>(c) >= 32 && c != 127);
    }
    if (config.settings.zone) FUZZ_CHECK(isZoneName(*config.settings.zone));
    if (config.settings.latitude) FUZZ_CHECK(std::fabs(*config.settings.latitude) <= 90);
    if (isZoneName(bytes)) {
        FUZZ_CHECK(!bytes.starts_with('/') && bytes.find("..") == std::string_view::npos);
        FUZZ_CHECK(bytes.find('\0') == std::string_view::npos);
    }
    if (const auto degrees = readDegrees(bytes, 180)) FUZZ_CHECK(std::fabs(*degrees) <= 180);
    static const std::vector<ZoneCity> cities = readZoneTable(
        "IL\t+314650+0351326\tAsia/Jerusalem\nUS\t+404251-0740023\tAmerica/New_York\n"
        "US\t+394606-0860929\tAmerica/Indiana/Indianapolis\tEastern - IN\n" +
        std::string(bytes.substr(0, 64)));
    const CityLookup lookup = findCity(cities, bytes);
    FUZZ_CHECK(lookup.found == nullptr || !lookup.ambiguous);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // What a user types into a screen is short; past this the keys only
    // make each run slower, while a terminfo entry needs all its bytes.
    constexpr std::size_t TypedBytes = 256;
    const std::string_view typed = bytes.substr(0, TypedBytes);
    checkEditor(typed);
    checkFields(typed, DateSeparators);
    checkFields(typed, " ");
    checkNumber(typed);
    checkCommonDate(typed);
    checkHebrewRecord(typed);
    checkConversionScreen(typed, true);
    checkConversionScreen(typed, false);
    checkMenuMotion(typed);
    checkCommandLineReaders(typed);
    checkHebrewReader(typed);
    checkLineReader(bytes);
    checkPlaceReaders(typed);
    checkKeyDecoder(bytes);
    checkTerminfo(bytes);
    // A compiled entry (its magic number first, 0432 or 01036 little-endian)
    // is the terminfo reader's; the writer's own inputs are anything else,
    // and its pages cost the most of all the checks.
    const std::string_view magic = bytes.substr(0, 2);
    const bool compiledEntry = magic == "\x1a\x01" || magic == "\x1e\x02";
    if (!compiledEntry) checkScreenWriter(bytes);
    return 0;
}
