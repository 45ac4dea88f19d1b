#pragma once
// The other customs for keeping a yahrzeit, beside the program's own rule
// (yahrzeit.h), which stays the default: they differ only for deaths in
// Adar, Adar I and Adar II.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/calendar_tables.h"
#include "engine/yahrzeit.h"

namespace tavorin {

enum class YahrzeitCustom : std::uint8_t {
    // observedDate: every Adar death in Adar I of a leap year, 30 Adar I on
    // 29 Adar of a common year.
    Default,
    // The rule of Calendrical Calculations that hebcal and Emacs follow: an
    // Adar II death in the last Adar of the year, a 30 Adar I death on
    // 30 Shevat of a common year, any other in the month of the same name
    // (a common year's Adar as Adar I).
    Hebcal,
    // As Hebcal, and a death in Adar of a common year kept in both Adar I
    // and Adar II of a leap year.
    BothAdars,
};

// The one or two days a yahrzeit is kept on in a Hebrew year, in order.
struct KeptDates {
    std::array<HebrewDate, 2> dates{};
    std::uint8_t count = 0;
};

// The days the yahrzeit of a death on the Hebrew date `death` is kept on in
// Hebrew year `year`, by the custom.
KeptDates customYahrzeitDates(YahrzeitCustom custom, const HebrewDate& death,
                              std::int16_t year);

}  // namespace tavorin
