#pragma once
// The program's catalogue of pop-up windows: the calendar panels, the
// printing notice, the error boxes, the menus with their items, and the
// information window; and the start values of the four window records.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/colours.h"
#include "console/popup.h"
#include "console/screen_layout.h"
#include "screens/menus.h"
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

// ---- Menus: their rows are in menus.h ----

inline constexpr PopupId MainMenu{PopupGroup::Menus, 1};
inline constexpr PopupId YahrzeitMenu{PopupGroup::Menus, 3};
inline constexpr PopupId ObservancesMenu{PopupGroup::Menus, 4};
inline constexpr PopupId ConversionMenu{PopupGroup::Menus, 5};
inline constexpr PopupId RelationshipsMenu{PopupGroup::Menus, 7};

inline constexpr std::string_view MainMenuTitle = "MAIN MENU SELECTIONS";
inline constexpr std::string_view ScreenMenuTitle = "MAKE SELECTION";

inline constexpr auto MainMenuLines = labelsOf(MainMenuRows);
inline constexpr auto YahrzeitMenuLines = labelsOf(YahrzeitMenuRows);
inline constexpr auto ObservancesMenuLines = labelsOf(ObservancesMenuRows);
inline constexpr auto ConversionMenuLines = labelsOf(ConversionMenuRows);
inline constexpr auto RelationshipsMenuLines = labelsOf(RelationshipsMenuRows);

// Opens the menu on the row given (row 1 when it is none of them), takes it
// down again and returns the row chosen, or MenuEscaped.
inline int chooseFrom(Console& console, PopupWindows& windows, PopupId menu, int first = 0) {
    const PopupOutcome chosen = openPopup(console, windows, menu, first);
    popPage(console);
    return chosen;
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
