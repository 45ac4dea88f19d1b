/*
 * Builds the sentences about one person's day from dates already worked out; the only reckoning
 * here is the step back to the evening before a kept day. Each function returns a string of its
 * own, and the dates are written by shared helpers in the script asked for.
 */
#include "words/occasion_text.h"

#include <array>

#include "engine/conversion.h"
#include "words/date_text.h"
#include "words/register.h"

namespace tavorin {

namespace {

// The verb of an origin sentence, by occasion.
constexpr std::array<std::string_view, 3> OriginVerbs{"Died on ", "Born on ", "Married on "};

}  // namespace

std::string occasionOf(Occasion occasion, std::string_view name) {
    return std::string(occasionTitle(occasion)) + " of " + std::string(name);
}

std::string originSentence(Occasion occasion, const CommonDate& date, bool afterSunset,
                           const HebrewDate& hebrew, Script script) {
    // The verbs are indexed by the occasion's value, so they must stand in the order of that
    // enumeration.
    std::string out(OriginVerbs[static_cast<std::size_t>(occasion)]);
    appendLongCommonDate(out, date);
    if (afterSunset) out += " after sunset";
    out += ", ";
    if (script == Script::Hebrew) {
        out += hebrewScriptDate(hebrew);
    } else {
        appendLongHebrewDate(out, hebrew);
    }
    return out += '.';
}

std::string sundownSentence(const YahrzeitEntry& kept, Script script) {
    // The kept day is named by its daylight date; one day number less is the evening it begins.
    const DayNumber evening = dayNumber(kept.common) - 1;
    std::string out = script == Script::Hebrew ? hebrewScriptDate(kept.date) : longHebrewDate(kept.date);
    out += " begins at sundown on ";
    out += weekdayName(evening);
    out += ", ";
    appendLongCommonDate(out, commonDateOf(evening));
    return out += '.';
}

std::string customSentence(Occasion occasion, YahrzeitCustom custom) {
    if (occasion != Occasion::Yahrzeit || custom == YahrzeitCustom::Default) return {};
    return "Kept by the " + std::string(customName(custom)) + " custom.";
}

}  // namespace tavorin
