// birthday: the Hebrew birthdays (or wedding anniversaries) of one person
// or of a register.

#include <CLI/CLI.hpp>

#include <memory>

#include "cli/commands.h"
#include "cli/family.h"

namespace tavorin::cli {

namespace {

constexpr int DefaultYears = 30;

}  // namespace

Runner birthdayArguments(CLI::App& command) {
    // The options write into these shared objects while the command line is parsed, and the
    // returned runner reads them later. Its captured pointers keep them alive after this function
    // returns.
    auto request = std::make_shared<FamilyRequest>();
    request->occasion = Occasion::Birthday;
    request->years = DefaultYears;
    auto anniversary = std::make_shared<bool>(false);
    command.add_option("DATE", request->date, "Common date of birth");
    addStartOption(command, request->start, "birth");
    CLI::Option* years = addYearsOption(command, request->years);
    command.add_flag("--after-sunset", request->afterSunset,
                     "Born after nightfall: the Hebrew date is the next day's");
    command.add_flag("--anniversary", *anniversary,
                     "A wedding anniversary: kept by the same rule, and named so");
    addFamilyOptions(command, *request);
    return [request, anniversary, years](Run& run) {
        // The count is known only after parsing, so it is read here and not where the option is
        // added. It tells a typed 30 from the default 30.
        request->yearsGiven = years->count() > 0;
        if (*anniversary) request->occasion = Occasion::Anniversary;
        runFamily(run, *request);
    };
}

}  // namespace tavorin::cli
