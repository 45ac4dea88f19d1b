#pragma once
// The words of a person's day in an answer: whose day it is, what it keeps,
// and when it begins.

#include <string>
#include <string_view>

#include "engine/birthday.h"
#include "engine/common_date.h"
#include "engine/yahrzeit.h"
#include "engine/yahrzeit_customs.h"
#include "words/hebrew_script.h"

namespace tavorin {

// "Yahrzeit of Sarah Levi".
std::string occasionOf(Occasion occasion, std::string_view name);

// "Died on November 19, 1998 after sunset, Heshvan 30, 5759."; "Born on",
// "Married on".
// The Hebrew dates in the script.
std::string originSentence(Occasion occasion, const CommonDate& date, bool afterSunset,
                           const HebrewDate& hebrew, Script script = Script::Latin);

// "Heshvan 30, 5760 begins at sundown on Monday, November 8, 1999." The
// Hebrew day begins the evening before its common day.
std::string sundownSentence(const YahrzeitEntry& kept, Script script = Script::Latin);

// "Kept by the hebcal custom." for a yahrzeit kept by another custom than
// the default; empty otherwise.
std::string customSentence(Occasion occasion, YahrzeitCustom custom);

}  // namespace tavorin
