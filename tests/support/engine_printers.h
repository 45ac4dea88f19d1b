#pragma once
// How the test framework shows the engine's day counts and weekdays in a
// failure: as their numbers, instead of their bytes.

#include <ostream>

#include "engine/calendar_tables.h"
#include "engine/common_date.h"

namespace tavorin {

template <class Kind>
void PrintTo(DayCount<Kind> days, std::ostream* out) {
    *out << days.value();
}

inline void PrintTo(Weekday w, std::ostream* out) { *out << "weekday " << weekdayNumber(w); }

// Month, day and year, as the fields are ordered.
inline std::ostream& operator<<(std::ostream& out, const CommonDate& d) {
    return out << d.month << "/" << d.day << "/" << d.year;
}
inline void PrintTo(const CommonDate& d, std::ostream* out) { *out << d; }

}  // namespace tavorin
