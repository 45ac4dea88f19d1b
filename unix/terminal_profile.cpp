#include "unix/terminal_profile.h"

#include <algorithm>
#include <utility>

#include "console/cp437.h"

namespace tavorin {

namespace {

// Any-motion and SGR mouse reports, over the button reports of XM.
constexpr const char* MouseOn = "\033[?1003h\033[?1006h";
constexpr const char* MouseOff = "\033[?1006l\033[?1003l\033[?1002l\033[?1000l";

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

// Whether its colour strings set attributes too (linux-16color's background
// ends blink): the colours of its own, expanded on their own.
bool coloursSetAttributes(const Terminfo& info) {
    const std::string* fg = info.string(TermString::SetAnsiForeground);
    const std::string* bg = info.string(TermString::SetAnsiBackground);
    const int used = info.number(TermNumber::Colours) >= 16 ? 16 : 8;
    for (int c = 0; c < used; ++c) {
        if ((fg != nullptr && setsAttributes(expandControl(*fg, {c}))) ||
            (bg != nullptr && setsAttributes(expandControl(*bg, {c & 7}))))
            return true;
    }
    return false;
}

void setUpColours(TerminalProfile& p, bool noColour) {
    const bool ansi = p.has(TermString::SetAnsiForeground) && p.has(TermString::SetAnsiBackground);
    const bool oldStyle = p.has(TermString::SetForeground) && p.has(TermString::SetBackground);
    const int colours = p.info.number(TermNumber::Colours);
    const int pairs = p.info.number(TermNumber::Pairs);
    const bool monochrome = colours <= 0 || pairs <= 0 || (!ansi && !oldStyle) ||
                            !p.has(TermString::AttributesOff) || noColour;
    const bool hasBlink = p.has(TermString::BlinkOn) && p.has(TermString::AttributesOff);
    p.caps = monochrome ? DisplayCaps{} : colourCaps(colours, pairs, hasBlink);
    p.caps.monochrome = monochrome;
    p.caps.hasBlink = hasBlink;
    p.directColour = p.has(TermString::SetAnsiForeground) && p.info.hasExtended("RGB");
    p.coloursFirst = coloursSetAttributes(p.info);
}

// The mouse where the terminal reports one as xterm does: its button
// reports (XM, or xterm's own), then any-motion and SGR reports.
void setUpMouse(TerminalProfile& p) {
    const std::string* keyMouse = p.info.string(TermString::KeyMouse);
    p.hasMouse = (keyMouse != nullptr && !keyMouse->empty()) ||
                 p.info.names.find("xterm") != std::string::npos;
    if (!p.hasMouse) return;
    const std::string* xm = p.info.extendedString("XM");
    const std::string buttons = xm != nullptr ? *xm : "\033[?1000%?%p1%{1}%=%th%el%;";
    p.mouseOn = expandControl(buttons, {1}) + MouseOn;
    p.mouseOff = MouseOff + expandControl(buttons, {0});
}

// The terminal's line-drawing characters, where it can switch to them.
void setUpLineDrawing(TerminalProfile& p) {
    const std::string* pairs = p.info.string(TermString::LineDrawingPairs);
    if (pairs == nullptr || !p.has(TermString::LineDrawingOn)) return;
    for (std::size_t i = 0; i + 1 < pairs->size(); i += 2) {
        const auto letter = static_cast<unsigned char>((*pairs)[i]);
        const char shown = (*pairs)[i + 1];
        // Only printable characters are ever sent as glyphs.
        if (letter < 0x80 && static_cast<unsigned char>(shown) >= 0x20 && shown != 0x7F)
            p.lineDrawing[letter] = shown;
    }
}

// The cursor's shape where the terminal takes styles (Ss); on the way out
// the terminal's own default (style 0), not Se's steady block.
void setUpCursorStyle(TerminalProfile& p) {
    if (const std::string* style = p.info.extendedString("Ss")) {
        p.cursorStyle = *style;
        p.cursorStyleEnd = expandControl(*style, {0});
    } else if (const std::string* end = p.info.extendedString("Se")) {
        p.cursorStyleEnd = withoutPadding(*end);
    }
}

// The keys as the entry has them, for the decoder to read first.
void setUpKeys(TerminalProfile& p) {
    struct Named {
        TermString name;
        KeyCode key;
    };
    const Named named[] = {
        {TermString::KeyUp, Key::Up},          {TermString::KeyDown, Key::Down},
        {TermString::KeyLeft, Key::Left},      {TermString::KeyRight, Key::Right},
        {TermString::KeyHome, Key::Home},      {TermString::KeyEnd, Key::End},
        {TermString::KeyInsert, Key::Ins},     {TermString::KeyDelete, Key::Del},
        {TermString::KeyPreviousPage, Key::PgUp}, {TermString::KeyNextPage, Key::PgDn},
        {TermString::KeyF1, Key::F(1)},        {TermString::KeyF10, Key::F(10)},
        {TermString::KeyF11, Key::F11},        {TermString::KeyF12, Key::F12},
        {TermString::KeyBackTab, Key::Tab},    {TermString::KeyEnter, Key::Enter},
    };
    for (const Named& n : named) {
        if (const std::string* bytes = p.info.string(n.name)) p.keys.push_back({*bytes, n.key});
    }
    // kf2 to kf9 stand one after another in the entry's table.
    for (int k = 2; k <= 9; ++k) {
        const auto name = static_cast<TermString>(static_cast<int>(TermString::KeyF2) + k - 2);
        if (const std::string* bytes = p.info.string(name)) p.keys.push_back({*bytes, Key::F(k)});
    }
}

}  // namespace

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

std::string TerminalProfile::control(TermString name) const {
    const std::string* s = info.string(name);
    return s != nullptr ? withoutPadding(*s) : std::string();
}

ProfileStart makeProfile(std::optional<Terminfo> entry, const TerminalEnvironment& environment) {
    const std::string named = "(TERM=" + shownName(environment.type) + ").";
    // A type too vague to draw on, or paper, is no terminal to start.
    if (!entry || entry->flag(TermFlag::GenericType) || entry->flag(TermFlag::HardCopy)) {
        if (entry && entry->string(TermString::CursorAddress) == nullptr)
            return {std::nullopt, "The terminal cannot place the cursor " + named};
        return {std::nullopt, "The terminal could not be started " + named};
    }
    if (!controlsFit(*entry))
        return {std::nullopt, "The terminal's description has a control string too long to send " + named};
    // A page can only be drawn where the cursor can be placed.
    if (entry->string(TermString::CursorAddress) == nullptr)
        return {std::nullopt, "The terminal cannot place the cursor " + named};
    TerminalProfile p;
    p.info = std::move(*entry);
    p.utf8 = environment.utf8;
    setUpColours(p, environment.noColour);
    setUpLineDrawing(p);
    setUpCursorStyle(p);
    setUpMouse(p);
    setUpKeys(p);
    return {std::move(p), {}};
}

std::string controlWith(const TerminalProfile& profile, ControlStatics& statics, TermString name,
                        int a, int b) {
    const std::string* s = profile.info.string(name);
    return s != nullptr ? expandControl(*s, {a, b}, statics) : std::string();
}

std::string plainBytes(const TerminalProfile& profile) {
    std::string out = profile.control(TermString::AttributesOff);
    if (!profile.caps.monochrome) out += profile.control(TermString::OriginalPair);
    return out;
}

// Into the program's screen: the full-screen mode, the keypad sending the
// keys as the entry has them, the line-drawing set enabled, the mouse
// reporting.
std::string enterBytes(const TerminalProfile& profile) {
    return profile.control(TermString::FullScreenOn) + profile.control(TermString::KeypadTransmit) +
           profile.control(TermString::EnableLineDrawing) + profile.mouseOn;
}

// Out of it: mouse reports and cursor style off, the keypad in the mode a
// shell expects, plain colours, the cursor shown and, where the size of the
// moment is known, on the last line; on a terminal without a full-screen
// mode, the screen cleared instead, so that what is written next stands on
// its own line at the top.
std::string leaveBytes(const TerminalProfile& profile, ControlStatics& statics, int lastRow) {
    std::string out = profile.mouseOff + profile.cursorStyleEnd +
                      profile.control(TermString::KeypadLocal) + plainBytes(profile) +
                      profile.control(TermString::LineDrawingOff) +
                      profile.control(TermString::CursorNormal);
    if (!profile.has(TermString::FullScreenOn)) {
        out += profile.control(TermString::ClearScreen);
    } else if (lastRow >= 0) {
        out += controlWith(profile, statics, TermString::CursorAddress, lastRow, 0);
    }
    out += profile.control(TermString::FullScreenOff);
    return out;
}

TerminalCodes writerCodes(const TerminalProfile& profile, ControlStatics& statics) {
    const TerminalProfile* p = &profile;
    ControlStatics* v = &statics;
    auto with = [p, v](TermString name) {
        return [p, v, name](int n) { return controlWith(*p, *v, name, n); };
    };
    TerminalCodes codes;
    codes.moveTo = [p, v](int row, int column) {
        return controlWith(*p, *v, TermString::CursorAddress, row, column);
    };
    codes.moveToColumn = with(TermString::ColumnAddress);
    codes.moveToRow = with(TermString::RowAddress);
    codes.moveRight = [p, v](int n) {
        return n == 1 ? p->control(TermString::CursorRight)
                      : controlWith(*p, *v, TermString::ParmRight, n);
    };
    codes.eraseChars = with(TermString::EraseChars);
    // Colours through setaf/setab (as RGB values where the entry takes
    // them so) or setf/setb in their own order.
    if (profile.has(TermString::SetAnsiForeground)) {
        const bool direct = profile.directColour;
        codes.foreground = [p, v, direct](int c) {
            return controlWith(*p, *v, TermString::SetAnsiForeground, direct ? directColour(c) : c);
        };
        codes.background = [p, v, direct](int c) {
            return controlWith(*p, *v, TermString::SetAnsiBackground, direct ? directColour(c) : c);
        };
    } else {
        codes.foreground = [p, v](int c) {
            return controlWith(*p, *v, TermString::SetForeground, blueGreenRed(c));
        };
        codes.background = [p, v](int c) {
            return controlWith(*p, *v, TermString::SetBackground, blueGreenRed(c));
        };
    }
    codes.carriageReturn = profile.control(TermString::CarriageReturn);
    // Without a way to turn attributes off, none are used.
    codes.plain = profile.control(TermString::AttributesOff);
    if (!codes.plain.empty()) {
        codes.bold = profile.control(TermString::BoldOn);
        codes.blink = profile.control(TermString::BlinkOn);
        codes.reverse = profile.control(TermString::ReverseOn);
    }
    // The glyph of a code: UTF-8, else the line-drawing set where the
    // terminal has the letter, else a readable ASCII stand-in.
    codes.glyph = [p](std::uint8_t g) {
        TerminalCodes::Glyph out;
        if (p->utf8) {
            appendUtf8(out.text, Cp437ToUnicode[g]);
            return out;
        }
        const char letter = AcsLetter[g];
        if (letter != 0) {
            const char shown = p->lineDrawing[static_cast<unsigned char>(letter) & 0x7F];
            if (shown != 0) return TerminalCodes::Glyph{std::string(1, shown), true};
        }
        out.text = std::string(1, Cp437ToAscii[g]);
        return out;
    };
    codes.lineDrawingOn = profile.control(TermString::LineDrawingOn);
    codes.lineDrawingOff = profile.control(TermString::LineDrawingOff);
    codes.autoMargins = profile.info.flag(TermFlag::AutoMargins);
    codes.lateWrap = profile.info.flag(TermFlag::LateWrap);
    codes.eraseKeepsColours = profile.info.flag(TermFlag::BackColourErase);
    codes.coloursFirst = profile.coloursFirst;
    codes.autoMarginsOff = profile.control(TermString::AutoMarginsOff);
    codes.autoMarginsOn = profile.control(TermString::AutoMarginsOn);
    codes.insertOne = profile.has(TermString::InsertCharacter)
                          ? profile.control(TermString::InsertCharacter)
                          : controlWith(profile, statics, TermString::ParmInsert, 1);
    codes.insertModeOn = profile.control(TermString::InsertModeOn);
    codes.insertModeOff = profile.control(TermString::InsertModeOff);
    return codes;
}

}  // namespace tavorin
