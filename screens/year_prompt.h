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

// "Year (Common 1900-2200 or Hebrew 5660-5960)? " on row 4, offering the last
// four characters of the source, until a year in either range; anything else
// gets InvalidYearError and the entry back for correction.
GivenYear promptGivenYear(RunState& state, std::string_view source);

// The accepted years go into the current dates (both texts and the Hebrew
// record), each carried to its year as carried_date.h says.
void putGivenYear(RunState& state, const GivenYear& year);

// The source of the next run, d years on in the same calendar: the current
// common date, or the current Hebrew record, carried to the year + d.
std::string steppedSource(RunState& state, const GivenYear& year, int d);

// The passes of a year screen (runScreenPasses): the year prompt, offering
// the year of the current common date at first, the years put into the
// current dates, then `pass` for the year. After "Next year" or "Last year"
// the prompt offers the stepped year in the same calendar; a step out of
// range is rejected there.
void runYearPasses(RunState& state, std::string_view title,
                   const std::function<NextRun(const GivenYear&)>& pass);

}  // namespace tavorin
