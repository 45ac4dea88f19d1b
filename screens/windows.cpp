#include "screens/windows.h"

namespace tavorin {

namespace {

// A colour pair a record carries but its kind never draws with.
constexpr ColourPair Unused{Colour::Black, Colour::Black};

struct RecordColours {
    ColourPair frame, text, letter, highlight, highlightLetter, title, footer;
};

PopupWindow record(WindowKind kind, FrameStyle frame, int top, int left, const RecordColours& c) {
    auto n = [](int v) { return static_cast<std::int16_t>(v); };
    return {kind,
            frame,
            n(top),
            n(left),
            n(c.frame.fg), n(c.frame.bg),
            n(c.text.fg), n(c.text.bg),
            n(c.letter.fg), n(c.letter.bg),
            n(c.highlight.fg), n(c.highlight.bg),
            n(c.highlightLetter.fg), n(c.highlightLetter.bg),
            n(c.title.fg), n(c.title.bg),
            n(c.footer.fg), n(c.footer.bg),
            0};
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
