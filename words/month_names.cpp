/*
 * Reads a Hebrew month's name, typed in Latin or Hebrew letters, and gives its number in a certain
 * year. The text is first folded to a bare form, then compared with a table of spellings in the
 * same form, each tied to a Month. Only at the end does the year come in, because the number of a
 * month from Adar on depends on whether the year is a leap year.
 */
#include "words/month_names.h"

#include <array>
#include <string>

#include "engine/calendar_tables.h"

namespace tavorin {

namespace {

// The order is part of the arithmetic in readHebrewMonthName: the months before Adar must be 0 to
// 4, and Nisan to Elul 8 to 13. A value added or moved here changes the numbers returned.
enum class Month : std::uint8_t {
    Tishri, Heshvan, Kislev, Tevet, Shevat, Adar, AdarI, AdarII, Nisan, Iyar, Sivan, Tammuz,
    Av, Elul
};

// One row of the table. Texts are compared for equality, so an entry that is not folded, such as
// "Adar I", would never match.
struct Spelling {
    std::string_view text;   // folded as fold() folds what is typed
    Month month;
};

// Every spelling, folded: lower case, without blanks, hyphens, dots,
// apostrophes, geresh, gershayim and points.
constexpr std::array Spellings{
    // the program's own names
    Spelling{"tishri", Month::Tishri}, Spelling{"heshvan", Month::Heshvan},
    Spelling{"kislev", Month::Kislev}, Spelling{"tevet", Month::Tevet},
    Spelling{"shevat", Month::Shevat}, Spelling{"adar", Month::Adar},
    Spelling{"adari", Month::AdarI}, Spelling{"adarii", Month::AdarII},
    Spelling{"nisan", Month::Nisan}, Spelling{"iyar", Month::Iyar},
    Spelling{"sivan", Month::Sivan}, Spelling{"tammuz", Month::Tammuz},
    Spelling{"av", Month::Av}, Spelling{"elul", Month::Elul},
    // transliterations
    Spelling{"tishrei", Month::Tishri}, Spelling{"tishre", Month::Tishri},
    Spelling{"tisri", Month::Tishri},
    Spelling{"cheshvan", Month::Heshvan}, Spelling{"chesvan", Month::Heshvan},
    Spelling{"hesvan", Month::Heshvan}, Spelling{"heshwan", Month::Heshvan},
    Spelling{"cheshwan", Month::Heshvan}, Spelling{"marcheshvan", Month::Heshvan},
    Spelling{"marheshvan", Month::Heshvan}, Spelling{"marchesvan", Month::Heshvan},
    Spelling{"marcheshwan", Month::Heshvan}, Spelling{"marheshwan", Month::Heshvan},
    Spelling{"kislew", Month::Kislev}, Spelling{"kislef", Month::Kislev},
    Spelling{"chislev", Month::Kislev},
    Spelling{"teves", Month::Tevet}, Spelling{"tebet", Month::Tevet},
    Spelling{"teveth", Month::Tevet}, Spelling{"tebeth", Month::Tevet},
    Spelling{"shvat", Month::Shevat}, Spelling{"shebat", Month::Shevat},
    Spelling{"sebat", Month::Shevat},
    Spelling{"adar1", Month::AdarI}, Spelling{"adara", Month::AdarI},
    Spelling{"adaralef", Month::AdarI}, Spelling{"adaraleph", Month::AdarI},
    Spelling{"adarrishon", Month::AdarI},
    Spelling{"adar2", Month::AdarII}, Spelling{"adarb", Month::AdarII},
    Spelling{"adarbet", Month::AdarII}, Spelling{"adarbeit", Month::AdarII},
    Spelling{"adarsheni", Month::AdarII}, Spelling{"veadar", Month::AdarII},
    Spelling{"vadar", Month::AdarII},
    Spelling{"nissan", Month::Nisan},
    Spelling{"iyyar", Month::Iyar}, Spelling{"iar", Month::Iyar}, Spelling{"ijar", Month::Iyar},
    Spelling{"siwan", Month::Sivan},
    Spelling{"tamuz", Month::Tammuz},
    Spelling{"ab", Month::Av}, Spelling{"menachemav", Month::Av},
    Spelling{"menahemav", Month::Av},
    // Hebrew
    Spelling{"תשרי", Month::Tishri},
    Spelling{"חשון", Month::Heshvan}, Spelling{"חשוון", Month::Heshvan},
    Spelling{"מרחשון", Month::Heshvan}, Spelling{"מרחשוון", Month::Heshvan},
    Spelling{"כסלו", Month::Kislev}, Spelling{"כסליו", Month::Kislev},
    Spelling{"טבת", Month::Tevet},
    Spelling{"שבט", Month::Shevat},
    Spelling{"אדר", Month::Adar},
    Spelling{"אדרא", Month::AdarI}, Spelling{"אדרראשון", Month::AdarI},
    Spelling{"אדרב", Month::AdarII}, Spelling{"אדרשני", Month::AdarII},
    Spelling{"ואדר", Month::AdarII},
    Spelling{"ניסן", Month::Nisan}, Spelling{"נסן", Month::Nisan},
    Spelling{"אייר", Month::Iyar}, Spelling{"איר", Month::Iyar},
    Spelling{"סיון", Month::Sivan}, Spelling{"סיוון", Month::Sivan},
    Spelling{"תמוז", Month::Tammuz},
    Spelling{"אב", Month::Av}, Spelling{"מנחםאב", Month::Av},
    Spelling{"אלול", Month::Elul},
};

// The longest spelling is 16 bytes: longer text names no month.
constexpr std::size_t LongestFolded = 32;

// The UTF-8 of U+0591 to U+05C7 (points, cantillation, maqaf) and U+05F3,
// U+05F4 (geresh, gershayim): D6 91 to D7 87, and D7 B3, D7 B4.
bool isHebrewMark(unsigned char lead, unsigned char next) {
    // The letters, D7 90 to D7 AA, lie between the two ranges of second bytes tested under D7, so
    // they are kept.
    return (lead == 0xD6 && next >= 0x91) || (lead == 0xD7 && next <= 0x87) ||
           (lead == 0xD7 && (next == 0xB3 || next == 0xB4));
}

// Lower case, and blanks, hyphens, dots, apostrophes, quotes and Hebrew
// marks left out; "" past LongestFolded.
std::string fold(std::string_view text) {
    // Works on bytes and looks ahead for marks of two or three. "Adar-I" becomes "adari", and a
    // geresh after the last letter of a Hebrew name simply drops out.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == ' ' || c == '\t' || c == '-' || c == '.' || c == '\'' || c == '"' ||
            c == '`' || c == '_') {
            continue;
        }
        // The last byte has no successor and so cannot begin a mark.
        if (i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (isHebrewMark(c, next)) {
                // Skips the mark's second byte; the loop's own step passes the first.
                ++i;
                continue;
            }
            // U+2019 and U+2018, the typographic apostrophes: E2 80 99 / 98.
            if (c == 0xE2 && next == 0x80 && i + 2 < text.size() &&
                (static_cast<unsigned char>(text[i + 2]) == 0x99 ||
                 static_cast<unsigned char>(text[i + 2]) == 0x98)) {
                i += 2;
                continue;
            }
        }
        // Only A to Z change case; the bytes of Hebrew letters go through as they are.
        out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
        // Stops at the 33rd byte kept, so a long input is not copied whole; the empty result then
        // reads as no month.
        if (out.size() > LongestFolded) return {};
    }
    return out;
}

}  // namespace

// Returns 1 to 12, or up to 13 in a leap year. 0 means no month: empty or unknown text, or a name
// the year does not have.
std::int16_t readHebrewMonthName(std::string_view text, std::int16_t year) {
    const std::string folded = fold(text);
    if (folded.empty()) return 0;
    const bool leap = isLeapYear(year) != 0;
    for (const Spelling& s : Spellings) {
        // The whole name must match; a beginning such as "tish" names no month.
        if (s.text != folded) continue;
        const auto m = static_cast<std::int16_t>(s.month);
        // Tishri to Shevat are months 1 to 5 in every year.
        if (s.month < Month::Adar) return static_cast<std::int16_t>(m + 1);
        // Adar without a number means the second Adar in a leap year, month 7, and the only one,
        // month 6, in other years.
        if (s.month == Month::Adar) return leap ? 7 : 6;
        // A common year has a single Adar, so a numbered one is refused with 0 and not taken for
        // plain Adar.
        if (s.month == Month::AdarI) return leap ? 6 : 0;
        if (s.month == Month::AdarII) return leap ? 7 : 0;
        // Nisan to Elul: 7 to 12, one later in a leap year.
        return static_cast<std::int16_t>(m - 1 + leap);
    }
    return 0;
}

}  // namespace tavorin
