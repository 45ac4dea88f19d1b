#pragma once
// How a PC colour attribute is shown on a terminal: its foreground and
// background as the terminal's colour numbers, and the video attributes,
// from what the terminal can do. The screen writer turns them into the
// terminal's own control strings.

#include <array>
#include <cstdint>

namespace tavorin {

// What the terminal offers for showing attributes.
struct DisplayCaps {
    bool monochrome = false;
    bool brightColours = false;   // colours 8-15 for bright foregrounds
    bool hasBlink = false;
};

// The video attributes a PC attribute is shown with (its colours come from
// coloursOfPair).
struct Rendition {
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    friend bool operator==(const Rendition&, const Rendition&) = default;
};

// PC colour number -> the terminal's colour number (the ANSI order of setaf).
//                                                  black blue green cyan red magenta brown white
inline constexpr std::array<short, 8> TerminalColourOf = {0,    4,   2,    6,   1,  5,      3,    7};

// Whether the terminal has bright foregrounds of their own.
DisplayCaps colourCaps(int colours, int pairs, bool hasBlink);
// The terminal colours of a PC foreground (0-15) and background (0-7):
// {foreground, background}.
std::array<short, 2> coloursOfPair(int fg, int bg, const DisplayCaps& caps);
Rendition renditionOf(std::uint8_t attr, const DisplayCaps& caps);

}  // namespace tavorin
