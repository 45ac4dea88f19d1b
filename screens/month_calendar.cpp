#include "screens/month_calendar.h"

namespace tavorin {

void drawHebrewMonth(Console&, const HebrewDate&, int, int) {}
void drawCommonMonth(Console&, std::string_view, int, int) {}

}  // namespace tavorin
