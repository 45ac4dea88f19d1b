#include "engine/parsha.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>

#include "engine/common_date.h"
#include "engine/conversion.h"
#include "engine/weekday.h"
#include "engine/year_structure.h"

namespace tavorin {

namespace {

constexpr std::int16_t TishriNumber = 1;

// Nisan to Elul never change: 30 + 29 + 30 + 29 + 30 + 29 days. So the
// spring and summer days the readings turn on lie a fixed count of days
// before the next 1 Tishri.
constexpr std::int32_t NisanToYearEnd = 177;
constexpr std::int32_t PesachBeforeNewYear = NisanToYearEnd - 14;            // 15 Nisan
constexpr std::int32_t ShavuotBeforeNewYear = NisanToYearEnd - 30 - 29 - 5;   // 6 Sivan
constexpr std::int32_t NinthOfAvBeforeNewYear = 30 + 29 - 8;                  // 9 Av
static_assert(PesachBeforeNewYear == 163 && ShavuotBeforeNewYear == 113 &&
              NinthOfAvBeforeNewYear == 51);

// Days of Shabbat from the day to the Shabbat on or after it, [0, 6].
constexpr std::int32_t daysToShabbat(DayNumber day) {
    return weekdayNumber(Weekday::Shabbat) - weekdayNumber(weekdayOf(day));
}

struct FestivalDay {
    HolidayId id;
    int day;
};

// The festival or Chol HaMoed day a date is in the schedule; abroad Sukkot,
// Pesach's first and last days and Shavuot take a second day, Simchat Torah
// a day of its own.
std::optional<FestivalDay> festivalOn(const HebrewDate& date, Schedule schedule) {
    const bool abroad = schedule == Schedule::Diaspora;
    const int leap = isLeapYear(date.year);
    const int d = static_cast<int>(date.day);
    if (date.month == TishriNumber) {
        if (d == 1 || d == 2) return FestivalDay{HolidayId::RoshHashana, d};
        if (d == 10) return FestivalDay{HolidayId::YomKippur, 0};
        if (d == 15 || (d == 16 && abroad)) return FestivalDay{HolidayId::Sukkot, d - 14};
        if (d >= 16 && d <= 20) return FestivalDay{HolidayId::SukkotCholHaMoed, d - 14};
        if (d == 21) return FestivalDay{HolidayId::HoshanaRaba, 7};
        if (d == 22) return FestivalDay{HolidayId::SheminiAtzeret, 0};
        if (d == 23 && abroad) return FestivalDay{HolidayId::SimchatTorah, 0};
    } else if (date.month == 7 + leap) {   // Nisan
        if (d == 15 || (d == 16 && abroad) || d == 21 || (d == 22 && abroad)) {
            return FestivalDay{HolidayId::Pesach, d - 14};
        }
        if (d >= 16 && d <= 20) return FestivalDay{HolidayId::PesachCholHaMoed, d - 14};
    } else if (date.month == 9 + leap) {   // Sivan
        if (d == 6) return FestivalDay{HolidayId::Shavuot, abroad ? 1 : 0};
        if (d == 7 && abroad) return FestivalDay{HolidayId::Shavuot, 2};
    }
    return std::nullopt;
}

// Free Shabbatot from 1 Tishri of the year to the eve of Sukkot: the days
// of Rosh Hashana and Yom Kippur read their own portions. One or two.
int tishriFreeShabbatot(std::int16_t year) {
    const DayNumber newYear = toDayNumber(newYearDay(year));
    int free = 0;
    for (DayNumber day = newYear + daysToShabbat(newYear); day < newYear + 14; day += 7) {
        const std::int32_t date = day - newYear + 1;
        if (date != 1 && date != 2 && date != 10) ++free;
    }
    return free;
}

// The pairs that may be read together, each named by its first portion.
using PairList = std::initializer_list<Portion>;

struct Joins {
    std::array<bool, PortionCount> withNext{};

    // The first `count` of the pairs, as many as the Shabbatot lack.
    void join(PairList pairs, int count) {
        for (const Portion first : pairs) {
            if (count-- <= 0) return;
            withNext[static_cast<std::size_t>(first)] = true;
        }
    }
};

// The reading year: the free Shabbatot from Bereshit on, and how the
// portions are shared out among them.
class ReadingYear {
public:
    ReadingYear(std::vector<ShabbatReading>& list, std::size_t firstFree)
        : list_(list), next_(firstFree) {}

    // Reads the portions from `portion_` on, up to and with `last`, on the
    // next free Shabbatot; the day of the Shabbat `last` is read on.
    DayNumber readThrough(Portion last, const Joins& joins) {
        DayNumber day{};
        while (portion_ <= static_cast<int>(last) && next_ < list_.size()) {
            ShabbatReading& r = list_[next_++];
            if (r.festival) continue;
            const auto p = static_cast<std::size_t>(portion_);
            r.portion = static_cast<Portion>(portion_);
            r.joined = joins.withNext[p];
            portion_ += r.joined ? 2 : 1;
            day = r.day;
        }
        return day;
    }

    // Free Shabbatot after the day and before `before`.
    int freeBetween(DayNumber after, DayNumber before) const {
        return static_cast<int>(std::count_if(list_.begin(), list_.end(), [&](const auto& r) {
            return !r.festival && r.day > after && r.day < before;
        }));
    }

private:
    std::vector<ShabbatReading>& list_;
    std::size_t next_;
    int portion_ = static_cast<int>(Portion::Bereshit);
};

}  // namespace

std::vector<ShabbatReading> hebrewYearReadings(std::int16_t year, Schedule schedule) {
    year = std::clamp(year, FirstReadingYear, LastReadingYear);
    const auto nextYear = static_cast<std::int16_t>(year + 1);
    const DayNumber start = toDayNumber(newYearDay(year));
    const DayNumber end = toDayNumber(newYearDay(nextYear));

    std::vector<ShabbatReading> list;
    list.reserve(56);
    for (DayNumber day = start + daysToShabbat(start); day < end; day += 7) {
        ShabbatReading r;
        r.day = day;
        r.date = hebrewDateOf(day);
        if (const auto festival = festivalOn(r.date, schedule)) {
            r.festival = true;
            r.holiday = festival->id;
            r.festivalDay = static_cast<std::int8_t>(festival->day);
        }
        list.push_back(r);
    }

    // Before Sukkot the cycle of the year before ends: Ha'azinu on the last
    // free Shabbat, Vayelech on one before it when it was not read with
    // Nitzavim.
    std::size_t firstFree = 0;
    Portion tishriPortion = Portion::Haazinu;
    for (std::size_t i = std::min<std::size_t>(2, list.size()); i-- > 0;) {
        const ShabbatReading& r = list[i];
        if (r.festival || r.date.day >= 15) continue;
        list[i].portion = tishriPortion;
        tishriPortion = Portion::Vayelech;
    }
    // Bereshit is read on the first free Shabbat after Simchat Torah.
    while (firstFree < list.size() &&
           (list[firstFree].festival ||
            (list[firstFree].date.month == TishriNumber && list[firstFree].date.day <= 23))) {
        ++firstFree;
    }

    const DayNumber pesach = end - PesachBeforeNewYear;
    const DayNumber shavuot = end - ShavuotBeforeNewYear;
    const DayNumber ninthOfAv = end - NinthOfAvBeforeNewYear;
    // Devarim on the Shabbat before the fast of 9 Av, or on 9 Av itself
    // when it is Shabbat and the fast is put off to Sunday.
    const DayNumber devarim = ninthOfAv - weekdayNumber(weekdayOf(ninthOfAv)) % 7;

    Joins joins;
    ReadingYear reading(list, firstFree);
    const DayNumber beforeCycle = list[firstFree].day - 1;
    if (isLeapYear(year) == 0) {
        // A common year reads Tzav on the Shabbat before Pesach: Bereshit to
        // Tzav are 25 portions, Vayakhel-Pekudei together on 24 Shabbatot.
        joins.join({Portion::Vayakhel},
                   static_cast<int>(Portion::Tzav) + 1 - reading.freeBetween(beforeCycle, pesach));
        // Shemini to Bechukotai, 8 portions, on the Shabbatot after Pesach
        // but the last before Shavuot, which reads Bamidbar.
        joins.join({Portion::Tazria, Portion::AchareiMot, Portion::Behar},
                   8 - (reading.freeBetween(pesach - 1, shavuot) - 1));
    }
    // A leap year has a Shabbat for each portion to Bamidbar, which comes
    // where the reading has reached, before Shavuot.
    const DayNumber bamidbar = reading.readThrough(Portion::Bamidbar, joins);
    // Naso to Masei, 9 portions, on the Shabbatot to Devarim: Matot-Masei
    // together first, then Chukat-Balak.
    joins.join({Portion::Matot, Portion::Chukat}, 9 - reading.freeBetween(bamidbar, devarim));
    // Vayelech with Nitzavim when the next Tishri has one free Shabbat only.
    if (tishriFreeShabbatot(nextYear) < 2) joins.join({Portion::Nitzavim}, 1);
    reading.readThrough(Portion::Nitzavim, joins);
    return list;
}

std::vector<ShabbatReading> commonYearReadings(std::int16_t year, Schedule schedule) {
    year = std::clamp(year, FirstCommonYear, LastCommonYear);
    const DayNumber first = dayNumber(CommonDate{1, 1, year});
    const DayNumber last = dayNumber(CommonDate{12, 31, year});
    std::vector<ShabbatReading> list;
    for (std::int16_t h = hebrewDateOf(first).year; h <= hebrewDateOf(last).year; ++h) {
        for (const ShabbatReading& r : hebrewYearReadings(h, schedule)) {
            if (r.day >= first && r.day <= last) list.push_back(r);
        }
    }
    return list;
}

ShabbatReading readingOnOrAfter(DayNumber day, Schedule schedule) {
    const DayNumber shabbat = day + daysToShabbat(day);
    for (const ShabbatReading& r : hebrewYearReadings(hebrewDateOf(shabbat).year, schedule)) {
        if (r.day == shabbat) return r;
    }
    return ShabbatReading{};
}

}  // namespace tavorin
