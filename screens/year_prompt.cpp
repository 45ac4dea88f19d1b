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
        const NumberReading v = readNumber(field);
        if (within(v, FirstCommonYear, LastCommonYear)) {
            return {YearMode::Common, v.value, toHebrewYear(v.value)};
        }
        if (within(v, FirstHebrewYear, LastHebrewYear)) {
            return {YearMode::Hebrew, toCommonYear(v.value), v.value};
        }
        openPopup(state.console, state.windows, InvalidYearError);
        popPage(state.console);
    }
}

void putGivenYear(RunState& state, const GivenYear& year) {
    state.currentCommonDate = commonDateInYear(state.currentCommonDate, year.commonYear);
    const HebrewDateText& text = state.currentHebrewDate;
    const HebrewDate kept{monthOf(text), yearOf(text), dayOf(text)};
    state.currentHebrewDate = hebrewDateText(hebrewDateInYear(kept, year.hebrewYear));
    state.currentHebrewRecord = hebrewDateInYear(state.currentHebrewRecord, year.hebrewYear);
}

std::string steppedSource(RunState& state, const GivenYear& year, int d) {
    if (year.mode == YearMode::Common) {
        const std::string& c = state.currentCommonDate;
        state.currentCommonDate = commonDateInYear(c, static_cast<std::int16_t>(yearOf(c) + d));
        return state.currentCommonDate;
    }
    state.currentHebrewDate = hebrewDateText(hebrewDateInYear(
        state.currentHebrewRecord, static_cast<std::int16_t>(year.hebrewYear + d)));
    return state.currentHebrewDate;
}

}  // namespace tavorin
