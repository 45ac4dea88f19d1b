#pragma once
// The answers that need a place: a day's times, the times that open and
// close Shabbat and the festivals, and the Hebrew day that has begun.

#include <cstdint>

#include "engine/engine.h"
#include "cli/command_formats.h"
#include "cli/places.h"
#include "words/hebrew_script.h"

namespace tavorin::cli {

// The day's times, dawn to nightfall; the Hebrew date in the script.
TimedListing dayTimesListing(const ChosenPlace& where, DayNumber day,
                             Script script = Script::Latin);

// Candle lighting and havdalah for `weeks` weeks from the day: each
// Shabbat, and the festivals and fasts that fall among them, named in the
// script.
TimedListing shabbatListing(const ChosenPlace& where, DayNumber from, std::int32_t weeks,
                            Script script = Script::Latin);

// The common day at the place at the instant, and whether its sun has set:
// then the Hebrew date of the day after has begun.
struct DayAtPlace {
    DayNumber day;
    bool afterSunset = false;
};
DayAtPlace dayAtPlace(const ChosenPlace& where, UtcSeconds now);

// Shabbat or a festival day on which work is not done: on the day, or at
// the place at the instant (from sunset before it to its end at
// nightfall, or as the havdalah rule says).
bool isRestDay(DayNumber day, bool israel);
bool isRestAt(const ChosenPlace& where, UtcSeconds now);

}  // namespace tavorin::cli
