#pragma once
// The engine's own way to the program-wide tables, for the two places that
// write them: loading, and setting a year's Heshvan and Kislev. Everything
// outside the engine reads through calendarTables() and monthEntry().

#include "engine/calendar_tables.h"

namespace tavorin {

CalendarTables& writableCalendarTables();

}  // namespace tavorin
