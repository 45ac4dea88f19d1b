#pragma once
// The calendar engine: pure date computation on fields; no text, no devices.

#include "engine/birthday.h"
#include "engine/calendar_tables.h"
#include "engine/carried_date.h"
#include "engine/common_date.h"
#include "engine/conversion.h"
#include "engine/day_count.h"
#include "engine/day_times.h"
#include "engine/holidays.h"
#include "engine/months.h"
#include "engine/observances.h"
#include "engine/omer.h"
#include "engine/sun.h"
#include "engine/weekday.h"
#include "engine/year_structure.h"
#include "engine/yahrzeit.h"
#include "engine/yahrzeit_customs.h"
