#pragma once
// The program's colours by what they mark. The console draws the frame and
// the edited field, the screens everything else; both take their colours
// from here, so that a colour is changed in this one file.

#include "console/text_screen.h"

namespace tavorin {

// PC colour numbers: foreground 0-15 (16 more blinks), background 0-7.
namespace Colour {
inline constexpr int Black = 0;
inline constexpr int Blue = 1;
inline constexpr int Cyan = 3;
inline constexpr int Red = 4;
inline constexpr int White = 7;
inline constexpr int Grey = 8;
inline constexpr int LightBlue = 9;
inline constexpr int Yellow = 14;
inline constexpr int BrightWhite = 15;
inline constexpr int Blink = 16;
inline constexpr int Keep = KeepColour;   // leaves the colour as it is
}  // namespace Colour

struct ColourPair {
    int fg = Colour::White;
    int bg = Colour::Black;
};

// The main frame, the status row and the screen titles.
inline constexpr ColourPair FrameColours{Colour::BrightWhite, Colour::Blue};
// The prompt lines a screen asks on, and the pause prompt.
inline constexpr ColourPair PromptColours{Colour::BrightWhite, Colour::Blue};
// The field while it is edited.
inline constexpr ColourPair FieldColours{Colour::BrightWhite, Colour::Black};
// Result lines, lists and the white calendar panels.
inline constexpr ColourPair ResultColours{Colour::Black, Colour::White};
// Error boxes.
inline constexpr ColourPair ErrorColours{Colour::Yellow, Colour::Red};
// Menus, the information window, the notice and the cyan calendar panels;
// a menu item's selection letter.
inline constexpr ColourPair MenuColours{Colour::Black, Colour::Cyan};
inline constexpr ColourPair MenuLetterColours{Colour::BrightWhite, Colour::Cyan};
// The highlighted menu item, and its letter.
inline constexpr ColourPair HighlightColours{Colour::White, Colour::Black};
inline constexpr ColourPair HighlightLetterColours{Colour::BrightWhite, Colour::Black};
// The row chooser: the rows it moves over, its blinking marker, its prompt.
inline constexpr ColourPair BarRowColours{Colour::White, Colour::Blue};
inline constexpr ColourPair BarMarkerColours{Colour::BrightWhite + Colour::Blink, Colour::Cyan};
inline constexpr ColourPair BarPromptColours{Colour::Black, Colour::Cyan};
// The closing screen.
inline constexpr ColourPair FarewellColours{Colour::Yellow, Colour::Blue};

inline void setColours(TextScreen& screen, ColourPair colours) {
    screen.setColours(colours.fg, colours.bg);
}

}  // namespace tavorin
