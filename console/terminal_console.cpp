// The one file that sees the terminal library.
#include "console/terminal_console.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>
// terminfo names its capabilities by macros that clash with ordinary words.
#undef bell
#undef buttons
#undef tone

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <exception>

#include "console/cp437.h"
#include "console/key_decoder.h"

namespace tavorin {

namespace {

// PC colour number -> curses colour number.
//                                          black blue green cyan red magenta brown white
constexpr std::array<short, 8> CursesColour = {0,    4,   2,    6,   1,  5,      3,    7};

constexpr int TickMilliseconds = 55;   // one clock tick, 1/18.2 s
constexpr int HorizontalCounts = 8;    // mouse counts per column
constexpr int VerticalCounts = 18;     // mouse counts per row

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

struct CursesKey {
    int code;
    KeyCode key;
};

const std::array<CursesKey, 38> CursesKeys = {{
    // arrows and the block above them
    {KEY_UP, Key::Up}, {KEY_DOWN, Key::Down}, {KEY_LEFT, Key::Left}, {KEY_RIGHT, Key::Right},
    {KEY_HOME, Key::Home}, {KEY_END, Key::End}, {KEY_PPAGE, Key::PgUp}, {KEY_NPAGE, Key::PgDn},
    {KEY_IC, Key::Ins}, {KEY_DC, Key::Del},
    // the same with Shift
    {KEY_SR, Key::Up}, {KEY_SF, Key::Down}, {KEY_SLEFT, Key::Left}, {KEY_SRIGHT, Key::Right},
    {KEY_SHOME, Key::Home}, {KEY_SEND, Key::End}, {KEY_SPREVIOUS, Key::PgUp},
    {KEY_SNEXT, Key::PgDn}, {KEY_SIC, Key::Ins}, {KEY_SDC, Key::Del},
    // keypad
    {KEY_A1, Key::Home}, {KEY_A3, Key::PgUp}, {KEY_C1, Key::End}, {KEY_C3, Key::PgDn},
    // editing
    {KEY_BACKSPACE, Key::Backspace}, {KEY_ENTER, Key::Enter}, {KEY_BTAB, Key::Tab},
    // function keys
    {KEY_F(1), Key::F1}, {KEY_F(2), Key::F(2)},
    {KEY_F(3), Key::F(3)},
    {KEY_F(4), Key::F(4)},
    {KEY_F(5), Key::F(5)},
    {KEY_F(6), Key::F(6)},
    {KEY_F(7), Key::F(7)},
    {KEY_F(8), Key::F(8)},
    {KEY_F(9), Key::F(9)},
    {KEY_F(10), Key::F(10)},
    {KEY_F(11), Key::F11},
}};

KeyCode keyOfCursesCode(int code) {
    if (code == KEY_F(12)) return Key::F12;
    for (const CursesKey& k : CursesKeys)
        if (k.code == code) return k.key;
    const char* name = keyname(code);
    return name != nullptr ? keyOfTerminfoName(name) : Key::None;
}

// Everything about the terminal lives here, once per process, so that the
// signal and terminate handlers can put the terminal back.
struct Terminal {
    SCREEN* screen = nullptr;
    std::FILE* out = nullptr;
    bool active = false;
    bool utf8 = true;
    bool monochrome = false;
    bool brightColours = false;   // colours 8-15 for bright foregrounds
    bool hasBlink = false;
    bool hasMouse = false;
    int pairBase = 1;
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
    MouseMotion motion{};
    bool leftDown = false;
    bool rightDown = false;
    bool leftLatched = false;
    int pointerX = -1;
    int pointerY = -1;

    // Restore sequences written by the fatal-signal handler, made up front.
    char emergency[256] = {};
    std::size_t emergencyLength = 0;
};

Terminal term;

volatile sig_atomic_t pendingSignal = 0;
volatile sig_atomic_t suspendRequested = 0;

void putControl(const char* sequence) {
    if (sequence != nullptr && sequence != reinterpret_cast<const char*>(-1)) putp(sequence);
}

void appendEmergency(const char* s) {
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return;
    const std::size_t n = std::strlen(s);
    if (term.emergencyLength + n >= sizeof term.emergency) return;
    std::memcpy(term.emergency + term.emergencyLength, s, n);
    term.emergencyLength += n;
}

// Puts the terminal back the way the shell had it. Safe to call twice.
void restoreTerminal() {
    if (!term.active) return;
    term.active = false;
    putControl(MouseOff);
    putControl(term.cursorStyleEnd);
    if (term.hasMouse) mousemask(0, nullptr);
    curs_set(1);
    endwin();
    std::fflush(term.out);
}

[[noreturn]] void onTerminate() {
    restoreTerminal();
    std::abort();
}

// A crash: only async-signal-safe calls, then the default action.
void onFatalSignal(int sig) {
    if (term.active) {
        term.active = false;
        if (term.emergencyLength > 0) {
            const ssize_t ignored = ::write(STDOUT_FILENO, term.emergency, term.emergencyLength);
            (void)ignored;
        }
        if (term.shellModesSaved) tcsetattr(STDIN_FILENO, TCSANOW, &term.shellModes);
    }
    signal(sig, SIG_DFL);
    raise(sig);
}

void onAbortSignal(int sig) { pendingSignal = sig; }
void onSuspendSignal(int) { suspendRequested = 1; }

void installHandlers() {
    struct sigaction action{};
    sigemptyset(&action.sa_mask);
    action.sa_handler = onAbortSignal;
    for (int sig : {SIGINT, SIGTERM, SIGQUIT, SIGHUP}) sigaction(sig, &action, nullptr);
    action.sa_handler = onSuspendSignal;
    sigaction(SIGTSTP, &action, nullptr);
    action.sa_handler = onFatalSignal;
    action.sa_flags = SA_RESETHAND;
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(sig, &action, nullptr);
    signal(SIGPIPE, SIG_IGN);
    std::set_terminate(onTerminate);
    std::atexit(restoreTerminal);
}

// Program modes on top of curses' cbreak: flow control and the literal-next
// key off, so Ctrl+S, Ctrl+Q and Ctrl+V reach the program; signals stay.
void setInputModes() {
    termios t{};
    if (tcgetattr(STDIN_FILENO, &t) == 0) {
        t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
        t.c_lflag &= ~static_cast<tcflag_t>(IEXTEN);
        t.c_lflag |= ISIG;
        tcsetattr(STDIN_FILENO, TCSANOW, &t);
    }
    def_prog_mode();
}

// The colour pair of a foreground and background. With fewer than 65 pairs
// white on black is pair 0, the terminal's own, and the rest fill 1-63.
short pairOf(int fg, int bg) {
    if (term.brightColours) return static_cast<short>(bg * 16 + fg + 1);
    if (term.pairBase == 0) return static_cast<short>(bg * 8 + (7 - (fg & 7)));
    return static_cast<short>(bg * 8 + (fg & 7) + 1);
}

void setUpColours() {
    if (term.monochrome) return;
    start_color();
    term.brightColours = COLORS >= 16 && COLOR_PAIRS >= 129;
    const int fgCount = term.brightColours ? 16 : 8;
    term.pairBase = COLOR_PAIRS > 8 * fgCount ? 1 : 0;
    for (int bg = 0; bg < 8; ++bg) {
        for (int fg = 0; fg < fgCount; ++fg) {
            const short pair = pairOf(fg, bg);
            if (pair == 0) continue;   // pair 0 stays the terminal's own
            const short cursesFg = static_cast<short>(CursesColour[fg & 7] + (fg >= 8 ? 8 : 0));
            init_pair(pair, cursesFg, CursesColour[bg]);
        }
    }
}

void enableMouse() {
    mouseinterval(0);
    const mmask_t wanted = ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION;
    term.hasMouse = mousemask(wanted, nullptr) != 0 && has_mouse();
    if (term.hasMouse) putControl(MouseOn);
}

void layOut() {
    term.tooSmall = LINES < ScreenRows || COLS < ScreenColumns;
    term.top = term.tooSmall ? 0 : (LINES - ScreenRows) / 2;
    term.left = term.tooSmall ? 0 : (COLS - ScreenColumns) / 2;
    term.repaintAll = true;
}

// The curses rendition of a PC attribute: colour pair and video attributes.
void renditionOf(std::uint8_t attr, attr_t& attrs, short& pair) {
    const int fg = attr & 0x0F;
    const int bg = (attr >> 4) & 0x07;
    const bool blink = (attr & 0x80) != 0;
    attrs = A_NORMAL;
    pair = 0;
    bool reverse = false;
    if (term.monochrome) {
        if (fg >= 8) attrs |= A_BOLD;
        reverse = bg != 0;
    } else {
        pair = pairOf(fg, bg);
        if (!term.brightColours && fg >= 8) attrs |= A_BOLD;
    }
    if (blink) {
        if (term.hasBlink)
            attrs |= A_BLINK;
        else
            reverse = !reverse;   // the blinking day still stands out
    }
    if (reverse) attrs |= A_REVERSE;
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
        setcchar(&cc, text, attrs, pair, nullptr);
        mvadd_wch(y, x, &cc);
        return;
    }
    chtype ch;
    const std::uint8_t g = cell.glyph;
    if (g >= 0x20 && g < 0x7F)
        ch = g;
    else if (g == 0 || g == 255)
        ch = ' ';
    else if (AcsLetter[g] != 0)
        ch = NCURSES_ACS(AcsLetter[g]);
    else
        ch = '?';
    mvaddch(y, x, ch | attrs | static_cast<chtype>(COLOR_PAIR(pair)));
}

void render(const TextScreen& screen) {
    if (!term.active) return;
    if (term.tooSmall) {
        if (term.repaintAll) {
            erase();
            curs_set(0);
            term.cursorVisibility = 0;
            mvaddnstr(0, 0, TooSmallNotice, COLS);
            term.repaintAll = false;
            refresh();
        }
        return;
    }
    if (!term.repaintAll && screen.revision() == term.renderedRevision) return;
    if (term.repaintAll) {
        erase();
        clearok(curscr, TRUE);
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
    const int visibility = screen.cursorVisible() ? 1 : 0;
    if (visibility != term.cursorVisibility || term.repaintAll) {
        curs_set(visibility);
        term.cursorVisibility = visibility;
    }
    move(term.top + screen.cursorRow() - 1, term.left + screen.cursorColumn() - 1);
    term.repaintAll = false;
    term.renderedRevision = screen.revision();
    refresh();
    if (screen.cursorShape() != term.cursorShape && term.cursorStyle != nullptr) {
        // Blinking underline for the low bar, blinking block otherwise.
        const int style = screen.cursorShape().firstLine >= 5 ? 3 : 1;
        putControl(tiparm(term.cursorStyle, style));
        std::fflush(term.out);
    }
    term.cursorShape = screen.cursorShape();
}

void takeMouse(const MouseReport& r) {
    if (term.pointerX >= 0 && r.x > 0) {
        term.motion.dx += (r.x - term.pointerX) * HorizontalCounts;
        term.motion.dy += (r.y - term.pointerY) * VerticalCounts;
    }
    if (r.x > 0) {
        term.pointerX = r.x;
        term.pointerY = r.y;
    }
    switch (r.action) {
        case MouseReport::Action::Move: break;
        case MouseReport::Action::Press:
            if (r.button == 1) term.leftDown = term.leftLatched = true;
            if (r.button == 3) term.rightDown = true;
            break;
        case MouseReport::Action::Release:
            if (r.button == 1 || r.button == 0) term.leftDown = false;
            if (r.button == 3 || r.button == 0) term.rightDown = false;
            break;
        case MouseReport::Action::WheelUp: term.motion.dy -= VerticalCounts; break;
        case MouseReport::Action::WheelDown: term.motion.dy += VerticalCounts; break;
    }
}

void takeCursesMouse() {
    MEVENT event{};
    while (getmouse(&event) == OK) {
        MouseReport r{MouseReport::Action::Move, 0, event.x + 1, event.y + 1};
        const mmask_t b = event.bstate;
        if (b & BUTTON1_PRESSED) r = {MouseReport::Action::Press, 1, r.x, r.y};
        else if (b & BUTTON1_RELEASED) r = {MouseReport::Action::Release, 1, r.x, r.y};
        else if (b & BUTTON3_PRESSED) r = {MouseReport::Action::Press, 3, r.x, r.y};
        else if (b & BUTTON3_RELEASED) r = {MouseReport::Action::Release, 3, r.x, r.y};
        else if (b & BUTTON4_PRESSED) r.action = MouseReport::Action::WheelUp;
#ifdef BUTTON5_PRESSED
        else if (b & BUTTON5_PRESSED) r.action = MouseReport::Action::WheelDown;
#endif
        takeMouse(r);
    }
}

void drainDecoder() {
    while (!term.decoder.empty()) {
        const DecodedInput input = term.decoder.next();
        if (input.isMouse)
            takeMouse(input.mouse);
        else
            term.keys.push_back(input.key);
    }
}

enum class ReadResult { Something, Nothing, Gone };

// Reads one thing curses has, waiting at most `wait` ms.
ReadResult readOne(int wait) {
    timeout(wait);
    wint_t ch = 0;
    const int rc = get_wch(&ch);
    if (rc == ERR) return ReadResult::Nothing;
    if (rc == KEY_CODE_YES) {
        if (ch == KEY_RESIZE) {
            layOut();
        } else if (ch == KEY_MOUSE) {
            takeCursesMouse();
        } else {
            term.decoder.flush();
            const KeyCode key = keyOfCursesCode(static_cast<int>(ch));
            if (key != Key::None) term.keys.push_back(key);
        }
    } else {
        term.decoder.feed(static_cast<char32_t>(ch));
    }
    return ReadResult::Something;
}

// Waits at most one tick for input, then takes all that is there.
ReadResult gatherInput(bool mayWait) {
    bool any = false;
    // What curses already holds comes first; the descriptor may be quiet.
    while (readOne(0) == ReadResult::Something) any = true;
    if (!any && mayWait) {
        pollfd p{STDIN_FILENO, POLLIN, 0};
        const int n = poll(&p, 1, TickMilliseconds);
        if (n > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) return ReadResult::Gone;
        if (n > 0) {
            while (readOne(0) == ReadResult::Something) any = true;
            if (!any) {
                // Readable and nothing to read: end of input.
                int waiting = 0;
                if (ioctl(STDIN_FILENO, FIONREAD, &waiting) == 0 && waiting == 0 &&
                    !term.decoder.inSequence())
                    return ReadResult::Gone;
            }
        }
    }
    // An escape sequence that began is finished from what follows at once.
    while (term.decoder.inSequence() && readOne(any ? 5 : 0) == ReadResult::Something) any = true;
    if (term.decoder.inSequence()) term.decoder.flush();
    drainDecoder();
    return any ? ReadResult::Something : ReadResult::Nothing;
}

void suspendNow() {
    suspendRequested = 0;
    putControl(MouseOff);
    putControl(term.cursorStyleEnd);
    std::fflush(term.out);
    endwin();
    signal(SIGTSTP, SIG_DFL);
    raise(SIGTSTP);
    // Back after fg.
    struct sigaction action{};
    sigemptyset(&action.sa_mask);
    action.sa_handler = onSuspendSignal;
    sigaction(SIGTSTP, &action, nullptr);
    reset_prog_mode();
    refresh();
    if (term.hasMouse) putControl(MouseOn);
    term.cursorShape = {-1, -1};
    term.cursorVisibility = -1;
    layOut();
}

}  // namespace

TerminalConsole::TerminalConsole(bool monochrome) : Console(monochrome) {
    // A spooler or device that keeps the program waiting gives way to the
    // abort key and to a signal at once; the abort runs after the wait.
    printer_.setStopCheck([] { return pendingSignal != 0; });
}

TerminalStart TerminalConsole::start() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        return {nullptr, "Standard input or output is not a terminal."};
    std::setlocale(LC_CTYPE, "");
    term.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    if (tcgetattr(STDIN_FILENO, &term.shellModes) == 0) term.shellModesSaved = true;

    term.out = stdout;
    term.screen = newterm(nullptr, term.out, stdin);
    if (term.screen == nullptr) {
        const char* type = std::getenv("TERM");
        return {nullptr, std::string("The terminal could not be started (TERM=") +
                             (type != nullptr ? type : "") + ")."};
    }
    term.active = true;
    // A page can only be drawn where the cursor can be placed.
    char* address = tigetstr(const_cast<char*>("cup"));
    if (address == nullptr || address == reinterpret_cast<char*>(-1)) {
        restoreTerminal();
        const char* type = std::getenv("TERM");
        return {nullptr, std::string("The terminal cannot place the cursor (TERM=") +
                             (type != nullptr ? type : "") + ")."};
    }
    if (LINES < ScreenRows || COLS < ScreenColumns) {
        restoreTerminal();
        return {nullptr, "The terminal is smaller than 80 x 25 (it has " + std::to_string(COLS) +
                             " x " + std::to_string(LINES) + ")."};
    }
    if (std::getenv("ESCDELAY") == nullptr) set_escdelay(25);
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    setInputModes();

    const char* noColour = std::getenv("NO_COLOR");
    term.monochrome = !has_colors() || (noColour != nullptr && *noColour != '\0');
    setUpColours();
    term.hasBlink = tigetstr(const_cast<char*>("blink")) != nullptr &&
                    tigetstr(const_cast<char*>("blink")) != reinterpret_cast<char*>(-1);
    char* ss = tigetstr(const_cast<char*>("Ss"));
    char* se = tigetstr(const_cast<char*>("Se"));
    term.cursorStyle = (ss != nullptr && ss != reinterpret_cast<char*>(-1)) ? ss : nullptr;
    term.cursorStyleEnd = (se != nullptr && se != reinterpret_cast<char*>(-1)) ? se : nullptr;
    enableMouse();

    appendEmergency(MouseOff);
    appendEmergency(term.cursorStyleEnd);
    appendEmergency(tigetstr(const_cast<char*>("sgr0")));
    appendEmergency(tigetstr(const_cast<char*>("cnorm")));
    appendEmergency(tigetstr(const_cast<char*>("rmcup")));
    installHandlers();
    layOut();

    auto console = std::unique_ptr<TerminalConsole>(new TerminalConsole(term.monochrome));
    return {std::move(console), {}};
}

TerminalConsole::~TerminalConsole() { restoreTerminal(); }

void TerminalConsole::checkPending() {
    if (suspendRequested != 0 && term.active) suspendNow();
    const int sig = pendingSignal;
    if (sig != 0) {
        pendingSignal = 0;
        runAbort(sig == SIGINT ? AbortCause::UserAbort
                 : sig == SIGHUP ? AbortCause::HangUp
                                 : AbortCause::Terminate);
    }
}

void TerminalConsole::present() { render(screen()); }

KeyCode TerminalConsole::pollKey() {
    checkPending();
    render(screen());
    if (term.keys.empty()) {
        const ReadResult r = gatherInput(true);
        checkPending();
        if (r == ReadResult::Gone) runAbort(AbortCause::HangUp);
        // A resize or a resumed terminal shows the page again at once.
        render(screen());
    }
    if (term.keys.empty()) return Key::None;
    const KeyCode key = term.keys.front();
    term.keys.pop_front();
    // Ctrl+C that arrives as a byte is the abort key all the same.
    if (key == 3) runAbort(AbortCause::UserAbort);
    return key;
}

int TerminalConsole::mouseReset() {
    checkPending();
    term.motion = {};
    term.leftLatched = false;
    return term.hasMouse ? -1 : 0;
}

int TerminalConsole::mouseButtons() {
    checkPending();
    int buttons = (term.leftDown || term.leftLatched) ? LeftButton : 0;
    if (term.rightDown) buttons |= RightButton;
    term.leftLatched = false;
    return buttons;
}

MouseMotion TerminalConsole::mouseMotion() {
    checkPending();
    const MouseMotion m = term.motion;
    term.motion = {};
    return m;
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
    beep();
}

void TerminalConsole::tone() {
    // A terminal plays no tones: the bell stands in.
    checkPending();
    beep();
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
                text += (c >= 0x20 && c < 0x7F) ? ch : '?';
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
