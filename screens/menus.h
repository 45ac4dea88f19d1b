#pragma once
// Every menu as rows of a label and an action, in the order the menu shows
// them: the row a menu returns (numbered from 1) is looked up, never
// switched on by number. The catalogue (windows.h) draws the labels.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "screens/screens.h"

namespace tavorin {

template <typename Action>
struct MenuRow {
    std::string_view label;
    Action action;
};

// The labels of the rows, as the menu's window lists them.
template <typename Action, std::size_t N>
constexpr std::array<std::string_view, N> labelsOf(const std::array<MenuRow<Action>, N>& rows) {
    std::array<std::string_view, N> labels{};
    for (std::size_t k = 0; k < N; ++k) labels[k] = rows[k].label;
    return labels;
}

// The row a menu returned, or nullptr for Esc.
template <typename Action>
constexpr const MenuRow<Action>* rowOf(std::span<const MenuRow<Action>> rows, int chosen) {
    if (chosen < 1 || static_cast<std::size_t>(chosen) > rows.size()) return nullptr;
    return &rows[static_cast<std::size_t>(chosen - 1)];
}

// ---- The main menu: each row opens what it names ----

using MainAction = void (*)(RunState&);

inline constexpr auto MainMenuRows = std::to_array<MenuRow<MainAction>>({
    {"Common to Hebrew Date", runCommonToHebrew},
    {"Hebrew to Common Date", runHebrewToCommon},
    {"Yahrzeit Dates", runYahrzeit},
    {"Observances and Holidays for Year", runObservancesScreen},
    {"Month Relationships for Year", runMonthRelationships},
    {"Information", runProgramInformation},
    {"QUIT", runClosingScreen},
});

// ---- The feature screens' menus, over what a screen shows ----

enum class ScreenAction {
    ToMainMenu, ShowMonthCalendar, PrintDates, AnotherDate, Information, NextYear, LastYear,
};
using ScreenMenuRow = MenuRow<ScreenAction>;

// The rows the screens' menus share, each written once.
inline constexpr ScreenMenuRow ToMainMenuRow{"Main Menu", ScreenAction::ToMainMenu};
inline constexpr ScreenMenuRow ShowMonthCalendarRow{"Show month calendar",
                                                    ScreenAction::ShowMonthCalendar};
inline constexpr ScreenMenuRow PrintDatesRow{"Print dates", ScreenAction::PrintDates};
inline constexpr ScreenMenuRow AnotherDateRow{"Another date", ScreenAction::AnotherDate};
inline constexpr ScreenMenuRow InformationRow{"Information", ScreenAction::Information};
inline constexpr ScreenMenuRow NextYearRow{"Next year", ScreenAction::NextYear};
inline constexpr ScreenMenuRow LastYearRow{"Last year", ScreenAction::LastYear};

inline constexpr std::array YahrzeitMenuRows{ToMainMenuRow, PrintDatesRow, AnotherDateRow,
                                             InformationRow};
inline constexpr std::array ObservancesMenuRows{ToMainMenuRow,    PrintDatesRow, AnotherDateRow,
                                                InformationRow, NextYearRow,   LastYearRow};
inline constexpr std::array ConversionMenuRows{ToMainMenuRow, AnotherDateRow, InformationRow,
                                               NextYearRow, LastYearRow};
inline constexpr std::array RelationshipsMenuRows{
    ToMainMenuRow, ShowMonthCalendarRow, PrintDatesRow, AnotherDateRow, InformationRow,
    NextYearRow, LastYearRow};

}  // namespace tavorin
