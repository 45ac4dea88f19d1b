#pragma once
// The way every screen asks for a typed field: the prompt and the field
// centred on a row, the field edited in place and read, and a field the
// screen's reader refuses answered by its error box and offered again.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "screens/run_state.h"

namespace tavorin {

struct FieldPrompt {
    std::string_view prompt;
    int row = 0;
    std::size_t width = 0;   // the field's width, which places it after the prompt
    PopupId refused;         // the error box for a field the reader refuses
};

// True when the field is taken; the reader keeps what it read.
using FieldReader = std::function<bool(const std::string& field)>;

// Asks until the reader takes the field. The field starts as given and
// keeps a refused entry for correction.
void askField(RunState& state, const FieldPrompt& ask, std::string& field,
              const FieldReader& reads);

// Asks, offering the field given, until a number from low to high is
// typed; that number.
int askNumber(RunState& state, const FieldPrompt& ask, std::string field, int low, int high);

}  // namespace tavorin
