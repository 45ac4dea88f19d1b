#pragma once
// The splitting of typed text into fields.

#include <array>
#include <string>
#include <string_view>

namespace tavorin {

// The separators of a typed date: blank - / . , and backslash.
inline constexpr std::string_view DateSeparators = " -/.,\\";

// The first field of the text; the text keeps what follows the separators
// behind it. A run of separators counts as one, and those at either end are
// ignored.
std::string takeField(std::string& text, std::string_view separators);

// Twenty slots numbered 1 to 20.
struct FieldList {
    std::array<std::string, 20> slots;
    std::string& operator[](int slot) { return slots[static_cast<std::size_t>(slot - 1)]; }
    const std::string& operator[](int slot) const {
        return slots[static_cast<std::size_t>(slot - 1)];
    }
};

// Fills the slots from the first with the fields of a copy of the text, up
// to and including the first empty one; later slots keep their contents.
void splitFields(std::string_view text, std::string_view separators, FieldList& fields);

}  // namespace tavorin
