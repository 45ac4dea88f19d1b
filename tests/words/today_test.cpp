#include "words/today.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace tavorin {
namespace {

// The date of a fixed-offset zone worked out from UTC by hand.
CommonDate dateAtOffset(std::time_t now, int hours) {
    const std::time_t there = now + hours * 3600;
    std::tm utc{};
    gmtime_r(&there, &utc);
    CommonDate d;
    d.month = static_cast<decltype(d.month)>(utc.tm_mon + 1);
    d.day = static_cast<decltype(d.day)>(utc.tm_mday);
    d.year = static_cast<decltype(d.year)>(utc.tm_year + 1900);
    return d;
}

// Today is the local clock's: either side of the date line the same instant
// is another day (Kiritimati has kept +14 and Pago Pago -11 since 1995).
TEST(LocalToday, IsTheDateOfTheLocalClock) {
    const char* before = std::getenv("TZ");
    const std::string saved = before != nullptr ? before : "";
    struct Zone {
        const char* name;
        int hours;
    };
    for (const Zone zone : {Zone{"Pacific/Kiritimati", 14}, Zone{"Pacific/Pago_Pago", -11},
                            Zone{"UTC", 0}}) {
        setenv("TZ", zone.name, 1);
        tzset();
        const std::time_t now = std::time(nullptr);
        const CommonDate today = localToday();
        // A midnight between the two readings moves both alike a moment later.
        const CommonDate expected = dateAtOffset(std::time(nullptr), zone.hours);
        EXPECT_TRUE(today == expected || today == dateAtOffset(now, zone.hours)) << zone.name;
    }
    if (before != nullptr) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

}  // namespace
}  // namespace tavorin
