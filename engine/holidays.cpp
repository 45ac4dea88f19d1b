#include "engine/holidays.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "engine/conversion.h"
#include "engine/months.h"
#include "engine/omer.h"
#include "engine/weekday.h"
#include "engine/year_structure.h"

namespace tavorin {

namespace {

using G = HolidayGroup;
using H = HolidayId;

constexpr std::array<HolidayGroup, HolidayIdCount> Groups{{
    G::RoshChodesh,                                          // RoshChodesh
    G::Festival, G::Festival, G::Fast, G::Shabbat,           // ErevRoshHashana .. ShabbatShuva
    G::Festival, G::Festival,                                // ErevYomKippur, YomKippur
    G::Festival, G::Festival, G::Festival, G::Festival,      // ErevSukkot .. HoshanaRaba
    G::Festival, G::Festival,                                // SheminiAtzeret, SimchatTorah
    G::Modern, G::Modern,                                    // YomHaAliyah, Sigd
    G::Minor, G::Minor, G::Fast, G::Minor,                   // Chanukah .. TuBiShvat
    G::Minor, G::Minor,                                      // PurimKatan, ShushanPurimKatan
    G::Shabbat, G::Shabbat, G::Fast,                         // Shekalim, Zachor, TaanitEsther
    G::Minor, G::Minor, G::Minor,                            // ErevPurim, Purim, ShushanPurim
    G::Shabbat, G::Shabbat, G::Shabbat,                      // Parah, HaChodesh, HaGadol
    G::Fast, G::Festival, G::Festival, G::Festival,          // TaanitBechorot .. PesachCholHaMoed
    G::Modern, G::Modern, G::Modern,                         // YomHaShoah .. YomHaAtzmaut
    G::Minor, G::Minor, G::Modern,                           // PesachSheni, LagBaOmer, YomYerushalayim
    G::Festival, G::Festival,                                // ErevShavuot, Shavuot
    G::Fast, G::Shabbat, G::Fast, G::Fast, G::Shabbat,       // TzomTammuz .. ShabbatNachamu
    G::Minor, G::Minor, G::Minor,                            // TuBAv, LaBehemot, LeilSelichot
    G::Omer,                                                 // OmerDay
    G::Modern, G::Minor,                                     // YomHaAliyahSchool, PurimMeshulash
}};

// The first year each modern day is listed: the first year it was kept.
constexpr int YomHaAtzmautFrom = 5709;
constexpr int YomHaShoahFrom = 5711;
constexpr int YomYerushalayimFrom = 5728;
constexpr int SigdFrom = 5769;
constexpr int YomHaAliyahFrom = 5777;
// From this year Yom Ha'Atzmaut on a Monday moves to Tuesday, so that Yom
// HaZikaron does not begin at the end of Shabbat.
constexpr int MondayMoveFrom = 5764;

// Leil Selichot is the Saturday night that leaves at least four days of
// Selichot before Rosh Hashana.
constexpr std::int32_t SelichotLead = 5;

// The year's months by name: their numbers move by one in a leap year
// from Adar on.
struct YearMonths {
    int adar, nisan, iyar, sivan, tammuz, av, elul;
};

YearMonths yearMonths(int year) {
    const auto leap = isLeapYear(year);
    const auto m = [&](int common) { return (common + leap); };
    return {m(6), m(7), m(8), m(9), m(10), m(11), m(12)};
}


class YearBuilder {
public:
    YearBuilder(int year, Schedule schedule, HolidayGroups groups)
        : year_(year), israel_(schedule == Schedule::Israel), groups_(groups),
          months_(yearMonths(year)) {}

    std::vector<Holiday> build() {
        festivals();
        minorDays();
        fasts();
        modernDays();
        roshChodesh();
        specialShabbatot();
        omer();
        std::stable_sort(list_.begin(), list_.end(), [](const Holiday& a, const Holiday& b) {
            return a.day != b.day ? a.day < b.day : a.id < b.id;
        });
        return std::move(list_);
    }

private:
    DayNumber at(int month, std::int32_t day) const {
        return dayNumberOf(HebrewDate{month, day, year_});
    }

    void add(DayNumber day, HolidayId id, int festivalDay = 0, bool moved = false,
             int month = 0) {
        const HolidayGroup group = holidayGroup(id);
        if ((groups_ & groupBit(group)) == 0) return;
        Holiday h;
        h.day = day;
        h.date = hebrewDateOf(day);
        h.id = id;
        h.group = group;
        h.festivalDay = static_cast<std::int8_t>(festivalDay);
        h.month = static_cast<std::int8_t>(month);
        h.moved = moved;
        list_.push_back(h);
    }

    void festivals() {
        add(at(months_.elul, 29), H::ErevRoshHashana);
        add(at(Tishri, 1), H::RoshHashana, 1);
        add(at(Tishri, 2), H::RoshHashana, 2);
        add(at(Tishri, 9), H::ErevYomKippur);
        add(at(Tishri, 10), H::YomKippur);
        add(at(Tishri, 14), H::ErevSukkot);
        // Abroad the first day of Sukkot and of Pesach is doubled, the first
        // day of Chol HaMoed being the third; in Israel it is the second.
        const int firstWeekday = israel_ ? 2 : 3;
        add(at(Tishri, 15), H::Sukkot, 1);
        if (!israel_) add(at(Tishri, 16), H::Sukkot, 2);
        for (int d = firstWeekday; d <= 6; ++d) add(at(Tishri, 14 + d), H::SukkotCholHaMoed, d);
        add(at(Tishri, 21), H::HoshanaRaba, 7);
        add(at(Tishri, 22), H::SheminiAtzeret);
        add(at(Tishri, israel_ ? 22 : 23), H::SimchatTorah);

        add(at(months_.nisan, 14), H::ErevPesach);
        add(at(months_.nisan, 15), H::Pesach, 1);
        if (!israel_) add(at(months_.nisan, 16), H::Pesach, 2);
        for (int d = firstWeekday; d <= 6; ++d) {
            add(at(months_.nisan, 14 + d), H::PesachCholHaMoed, d);
        }
        add(at(months_.nisan, 21), H::Pesach, 7);
        if (!israel_) add(at(months_.nisan, 22), H::Pesach, 8);

        add(at(months_.sivan, 5), H::ErevShavuot);
        if (israel_) {
            add(at(months_.sivan, 6), H::Shavuot);
        } else {
            add(at(months_.sivan, 6), H::Shavuot, 1);
            add(at(months_.sivan, 7), H::Shavuot, 2);
        }
    }

    void minorDays() {
        // The first candle is lit on the evening of 24 Kislev.
        const DayNumber firstCandle = at(Kislev, 24);
        for (int n = 1; n <= 8; ++n) add(firstCandle + (n - 1), H::ChanukahCandles, n);
        add(firstCandle + 8, H::ChanukahEighthDay);
        add(at(5, 15), H::TuBiShvat);
        if (isLeapYear(year_) != 0) {
            add(at(6, 14), H::PurimKatan);
            add(at(6, 15), H::ShushanPurimKatan);
        }
        add(at(months_.adar, 13), H::ErevPurim);
        add(at(months_.adar, 14), H::Purim);
        add(at(months_.adar, 15), H::ShushanPurim);
        // When Shushan Purim is Shabbat, Jerusalem's Purim meal is held on
        // the Sunday after.
        if (weekdayOf(at(months_.adar, 15)) == Weekday::Shabbat) {
            add(at(months_.adar, 16), H::PurimMeshulash);
        }
        add(at(months_.iyar, 14), H::PesachSheni);
        add(at(months_.iyar, 18), H::LagBaOmer);
        add(at(months_.av, 15), H::TuBAv);
        add(at(months_.elul, 1), H::RoshHashanaLaBehemot);
        const DayNumber nextNewYear = at(months_.elul, 29) + 1;
        add(shabbatOnOrBefore(nextNewYear - SelichotLead), H::LeilSelichot);
    }

    // A fast whose date is Shabbat is kept on Sunday, or, where it would
    // otherwise touch Shabbat or a festival's eve, on the Thursday before.
    void fast(int month, std::int32_t date, HolidayId id, int onShabbat) {
        const DayNumber day = at(month, date);
        if (weekdayOf(day) == Weekday::Shabbat) {
            add(day + onShabbat, id, 0, true);
        } else {
            add(day, id);
        }
    }

    void fasts() {
        constexpr int ToSunday = 1, ToThursday = -2;
        fast(Tishri, 3, H::TzomGedaliah, ToSunday);
        // 10 Tevet is never Shabbat.
        add(at(Tevet, 10), H::AsaraBTevet);
        fast(months_.adar, 13, H::TaanitEsther, ToThursday);
        fast(months_.nisan, 14, H::TaanitBechorot, ToThursday);
        fast(months_.tammuz, 17, H::TzomTammuz, ToSunday);
        // The eve of Tisha B'Av is the day before the fast, Shabbat itself
        // when the fast is put off to Sunday.
        const DayNumber av9 = at(months_.av, 9);
        const bool putOff = weekdayOf(av9) == Weekday::Shabbat;
        add(av9 + (putOff ? 0 : -1), H::ErevTishaBAv);
        add(av9 + (putOff ? 1 : 0), H::TishaBAv, 0, putOff);
    }

    void modernDays() {
        // Yom HaAliyah falls in the schools' Pesach holiday: Israel's
        // schools keep it on 7 Heshvan.
        if (year_ >= YomHaAliyahFrom) {
            if (israel_) add(at(Heshvan, 7), H::YomHaAliyahSchool);
            add(at(months_.nisan, 10), H::YomHaAliyah);
        }
        if (year_ >= SigdFrom) {
            // Off Shabbat to the Thursday before.
            const DayNumber day = at(Heshvan, 29);
            const bool onShabbat = weekdayOf(day) == Weekday::Shabbat;
            add(day + (onShabbat ? -2 : 0), H::Sigd, 0, onShabbat);
        }
        if (year_ >= YomHaShoahFrom) {
            // Never next to Shabbat: Friday to Thursday, Sunday to Monday.
            const DayNumber day = at(months_.nisan, 27);
            const Weekday w = weekdayOf(day);
            const int shift = w == Weekday::Friday ? -1 : w == Weekday::Sunday ? 1 : 0;
            add(day + shift, H::YomHaShoah, 0, shift != 0);
        }
        if (year_ >= YomHaAtzmautFrom) {
            // Yom HaZikaron is the day before; neither may touch Shabbat.
            const DayNumber day = at(months_.iyar, 5);
            const Weekday w = weekdayOf(day);
            int shift = 0;
            if (w == Weekday::Friday) shift = -1;
            if (w == Weekday::Shabbat) shift = -2;
            if (w == Weekday::Monday && year_ >= MondayMoveFrom) shift = 1;
            add(day + shift - 1, H::YomHaZikaron, 0, shift != 0);
            add(day + shift, H::YomHaAtzmaut, 0, shift != 0);
        }
        if (year_ >= YomYerushalayimFrom) add(at(months_.iyar, 28), H::YomYerushalayim);
    }

    void roshChodesh() {
        const auto months = (12 + isLeapYear(year_));
        for (int m = 2; m <= months; ++m) {
            const DayNumber first = at(m, 1);
            // The thirtieth of a full month before is the first of two days.
            if (first - at(m - 1, 1) == 30) {
                add(first - 1, H::RoshChodesh, 0, false, m);
            }
            add(first, H::RoshChodesh, 0, false, m);
        }
    }

    static DayNumber shabbatOnOrBefore(DayNumber day) {
        const int back = (weekdayNumber(weekdayOf(day)) % 7);   // Shabbat 0, Sunday 1, ...
        return day - back;
    }

    void specialShabbatot() {
        // Between Rosh Hashana and Yom Kippur.
        add(shabbatOnOrBefore(at(Tishri, 9)), H::ShabbatShuva);
        const DayNumber hachodesh = shabbatOnOrBefore(at(months_.nisan, 1));
        add(shabbatOnOrBefore(at(months_.adar, 1)), H::ShabbatShekalim);
        add(shabbatOnOrBefore(at(months_.adar, 13)), H::ShabbatZachor);
        add(hachodesh - 7, H::ShabbatParah);
        add(hachodesh, H::ShabbatHaChodesh);
        add(shabbatOnOrBefore(at(months_.nisan, 14)), H::ShabbatHaGadol);
        add(shabbatOnOrBefore(at(months_.av, 9)), H::ShabbatChazon);
        add(shabbatOnOrBefore(at(months_.av, 9)) + 7, H::ShabbatNachamu);
    }

    void omer() {
        const DayNumber first = at(months_.nisan, 16);
        for (int n = 1; n <= OmerDays; ++n) add(first + (n - 1), H::OmerDay, n);
    }

    int year_;
    bool israel_;
    HolidayGroups groups_;
    YearMonths months_;
    std::vector<Holiday> list_;
};

}  // namespace

HolidayGroup holidayGroup(HolidayId id) { return Groups[static_cast<std::size_t>(id)]; }

std::vector<Holiday> hebrewYearHolidays(int year, Schedule schedule,
                                        HolidayGroups groups) {
    year = std::clamp(year, FirstHebrewYear, LastConvertibleYear);
    return YearBuilder(year, schedule, groups).build();
}

std::vector<Holiday> commonYearHolidays(int year, Schedule schedule,
                                        HolidayGroups groups) {
    year = std::clamp(year, FirstCommonYear, LastCommonYear);
    const DayNumber first = dayNumber(CommonDate{1, 1, year});
    const DayNumber last = dayNumber(CommonDate{12, 31, year});
    // January to September lie in the Hebrew year that ends in the autumn,
    // the rest in the one that begins then.
    std::vector<Holiday> list;
    for (const int hebrew : {toHebrewYear(year), (toHebrewYear(year) + 1)}) {
        for (const Holiday& h : hebrewYearHolidays(hebrew, schedule, groups)) {
            if (h.day >= first && h.day <= last) list.push_back(h);
        }
    }
    return list;
}

}  // namespace tavorin
