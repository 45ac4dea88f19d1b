#pragma once
// How the test framework shows the engine's day counts and weekdays in a
// failure: as their numbers, instead of their bytes.

#include <ostream>

#include "engine/calendar_tables.h"

namespace tavorin {

template <class Kind>
void PrintTo(DayCount<Kind> days, std::ostream* out) {
    *out << days.value();
}

inline void PrintTo(Weekday w, std::ostream* out) { *out << "weekday " << weekdayNumber(w); }

}  // namespace tavorin
