#pragma once
// The counting of the Omer: forty-nine days from the second day of Pesach
// to the eve of Shavuot, each counted on the evening that begins it.

#include <cstdint>

#include "engine/calendar_tables.h"
#include "engine/day_count.h"

namespace tavorin {

inline constexpr int OmerDays = 49;

// The day of the count a Hebrew date is: 16 Nisan is 1, 5 Sivan 49; 0 for
// any other date.
int omerDay(const HebrewDate& date);

// The count said on the evening of the common day, which begins the Hebrew
// day of the common day after it; 0 when that is no day of the Omer.
int omerCountOnEvening(DayNumber day);

// A count as it is said: so many weeks and days.
struct OmerWeeks {
    int weeks = 0;
    int days = 0;
};
constexpr OmerWeeks omerWeeks(int count) { return {count / 7, count % 7}; }

}  // namespace tavorin
