#include "screens/year_prompt.h"

#include "screens/feature_screen.h"
#include "screens/field_prompt.h"
#include "screens/windows.h"

namespace tavorin {

namespace {

constexpr FieldPrompt YearPrompt{"Year (Common 1900-2200 or Hebrew 5660-5960)? ", 4, 4,
                                 InvalidYearError};

// Until a year in either range; anything else gets InvalidYearError and the
// entry back for correction.
GivenYear promptGivenYear(RunState& state, int offeredYear) {
    std::string field = std::to_string(offeredYear);
    GivenYear given;
    askField(state, YearPrompt, field, [&](const std::string& typed) {
        const auto year = readGivenYear(typed);
        if (year) given = *year;
        return year.has_value();
    });
    return given;
}

// Every date the run keeps goes into the year taken, as carried_date.h says.
void putGivenYear(RunState& state, const GivenYear& year) {
    state.currentCommonDate = commonDateInYear(state.currentCommonDate, year.commonYear);
    state.currentHebrewDate = hebrewDateInYear(state.currentHebrewDate, year.hebrewYear);
    state.offeredHebrewDate = hebrewDateInYear(state.offeredHebrewDate, year.hebrewYear);
}

// The year the next pass offers, d years on in the calendar typed: the
// current common date, or the current Hebrew date, carried there. A Hebrew
// step is what Hebrew to Common offers then.
int steppedYear(RunState& state, const GivenYear& year, int d) {
    if (year.mode == YearMode::Common) {
        CommonDate& date = state.currentCommonDate;
        date = commonDateInYear(date, date.year + d);
        return date.year;
    }
    state.offeredHebrewDate = hebrewDateInYear(state.currentHebrewDate, year.hebrewYear + d);
    return state.offeredHebrewDate.year;
}

}  // namespace

void runYearPasses(RunState& state, std::string_view title,
                   const std::function<NextRun(const GivenYear&)>& pass) {
    int offeredYear = state.currentCommonDate.year;
    runScreenPasses(state, title, [&] {
        const GivenYear year = promptGivenYear(state, offeredYear);
        putGivenYear(state, year);
        const NextRun next = pass(year);
        if (!next.leave) offeredYear = steppedYear(state, year, next.step);
        return next;
    });
}

}  // namespace tavorin
