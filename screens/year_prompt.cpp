#include "screens/year_prompt.h"

#include "console/line_input.h"
#include "screens/windows.h"
#include "console/screen_layout.h"
#include "screens/screen_text.h"

namespace tavorin {

namespace {

constexpr int YearRow = 4, YearColumn = 61;
constexpr std::string_view YearPrompt = "Year (Common 1900-2200 or Hebrew 5660-5960)? ";

}  // namespace

GivenYear promptGivenYear(RunState& state, std::string_view source) {
    std::string field = lastFour(source);
    for (;;) {
        writeCentred(state.console, std::string(YearPrompt) + field, YearRow, PromptColours, ' ');
        promptField(state.console, YearRow, YearColumn, field);
        if (const auto year = readGivenYear(field)) return *year;
        openPopup(state.console, state.windows, InvalidYearError);
        popPage(state.console);
    }
}

void putGivenYear(RunState& state, const GivenYear& year) {
    state.currentCommonDate = fitted(state.currentCommonDate, 6) + std::to_string(year.commonYear);
    state.currentHebrewDate = fitted(state.currentHebrewDate, 6) + std::to_string(year.hebrewYear);
}

std::string steppedSource(RunState& state, const GivenYear& year, int d) {
    if (year.mode == YearMode::Common) {
        const std::string& c = state.currentCommonDate;
        state.currentCommonDate =
            makeDateText(monthOf(c), dayOf(c), static_cast<std::int16_t>(yearOf(c) + d));
        return state.currentCommonDate;
    }
    const HebrewDate& r = state.currentHebrewRecord;
    state.currentHebrewDate = makeDateText(r.month, static_cast<std::int16_t>(r.day),
                                           static_cast<std::int16_t>(year.hebrewYear + d));
    return state.currentHebrewDate;
}

}  // namespace tavorin
