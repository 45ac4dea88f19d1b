#pragma once
// The program's catalogue of pop-up windows: the calendar panels, the
// printing notice, the error boxes, the menus with their items, and the
// information window; and the start values of the four window records.
// Each menu's items are an enum beside its lines, so that a screen acts on
// an item by name.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/colours.h"
#include "console/popup.h"
#include "console/screen_layout.h"
#include "words/messages.h"

namespace tavorin {

// ---- Panels and notices ----

inline constexpr PopupId CalendarPanelLeft{PopupGroup::Panels, 1};
inline constexpr PopupId CalendarPanelRight{PopupGroup::Panels, 2};
inline constexpr PopupId PrintingNotice{PopupGroup::Panels, 3};
inline constexpr PopupId CalendarPanelLeftCyan{PopupGroup::Panels, 4};
inline constexpr PopupId CalendarPanelRightCyan{PopupGroup::Panels, 5};

// A panel is 29 blanks wide and 7 rows high; a month calendar is drawn into it.
inline constexpr std::string_view PanelLine = "                             ";
static_assert(PanelLine.size() == 29);
inline constexpr std::array<std::string_view, 7> PanelLines{PanelLine, "", "", "", "", "", ""};
inline constexpr std::array<std::string_view, 3> PrintingNoticeLines{"", "Printing...", ""};

// ---- Error boxes: the program's messages (words/messages.h) in a box ----

inline constexpr PopupId InvalidYearError{PopupGroup::Errors, 1};
inline constexpr PopupId InvalidDateError{PopupGroup::Errors, 2};
inline constexpr PopupId HebrewYearError{PopupGroup::Errors, 3};
inline constexpr PopupId InvalidHebrewDateError{PopupGroup::Errors, 4};
inline constexpr PopupId PrinterNotReadyError{PopupGroup::Errors, 5};

inline constexpr std::string_view ErrorTitle = "ERROR";

// ---- Menus: the items in order, numbered from 1 as the menu returns them ----

inline constexpr PopupId MainMenu{PopupGroup::Menus, 1};
inline constexpr PopupId YahrzeitMenu{PopupGroup::Menus, 3};
inline constexpr PopupId ObservancesMenu{PopupGroup::Menus, 4};
inline constexpr PopupId ConversionMenu{PopupGroup::Menus, 5};
inline constexpr PopupId RelationshipsMenu{PopupGroup::Menus, 7};

inline constexpr std::string_view MainMenuTitle = "MAIN MENU SELECTIONS";
inline constexpr std::string_view ScreenMenuTitle = "MAKE SELECTION";

enum class MainMenuItem {
    CommonToHebrew = 1, HebrewToCommon, Yahrzeit, Observances, MonthRelationships, Information,
    Quit,
};
inline constexpr std::array<std::string_view, 7> MainMenuLines{
    "Common to Hebrew Date", "Hebrew to Common Date", "Yahrzeit Dates",
    "Observances and Holidays for Year", "Month Relationships for Year", "Information", "QUIT"};
static_assert(MainMenuLines.size() == std::size_t(MainMenuItem::Quit));

enum class YahrzeitItem { ToMainMenu = 1, PrintDates, AnotherDate, Information };
inline constexpr std::array<std::string_view, 4> YahrzeitMenuLines{
    "Main Menu", "Print dates", "Another date", "Information"};
static_assert(YahrzeitMenuLines.size() == std::size_t(YahrzeitItem::Information));

enum class ObservancesItem {
    ToMainMenu = 1, PrintDates, AnotherDate, Information, NextYear, LastYear,
};
inline constexpr std::array<std::string_view, 6> ObservancesMenuLines{
    "Main Menu", "Print dates", "Another date", "Information", "Next year", "Last year"};
static_assert(ObservancesMenuLines.size() == std::size_t(ObservancesItem::LastYear));

enum class ConversionItem { ToMainMenu = 1, AnotherDate, Information, NextYear, LastYear };
inline constexpr std::array<std::string_view, 5> ConversionMenuLines{
    "Main Menu", "Another date", "Information", "Next year", "Last year"};
static_assert(ConversionMenuLines.size() == std::size_t(ConversionItem::LastYear));

enum class RelationshipsItem {
    ToMainMenu = 1, ShowMonthCalendar, PrintDates, AnotherDate, Information, NextYear, LastYear,
};
inline constexpr std::array<std::string_view, 7> RelationshipsMenuLines{
    "Main Menu", "Show month calendar", "Print dates", "Another date", "Information",
    "Next year", "Last year"};
static_assert(RelationshipsMenuLines.size() == std::size_t(RelationshipsItem::LastYear));

// Opens the menu on the item given, takes it down again and returns the item
// chosen; Esc gives a value that is none of the items.
template <typename Item>
Item chooseFrom(Console& console, PopupWindows& windows, PopupId menu, Item first = Item{}) {
    const PopupOutcome chosen = openPopup(console, windows, menu, static_cast<int>(first));
    popPage(console);
    return static_cast<Item>(chosen);
}

// ---- The information window ----

inline constexpr PopupId InformationWindow{PopupGroup::Information, 0};

// 74 blanks wide and 17 rows high; the topic's paragraphs are written into it.
inline constexpr std::string_view InformationLine =
    "                                                                          ";
static_assert(InformationLine.size() == 74);
inline constexpr std::array<std::string_view, 17> InformationLines{InformationLine};
inline constexpr std::string_view InformationTitle = "INFORMATION";

// ---- The catalogue ----

inline constexpr int PanelBackground = ResultColours.bg;
inline constexpr int CyanBackground = MenuColours.bg;

inline constexpr std::array<PopupEntry, 16> PopupCatalogue{{
    //  id                      name                      title             top left background          lines
    {CalendarPanelLeft,      "CalendarPanelLeft",      "",               12,  6, PanelBackground, PanelLines},
    {CalendarPanelRight,     "CalendarPanelRight",     "",               12, 43, PanelBackground, PanelLines},
    {PrintingNotice,         "PrintingNotice",         "",               12, 33, CyanBackground,  PrintingNoticeLines},
    {CalendarPanelLeftCyan,  "CalendarPanelLeftCyan",  "",               12,  6, CyanBackground,  PanelLines},
    {CalendarPanelRightCyan, "CalendarPanelRightCyan", "",               12, 43, CyanBackground,  PanelLines},

    {InvalidYearError,       "InvalidYearError",       ErrorTitle,        0,  0, 0, messageLines(Message::InvalidYear)},
    {InvalidDateError,       "InvalidDateError",       ErrorTitle,        0,  0, 0, messageLines(Message::InvalidDate)},
    {HebrewYearError,        "HebrewYearError",        ErrorTitle,        0,  0, 0, messageLines(Message::HebrewYear)},
    {InvalidHebrewDateError, "InvalidHebrewDateError", ErrorTitle,        0,  0, 0, messageLines(Message::InvalidHebrewDate)},
    {PrinterNotReadyError,   "PrinterNotReadyError",   ErrorTitle,        0,  0, 0, messageLines(Message::PrinterNotReady)},

    {MainMenu,               "MainMenu",               MainMenuTitle,     7,  0, 0, MainMenuLines},
    {YahrzeitMenu,           "YahrzeitMenu",           ScreenMenuTitle,  13,  0, 0, YahrzeitMenuLines},
    {ObservancesMenu,        "ObservancesMenu",        ScreenMenuTitle,  13,  0, 0, ObservancesMenuLines},
    {ConversionMenu,         "ConversionMenu",         ScreenMenuTitle,  13,  0, 0, ConversionMenuLines},
    {RelationshipsMenu,      "RelationshipsMenu",      ScreenMenuTitle,  12,  0, 0, RelationshipsMenuLines},

    {InformationWindow,      "InformationWindow",      InformationTitle,  0,  0, 0, InformationLines},
}};

static_assert([] {
    for (const PopupEntry& entry : PopupCatalogue) {
        if (entry.lines.size() > MaxPopupLines) return false;
    }
    return true;
}());

// The catalogue entry of an id, or nullptr for one outside it.
constexpr const PopupEntry* findPopup(PopupId id) { return findPopup(PopupCatalogue, id); }

// The start values of every record, the catalogue, and the menu hint for a
// mouse or none.
PopupWindows startPopupWindows(bool mousePresent);

}  // namespace tavorin
