#pragma once
// Framed windows opened over a screen: menus, error boxes, the printing
// notice, the empty calendar panels and the information window. Each is
// drawn on its own page over the current one and shown in one step; it stays
// up after the call, and its opener removes it with popPage. The windows
// themselves, their texts and start values are the application's.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/menu_mouse.h"

namespace tavorin {

// A window of the catalogue as (group, number). The group names the record
// it is drawn with and what it does; the number tells the windows of a group
// apart.
struct PopupId {
    int group = 0;
    int number = 0;
    friend constexpr bool operator==(const PopupId&, const PopupId&) = default;
};

namespace PopupGroup {
inline constexpr int Panels = 1;        // calendar panels and notices: shown, no wait
inline constexpr int Errors = 2;        // error boxes: wait for a key
inline constexpr int Menus = 3;         // menus: a selection
inline constexpr int Information = 4;   // the information window: shown, no wait
inline constexpr int Count = 4;
}  // namespace PopupGroup

enum class WindowKind { ShowOnly, WaitForKey, SelectItem };
enum class FrameStyle { Blank, Single, Double };

// How the windows of one group are drawn: one record per group.
struct PopupWindow {
    WindowKind kind = WindowKind::ShowOnly;
    FrameStyle frame = FrameStyle::Single;
    int top = 0;
    int left = 0;
    int frameFg = 0, frameBg = 0;
    int textFg = 0, textBg = 0;
    int letterFg = 0, letterBg = 0;
    int highlightFg = 0, highlightBg = 0;
    int highlightLetterFg = 0, highlightLetterBg = 0;
    int titleFg = 0, titleBg = 0;
    int footerFg = 0, footerBg = 0;
};

inline constexpr int MaxPopupLines = 17;

// What one window of the catalogue brings: its lines, its title where the
// group does not fix it, and the fields its group sets per number (0 where
// the group keeps the record's own value).
struct PopupEntry {
    PopupId id;
    std::string_view name;
    std::string_view title;
    int top = 0;
    int left = 0;
    int background = 0;
    std::span<const std::string_view> lines;
};

// The footers the groups give their windows: error boxes and the
// information window wait for a key, menus show the hint after the lead.
inline constexpr std::string_view AnyKeyFooter = "PRESS ANY KEY TO CONTINUE";
inline constexpr std::string_view MenuFooterLead = " <Character> ";

// The arrow-and-Enter hint of menu footers: 7 characters, 21 with a mouse.
std::string makeMenuHint(bool mousePresent);

// The four run-wide records, the hint shown in menu footers and the
// application's catalogue of windows that openPopup draws from.
struct PopupWindows {
    std::array<PopupWindow, PopupGroup::Count> records{};
    std::string menuHint;
    std::span<const PopupEntry> catalogue;

    PopupWindow& group(int g) { return records[static_cast<std::size_t>(g - 1)]; }
    const PopupWindow& group(int g) const { return records[static_cast<std::size_t>(g - 1)]; }
};

// What a window's run gives back: for a menu the item chosen (1..n) or
// MenuEscaped, for an error box the key that closed it (see closingKey),
// otherwise 0.
using PopupOutcome = int;
inline constexpr PopupOutcome MenuEscaped = RowEscaped;

// The key that closed an error box.
inline KeyCode closingKey(PopupOutcome outcome) { return static_cast<KeyCode>(outcome); }

// The catalogue entry of an id, or nullptr for one outside it.
constexpr const PopupEntry* findPopup(std::span<const PopupEntry> catalogue, PopupId id) {
    for (const PopupEntry& entry : catalogue) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

// While a menu runs, one upper-case letter per item: the first character of
// the item (leading blanks dropped) not claimed by an earlier item.
std::string selectionLetters(std::span<const std::string_view> items);

// Builds the window of that id from the windows' catalogue and runs it. A
// menu opens with firstItem highlighted (item 1 when it is none of them).
// An id outside the catalogue does nothing and gives 0.
PopupOutcome openPopup(Console& console, PopupWindows& windows, int group, int number,
                       int firstItem = 0);
inline PopupOutcome openPopup(Console& console, PopupWindows& windows, PopupId id,
                              int firstItem = 0) {
    return openPopup(console, windows, id.group, id.number, firstItem);
}

// Draws one window with its contents on a new page over the visible one,
// shows it, and runs its kind. The page is left for the caller to pop.
PopupOutcome runWindow(Console& console, const PopupWindow& window,
                       std::span<const std::string_view> lines, std::string_view title,
                       std::string_view footer, int firstItem = 0);

}  // namespace tavorin
