/*
 * Lays out a line of fixed columns from a template and a list of values. parseTemplate cuts the
 * template into literals and fields, and formatTemplate walks these pieces once, copying literals
 * and handing each field the next value through fillField, which picks a helper by the field's
 * kind and the value's type. The pieces are views, so the template text must outlive the parsed
 * result. Nothing is kept between calls: the template is parsed anew each time.
 */
#include "words/line_template.h"

#include <charconv>
#include <cstdio>

#include "engine/rounding.h"

namespace tavorin {

LineTemplate parseTemplate(std::string_view text) {
    LineTemplate tmpl;
    std::size_t literalStart = 0;
    std::size_t i = 0;
    // Closes the literal run begun at literalStart; between two adjoining fields the run is empty
    // and adds no piece.
    auto flushLiteral = [&](std::size_t end) {
        if (end > literalStart) {
            TemplatePiece piece;
            piece.text = text.substr(literalStart, end - literalStart);
            piece.width = static_cast<int>(piece.text.size());
            tmpl.pieces.push_back(piece);
        }
    };

    while (i < text.size()) {
        if (text[i] == '\\') {
            std::size_t j = i + 1;
            while (j < text.size() && text[j] == ' ') ++j;
            // A backslash with anything but blanks before the next one opens no field and stays
            // literal text.
            if (j < text.size() && text[j] == '\\') {
                flushLiteral(i);
                TemplatePiece piece;
                piece.kind = PieceKind::StringField;
                piece.text = text.substr(i, j + 1 - i);
                piece.width = static_cast<int>(piece.text.size());
                tmpl.pieces.push_back(piece);
                i = j + 1;
                literalStart = i;
                continue;
            }
        } else if (text[i] == '#') {
            std::size_t j = i;
            while (j < text.size() && text[j] == '#') ++j;
            TemplatePiece piece;
            piece.kind = PieceKind::NumberField;
            piece.integerDigits = static_cast<int>(j - i);
            // The point joins the field only with a "#" behind it, so "##." is a field of two and
            // a literal point. For "#.##", j is 1 and k ends at 4: 4 - 1 - 1 = 2 decimals, width
            // 4.
            if (j + 1 < text.size() && text[j] == '.' && text[j + 1] == '#') {
                std::size_t k = j + 1;
                while (k < text.size() && text[k] == '#') ++k;
                piece.point = true;
                piece.decimals = static_cast<int>(k - j - 1);
                j = k;
            }
            flushLiteral(i);
            piece.text = text.substr(i, j - i);
            piece.width = static_cast<int>(piece.text.size());
            tmpl.pieces.push_back(piece);
            i = j;
            literalStart = i;
            continue;
        }
        ++i;
    }
    flushLiteral(text.size());
    return tmpl;
}

namespace {

// Cuts and pads by bytes, so a character of several bytes takes several columns here.
std::string fitString(std::string_view item, int width) {
    std::string out(item.substr(0, static_cast<std::size_t>(width)));
    out.resize(static_cast<std::size_t>(width), ' ');
    return out;
}

// Digits right-aligned in the field, or in full behind "%" when they do
// not fit.
std::string fitDigits(std::string_view text, int width) {
    // The result is then wider than the field and shifts the rest of the line: 12345 in "####"
    // becomes "%12345".
    if (static_cast<int>(text.size()) > width) return "%" + std::string(text);
    std::string out(static_cast<std::size_t>(width) - text.size(), ' ');
    return out.append(text);
}

// Digits of the value with the field's decimals.
std::string fitNumber(double value, const TemplatePiece& field) {
    char digits[64];
    if (field.point) {
        std::snprintf(digits, sizeof digits, "%.*f", field.decimals, value);
    } else {
        // By itself "%.0f" takes an exact half to the even digit, 2.5 to 2, so the value goes
        // through roundHalfAway first.
        std::snprintf(digits, sizeof digits, "%.0f", roundHalfAway(value));
    }
    return fitDigits(digits, field.width);
}

// A whole number in a field without decimals, the usual case, is written
// without the floating-point step; the same digits.
constexpr long ExactWhole = 1L << 53;   // every whole double up to here is exact

std::string fitWhole(long value, const TemplatePiece& field) {
    // Decimals need fitNumber, which writes 5 in "#.##" as "5.00". From 2^53 on, the conversion to
    // double may change the value, so such numbers go the floating-point way too.
    if (field.point || value <= -ExactWhole || value >= ExactWhole) {
        return fitNumber(static_cast<double>(value), field);
    }
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return fitDigits(std::string_view(digits, static_cast<std::size_t>(end - digits)), field.width);
}

std::string numberText(double value) {
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.15g", value);
    return digits;
}

// A number in a string field stands left-aligned and is cut without a "%" when too long; text in a
// number field is treated the same way.
std::string fillField(const TemplatePiece& field, const TemplateItem& item) {
    if (field.kind == PieceKind::StringField) {
        if (const auto* s = std::get_if<std::string_view>(&item)) return fitString(*s, field.width);
        if (const auto* n = std::get_if<long>(&item)) return fitString(std::to_string(*n), field.width);
        return fitString(numberText(std::get<double>(item)), field.width);
    }
    if (const auto* n = std::get_if<long>(&item)) return fitWhole(*n, field);
    if (const auto* d = std::get_if<double>(&item)) return fitNumber(*d, field);
    return fitString(std::get<std::string_view>(item), field.width);
}

}  // namespace

std::string formatTemplate(std::string_view templateText, std::span<const TemplateItem> items) {
    const LineTemplate tmpl = parseTemplate(templateText);
    std::string out;
    std::size_t next = 0;
    for (const TemplatePiece& piece : tmpl.pieces) {
        if (piece.kind == PieceKind::Literal) {
            out += piece.text;
        } else if (next < items.size()) {
            out += fillField(piece, items[next++]);
        } else {
            // Blanks of the field's full width keep the columns behind it in place.
            out.append(static_cast<std::size_t>(piece.width), ' ');
        }
    }
    return out;
}

}  // namespace tavorin
