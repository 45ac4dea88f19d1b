/*
 * Reads the system clock once and keeps only the local calendar date.
 */
#include "words/today.h"

#include <ctime>

namespace tavorin {

CommonDate localToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    CommonDate today;
    // tm counts months from 0 and years from 1900: 0 and 125 give January 2025.
    today.month = static_cast<decltype(today.month)>(local.tm_mon + 1);
    today.day = static_cast<decltype(today.day)>(local.tm_mday);
    today.year = static_cast<decltype(today.year)>(local.tm_year + 1900);
    return today;
}

}  // namespace tavorin
