#include "screens/year_prompt.h"

#include "screens/feature_screen.h"
#include "screens/field_prompt.h"
#include "words/date_text.h"
#include "words/text_shapes.h"
#include "screens/windows.h"

namespace tavorin {

namespace {

constexpr FieldPrompt YearPrompt{"Year (Common 1900-2200 or Hebrew 5660-5960)? ", 4, 4,
                                 InvalidYearError};

}  // namespace

GivenYear promptGivenYear(RunState& state, std::string_view source) {
    std::string field = lastFour(source);
    GivenYear given;
    askField(state, YearPrompt, field, [&](const std::string& typed) {
        const auto year = readGivenYear(typed);
        if (year) given = *year;
        return year.has_value();
    });
    return given;
}

void putGivenYear(RunState& state, const GivenYear& year) {
    state.currentCommonDate = commonDateInYear(state.currentCommonDate, year.commonYear);
    const HebrewDateText& text = state.currentHebrewDate;
    const HebrewDate kept{monthOf(text), dayOf(text), yearOf(text)};
    state.currentHebrewDate = hebrewDateText(hebrewDateInYear(kept, year.hebrewYear));
    state.currentHebrewRecord = hebrewDateInYear(state.currentHebrewRecord, year.hebrewYear);
}

std::string steppedSource(RunState& state, const GivenYear& year, int d) {
    if (year.mode == YearMode::Common) {
        const std::string& c = state.currentCommonDate;
        state.currentCommonDate = commonDateInYear(c, yearOf(c) + d);
        return state.currentCommonDate;
    }
    state.currentHebrewDate = hebrewDateText(hebrewDateInYear(
        state.currentHebrewRecord, year.hebrewYear + d));
    return state.currentHebrewDate;
}

void runYearPasses(RunState& state, std::string_view title,
                   const std::function<NextRun(const GivenYear&)>& pass) {
    std::string source = state.currentCommonDate;
    runScreenPasses(state, title, [&] {
        const GivenYear year = promptGivenYear(state, source);
        putGivenYear(state, year);
        const NextRun next = pass(year);
        if (!next.leave) source = steppedSource(state, year, next.step);
        return next;
    });
}

}  // namespace tavorin
