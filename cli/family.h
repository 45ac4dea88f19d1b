#pragma once
// The days of people: one person's, or a family register's, as a list of
// years each or as everyone's days of one year.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cli/run.h"
#include "engine/birthday.h"

namespace CLI {
class App;
class Option;
}

namespace tavorin::cli {

struct FamilyRequest {
    Occasion occasion = Occasion::Yahrzeit;   // the command's, and of lines without a kind
    std::string date;                         // one person's date
    std::string file;                         // or a register, "-" for standard input
    std::string name;
    bool afterSunset = false;
    std::string start;
    int years = 30;
    bool yearsGiven = false;
    std::string year;                         // everyone's days of one year
    std::string custom = "default";
    std::string calendarName;
};

// --start YEAR, whose default is the year of the event named.
void addStartOption(CLI::App& command, std::string& start, std::string_view event);

// --years N, 1 to 50 in plain digits, into years.
CLI::Option* addYearsOption(CLI::App& command, int& years);

// The options a register and a named person add to the yahrzeit and the
// birthday commands, into request.
void addFamilyOptions(CLI::App& command, FamilyRequest& request);

// The request is the yahrzeit list of one unnamed death by the default
// custom, which keeps the yahrzeit screen's answer.
bool plainYahrzeit(const FamilyRequest& request);

// --start, a common year 1900-2150 in plain digits, into start; an empty
// text leaves start as it is. False, with the complaint made, otherwise.
bool readStartYear(Run& run, const std::string& text, std::optional<std::int16_t>& start);

// One person's date as typed and its Hebrew day (the next day's after
// sunset); nothing, with the complaint made, for any other text or a Hebrew
// day past 12-31-2200.
struct PersonDay {
    CommonDate date;
    HebrewDate hebrew;
};
std::optional<PersonDay> personDay(Run& run, const FamilyRequest& request);

void runFamily(Run& run, const FamilyRequest& request);

}  // namespace tavorin::cli
