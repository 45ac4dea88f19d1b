// The one file that calls the terminal library.
#include "console/terminal_console.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>

#include "console/cp437.h"
#include "console/curses_library.h"
#include "console/screen_writer.h"
#include "console/key_decoder.h"
#include "console/mouse_tracker.h"
#include "console/rendition.h"
#include "console/terminal_signals.h"

namespace tavorin {

namespace {

// Type-ahead: what is read waits here for the program, as in a PC's
// keyboard buffer; past it a key is dropped with a beep. Reads are sized to
// the room left, so the rest waits in the terminal's own buffer.
constexpr std::size_t TypeAheadKeys = 64;
constexpr std::size_t ReadBatchBytes = 256;

// Any-motion and SGR mouse reports; ncurses itself asks only for buttons.
constexpr const char* MouseOn = "\033[?1003h\033[?1006h";
constexpr const char* MouseOff = "\033[?1006l\033[?1003l\033[?1002l\033[?1000l";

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
    SCREEN* screen = nullptr;
    std::FILE* out = nullptr;
    bool active = false;
    bool utf8 = true;
    DisplayCaps caps;
    bool hasMouse = false;
    const char* cursorStyle = nullptr;     // terminfo Ss
    const char* cursorStyleEnd = nullptr;  // terminfo Se
    termios shellModes{};
    bool shellModesSaved = false;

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

    // Sends the pages; without it (a terminal short of the control strings
    // it needs) curses draws them.
    std::unique_ptr<ScreenWriter> writer;
};

Terminal term;

// The terminal library, once start has loaded it.
const curses::Library* lib = nullptr;

void putControl(const char* sequence) {
    if (sequence != nullptr && sequence != reinterpret_cast<const char*>(-1)) lib->putp(sequence);
}

void appendRestore(const char* s) {
    if (s != nullptr && s != reinterpret_cast<const char*>(-1)) term.restoreBytes += s;
}

// The terminal's line-drawing character for an acsc letter.
chtype lineDrawing(char letter) { return lib->acs_map[static_cast<unsigned char>(letter)]; }

const char* capability(const char* name) {
    const char* s = lib->tigetstr(const_cast<char*>(name));
    return (s != nullptr && s != reinterpret_cast<const char*>(-1)) ? s : nullptr;
}

void handBackToCurses();

// Puts the terminal back the way the shell had it. Safe to call twice.
void restoreTerminal() {
    if (!term.active) return;
    term.active = false;
    handBackToCurses();
    disarmRestore();
    putControl(MouseOff);
    putControl(term.cursorStyleEnd);
    if (term.hasMouse) lib->mousemask(0, nullptr);
    lib->curs_set(1);
    lib->endwin();
    std::fflush(term.out);
}

// Program modes on top of curses' cbreak: flow control and the literal-next
// key off, so Ctrl+S, Ctrl+Q and Ctrl+V reach the program; signals stay;
// 8-bit bytes come through whole.
void setInputModes() {
    termios t{};
    if (tcgetattr(STDIN_FILENO, &t) == 0) {
        t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ISTRIP);
        t.c_lflag &= ~static_cast<tcflag_t>(IEXTEN);
        t.c_lflag |= ISIG;
        tcsetattr(STDIN_FILENO, TCSANOW, &t);
    }
    lib->def_prog_mode();
}

void setUpColours() {
    if (term.caps.monochrome) return;
    lib->start_color();
    const bool monochrome = term.caps.monochrome;
    term.caps = colourCaps(*lib->COLORS, *lib->COLOR_PAIRS, term.caps.hasBlink);
    term.caps.monochrome = monochrome;
    const int fgCount = term.caps.brightColours ? 16 : 8;
    for (int bg = 0; bg < 8; ++bg) {
        for (int fg = 0; fg < fgCount; ++fg) {
            const short pair = pairOf(fg, bg, term.caps);
            if (pair == 0) continue;   // pair 0 stays the terminal's own
            const auto colours = coloursOfPair(fg, bg, term.caps);
            lib->init_pair(pair, colours[0], colours[1]);
        }
    }
}

void enableMouse() {
    lib->mouseinterval(0);
    const mmask_t wanted = ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION;
    term.hasMouse = lib->mousemask(wanted, nullptr) != 0 && lib->has_mouse();
    if (term.hasMouse) putControl(MouseOn);
}

// Control strings as tputs sends them (delays written into a string are
// taken out), collected instead of sent.
std::string collected;
int collect(int c) {
    collected += static_cast<char>(c);
    return c;
}

std::string sent(const char* s) {
    collected.clear();
    if (s != nullptr) lib->tputs(s, 1, collect);
    return collected;
}

// A parametrised control string, empty where the terminal lacks it.
std::string controlWith(const char* name, int a, int b = 0) {
    const char* s = capability(name);
    return s != nullptr ? sent(lib->tiparm(s, a, b)) : std::string();
}

std::string control(const char* name) { return sent(capability(name)); }

bool flag(const char* name) { return lib->tigetflag(const_cast<char*>(name)) > 0; }

// The glyph of a code: UTF-8, else the line-drawing set where the terminal
// has the letter, else a readable ASCII stand-in.
TerminalCodes::Glyph glyphBytes(std::uint8_t g) {
    TerminalCodes::Glyph out;
    if (term.utf8) {
        appendUtf8(out.text, Cp437ToUnicode[g]);
        return out;
    }
    const char letter = AcsLetter[g];
    if (letter != 0 && capability("smacs") != nullptr) {
        const chtype line = lineDrawing(letter);
        const auto text = static_cast<char>(line & A_CHARTEXT);
        if ((line & A_ALTCHARSET) != 0 && text != 0) return {std::string(1, text), true};
    }
    out.text = std::string(1, Cp437ToAscii[g]);
    return out;
}

// The writer for this terminal, when it has what the writer needs: the
// cursor address, the colour strings of a colour display and a way to turn
// attributes off.
std::unique_ptr<ScreenWriter> makeWriter() {
    TerminalCodes codes;
    const bool colours = capability("setaf") != nullptr && capability("setab") != nullptr;
    if (capability("cup") == nullptr || capability("sgr0") == nullptr ||
        (!term.caps.monochrome && !colours))
        return nullptr;
    codes.moveTo = [](int row, int column) { return controlWith("cup", row, column); };
    codes.moveToColumn = [](int column) { return controlWith("hpa", column); };
    codes.moveToRow = [](int row) { return controlWith("vpa", row); };
    codes.moveRight = [](int n) { return n == 1 ? control("cuf1") : controlWith("cuf", n); };
    codes.eraseChars = [](int n) { return controlWith("ech", n); };
    codes.foreground = [](int c) { return controlWith("setaf", c); };
    codes.background = [](int c) { return controlWith("setab", c); };
    codes.carriageReturn = control("cr");
    codes.plain = control("sgr0");
    codes.bold = control("bold");
    codes.blink = control("blink");
    codes.reverse = control("rev");
    codes.glyph = glyphBytes;
    codes.lineDrawingOn = control("smacs");
    codes.lineDrawingOff = control("rmacs");
    codes.autoMargins = flag("am");
    codes.lateWrap = flag("xenl");
    codes.eraseKeepsColours = flag("bce");
    return std::make_unique<ScreenWriter>(std::move(codes), term.caps);
}

// A whole refresh in one write, after anything still buffered.
void writeOut(const std::string& bytes) {
    if (bytes.empty()) return;
    std::fflush(term.out);
    const int fd = fileno(term.out);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;   // the terminal is gone; the input side notices
        done += static_cast<std::size_t>(n);
    }
}

// Before curses writes again: the terminal in curses' plain colours (white
// on black, its pair 0), as curses left it, and the writer assumes nothing.
void handBackToCurses() {
    if (!term.writer) return;
    writeOut(term.writer->setPen(term.writer->penOf(0x07)));
    term.writer->forget();
}

void layOut() {
    term.tooSmall = *lib->LINES < ScreenRows || *lib->COLS < ScreenColumns;
    term.top = term.tooSmall ? 0 : (*lib->LINES - ScreenRows) / 2;
    term.left = term.tooSmall ? 0 : (*lib->COLS - ScreenColumns) / 2;
    term.repaintAll = true;
}

// The curses rendition of a PC attribute: colour pair and video attributes.
void renditionOf(std::uint8_t attr, attr_t& attrs, short& pair) {
    const Rendition r = tavorin::renditionOf(attr, term.caps);
    pair = r.pair;
    attrs = A_NORMAL;
    if (r.bold) attrs |= A_BOLD;
    if (r.blink) attrs |= A_BLINK;
    if (r.reverse) attrs |= A_REVERSE;
}

void drawCell(int row, int column, Cell cell) {
    attr_t attrs;
    short pair;
    renditionOf(cell.attr, attrs, pair);
    const int y = term.top + row;
    const int x = term.left + column;
    if (term.utf8) {
        wchar_t text[2] = {static_cast<wchar_t>(Cp437ToUnicode[cell.glyph]), L'\0'};
        cchar_t cc;
        lib->setcchar(&cc, text, attrs, pair, nullptr);
        lib->wmove(*lib->stdscr, y, x);
        lib->wadd_wch(*lib->stdscr, &cc);
        return;
    }
    chtype ch;
    const std::uint8_t g = cell.glyph;
    if (g >= 0x20 && g < 0x7F)
        ch = g;
    else if (g == 0 || g == 255)
        ch = ' ';
    else if (AcsLetter[g] != 0)
        ch = lineDrawing(AcsLetter[g]);
    else
        ch = static_cast<chtype>(static_cast<unsigned char>(Cp437ToAscii[g]));
    lib->wmove(*lib->stdscr, y, x);
    // The pair bits as curses' COLOR_PAIR macro places them.
    lib->waddch(*lib->stdscr, ch | attrs | (NCURSES_BITS(pair, 0) & A_COLOR));
}

// The cursor shown or hidden, where that changed or everything is redrawn;
// 1 when it is shown.
int showCursorVisibility(const TextScreen& screen, bool always) {
    const int visibility = screen.cursorVisible() ? 1 : 0;
    if (visibility != term.cursorVisibility || always) {
        lib->curs_set(visibility);
        term.cursorVisibility = visibility;
    }
    return visibility;
}

// The cursor's shape, where the terminal can set it and it changed.
void showCursorShape(const TextScreen& screen) {
    if (screen.cursorShape() != term.cursorShape && term.cursorStyle != nullptr) {
        // Blinking underline for the low bar, blinking block otherwise.
        const int style = screen.cursorShape().firstLine >= 5 ? 3 : 1;
        putControl(lib->tiparm(term.cursorStyle, style));
        std::fflush(term.out);
    }
    term.cursorShape = screen.cursorShape();
}

void render(const TextScreen& screen) {
    if (!term.active) return;
    if (term.tooSmall) {
        if (term.repaintAll) {
            handBackToCurses();
            lib->werase(*lib->stdscr);
            lib->clearok(*lib->curscr, TRUE);
            lib->curs_set(0);
            term.cursorVisibility = 0;
            lib->wmove(*lib->stdscr, 0, 0);
            lib->waddnstr(*lib->stdscr, TooSmallNotice, *lib->COLS);
            term.repaintAll = false;
            lib->wrefresh(*lib->stdscr);
        }
        return;
    }
    if (!term.repaintAll && screen.revision() == term.renderedRevision) return;
    if (term.repaintAll) {
        lib->werase(*lib->stdscr);
        lib->clearok(*lib->curscr, TRUE);
    }
    if (term.writer) {
        // curses clears the whole terminal, the cells outside the page
        // included; the writer sends the page and from then on the changes.
        const bool all = term.repaintAll;
        if (all) {
            handBackToCurses();
            lib->wrefresh(*lib->stdscr);
        }
        const Page& page = screen.page(screen.visiblePage());
        const int visibility = showCursorVisibility(screen, all);
        std::string bytes =
            term.writer->update(page, term.shown, all, term.top, term.left, *lib->LINES, *lib->COLS);
        // A hidden cursor stays where the drawing left it.
        if (visibility == 1) {
            bytes += term.writer->placeCursor(screen.cursorRow(), screen.cursorColumn(), term.top,
                                              term.left);
        }
        writeOut(bytes);
        term.repaintAll = false;
        term.renderedRevision = screen.revision();
        showCursorShape(screen);
        return;
    }
    const Page& page = screen.page(screen.visiblePage());
    for (int row = 0; row < ScreenRows; ++row) {
        for (int column = 0; column < ScreenColumns; ++column) {
            const int i = row * ScreenColumns + column;
            if (!term.repaintAll && page[i] == term.shown[i]) continue;
            drawCell(row, column, page[i]);
            term.shown[i] = page[i];
        }
    }
    showCursorVisibility(screen, term.repaintAll);
    lib->wmove(*lib->stdscr, term.top + screen.cursorRow() - 1, term.left + screen.cursorColumn() - 1);
    term.repaintAll = false;
    term.renderedRevision = screen.revision();
    lib->wrefresh(*lib->stdscr);
    showCursorShape(screen);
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
    if (dropped) lib->beep();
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
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
        lib->resize_term(size.ws_row, size.ws_col);
    layOut();
}

// Modes, mouse reports and the whole screen again, as the terminal may have
// been used by another program meanwhile.
void resumeTerminal() {
    lib->reset_prog_mode();
    setInputModes();
    if (term.hasMouse) putControl(MouseOn);
    term.cursorShape = {-1, -1};
    term.cursorVisibility = -1;
    resizeToTerminal();
}

void suspendNow() {
    handBackToCurses();
    putControl(MouseOff);
    putControl(term.cursorStyleEnd);
    std::fflush(term.out);
    lib->endwin();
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
    printer_.setStopCheck([] { return abortSignalWaiting(); });
}

TerminalStart TerminalConsole::start() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        return {nullptr, "Standard input or output is not a terminal."};
    std::string missing;
    lib = curses::load(missing);
    if (lib == nullptr) return {nullptr, missing};
    std::setlocale(LC_CTYPE, "");
    term.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    if (tcgetattr(STDIN_FILENO, &term.shellModes) == 0) term.shellModesSaved = true;

    // The size the terminal reports counts, not LINES and COLUMNS.
    lib->use_env(FALSE);
    lib->use_tioctl(TRUE);
    term.out = stdout;
    term.screen = lib->newterm(nullptr, term.out, stdin);
    if (term.screen == nullptr) {
        const char* type = std::getenv("TERM");
        return {nullptr, std::string("The terminal could not be started (TERM=") +
                             (type != nullptr ? type : "") + ")."};
    }
    term.active = true;
    // curses puts the terminal back to plain colours after every refresh
    // unless the terminal leaves attribute marks in cells (no such terminal
    // is drawn on here); told there are none, it keeps the colours in use,
    // so that the next refresh sends only what changed.
    TERMINAL* cur_term = *lib->cur_term;   // the name terminfo's own macros read
    if (magic_cookie_glitch < 0) magic_cookie_glitch = 0;
    // A page can only be drawn where the cursor can be placed.
    if (capability("cup") == nullptr) {
        restoreTerminal();
        const char* type = std::getenv("TERM");
        return {nullptr, std::string("The terminal cannot place the cursor (TERM=") +
                             (type != nullptr ? type : "") + ")."};
    }
    if (*lib->LINES < ScreenRows || *lib->COLS < ScreenColumns) {
        restoreTerminal();
        return {nullptr, "The terminal is smaller than 80 x 25 (it has " + std::to_string(*lib->COLS) +
                             " x " + std::to_string(*lib->LINES) + ")."};
    }
    // The keys are read here, not by curses: the keypad stays in the mode
    // the terminal has, and the decoder knows both.
    lib->cbreak();
    lib->noecho();
    lib->nonl();
    lib->intrflush(*lib->stdscr, FALSE);
    setInputModes();
    term.decoder = KeyDecoder(term.utf8 ? ByteEncoding::Utf8 : ByteEncoding::Cp437, escDelay());

    const char* noColour = std::getenv("NO_COLOR");
    term.caps.monochrome = !lib->has_colors() || (noColour != nullptr && *noColour != '\0');
    term.caps.hasBlink = capability("blink") != nullptr;
    setUpColours();
    term.writer = makeWriter();
    term.cursorStyle = capability("Ss");
    term.cursorStyleEnd = capability("Se");
    enableMouse();

    appendRestore(MouseOff);
    appendRestore(term.cursorStyleEnd);
    appendRestore(capability("rmkx"));
    appendRestore(capability("sgr0"));
    appendRestore(capability("cnorm"));
    appendRestore(capability("rmcup"));
    installSignalHandlers(STDOUT_FILENO, STDIN_FILENO, term.restoreBytes, term.shellModes,
                          term.shellModesSaved);
    std::atexit(restoreTerminal);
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
    lib->beep();
}

void TerminalConsole::tone() {
    // A terminal plays no tones: the bell stands in.
    checkPending();
    lib->beep();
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
        const ssize_t ignored = ::write(STDOUT_FILENO, text.data(), text.size());
        (void)ignored;
    }
    std::fflush(nullptr);
    std::exit(status);
}

}  // namespace tavorin
