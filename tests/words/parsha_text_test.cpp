// What a Shabbat reads, as its line in a list, in both scripts: a portion
// alone, two read together, and festival days that read their own, abroad
// and in Israel (5782: Pesach on Shabbat, Israel a week ahead to Matot).

#include <gtest/gtest.h>

#include "engine/common_date.h"
#include "engine/conversion.h"
#include "words/hebrew_holiday_names.h"
#include "words/parsha_text.h"

namespace tavorin {
namespace {

// Readings and holidays are turned into lines, names and headings and compared byte for byte with
// the expected text. A reading is looked up by day and schedule, then written once in each script.
// The holiday names are made from entries filled in by hand, which lets each case set just the
// fields its name depends on.
TEST(ParshaText, LinesInBothScripts) {
    struct Case {
        CommonDate shabbat;
        Schedule schedule;
        const char* latin;
        const char* hebrew;
    };
    // Two Shabbatot of 2022 stand here once for each schedule. On April 23, Nisan 22 is still
    // Pesach abroad but an ordinary Shabbat in Israel, which reads Acharei Mot. On July 30 the
    // lists are still apart: abroad Matot and Masei are read together, while Israel reads Masei
    // alone.
    const Case cases[] = {
        {{12, 26, 2026}, Schedule::Diaspora,
         "Vayechi                      Tevet   16, 5787   December  26, 2026",
         "ויחי                         ט״ז טבת תשפ״ז      December  26, 2026"},
        {{3, 14, 2026}, Schedule::Diaspora,
         "Vayakhel-Pekudei             Adar    25, 5786   March     14, 2026",
         "ויקהל-פקודי                  כ״ה אדר תשפ״ו      March     14, 2026"},
        {{4, 23, 2022}, Schedule::Diaspora,
         "Pesach VIII                  Nisan   22, 5782   April     23, 2022",
         "פסח ח׳                       כ״ב ניסן תשפ״ב     April     23, 2022"},
        {{4, 23, 2022}, Schedule::Israel,
         "Acharei Mot                  Nisan   22, 5782   April     23, 2022",
         "אחרי מות                     כ״ב ניסן תשפ״ב     April     23, 2022"},
        {{4, 4, 2026}, Schedule::Israel,
         "Pesach III (Chol HaMoed)     Nisan   17, 5786   April      4, 2026",
         "פסח ג׳ (חול המועד)           י״ז ניסן תשפ״ו     April      4, 2026"},
        {{7, 30, 2022}, Schedule::Diaspora,
         "Matot-Masei                  Av       2, 5782   July      30, 2022",
         "מטות-מסעי                    ב׳ אב תשפ״ב        July      30, 2022"},
        {{7, 30, 2022}, Schedule::Israel,
         "Masei                        Av       2, 5782   July      30, 2022",
         "מסעי                         ב׳ אב תשפ״ב        July      30, 2022"},
        {{5, 23, 2026}, Schedule::Diaspora,
         "Shavuot II                   Sivan    7, 5786   May       23, 2026",
         "שבועות ב׳                    ז׳ סיוון תשפ״ו     May       23, 2026"},
        {{9, 12, 2026}, Schedule::Israel,
         "Rosh Hashana I               Tishri   1, 5787   September 12, 2026",
         "ראש השנה א׳                  א׳ תשרי תשפ״ז      September 12, 2026"},
    };
    for (const Case& c : cases) {
        // Each date is itself a Shabbat, so the search must stop on that very day; the expected
        // lines carry the same date.
        const ShabbatReading r = readingOnOrAfter(dayNumber(c.shabbat), c.schedule);
        EXPECT_EQ(readingLine(r, Script::Latin), c.latin);
        // Hebrew letters take two bytes each in UTF-8, so the padding has to go by characters for
        // the common date to start in the same column as in the Latin line. That date stays in
        // Latin letters in both.
        EXPECT_EQ(readingLine(r, Script::Hebrew), c.hebrew);
    }
    // The year comes as finished text in the heading's own script; the words around it follow the
    // script argument.
    EXPECT_EQ(readingsHeading("5787", Schedule::Israel, Script::Latin),
              "WEEKLY PORTIONS FOR 5787, ISRAEL");
    EXPECT_EQ(readingsHeading("תשפ״ז", Schedule::Diaspora, Script::Hebrew),
              "פרשות השבוע תשפ״ז, חוץ לארץ");
}

TEST(ParshaText, HebrewHolidayNamesWithTheirDays) {
    struct Case {
        HolidayId id;
        // festivalDay is the number a name carries: the day of a festival, the candles, or the day
        // of the Omer. Zero leaves it out, as for "שבועות". month is set only for Rosh Chodesh,
        // where 2 gives "חשוון".
        int festivalDay, month;
        bool moved;
        HolidayGroup group;
        const char* name;
    };
    // One candle is written with the noun first and in the singular, "נר א׳"; three put the number
    // before the plural, "ג׳ נרות". The Omer days are spelled as letters, 33 as ל״ג and 15 as ט״ו.
    const Case cases[] = {
        {HolidayId::SukkotCholHaMoed, 3, 0, false, HolidayGroup::Festival, "סוכות ג׳ (חול המועד)"},
        {HolidayId::Shavuot, 0, 0, false, HolidayGroup::Festival, "שבועות"},
        {HolidayId::ChanukahCandles, 1, 0, false, HolidayGroup::Minor, "חנוכה: נר א׳"},
        {HolidayId::ChanukahCandles, 3, 0, false, HolidayGroup::Minor, "חנוכה: ג׳ נרות"},
        {HolidayId::RoshChodesh, 0, 2, false, HolidayGroup::RoshChodesh, "ראש חודש חשוון"},
        {HolidayId::TzomGedaliah, 0, 0, true, HolidayGroup::Fast, "צום גדליה (נדחה)"},
        {HolidayId::OmerDay, 33, 0, false, HolidayGroup::Omer, "ל״ג בעומר"},
        {HolidayId::OmerDay, 15, 0, false, HolidayGroup::Omer, "ט״ו בעומר"},
    };
    for (const Case& c : cases) {
        Holiday h;
        // The date is the same in every case, so the names can differ only through the fields set
        // below.
        h.date = HebrewDate{1, 5787, 1};
        h.id = c.id;
        h.group = c.group;
        h.festivalDay = static_cast<std::int8_t>(c.festivalDay);
        h.month = static_cast<std::int8_t>(c.month);
        h.moved = c.moved;
        EXPECT_EQ(hebrewHolidayName(h), c.name);
    }
    Holiday purim;
    purim.day = dayNumber(CommonDate{3, 3, 2026});
    // The line prints both calendars and the weekday, so the Hebrew date is worked out from the
    // day instead of being written in a second time, and the two cannot disagree.
    purim.date = hebrewDateOf(purim.day);
    purim.id = HolidayId::Purim;
    purim.group = HolidayGroup::Minor;
    EXPECT_EQ(hebrewScriptHolidayLine(purim),
              "פורים                          י״ד אדר תשפ״ו      Tuesday     March      3, 2026");
    EXPECT_EQ(hebrewScriptHolidaysHeading("תשפ״ז", Schedule::Israel), "לוח השנה תשפ״ז, ארץ ישראל");
}

}  // namespace
}  // namespace tavorin
