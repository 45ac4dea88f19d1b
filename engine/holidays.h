#pragma once
// The holidays of today's calendar, in Israel and abroad: festivals with
// their extra days abroad, eves, Chol HaMoed, minor days, fasts on the days
// they are kept, Rosh Chodesh, the special Sabbaths and the modern days on
// their present dates, each from the year it began. These are the rules of
// current calendars; the observances list keeps its own older ones.

#include <cstdint>
#include <vector>

#include "engine/calendar_tables.h"
#include "engine/day_count.h"

namespace tavorin {

enum class Schedule : std::uint8_t { Diaspora, Israel };

enum class HolidayGroup : std::uint8_t {
    Festival,      // the festivals, their eves and Chol HaMoed
    Minor,         // Chanukah, Purim, Tu BiShvat, Lag BaOmer and the like
    Fast,
    Modern,        // days set by the State of Israel
    RoshChodesh,
    Shabbat,       // the special Sabbaths: Shuva, Shekalim, Zachor, ...
    Omer,          // the days of the count, listed only when asked for
};
inline constexpr int HolidayGroupCount = 7;

// Every kind of day, in the order days falling together are listed. New
// ids go at the end: the names are tables indexed by it.
enum class HolidayId : std::uint8_t {
    RoshChodesh,            // month: the month it begins
    ErevRoshHashana,
    RoshHashana,            // festivalDay 1, 2
    TzomGedaliah,
    ShabbatShuva,
    ErevYomKippur,
    YomKippur,
    ErevSukkot,
    Sukkot,                 // festivalDay 1, and 2 abroad
    SukkotCholHaMoed,       // festivalDay 2 (Israel) or 3 to 6
    HoshanaRaba,            // festivalDay 7
    SheminiAtzeret,
    SimchatTorah,
    YomHaAliyah,            // 10 Nisan; listed in its place in day order
    Sigd,
    ChanukahCandles,        // festivalDay: the candles lit that evening, 1 to 8
    ChanukahEighthDay,
    AsaraBTevet,
    TuBiShvat,
    PurimKatan,
    ShushanPurimKatan,
    ShabbatShekalim,
    ShabbatZachor,
    TaanitEsther,
    ErevPurim,
    Purim,
    ShushanPurim,
    ShabbatParah,
    ShabbatHaChodesh,
    ShabbatHaGadol,
    TaanitBechorot,
    ErevPesach,
    Pesach,                 // festivalDay 1, 2 abroad, 7, 8 abroad
    PesachCholHaMoed,       // festivalDay 2 (Israel) or 3 to 6
    YomHaShoah,
    YomHaZikaron,
    YomHaAtzmaut,
    PesachSheni,
    LagBaOmer,
    YomYerushalayim,
    ErevShavuot,
    Shavuot,                // festivalDay 1 and 2 abroad; 0 in Israel, one day
    TzomTammuz,
    ShabbatChazon,
    ErevTishaBAv,
    TishaBAv,
    ShabbatNachamu,
    TuBAv,
    RoshHashanaLaBehemot,
    LeilSelichot,
    OmerDay,                // festivalDay: the count, 1 to 49, said the evening before
    YomHaAliyahSchool,      // Yom HaAliyah as Israel's schools keep it, 7 Heshvan
    PurimMeshulash,         // Sunday 16 Adar, when Shushan Purim is Shabbat
};
inline constexpr int HolidayIdCount = static_cast<int>(HolidayId::PurimMeshulash) + 1;

HolidayGroup holidayGroup(HolidayId id);

// One day of one holiday.
struct Holiday {
    DayNumber day{};          // the common day it falls on (from its evening before)
    HebrewDate date;          // the Hebrew date of that day
    HolidayId id = HolidayId::RoshChodesh;
    HolidayGroup group = HolidayGroup::RoshChodesh;
    std::int8_t festivalDay = 0;   // which day of the festival, as the ids say; 0 otherwise
    std::int8_t month = 0;         // Rosh Chodesh: the month it begins, in the year's numbering
    bool moved = false;            // kept on another day than its date (off Shabbat and the like)
    friend bool operator==(const Holiday&, const Holiday&) = default;
};

// Which groups a list holds, one bit a group.
using HolidayGroups = std::uint8_t;
constexpr HolidayGroups groupBit(HolidayGroup g) {
    return static_cast<HolidayGroups>(1u << static_cast<unsigned>(g));
}
inline constexpr HolidayGroups EveryGroup = (1u << HolidayGroupCount) - 1;
// What a list holds unless told otherwise: all but the Omer.
inline constexpr HolidayGroups UsualGroups = EveryGroup & ~groupBit(HolidayGroup::Omer);

// The days of the Hebrew year (Tishri to Elul, 5660 to the last
// convertible year) in the schedule, in day order, those of a day in id
// order.
std::vector<Holiday> hebrewYearHolidays(std::int16_t year, Schedule schedule,
                                        HolidayGroups groups = UsualGroups);
// The same for January to December of a common year, 1900 to 2200.
std::vector<Holiday> commonYearHolidays(std::int16_t year, Schedule schedule,
                                        HolidayGroups groups = UsualGroups);

}  // namespace tavorin
