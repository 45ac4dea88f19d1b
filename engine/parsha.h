#pragma once
// The weekly Torah portion of each Shabbat, in Israel or abroad. The cycle
// begins with Bereshit on the first Shabbat after Simchat Torah and ends
// with Ha'azinu before the next Sukkot. A Shabbat that is a festival or
// Chol HaMoed reads the day's own portion and none of the cycle; where a
// year has fewer free Shabbatot than portions, fixed pairs are read
// together.

#include <cstdint>
#include <vector>

#include "engine/calendar_tables.h"
#include "engine/day_count.h"
#include "engine/holidays.h"

namespace tavorin {

// The 54 portions in the order of the Torah. The names are tables indexed
// by it.
enum class Portion : std::uint8_t {
    Bereshit, Noach, LechLecha, Vayera, ChayeiSarah, Toldot, Vayetzei, Vayishlach,
    Vayeshev, Miketz, Vayigash, Vayechi,                                      // Genesis
    Shemot, Vaera, Bo, Beshalach, Yitro, Mishpatim, Terumah, Tetzaveh, KiTisa,
    Vayakhel, Pekudei,                                                        // Exodus
    Vayikra, Tzav, Shemini, Tazria, Metzora, AchareiMot, Kedoshim, Emor, Behar,
    Bechukotai,                                                               // Leviticus
    Bamidbar, Naso, Behaalotecha, Shelach, Korach, Chukat, Balak, Pinchas, Matot,
    Masei,                                                                    // Numbers
    Devarim, Vaetchanan, Eikev, Reeh, Shoftim, KiTeitzei, KiTavo, Nitzavim, Vayelech,
    Haazinu, VezotHaberakhah,                                                 // Deuteronomy
};
inline constexpr int PortionCount = static_cast<int>(Portion::VezotHaberakhah) + 1;

// What one Shabbat reads.
struct ShabbatReading {
    DayNumber day{};
    HebrewDate date;
    // A festival or Chol HaMoed day: the day's own reading, no portion of
    // the cycle. holiday and festivalDay as the holiday list gives them.
    bool festival = false;
    HolidayId holiday = HolidayId::Pesach;
    std::int8_t festivalDay = 0;
    // Otherwise the portion, and with joined the one after it as well
    // (Vayakhel-Pekudei).
    Portion portion = Portion::Bereshit;
    bool joined = false;
    friend bool operator==(const ShabbatReading&, const ShabbatReading&) = default;
};

// The years a reading list covers: 5660 to the last convertible year.
inline constexpr std::int16_t FirstReadingYear = FirstHebrewYear;
inline constexpr std::int16_t LastReadingYear = LastHebrewYear + 2;

// Every Shabbat of the Hebrew year (Tishri to Elul) in day order; a year
// outside the range gives the nearer end's.
std::vector<ShabbatReading> hebrewYearReadings(std::int16_t year, Schedule schedule);
// Every Shabbat from January to December of a common year, 1900 to 2200.
std::vector<ShabbatReading> commonYearReadings(std::int16_t year, Schedule schedule);
// The Shabbat on or after the day, which lies in 1900 to 2200.
ShabbatReading readingOnOrAfter(DayNumber day, Schedule schedule);

}  // namespace tavorin
