/*
 * Cuts typed text into fields by taking the first one off the front until none is left. takeField
 * shortens the string it is given, so splitFields works on its own copy.
 */
#include "words/fields.h"

namespace tavorin {

std::string takeField(std::string& text, std::string_view separators) {
    const auto start = text.find_first_not_of(separators);
    if (start == std::string::npos) {
        text.clear();
        return {};
    }
    const auto end = text.find_first_of(separators, start);
    if (end == std::string::npos) {
        std::string field = text.substr(start);
        text.clear();
        return field;
    }
    std::string field = text.substr(start, end - start);
    const auto next = text.find_first_not_of(separators, end);
    if (next == std::string::npos) {
        text.clear();
    } else {
        // With the date separators, "25 - 12" returns "25" and leaves "12".
        text.erase(0, next);
    }
    return field;
}

void splitFields(std::string_view text, std::string_view separators, FieldList& fields) {
    std::string rest(text);
    for (int slot = 1; slot <= 20; ++slot) {
        fields[slot] = takeField(rest, separators);
        // The empty field is stored before the stop and marks the end; twenty fields leave no such
        // mark.
        if (fields[slot].empty()) break;
    }
}

}  // namespace tavorin
