#pragma once
// The holidays' names in Hebrew letters, beside the English ones.

#include <array>
#include <string>
#include <string_view>

#include "engine/common_date.h"
#include "engine/holidays.h"

namespace tavorin {

// Indexed by HolidayId, in its order; a festival's days add their number,
// Rosh Chodesh its month (hebrewHolidayName).
inline constexpr std::array<std::string_view, HolidayIdCount> HebrewHolidayNames{{
    "ראש חודש",
    "ערב ראש השנה",
    "ראש השנה",
    "צום גדליה",
    "שבת שובה",
    "ערב יום כיפור",
    "יום כיפור",
    "ערב סוכות",
    "סוכות",
    "סוכות",
    "הושענא רבה",
    "שמיני עצרת",
    "שמחת תורה",
    "יום העלייה",
    "סיגד",
    "חנוכה",
    "חנוכה: יום ח׳",
    "עשרה בטבת",
    "ט״ו בשבט",
    "פורים קטן",
    "שושן פורים קטן",
    "שבת שקלים",
    "שבת זכור",
    "תענית אסתר",
    "ערב פורים",
    "פורים",
    "שושן פורים",
    "שבת פרה",
    "שבת החודש",
    "שבת הגדול",
    "תענית בכורות",
    "ערב פסח",
    "פסח",
    "פסח",
    "יום השואה",
    "יום הזיכרון",
    "יום העצמאות",
    "פסח שני",
    "ל״ג בעומר",
    "יום ירושלים",
    "ערב שבועות",
    "שבועות",
    "צום י״ז בתמוז",
    "שבת חזון",
    "ערב תשעה באב",
    "תשעה באב",
    "שבת נחמו",
    "ט״ו באב",
    "ראש השנה למעשר בהמה",
    "ליל סליחות",
    "ספירת העומר",
    "יום העלייה בבתי הספר",
    "פורים המשולש",
}};

// The whole name of one day: "סוכות ג׳ (חול המועד)", "ראש חודש חשוון",
// "חנוכה: ג׳ נרות", "צום גדליה (נדחה)", "י״ב בעומר".
std::string hebrewHolidayName(const Holiday& holiday);

// Its line in a text list, in the columns of the Latin one: the name, the
// Hebrew date in letters, the weekday and the common date.
std::string hebrewScriptHolidayLine(const Holiday& holiday);

// The Omer's line: "Evening of Sunday, April 13, 2025 (ט״ז ניסן תשפ״ה): א׳
// בעומר", the count in letters; or that the evening counts no day.
std::string hebrewScriptOmerLine(const CommonDate& evening, const HebrewDate& begins, int count);

// Above the list: "לוח השנה תשפ״ז, ארץ ישראל".
std::string hebrewScriptHolidaysHeading(std::string_view yearText, Schedule schedule);

}  // namespace tavorin
