#pragma once
// The commands: each adds its own arguments to its subcommand and gives back
// the runner that answers from them once the arguments are parsed. The table
// in command_line.cpp names them.

#include <functional>
#include <string>

#include "cli/run.h"

namespace CLI {
class App;
class Option;
}

namespace tavorin::cli {

using Runner = std::function<void(Run&)>;
using CommandArguments = Runner (*)(CLI::App& command);

// An option counting units (--years N, --weeks N): 1 to most in plain
// digits, into count; other text is "... is not a whole number of " units.
CLI::Option* addCountOption(CLI::App& command, const std::string& name, int& count,
                            const std::string& help, const std::string& units, int most);

Runner convertArguments(CLI::App& command);
Runner hebrewArguments(CLI::App& command);
Runner calendarArguments(CLI::App& command);
Runner yahrzeitArguments(CLI::App& command);
Runner birthdayArguments(CLI::App& command);
Runner observancesArguments(CLI::App& command);
Runner monthsArguments(CLI::App& command);
Runner holidaysArguments(CLI::App& command);
Runner omerArguments(CLI::App& command);
Runner timesArguments(CLI::App& command);
Runner shabbatArguments(CLI::App& command);
Runner isHolyDayArguments(CLI::App& command);
Runner parshaArguments(CLI::App& command);

}  // namespace tavorin::cli
