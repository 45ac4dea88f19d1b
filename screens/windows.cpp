/*
 * Builds the starting set of pop-up records, one per group, along with the menu hint and the
 * catalogue. The hint depends on whether a mouse was found, so runProgram resets the mouse first.
 * The records are working state: openCalendarPanel opens a panel, then reads its top and left back
 * from the group's record.
 */
#include "screens/windows.h"

namespace tavorin {

namespace {

// A colour pair a record carries but its kind never draws with.
constexpr ColourPair Unused{Colour::Black, Colour::Black};

// Filled by position in the calls below; as the pairs share one type, two swapped entries still
// compile.
struct RecordColours {
    ColourPair frame, text, letter, highlight, highlightLetter, title, footer;
};

// Splits each pair into foreground and background, in the order PopupWindow takes them.
PopupWindow record(WindowKind kind, FrameStyle frame, int top, int left, const RecordColours& c) {
    return {kind,
            frame,
            top,
            left,
            c.frame.fg, c.frame.bg,
            c.text.fg, c.text.bg,
            c.letter.fg, c.letter.bg,
            c.highlight.fg, c.highlight.bg,
            c.highlightLetter.fg, c.highlightLetter.bg,
            c.title.fg, c.title.bg,
            c.footer.fg, c.footer.bg};
}

}  // namespace

PopupWindows startPopupWindows(bool mousePresent) {
    PopupWindows windows;
    windows.menuHint = makeMenuHint(mousePresent);
    windows.catalogue = PopupCatalogue;
    // Panels take their place and background from the catalogue entry.
    windows.group(PopupGroup::Panels) =
        record(WindowKind::ShowOnly, FrameStyle::Single, 0, 0,
               {Unused, Unused, Unused, Unused, Unused, ResultColours, ResultColours});
    windows.group(PopupGroup::Errors) =
        record(WindowKind::WaitForKey, FrameStyle::Single, 12, 40,
               {ErrorColours, ErrorColours, Unused, Unused, Unused, ErrorColours, ErrorColours});
    // Only this kind has rows to select, so its record alone sets the letter and highlight pairs.
    windows.group(PopupGroup::Menus) =
        record(WindowKind::SelectItem, FrameStyle::Double, 0, 23,
               {MenuColours, MenuColours, MenuLetterColours, HighlightColours,
                HighlightLetterColours, MenuColours, MenuColours});
    windows.group(PopupGroup::Information) =
        record(WindowKind::ShowOnly, FrameStyle::Single, 4, 2,
               {MenuColours, MenuColours, Unused, Unused, Unused, MenuColours, MenuColours});
    return windows;
}

}  // namespace tavorin
