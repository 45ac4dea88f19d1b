#include "words/hebrew_holiday_names.h"

#include <cstddef>

#include "words/hebrew_script.h"

namespace tavorin {

namespace {

static_assert(HebrewHolidayNames.back() == "פורים המשולש", "one name for each id, in the ids' order");

constexpr std::string_view CholHaMoed = " (חול המועד)";
constexpr std::string_view Observed = " (נדחה)";

}  // namespace

std::string hebrewHolidayName(const Holiday& h) {
    std::string name(HebrewHolidayNames[static_cast<std::size_t>(h.id)]);
    const int day = h.festivalDay;
    switch (h.id) {
        case HolidayId::RoshChodesh:
            name += ' ';
            name += monthNameInHebrew(h.date.year, h.month);
            break;
        case HolidayId::RoshHashana:
        case HolidayId::Sukkot:
        case HolidayId::Pesach:
        case HolidayId::Shavuot:
            if (day > 0) name += ' ' + gematria(day);
            break;
        case HolidayId::SukkotCholHaMoed:
        case HolidayId::PesachCholHaMoed:
            if (day > 0) name += ' ' + gematria(day);
            name += CholHaMoed;
            break;
        case HolidayId::ChanukahCandles:
            name += day == 1 ? ": נר א׳" : ": " + gematria(day) + " נרות";
            break;
        case HolidayId::OmerDay:
            name = gematria(day) + " בעומר";
            break;
        default: break;
    }
    if (h.moved && h.group == HolidayGroup::Fast) name += Observed;
    return name;
}

}  // namespace tavorin
