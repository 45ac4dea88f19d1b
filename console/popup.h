#pragma once
// Framed windows opened over a screen: menus, error boxes, the printing
// notice, the empty calendar panels and the information window. Each is
// drawn on its own page over the current one and shown in one step; it stays
// up after the call, and its opener removes it with popPage.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "console/console.h"

namespace tavorin {

// A window of the catalogue as (group, number). Group 1: panels and notices;
// 2: error boxes; 3: menus; 4: the information window.
struct PopupId {
    int group = 0;
    int number = 0;
    friend constexpr bool operator==(const PopupId&, const PopupId&) = default;
};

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

// The arrow-and-Enter hint of menu footers: 7 characters, 21 with a mouse.
std::string makeMenuHint(bool mousePresent);

// The four run-wide records and the hint shown in menu footers.
struct PopupWindows {
    std::array<PopupWindow, 4> records{};
    std::string menuHint;

    PopupWindow& group(int g) { return records[static_cast<std::size_t>(g - 1)]; }
    const PopupWindow& group(int g) const { return records[static_cast<std::size_t>(g - 1)]; }
    // The result field of the menu record.
    std::int16_t& menuChoice() { return group(3).result; }
};

// The start values of every record, and the hint for a mouse or none.
PopupWindows startPopupWindows(bool mousePresent);

// The key that closed an error box.
inline KeyCode closingKey(const PopupWindow& window) {
    return static_cast<KeyCode>(static_cast<std::uint16_t>(window.result));
}

// ---- Catalogue ----

inline constexpr PopupId CalendarPanelLeft{1, 1};
inline constexpr PopupId CalendarPanelRight{1, 2};
inline constexpr PopupId PrintingNotice{1, 3};
inline constexpr PopupId CalendarPanelLeftCyan{1, 4};
inline constexpr PopupId CalendarPanelRightCyan{1, 5};

inline constexpr PopupId InvalidYearError{2, 1};
inline constexpr PopupId InvalidDateError{2, 2};
inline constexpr PopupId HebrewYearError{2, 3};
inline constexpr PopupId InvalidHebrewDateError{2, 4};
inline constexpr PopupId PrinterNotReadyError{2, 5};

inline constexpr PopupId MainMenu{3, 1};
inline constexpr PopupId YahrzeitMenu{3, 3};
inline constexpr PopupId ObservancesMenu{3, 4};
inline constexpr PopupId ConversionMenu{3, 5};
inline constexpr PopupId RelationshipsMenu{3, 7};

inline constexpr PopupId InformationWindow{4, 0};

inline constexpr int MaxPopupLines = 17;

// What one window of the catalogue brings: its lines, its title where the
// group does not fix it, and the fields its group sets per number (0 where
// the group keeps the record's own value).
struct PopupEntry {
    PopupId id;
    std::string_view name;
    std::string_view title;
    std::int16_t top;
    std::int16_t left;
    std::int16_t background;
    int lineCount;
    std::array<std::string_view, MaxPopupLines> lines;
};

inline constexpr std::string_view PanelLine = "                             ";  // 29
inline constexpr std::string_view InformationLine =
    "                                                                          ";  // 74
static_assert(PanelLine.size() == 29 && InformationLine.size() == 74);

inline constexpr std::string_view ErrorTitle = "ERROR";
inline constexpr std::string_view InformationTitle = "INFORMATION";
inline constexpr std::string_view AnyKeyFooter = "PRESS ANY KEY TO CONTINUE";
inline constexpr std::string_view MenuFooterLead = " <Character> ";

// Colours by number: 0 black, 3 cyan, 4 red, 7 white, 14 yellow, 15 bright white.
inline constexpr std::array<PopupEntry, 16> PopupCatalogue{{
    //  id                       name                      title                  top left bg lines
    {CalendarPanelLeft, "CalendarPanelLeft", "", 12, 6, 7, 7, {PanelLine}},
    {CalendarPanelRight, "CalendarPanelRight", "", 12, 43, 7, 7, {PanelLine}},
    {PrintingNotice, "PrintingNotice", "", 12, 33, 3, 3, {"", "Printing..."}},
    {CalendarPanelLeftCyan, "CalendarPanelLeftCyan", "", 12, 6, 3, 7, {PanelLine}},
    {CalendarPanelRightCyan, "CalendarPanelRightCyan", "", 12, 43, 3, 7, {PanelLine}},

    {InvalidYearError, "InvalidYearError", ErrorTitle, 0, 0, 0, 5,
     {"", "Invalid Year!", "", "Out of Range", ""}},
    {InvalidDateError, "InvalidDateError", ErrorTitle, 0, 0, 0, 5,
     {"", "That is an invalid date", "or year is out of", "range of the program!", ""}},
    {HebrewYearError, "HebrewYearError", ErrorTitle, 0, 0, 0, 5,
     {"", "Invalid Year!", "Program range is", "5660 to 5960", ""}},
    {InvalidHebrewDateError, "InvalidHebrewDateError", ErrorTitle, 0, 0, 0, 5,
     {"That is an invalid date!", "", "Check month number", "or", "day number"}},
    {PrinterNotReadyError, "PrinterNotReadyError", ErrorTitle, 0, 0, 0, 5,
     {"", "", "Printer is not ready!", "", ""}},

    {MainMenu, "MainMenu", "MAIN MENU SELECTIONS", 7, 0, 0, 7,
     {"Common to Hebrew Date", "Hebrew to Common Date", "Yahrzeit Dates",
      "Observances and Holidays for Year", "Month Relationships for Year", "Information",
      "QUIT"}},
    {YahrzeitMenu, "YahrzeitMenu", "MAKE SELECTION", 13, 0, 0, 4,
     {"Main Menu", "Print dates", "Another date", "Information"}},
    {ObservancesMenu, "ObservancesMenu", "MAKE SELECTION", 13, 0, 0, 6,
     {"Main Menu", "Print dates", "Another date", "Information", "Next year", "Last year"}},
    {ConversionMenu, "ConversionMenu", "MAKE SELECTION", 13, 0, 0, 5,
     {"Main Menu", "Another date", "Information", "Next year", "Last year"}},
    {RelationshipsMenu, "RelationshipsMenu", "MAKE SELECTION", 12, 0, 0, 7,
     {"Main Menu", "Show month calendar", "Print dates", "Another date", "Information",
      "Next year", "Last year"}},

    {InformationWindow, "InformationWindow", InformationTitle, 0, 0, 0, 17, {InformationLine}},
}};

// The catalogue entry of an id, or nullptr for one outside it.
constexpr const PopupEntry* findPopup(PopupId id) {
    for (const PopupEntry& entry : PopupCatalogue) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

// While a menu runs, one upper-case letter per item: the first character of
// the item (leading blanks dropped) not claimed by an earlier item.
std::string selectionLetters(std::span<const std::string_view> items);

// Builds the window of that id from the catalogue and runs it; the outcome
// stays in the group's record. An id outside the catalogue does nothing.
void openPopup(Console& console, PopupWindows& windows, int group, int number);
inline void openPopup(Console& console, PopupWindows& windows, PopupId id) {
    openPopup(console, windows, id.group, id.number);
}

// Draws one window with its contents on a new page over the visible one,
// shows it, and runs its kind. The page is left for the caller to pop.
void runWindow(Console& console, PopupWindow& window, std::span<const std::string_view> lines,
               std::string_view title, std::string_view footer);

}  // namespace tavorin
