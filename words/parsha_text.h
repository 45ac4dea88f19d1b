#pragma once
// The weekly portions in words: what a Shabbat reads, its line in a text
// list and the list's heading, in either script.

#include <string>
#include <string_view>

#include "engine/holidays.h"
#include "engine/parsha.h"
#include "words/hebrew_script.h"

namespace tavorin {

// The festival day a Shabbat that reads its own is, as the holiday list
// names it.
Holiday festivalHoliday(const ShabbatReading& reading);

// "Vayakhel-Pekudei", "Pesach VIII"; "ויקהל-פקודי", "פסח ח׳".
std::string readingName(const ShabbatReading& reading, Script script);

// The name, the Hebrew date and the common date in columns:
// "Vayigash                     Tevet   16, 5787   December  26, 2026".
std::string readingLine(const ShabbatReading& reading, Script script);

// Above a list: "WEEKLY PORTIONS FOR 5787, DIASPORA".
std::string readingsHeading(std::string_view yearText, Schedule schedule, Script script);

}  // namespace tavorin
