#pragma once
// The Hebrew dates `hebrew` reads: three arguments, or one line of
// standard input with the year first, the day last and the month between.

#include <optional>
#include <string_view>

#include "engine/engine.h"
#include "words/messages.h"

namespace tavorin::cli {

// The Hebrew date, or the message that rejects it.
struct HebrewReading {
    HebrewDate date;
    std::optional<Message> error;
};

// The month is its number in the year in digits, or its name as users write
// it (any case, the usual transliterations, the Hebrew names).
HebrewReading readHebrewDate(std::string_view year, std::string_view month, std::string_view day);

// "5787 nisan 15", "5784 adar ii 14".
HebrewReading readHebrewLine(std::string_view line);

}  // namespace tavorin::cli
