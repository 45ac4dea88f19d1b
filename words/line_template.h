#pragma once
// The line templates that lay out every list line, and their formatting:
// the same for the screens, the printer and the command line.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tavorin {

enum class PieceKind { Literal, StringField, NumberField };

// StringField: "\", blanks, "\"; the width counts both backslashes.
// NumberField: "#"s, optionally "." and more "#"s; the width counts the point.
struct TemplatePiece {
    PieceKind kind = PieceKind::Literal;
    std::string_view text;   // the piece as it stands in the template
    int width = 0;
    int integerDigits = 0;
    int decimals = 0;
    bool point = false;
};

struct LineTemplate {
    std::vector<TemplatePiece> pieces;   // views into the template text
};

LineTemplate parseTemplate(std::string_view text);

// One value per field, in order: text for a string field, a number for a
// number field. Text items are views: their text must outlive the call.
using TemplateItem = std::variant<std::string_view, long, double>;

// The template with its fields filled: strings cut or padded to their field,
// numbers right-aligned (rounded to the decimals of the field), a number too
// wide for its field written in full behind "%". Fields without an item
// stay blank; items without a field are dropped.
std::string formatTemplate(std::string_view templateText, std::span<const TemplateItem> items);
inline std::string formatTemplate(std::string_view templateText,
                                  std::initializer_list<TemplateItem> items) {
    return formatTemplate(templateText, std::span(items.begin(), items.size()));
}

// The program's templates.
inline constexpr std::string_view ObservanceLineTemplate =
    "     \\                \\ \\     \\ \\\\, ####\\ \\ \\       \\   \\       \\ \\\\, ####    ";
inline constexpr std::string_view YahrzeitLineTemplate = "     ####  \\        \\ \\       \\ ##     ";
inline constexpr std::string_view CommonMonthLineTemplate =
    "   \\       \\ 1, ####  <==>  \\     \\ \\\\, ####   ";
inline constexpr std::string_view HebrewMonthLineTemplate =
    "   \\     \\ 1, ####  <==>  \\       \\ \\\\, \\  \\   ";
inline constexpr std::string_view CalendarDayTemplate = "####";
inline constexpr std::string_view VersionTemplate = "Version #.##";
static_assert(ObservanceLineTemplate.size() == 78);
static_assert(YahrzeitLineTemplate.size() == 39);
static_assert(CommonMonthLineTemplate.size() == 47);
static_assert(HebrewMonthLineTemplate.size() == 47);

}  // namespace tavorin
