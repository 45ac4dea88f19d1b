#include "screens/field_prompt.h"

#include "console/line_input.h"
#include "console/screen_layout.h"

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

}  // namespace tavorin
