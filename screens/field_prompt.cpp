/*
 * Loops over drawing, editing and reading one field, leaving the verdict to the reader passed in.
 * askNumber is that loop with a range check as its reader.
 */
#include "screens/field_prompt.h"

#include "console/line_input.h"
#include "console/screen_layout.h"
#include "words/number_text.h"

namespace tavorin {

void askField(RunState& state, const FieldPrompt& ask, std::string& field,
              const FieldReader& reads) {
    const int column = centredFieldColumn(ask.prompt, ask.width);
    for (;;) {
        writeCentred(state.console, std::string(ask.prompt) + field, ask.row, PromptColours, ' ');
        promptField(state.console, ask.row, column, field);
        if (reads(field)) return;
        openPopup(state.console, state.windows, ask.refused);
        popPage(state.console);
    }
}

int askNumber(RunState& state, const FieldPrompt& ask, std::string field, int low, int high) {
    int value = low;
    askField(state, ask, field, [&](const std::string& typed) {
        const NumberReading number = readNumber(typed);
        // Stored before the check, so refused numbers land here too; the loop ends only on an
        // accepted one, which is what gets returned.
        value = number.value;
        return within(number, low, high);
    });
    return value;
}

}  // namespace tavorin
