// The one file that drives the terminal: its modes, its control strings from
// terminfo, what it is sent and what it sends.
#include "unix/terminal_console.h"

#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>

#include "console/cp437.h"
#include "unix/screen_writer.h"
#include "unix/key_decoder.h"
#include "unix/locale_charset.h"
#include "unix/mouse_tracker.h"
#include "unix/rendition.h"
#include "unix/terminal_signals.h"
#include "unix/terminfo.h"

namespace tavorin {

namespace {

// Type-ahead: what is read waits here for the program, as in a PC's
// keyboard buffer; past it a key is dropped with a beep. Reads are sized to
// the room left, so the rest waits in the terminal's own buffer.
constexpr std::size_t TypeAheadKeys = 64;
constexpr std::size_t ReadBatchBytes = 256;

// Any-motion and SGR mouse reports, over the button reports of XM.
constexpr const char* MouseOn = "\033[?1003h\033[?1006h";
constexpr const char* MouseOff = "\033[?1006l\033[?1003l\033[?1002l\033[?1000l";

// Once the program is ending on a signal, how long a write waits for a
// terminal that takes nothing; and how much goes at a time to one whose
// descriptor blocks.
constexpr int EndingWaitMillis = 400;
constexpr std::size_t BlockingChunk = 256;

constexpr const char* TooSmallNotice = "Please make the terminal at least 80 x 25.";

// The line-drawing letter (as in terminfo's acsc) for a code page 437 code,
// for a terminal whose locale cannot show Unicode; 0 where there is none.
constexpr std::array<char, 256> AcsLetter = [] {
    std::array<char, 256> t{};
    // arrows, diamond, bullet
    t[4] = '`'; t[7] = '~'; t[24] = '-'; t[25] = '.'; t[26] = '+'; t[27] = ',';
    t[30] = '-'; t[31] = '.'; t[16] = '+'; t[17] = ',';
    // shades and blocks
    t[176] = 'h'; t[177] = 'a'; t[178] = 'a'; t[219] = '0'; t[254] = '0';
    // verticals and horizontals, single and double alike
    t[179] = 'x'; t[186] = 'x'; t[196] = 'q'; t[205] = 'q';
    // corners
    t[218] = 'l'; t[201] = 'l'; t[213] = 'l'; t[214] = 'l';
    t[191] = 'k'; t[187] = 'k'; t[183] = 'k'; t[184] = 'k';
    t[192] = 'm'; t[200] = 'm'; t[211] = 'm'; t[212] = 'm';
    t[217] = 'j'; t[188] = 'j'; t[189] = 'j'; t[190] = 'j';
    // tees and crosses
    t[195] = 't'; t[198] = 't'; t[199] = 't'; t[204] = 't';
    t[180] = 'u'; t[181] = 'u'; t[182] = 'u'; t[185] = 'u';
    t[194] = 'w'; t[203] = 'w'; t[209] = 'w'; t[210] = 'w';
    t[193] = 'v'; t[202] = 'v'; t[207] = 'v'; t[208] = 'v';
    t[197] = 'n'; t[206] = 'n'; t[215] = 'n'; t[216] = 'n';
    // symbols
    t[248] = 'f'; t[241] = 'g'; t[250] = '~'; t[249] = '~'; t[243] = 'y'; t[242] = 'z';
    t[227] = '{'; t[156] = '}';
    return t;
}();

// Text broken at its blanks into lines of at most `width` columns; a word
// longer than a line is cut to it.
std::vector<std::string> wrappedWords(std::string_view text, int width) {
    std::vector<std::string> lines;
    if (width <= 0) return lines;
    const auto most = static_cast<std::size_t>(width);
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string_view word = text.substr(at, std::min(end - at, most));
        if (!line.empty() && line.size() + 1 + word.size() > most) {
            lines.push_back(line);
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
        at = end + 1;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// A name from outside, as an error line may show it: printable ASCII only
// (a control byte would be obeyed by the terminal), and not too long.
std::string shownName(const char* name) {
    constexpr std::size_t Longest = 64;
    const std::string_view text = name != nullptr ? name : "";
    std::string out;
    for (const char ch : text.substr(0, Longest)) {
        const auto c = static_cast<unsigned char>(ch);
        out += c >= 0x20 && c < 0x7F ? ch : '?';
    }
    if (text.size() > Longest) out += "...";
    return out;
}

KeyDecoder::Millis nowMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The Esc delay: ESCDELAY in milliseconds where it is set and sane.
KeyDecoder::Millis escDelay() {
    const char* text = std::getenv("ESCDELAY");
    if (text == nullptr || *text == '\0') return KeyDecoder::DefaultEscDelay;
    char* end = nullptr;
    const long ms = std::strtol(text, &end, 10);
    if (*end != '\0' || ms < 0 || ms > 10000) return KeyDecoder::DefaultEscDelay;
    return ms;
}

// Everything about the terminal lives here, once per process, so that the
// signal and terminate handlers can put the terminal back.
struct Terminal {
    Terminfo info;
    ControlStatics statics;   // the entry's %PA-%PZ, kept between its strings
    bool active = false;
    bool utf8 = true;
    DisplayCaps caps;
    bool hasMouse = false;
    std::string mouseOn;
    std::string mouseOff;
    const std::string* cursorStyle = nullptr;   // terminfo Ss
    std::string cursorStyleEnd;                 // terminfo Se
    std::array<char, 128> lineDrawing{};        // acsc: letter -> the terminal's character
    termios shellModes{};
    bool shellModesSaved = false;
    int rows = 0;
    int columns = 0;

    // What the terminal shows now.
    Page shown{};
    bool repaintAll = true;
    std::uint64_t renderedRevision = ~0ull;
    bool tooSmall = false;
    int top = 0;
    int left = 0;
    int cursorVisibility = -1;
    CursorShape cursorShape{-1, -1};

    KeyDecoder decoder;
    std::deque<KeyCode> keys;
    MouseTracker mouse;
    bool inputGone = false;

    // What puts the terminal back, made up front for the signal handlers.
    std::string restoreBytes;

    int out = STDOUT_FILENO;       // where output goes
    bool outNonBlocking = false;
    bool outputGivenUp = false;    // ending, and the terminal took nothing

    std::unique_ptr<ScreenWriter> writer;
};

Terminal term;

// A control string as the terminal is sent it, empty where it has none.
std::string control(TermString name) {
    const std::string* s = term.info.string(name);
    return s != nullptr ? withoutPadding(*s) : std::string();
}

std::string controlWith(TermString name, int a, int b = 0) {
    const std::string* s = term.info.string(name);
    return s != nullptr ? expandControl(*s, {a, b}, term.statics) : std::string();
}

bool has(TermString name) { return term.info.string(name) != nullptr; }

// Whether every control string the program expands stays within the bound
// with the parameters it may be given: an entry with one that does not is
// refused, not sent by the megabyte.
bool controlsFit(const Terminfo& info) {
    constexpr int Largest = 65535;   // a terminal's size and the counts of moves
    const TermString moves[] = {TermString::CursorAddress, TermString::ColumnAddress,
                                TermString::RowAddress, TermString::ParmRight,
                                TermString::EraseChars};
    const TermString colours[] = {TermString::SetAnsiForeground, TermString::SetAnsiBackground,
                                  TermString::SetForeground, TermString::SetBackground};
    for (const TermString name : moves) {
        const std::string* s = info.string(name);
        if (s != nullptr && (!expansionFits(*s, {Largest, Largest}) || !expansionFits(*s, {0, 0})))
            return false;
    }
    for (const TermString name : colours) {
        const std::string* s = info.string(name);
        for (const int c : {0, 7, 8, 15, 255}) {
            if (s != nullptr && !expansionFits(*s, {c})) return false;
        }
    }
    for (const char* name : {"XM", "Ss"}) {
        const std::string* s = info.extendedString(name);
        for (const int p : {0, 1, 3}) {
            if (s != nullptr && !expansionFits(*s, {p})) return false;
        }
    }
    return true;
}

// All attributes off and, where colours were used, the terminal's own
// colours back (some terminals keep them through sgr0).
std::string plainBytes() {
    std::string out = control(TermString::AttributesOff);
    if (!term.caps.monochrome) out += control(TermString::OriginalPair);
    return out;
}

// Until there is room for more output. A terminal that reads nothing holds
// no signal: the wait gives way to one that ends the program, and once one
// has come the terminal gets a moment, then nothing more waits for it.
// False when the rest of the output is given up.
bool waitForRoom() {
    if (term.outputGivenUp) return false;
    if (abortSignalCame()) {
        pollfd p{term.out, POLLOUT, 0};
        term.outputGivenUp = poll(&p, 1, EndingWaitMillis) <= 0;
        return !term.outputGivenUp;
    }
    pollfd p[2] = {{term.out, POLLOUT, 0}, {signalWakeDescriptor(), POLLIN, 0}};
    if (poll(p, 2, -1) < 0 && errno != EINTR) return false;
    // The flags stay for the next look at what came.
    if ((p[1].revents & POLLIN) != 0) drainSignalWake();
    return !abortSignalCame() || waitForRoom();
}

// Everything, in as few writes as the terminal takes it in.
void writeOut(std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A descriptor that blocks is written only when it has room, a
        // little at a time.
        if (!term.outNonBlocking && !waitForRoom()) return;
        const std::size_t most = term.outNonBlocking ? bytes.size() - done
                                                     : std::min(bytes.size() - done, BlockingChunk);
        const ssize_t n = ::write(term.out, bytes.data() + done, most);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!waitForRoom()) return;
        } else if (n < 0 && errno == EINTR) {
            if (abortSignalCame() && !waitForRoom()) return;
        } else {
            return;   // the terminal is gone; the input side notices
        }
    }
}

// A descriptor of the program's own on the terminal, that never blocks:
// the shell's is shared and must stay as it is. Standard output where the
// terminal cannot be opened again.
void openOutput() {
    term.out = STDOUT_FILENO;
    term.outNonBlocking = false;
    char name[256];
    if (ttyname_r(STDOUT_FILENO, name, sizeof name) != 0) return;
    const int fd = ::open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat mine {};
    struct stat theirs {};
    if (fstat(fd, &mine) == 0 && fstat(STDOUT_FILENO, &theirs) == 0 && S_ISCHR(mine.st_mode) &&
        mine.st_rdev == theirs.st_rdev) {
        term.out = fd;
        term.outNonBlocking = true;
        return;
    }
    ::close(fd);
}

void bellNow() {
    writeOut(has(TermString::Bell) ? control(TermString::Bell) : control(TermString::Flash));
}

// The program's modes over the shell's: no line editing and no echo, CR
// kept as CR, flow control and the literal-next key off (Ctrl+S, Ctrl+Q and
// Ctrl+V reach the program), signals kept, 8-bit bytes whole, and output
// sent as it is.
void setProgramModes() {
    if (!term.shellModesSaved) return;
    termios t = term.shellModes;
    t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
    t.c_lflag |= ISIG;
    t.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | IXOFF | ISTRIP);
    t.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &t);
}

// At once, not after the output drains: a terminal that reads nothing
// would hold the program here. Output is translated as it is written, so
// what waits to go out is sent as it was meant all the same.
void setShellModes() {
    if (term.shellModesSaved) tcsetattr(STDIN_FILENO, TCSANOW, &term.shellModes);
}

// The size the terminal reports; terminfo's where it reports none.
void readSize() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        term.rows = size.ws_row;
        term.columns = size.ws_col;
    } else {
        term.rows = term.info.number(TermNumber::Lines);
        term.columns = term.info.number(TermNumber::Columns);
    }
}

// Colour numbers in the order of setf and setb: blue and red change places.
int blueGreenRed(int c) { return (c & ~5) | (c & 1) << 2 | (c & 4) >> 2; }

// The 16 colours as a PC shows them, in the terminal's colour order, for a
// terminal that takes a colour as its RGB value (terminfo's RGB): there
// colour 9 would be 0:0:9, all but black. Black stays 0, which such
// entries send as the terminal's own black.
constexpr std::array<int, 16> DirectColourOf = {
    0x000000, 0xAA0000, 0x00AA00, 0xAA5500, 0x0000AA, 0xAA00AA, 0x00AAAA, 0xAAAAAA,
    0x555555, 0xFF5555, 0x55FF55, 0xFFFF55, 0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF};

int directColour(int c) { return DirectColourOf[static_cast<std::size_t>(c & 15)]; }

bool coloursSetAttributes() {
    const std::string* fg = term.info.string(TermString::SetAnsiForeground);
    const std::string* bg = term.info.string(TermString::SetAnsiBackground);
    const int used = term.info.number(TermNumber::Colours) >= 16 ? 16 : 8;
    for (int c = 0; c < used; ++c) {
        // Expanded on their own: the terminal's static variables stay as they are.
        if ((fg != nullptr && setsAttributes(expandControl(*fg, {c}))) ||
            (bg != nullptr && setsAttributes(expandControl(*bg, {c & 7}))))
            return true;
    }
    return false;
}

// The glyph of a code: UTF-8, else the line-drawing set where the terminal
// has the letter, else a readable ASCII stand-in.
TerminalCodes::Glyph glyphBytes(std::uint8_t g) {
    TerminalCodes::Glyph out;
    if (term.utf8) {
        appendUtf8(out.text, Cp437ToUnicode[g]);
        return out;
    }
    const char letter = AcsLetter[g];
    if (letter != 0) {
        const char shown = term.lineDrawing[static_cast<unsigned char>(letter) & 0x7F];
        if (shown != 0) return {std::string(1, shown), true};
    }
    out.text = std::string(1, Cp437ToAscii[g]);
    return out;
}

// The writer for this terminal: cursor addressing it must have; colours
// through setaf/setab or setf/setb; without a way to turn attributes off,
// none are used.
std::unique_ptr<ScreenWriter> makeWriter() {
    TerminalCodes codes;
    codes.moveTo = [](int row, int column) { return controlWith(TermString::CursorAddress, row, column); };
    codes.moveToColumn = [](int column) { return controlWith(TermString::ColumnAddress, column); };
    codes.moveToRow = [](int row) { return controlWith(TermString::RowAddress, row); };
    codes.moveRight = [](int n) {
        return n == 1 ? control(TermString::CursorRight) : controlWith(TermString::ParmRight, n);
    };
    codes.eraseChars = [](int n) { return controlWith(TermString::EraseChars, n); };
    if (has(TermString::SetAnsiForeground) && term.info.hasExtended("RGB")) {
        codes.foreground = [](int c) { return controlWith(TermString::SetAnsiForeground, directColour(c)); };
        codes.background = [](int c) { return controlWith(TermString::SetAnsiBackground, directColour(c)); };
    } else if (has(TermString::SetAnsiForeground)) {
        codes.foreground = [](int c) { return controlWith(TermString::SetAnsiForeground, c); };
        codes.background = [](int c) { return controlWith(TermString::SetAnsiBackground, c); };
    } else {
        codes.foreground = [](int c) { return controlWith(TermString::SetForeground, blueGreenRed(c)); };
        codes.background = [](int c) { return controlWith(TermString::SetBackground, blueGreenRed(c)); };
    }
    codes.carriageReturn = control(TermString::CarriageReturn);
    codes.plain = control(TermString::AttributesOff);
    if (!codes.plain.empty()) {
        codes.bold = control(TermString::BoldOn);
        codes.blink = control(TermString::BlinkOn);
        codes.reverse = control(TermString::ReverseOn);
    }
    codes.glyph = glyphBytes;
    codes.lineDrawingOn = control(TermString::LineDrawingOn);
    codes.lineDrawingOff = control(TermString::LineDrawingOff);
    codes.autoMargins = term.info.flag(TermFlag::AutoMargins);
    codes.lateWrap = term.info.flag(TermFlag::LateWrap);
    codes.eraseKeepsColours = term.info.flag(TermFlag::BackColourErase);
    codes.coloursFirst = coloursSetAttributes();
    codes.autoMarginsOff = control(TermString::AutoMarginsOff);
    codes.autoMarginsOn = control(TermString::AutoMarginsOn);
    codes.insertOne = has(TermString::InsertCharacter) ? control(TermString::InsertCharacter)
                                                       : controlWith(TermString::ParmInsert, 1);
    codes.insertModeOn = control(TermString::InsertModeOn);
    codes.insertModeOff = control(TermString::InsertModeOff);
    return std::make_unique<ScreenWriter>(std::move(codes), term.caps);
}

void setUpColours() {
    const bool ansi = has(TermString::SetAnsiForeground) && has(TermString::SetAnsiBackground);
    const bool oldStyle = has(TermString::SetForeground) && has(TermString::SetBackground);
    const int colours = term.info.number(TermNumber::Colours);
    const int pairs = term.info.number(TermNumber::Pairs);
    const char* noColour = std::getenv("NO_COLOR");
    const bool monochrome = colours <= 0 || pairs <= 0 || (!ansi && !oldStyle) ||
                            !has(TermString::AttributesOff) ||
                            (noColour != nullptr && *noColour != '\0');
    const bool hasBlink = has(TermString::BlinkOn) && has(TermString::AttributesOff);
    term.caps = monochrome ? DisplayCaps{} : colourCaps(colours, pairs, hasBlink);
    term.caps.monochrome = monochrome;
    term.caps.hasBlink = hasBlink;
}

// The mouse where the terminal reports one as xterm does: its button
// reports (XM, or xterm's own), then any-motion and SGR reports.
void setUpMouse() {
    const std::string* keyMouse = term.info.string(TermString::KeyMouse);
    term.hasMouse = (keyMouse != nullptr && !keyMouse->empty()) ||
                    term.info.names.find("xterm") != std::string::npos;
    if (!term.hasMouse) return;
    const std::string* xm = term.info.extendedString("XM");
    const std::string buttons = xm != nullptr ? *xm : "\033[?1000%?%p1%{1}%=%th%el%;";
    term.mouseOn = expandControl(buttons, {1}, term.statics) + MouseOn;
    term.mouseOff = MouseOff + expandControl(buttons, {0}, term.statics);
}

// The terminal's line-drawing characters, where it can switch to them.
void setUpLineDrawing() {
    const std::string* pairs = term.info.string(TermString::LineDrawingPairs);
    if (pairs == nullptr || !has(TermString::LineDrawingOn)) return;
    for (std::size_t i = 0; i + 1 < pairs->size(); i += 2) {
        const auto letter = static_cast<unsigned char>((*pairs)[i]);
        const char shown = (*pairs)[i + 1];
        // Only printable characters are ever sent as glyphs.
        if (letter < 0x80 && static_cast<unsigned char>(shown) >= 0x20 && shown != 0x7F)
            term.lineDrawing[letter] = shown;
    }
}

// Into the program's screen: the full-screen mode, the line-drawing set
// enabled, the mouse reporting.
std::string enterBytes() {
    return control(TermString::FullScreenOn) + control(TermString::EnableLineDrawing) +
           term.mouseOn;
}

// Out of it: mouse reports and cursor style off, the keypad in the mode a
// shell expects, plain colours, the cursor shown and, where the size of the
// moment is known, on the last line; on a terminal without a full-screen
// mode, the screen cleared instead.
std::string leaveBytes(bool toLastLine) {
    std::string out = term.mouseOff + term.cursorStyleEnd + control(TermString::KeypadLocal) +
                      plainBytes() + control(TermString::LineDrawingOff) +
                      control(TermString::CursorNormal);
    if (!has(TermString::FullScreenOn)) {
        // No screen of the shell's own to go back to: a cleared one, so
        // that what is written next stands on its own line at the top.
        out += control(TermString::ClearScreen);
    } else if (toLastLine) {
        out += controlWith(TermString::CursorAddress, std::max(term.rows - 1, 0), 0);
    }
    out += control(TermString::FullScreenOff);
    return out;
}

// Puts the terminal back the way the shell had it. Safe to call twice.
void restoreTerminal() {
    if (!term.active) return;
    term.active = false;
    disarmRestore();
    writeOut(leaveBytes(true));
    setShellModes();
}

void layOut() {
    term.tooSmall = term.rows < ScreenRows || term.columns < ScreenColumns;
    term.top = term.tooSmall ? 0 : (term.rows - ScreenRows) / 2;
    term.left = term.tooSmall ? 0 : (term.columns - ScreenColumns) / 2;
    term.repaintAll = true;
}

// The cursor's shape, where the terminal can set it and it changed.
std::string cursorShapeBytes(const TextScreen& screen) {
    std::string out;
    if (screen.cursorShape() != term.cursorShape && term.cursorStyle != nullptr) {
        // Blinking underline for the low bar, blinking block otherwise.
        const int style = screen.cursorShape().firstLine >= 5 ? 3 : 1;
        out = expandControl(*term.cursorStyle, {style}, term.statics);
    }
    term.cursorShape = screen.cursorShape();
    return out;
}

// Blank in the terminal's own colours, the cells outside the page included,
// and the line-drawing set off, as the writer then assumes.
std::string clearBytes() {
    term.writer->forget();
    return plainBytes() + control(TermString::LineDrawingOff) + control(TermString::ClearScreen);
}

void render(const TextScreen& screen) {
    if (!term.active) return;
    if (term.tooSmall) {
        if (term.repaintAll) {
            std::string bytes = clearBytes();
            bytes += control(TermString::CursorInvisible);
            term.cursorVisibility = 0;
            int row = 0;
            for (const std::string& line : wrappedWords(TooSmallNotice, term.columns)) {
                if (row >= term.rows) break;
                bytes += controlWith(TermString::CursorAddress, row++, 0);
                bytes += line;
            }
            term.repaintAll = false;
            writeOut(bytes);
        }
        return;
    }
    if (!term.repaintAll && screen.revision() == term.renderedRevision) return;
    const bool all = term.repaintAll;
    std::string bytes;
    if (all) bytes = clearBytes();
    // A cursor that is to go away goes before the drawing; one that is to
    // show comes once it is in its place.
    const int visibility = screen.cursorVisible() ? 1 : 0;
    const bool visibilityChanged = visibility != term.cursorVisibility || all;
    if (visibilityChanged && visibility == 0) bytes += control(TermString::CursorInvisible);
    const Page& page = screen.page(screen.visiblePage());
    bytes += term.writer->update(page, term.shown, all, term.top, term.left, term.rows, term.columns);
    // A hidden cursor stays where the drawing left it; one the terminal
    // cannot hide goes where the page has it, at the field or the menu.
    if (visibility == 1 || !has(TermString::CursorInvisible)) {
        bytes += term.writer->placeCursor(screen.cursorRow(), screen.cursorColumn(), term.top,
                                          term.left);
        if (visibilityChanged && visibility == 1) bytes += control(TermString::CursorNormal);
    }
    term.cursorVisibility = visibility;
    bytes += cursorShapeBytes(screen);
    term.repaintAll = false;
    term.renderedRevision = screen.revision();
    writeOut(bytes);
}

void takeDecoded() {
    bool dropped = false;
    while (!term.decoder.empty()) {
        const DecodedInput input = term.decoder.next();
        if (input.isMouse) {
            term.mouse.take(input.mouse);
        } else if (term.keys.size() < TypeAheadKeys) {
            term.keys.push_back(input.key);
        } else {
            dropped = true;
        }
    }
    if (dropped) bellNow();
}

// Reads one batch of what the terminal sent, never waiting; false when the
// terminal has nothing now. The descriptor stays blocking, as the shell
// shares it: a read comes only after poll has said there is something.
bool readBatch() {
    const std::size_t room = TypeAheadKeys - std::min(term.keys.size(), TypeAheadKeys);
    if (room == 0) return false;
    pollfd p{STDIN_FILENO, POLLIN, 0};
    if (poll(&p, 1, 0) <= 0) return false;
    if ((p.revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
        term.inputGone = true;
        return false;
    }
    char buffer[ReadBatchBytes];
    const ssize_t n = ::read(STDIN_FILENO, buffer, std::min(room, sizeof buffer));
    if (n > 0) {
        term.decoder.feed(std::string_view(buffer, static_cast<std::size_t>(n)), nowMillis());
        takeDecoded();
        return true;
    }
    // End of input, or a terminal that hung up (EIO).
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
        term.inputGone = true;
    return false;
}

void resizeToTerminal() {
    readSize();
    layOut();
}

// Modes, full screen and mouse reports again, and the whole screen, as the
// terminal may have been used by another program meanwhile.
void resumeTerminal() {
    setProgramModes();
    writeOut(enterBytes());
    term.writer->forget();
    term.cursorShape = {-1, -1};
    term.cursorVisibility = -1;
    resizeToTerminal();
}

void suspendNow() {
    writeOut(leaveBytes(true));
    setShellModes();
    signal(SIGTSTP, SIG_DFL);
    raise(SIGTSTP);
    // Back after fg.
    rearmSuspend();
    resumeTerminal();
}

}  // namespace

TerminalConsole::TerminalConsole(bool monochrome) : Console(monochrome) {
    // A spooler or device that keeps the program waiting gives way to the
    // abort key and to a signal at once; the abort runs after the wait.
    // Ctrl+Z stops the program at once too, and after fg the wait goes on
    // under the page shown again.
    printer_.setStopCheck([this] {
        if (term.active && takeSuspendRequest()) {
            suspendNow();
            takeResumed();
            present();
        }
        return abortSignalWaiting();
    });
}

TerminalStart TerminalConsole::start() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        return {nullptr, "Standard input or output is not a terminal."};
    const LocaleCharset charset = charsetOfLocaleName(characterLocaleName(
        std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG")));
    if (charset == LocaleCharset::AskTheSystem) {
        std::setlocale(LC_CTYPE, "");
        term.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    } else {
        term.utf8 = charset == LocaleCharset::Utf8;
    }
    const char* type = std::getenv("TERM");
    const std::string named = "(TERM=" + shownName(type) + ").";
    auto info = loadTerminfo(type != nullptr ? type : "");
    // A type too vague to draw on, or paper, is no terminal to start.
    if (!info || info->flag(TermFlag::GenericType) || info->flag(TermFlag::HardCopy)) {
        if (info && info->string(TermString::CursorAddress) == nullptr)
            return {nullptr, "The terminal cannot place the cursor " + named};
        return {nullptr, "The terminal could not be started " + named};
    }
    if (!controlsFit(*info))
        return {nullptr, "The terminal's description has a control string too long to send " +
                             named};
    term.info = std::move(*info);
    // A page can only be drawn where the cursor can be placed.
    if (!has(TermString::CursorAddress))
        return {nullptr, "The terminal cannot place the cursor " + named};
    readSize();
    if (term.rows < ScreenRows || term.columns < ScreenColumns) {
        return {nullptr, "The terminal is smaller than 80 x 25 (it has " +
                             std::to_string(std::max(term.columns, 0)) + " x " +
                             std::to_string(std::max(term.rows, 0)) + ")."};
    }
    term.shellModesSaved = tcgetattr(STDIN_FILENO, &term.shellModes) == 0;
    term.decoder = KeyDecoder(term.utf8 ? ByteEncoding::Utf8 : ByteEncoding::Cp437, escDelay());
    setUpColours();
    setUpLineDrawing();
    term.writer = makeWriter();
    // On the way out the terminal's own default shape (style 0), not Se's
    // steady block, where the terminal takes styles at all.
    term.cursorStyle = term.info.extendedString("Ss");
    if (term.cursorStyle != nullptr)
        term.cursorStyleEnd = expandControl(*term.cursorStyle, {0}, term.statics);
    else if (const std::string* end = term.info.extendedString("Se"))
        term.cursorStyleEnd = withoutPadding(*end);
    setUpMouse();

    // The restore for the signal handlers, made now: all but the move,
    // which needs the size of the moment.
    term.restoreBytes = leaveBytes(false);
    term.active = true;
    setProgramModes();
    openOutput();
    installSignalHandlers(term.out, STDIN_FILENO, term.restoreBytes, term.shellModes,
                          term.shellModesSaved);
    std::atexit(restoreTerminal);
    writeOut(enterBytes());
    layOut();

    auto console = std::unique_ptr<TerminalConsole>(new TerminalConsole(term.caps.monochrome));
    return {std::move(console), {}};
}

TerminalConsole::~TerminalConsole() { restoreTerminal(); }

void TerminalConsole::checkPending() {
    drainSignalWake();
    SignalEvents e = takeSignalEvents();
    if (term.active) {
        if (e.suspend) {
            suspendNow();
            // The continue that woke it is done with; what else came stays.
            drainSignalWake();
            const SignalEvents later = takeSignalEvents();
            if (later.abortSignal != 0) e.abortSignal = later.abortSignal;
            e.resized = e.resized || later.resized;
        } else if (e.resumed) {
            resumeTerminal();
        }
        if (e.resized) resizeToTerminal();
    }
    if (e.abortSignal != 0) {
        runAbort(e.abortSignal == SIGINT ? AbortCause::UserAbort
                 : e.abortSignal == SIGHUP ? AbortCause::HangUp
                                           : AbortCause::Terminate);
    }
    if (term.inputGone) runAbort(AbortCause::HangUp);
}

void TerminalConsole::present() { render(screen()); }

// Waits for the terminal, a signal, the Esc delay or the caller's limit;
// reads what came. True when something came that the program may see.
bool TerminalConsole::waitForInput(std::int64_t until) {
    const KeyDecoder::Millis now = nowMillis();
    KeyDecoder::Millis wakeAt = until;
    const KeyDecoder::Millis escAt = term.decoder.deadline();
    if (escAt >= 0 && (wakeAt < 0 || escAt < wakeAt)) wakeAt = escAt;
    int timeout = -1;
    if (wakeAt >= 0) timeout = static_cast<int>(std::clamp<KeyDecoder::Millis>(wakeAt - now, 0, 1 << 30));

    pollfd p[2] = {{STDIN_FILENO, POLLIN, 0}, {signalWakeDescriptor(), POLLIN, 0}};
    const int n = poll(p, 2, timeout);
    checkPending();
    bool came = false;
    if (n > 0 && p[0].revents != 0) {
        came = readBatch();
        checkPending();
    }
    term.decoder.expire(nowMillis());
    takeDecoded();
    return came || n > 0;
}

KeyCode TerminalConsole::pollKeyWithin(double seconds) {
    checkPending();
    // A batch at a time, even while keys wait: a signal or a resize acts
    // between them.
    if (term.keys.empty()) readBatch();
    term.decoder.expire(nowMillis());
    takeDecoded();
    render(screen());
    const bool limited = seconds < NoTimeLimit;
    // Whole milliseconds rounded up, by hand: ceil would be the one reason for
    // the program to load the maths library at start-up.
    const double millis = std::max(seconds, 0.0) * 1000;
    auto wait = static_cast<KeyDecoder::Millis>(limited ? millis : 0);
    if (static_cast<double>(wait) < millis) ++wait;
    const KeyDecoder::Millis until = limited ? nowMillis() + wait : -1;
    for (;;) {
        checkPending();
        if (term.tooSmall) {
            // Nothing typed reaches the hidden screen while the notice shows.
            term.keys.clear();
            term.mouse.reset();
        }
        if (!term.keys.empty()) break;
        if (limited && nowMillis() >= until) break;
        const bool came = waitForInput(until);
        // A resize or a resumed terminal shows the page again at once.
        render(screen());
        if (came && !term.tooSmall) break;
    }
    if (term.keys.empty() || term.tooSmall) return Key::None;
    const KeyCode key = term.keys.front();
    term.keys.pop_front();
    // Ctrl+C that arrives as a byte is the abort key all the same.
    if (key == 3) runAbort(AbortCause::UserAbort);
    return key;
}

int TerminalConsole::mouseReset() {
    checkPending();
    term.mouse.reset();
    return term.hasMouse ? -1 : 0;
}

int TerminalConsole::mouseButtons() {
    checkPending();
    return term.mouse.takeButtons();
}

void TerminalConsole::mouseForgetClicks() { term.mouse.forgetClicks(); }

MouseMotion TerminalConsole::mouseMotion() {
    checkPending();
    return term.mouse.takeMotion();
}

std::uint8_t TerminalConsole::printerStatus() {
    checkPending();
    const std::uint8_t status = printer_.status();
    checkPending();
    return status;
}

bool TerminalConsole::printerBegin() {
    checkPending();
    // A list can take a while to reach the spooler: the "Printing..." notice
    // is shown first.
    present();
    return printer_.begin();
}

bool TerminalConsole::printerWrite(std::string_view bytes) {
    checkPending();
    const bool written = printer_.write(bytes);
    checkPending();
    return written;
}

bool TerminalConsole::printerEnd() {
    checkPending();
    const bool ended = printer_.end();
    checkPending();
    return ended;
}

std::string TerminalConsole::readSystemDate() {
    checkPending();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[40];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", local.tm_mon + 1, local.tm_mday,
                  local.tm_year + 1900);
    return text;
}

double TerminalConsole::readClockSeconds() {
    checkPending();
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
           static_cast<double>(now.tv_nsec) / 1e9;
}

void TerminalConsole::bell() {
    checkPending();
    bellNow();
}

void TerminalConsole::tone() {
    // A terminal plays no tones: the bell stands in.
    checkPending();
    bellNow();
}

void TerminalConsole::endProgram(int status, const std::vector<std::string>& messageLines) {
    restoreTerminal();
    for (const std::string& line : messageLines) {
        std::string text;
        if (term.utf8) {
            text = cp437ToUtf8(line);
        } else {
            for (char ch : line) {
                const auto c = static_cast<std::uint8_t>(ch);
                text += Cp437ToAscii[c];
            }
        }
        text += '\n';
        writeOut(text);
    }
    std::fflush(nullptr);
    std::exit(status);
}

}  // namespace tavorin
