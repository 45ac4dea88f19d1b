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

enum class WindowKind : std::int16_t { ShowOnly = 0, WaitForKey = 1, SelectItem = 2 };
enum class FrameStyle : std::int16_t { Blank = 0, Single = 1, Double = 2 };

// One record per group; every field 16 bits, in this order.
struct PopupWindow {
    WindowKind kind = WindowKind::ShowOnly;
    FrameStyle frame = FrameStyle::Single;
    std::int16_t top = 0;
    std::int16_t left = 0;
    std::int16_t frameFg = 0, frameBg = 0;
    std::int16_t textFg = 0, textBg = 0;
    std::int16_t letterFg = 0, letterBg = 0;
    std::int16_t highlightFg = 0, highlightBg = 0;
    std::int16_t highlightLetterFg = 0, highlightLetterBg = 0;
    std::int16_t titleFg = 0, titleBg = 0;
    std::int16_t footerFg = 0, footerBg = 0;
    // Menus: the item chosen (1..n) or -1 for Esc, and the item highlighted
    // first when set before opening. Error boxes: the key that closed them,
    // as a KeyCode's bit pattern (see closingKey). Otherwise 0.
    std::int16_t result = 0;
};
static_assert(sizeof(PopupWindow) == 19 * sizeof(std::int16_t));

inline constexpr int MaxPopupLines = 17;

// What one window of the catalogue brings: its lines, its title where the
// group does not fix it, and the fields its group sets per number (0 where
// the group keeps the record's own value).
struct PopupEntry {
    PopupId id;
    std::string_view name;
    std::string_view title;
    std::int16_t top = 0;
    std::int16_t left = 0;
    std::int16_t background = 0;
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
    // The result field of the menu record.
    std::int16_t& menuChoice() { return group(PopupGroup::Menus).result; }
};

// The key that closed an error box.
inline KeyCode closingKey(const PopupWindow& window) {
    return static_cast<KeyCode>(static_cast<std::uint16_t>(window.result));
}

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

// Builds the window of that id from the windows' catalogue and runs it; the
// outcome stays in the group's record. An id outside the catalogue does
// nothing.
void openPopup(Console& console, PopupWindows& windows, int group, int number);
inline void openPopup(Console& console, PopupWindows& windows, PopupId id) {
    openPopup(console, windows, id.group, id.number);
}

// Draws one window with its contents on a new page over the visible one,
// shows it, and runs its kind. The page is left for the caller to pop.
void runWindow(Console& console, PopupWindow& window, std::span<const std::string_view> lines,
               std::string_view title, std::string_view footer);

}  // namespace tavorin
