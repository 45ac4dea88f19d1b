#pragma once
// A terminal's description from the terminfo database, read by the program
// itself: the compiled entry (both the 16-bit and the 32-bit number format,
// with its extended capabilities), the parameter language of its control
// strings, and the padding marks taken out. Parsing and expanding are pure;
// only loadTerminfo reads files. A damaged or hostile entry is refused or
// read as far as it is sound, never past its end.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavorin {

// Capabilities by their place in the compiled entry's tables.
enum class TermFlag : std::uint16_t {
    AutoMargins = 1,        // am
    LateWrap = 4,           // xenl
    GenericType = 6,        // gn: a type too vague to draw on
    HardCopy = 7,           // hc: paper
    BackColourErase = 28,   // bce
};

enum class TermNumber : std::uint16_t {
    Columns = 0,   // cols
    Lines = 2,     // lines
    Colours = 13,  // colors
    Pairs = 14,    // pairs
};

enum class TermString : std::uint16_t {
    Bell = 1,                 // bel
    CarriageReturn = 2,       // cr
    ClearScreen = 5,          // clear
    ColumnAddress = 8,        // hpa
    CursorAddress = 10,       // cup
    CursorInvisible = 13,     // civis
    CursorNormal = 16,        // cnorm
    CursorRight = 17,         // cuf1
    LineDrawingOn = 25,       // smacs
    BlinkOn = 26,             // blink
    BoldOn = 27,              // bold
    FullScreenOn = 28,        // smcup
    InsertModeOn = 31,        // smir
    ReverseOn = 34,           // rev
    EraseChars = 37,          // ech
    LineDrawingOff = 38,      // rmacs
    AttributesOff = 39,       // sgr0
    FullScreenOff = 40,       // rmcup
    InsertModeOff = 42,       // rmir
    Flash = 45,               // flash
    InsertCharacter = 52,     // ich1
    KeyDelete = 59,           // kdch1
    KeyDown = 61,             // kcud1
    KeyF1 = 66,               // kf1
    KeyF10 = 67,              // kf10
    KeyF2 = 68,               // kf2 (kf3 ... kf9 follow)
    KeyHome = 76,             // khome
    KeyInsert = 77,           // kich1
    KeyLeft = 79,             // kcub1
    KeyNextPage = 81,         // knp
    KeyPreviousPage = 82,     // kpp
    KeyRight = 83,            // kcuf1
    KeyUp = 87,               // kcuu1
    KeypadLocal = 88,         // rmkx
    KeypadTransmit = 89,      // smkx
    ParmInsert = 108,         // ich
    ParmRight = 112,          // cuf
    RowAddress = 127,         // vpa
    LineDrawingPairs = 146,   // acsc
    KeyBackTab = 148,         // kcbt
    AutoMarginsOn = 151,      // smam
    AutoMarginsOff = 152,     // rmam
    EnableLineDrawing = 155,  // enacs
    KeyEnd = 164,             // kend
    KeyEnter = 165,           // kent
    KeyF11 = 216,             // kf11
    KeyF12 = 217,             // kf12
    OriginalPair = 297,       // op
    SetForeground = 302,      // setf (blue-green-red order)
    SetBackground = 303,      // setb
    KeyMouse = 355,           // kmous
    SetAnsiForeground = 359,  // setaf
    SetAnsiBackground = 360,  // setab
};

struct Terminfo {
    std::string names;   // "xterm-256color|xterm with 256 colors"
    std::vector<bool> flags;
    std::vector<int> numbers;                        // -1: absent
    std::vector<std::optional<std::string>> strings;
    // Extended (user-defined) capabilities, such as Ss and XM.
    struct Extended {
        std::string name;
        std::optional<std::string> text;   // a string capability
        int number = -1;                   // a number
        bool flag = false;                 // a boolean
    };
    std::vector<Extended> extended;

    bool flag(TermFlag f) const;
    int number(TermNumber n) const;
    // Null where the terminal lacks it (or its entry cancels it).
    const std::string* string(TermString s) const;
    const std::string* extendedString(std::string_view name) const;
    // Whether the entry has the extended capability, in any of its forms
    // (a set flag, a number, a string).
    bool hasExtended(std::string_view name) const;
};

// Entries larger than this are refused, as no sound one is.
inline constexpr std::size_t MaxTerminfoBytes = 32768;

// The compiled entry, or nothing where it is not one.
std::optional<Terminfo> parseTerminfo(std::string_view bytes);

// The static variables A to Z of the % language (%PA ... %gZ): kept from one
// expansion to the next, as terminfo(5) has them, by whoever expands the
// strings of one terminal. The dynamic ones, a to z, start at 0 each time.
struct ControlStatics {
    std::array<int, 26> values{};
};

// No expansion of a control string is longer than this; no sound entry's
// comes near it (the longest sets a colour in a few dozen bytes).
inline constexpr std::size_t MaxControlBytes = 1024;

// A control string with its parameters put in (terminfo's % language, as
// tparm has it), padding marks taken out; empty where the expansion would
// pass MaxControlBytes. The second form starts from static variables all
// 0, for a string expanded on its own.
std::string expandControl(std::string_view control, std::initializer_list<int> parameters,
                          ControlStatics& statics);
std::string expandControl(std::string_view control, std::initializer_list<int> parameters);
// Whether the expansion with these parameters stays within MaxControlBytes.
bool expansionFits(std::string_view control, std::initializer_list<int> parameters);
std::string withoutPadding(std::string_view control);

// Where the entry of a terminal type is looked for, in order: $TERMINFO,
// ~/.terminfo, $TERMINFO_DIRS (an empty part is the system's place), then
// the system's places; in each, the first letter's folder by character and
// by its hex code. A folder is looked in once, and no more than
// MaxTerminfoPlaces folders are. Empty for a type that is not a plain name.
inline constexpr std::size_t MaxTerminfoPlaces = 64;
struct TerminfoPlaces {
    const char* terminfo = nullptr;
    const char* home = nullptr;
    const char* dirs = nullptr;
};
std::vector<std::string> terminfoCandidates(std::string_view type, const TerminfoPlaces& places);

// The entry of a terminal type from the database, looked for as above with
// this process's environment; nothing when there is none that reads.
std::optional<Terminfo> loadTerminfo(std::string_view type);

}  // namespace tavorin
