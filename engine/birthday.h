#pragma once
// Hebrew birthdays and wedding anniversaries: the day on which the date of
// a birth or a wedding is kept in a later year. Unlike a yahrzeit, a day
// the year lacks moves later, never earlier, and an Adar birth keeps to the
// Adar it belongs to.

#include <cstdint>
#include <vector>

#include "engine/calendar_tables.h"
#include "engine/yahrzeit.h"
#include "engine/yahrzeit_customs.h"

namespace tavorin {

// The day the birthday of someone born on the Hebrew date `birth` falls on
// in Hebrew year `year`; a wedding anniversary follows the same rule.
HebrewDate birthdayDate(const HebrewDate& birth, std::int16_t year);

// What a date in a family's register stands for.
enum class Occasion : std::uint8_t { Yahrzeit, Birthday, Anniversary };

// The days the occasion on the Hebrew date `origin` is kept on in `year`:
// a yahrzeit by its custom, a birthday or an anniversary by birthdayDate.
KeptDates keptDates(Occasion occasion, YahrzeitCustom custom, const HebrewDate& origin,
                    std::int16_t year);

// The days kept in `count` Hebrew years from the one that begins in the
// autumn of startCommonYear, in order; the year of the origin and those
// before are left out, and none past LastHebrewYear is listed.
std::vector<YahrzeitEntry> keptDateList(Occasion occasion, YahrzeitCustom custom,
                                        const HebrewDate& origin, std::int16_t startCommonYear,
                                        std::int16_t count);

}  // namespace tavorin
