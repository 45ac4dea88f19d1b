#pragma once
// A year typed in either calendar, told apart by its range, as the
// observances and month relationships screens take it; their menus step it
// in the calendar it was typed in.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "words/list_text.h"
#include "screens/run_state.h"
#include "screens/screens.h"

namespace tavorin {

// The passes of a year screen (runScreenPasses): "Year (Common 1900-2200 or
// Hebrew 5660-5960)? " on row 4, offering the year of the current common
// date at first, until a year in either range; the year put into the dates
// the run keeps (each carried as carried_date.h says), then `pass` for the
// year. After "Next year" or "Last year" the prompt offers the stepped year
// in the same calendar; a step out of range is rejected there.
void runYearPasses(RunState& state, std::string_view title,
                   const std::function<NextRun(const GivenYear&)>& pass);

}  // namespace tavorin
