#pragma once
// The weekly portions' names in either script, and what a Shabbat reads as
// it is written: one portion, two read together (Vayakhel-Pekudei), or the
// festival day that reads its own.

#include <string>
#include <string_view>

#include "engine/parsha.h"
#include "words/hebrew_script.h"

namespace tavorin {

std::string_view portionName(Portion portion, Script script);
// "Vayakhel-Pekudei", "ויקהל-פקודי"; for a festival, "" (the caller names
// the day).
std::string readingPortionName(const ShabbatReading& reading, Script script);

}  // namespace tavorin
