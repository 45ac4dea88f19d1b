/*
 * Shows a help page in a popup and waits for a key. The text is held as constant paragraphs made
 * of pieces; a topic picks a list of pointers to them, so one paragraph can stand on several
 * pages. The chosen paragraphs are joined, wrapped and written row by row, and the popup is taken
 * down again.
 */
#include "screens/information.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "console/line_input.h"
#include "console/screen_layout.h"
#include "screens/run_state.h"
#include "screens/windows.h"

namespace tavorin {

namespace {

constexpr int TextWidth = 75;
// The row above the first line of text: row is advanced before each write, so the text starts on
// row 6.
constexpr int FirstRow = 5;
constexpr int TextColumn = 3;

// Each paragraph as the pieces joined end to end to form it.
using Paragraph = std::array<std::string_view, 6>;

// Pieces are joined with nothing between them, so a blank at a seam has to be inside a piece, as
// before MM here. Pieces not given stay empty and add nothing.
constexpr Paragraph DateInputFormat{
    "DATE INPUT FORMAT - Dates are expected to be in the form of",
    " MM DD YYYY, where MM is the month, DD is the day and YYYY ",
    "is the year. These may be separated by a <space>, <.>, </>, <\\>, <,> or <->. "
    "Leading 0's are not required."};
constexpr Paragraph YearConversion{
    "YEAR CONVERSION - Referenced to January 1, conversion factor is 3760."};
constexpr Paragraph CalendarAlgorithm{
    "CALENDAR ALGORITHM - Derived from information in ", "\"",
    "Calendrical Calculations", "\"", " by",
    " Edward M. Reingold and Nachum Dershowitz, Cambridge University Press, "
    "Cambridge, 2018."};
constexpr Paragraph Spelling{
    "SPELLING - Based upon ", "the TAVORIN project's own", " calendar, 5750."};
// Typed text, not built from the range constants that the prompts check, so a change of range has
// to be made here as well. The ends lie 3760 apart: 1900 + 3760 = 5660 and 2200 + 3760 = 5960.
constexpr Paragraph YearsCovered{"YEARS COVERED - Common: 1900-2200, Hebrew: 5660-5960."};
constexpr Paragraph SpecialThanks{
    "SPECIAL THANKS - ", "To all who check these dates with their congregation."};
constexpr Paragraph AdarIDeath{
    "ADAR I DEATH - Yahrzeit is observed in Adar in common years. ",
    "A death on 30th of Adar I is observed on the 29th of Adar ", "in common years."};
// Fills all six pieces of a Paragraph; a seventh would need a larger array.
constexpr Paragraph HeshvanOrKislev30th{
    "HESHVAN OR KISLEV 30TH - If month in first year after death is ",
    "29 days, then Yahrzeit is observed on 29th for short months ",
    "and on the 30th for long months. If the month in the first ",
    "year after death has 30 days, then Yahrzeit is observed ",
    "on the 30th for long months and on the 1st of the following ",
    "month for short months."};
constexpr Paragraph FastDays{
    "FAST DAYS - If these occur on Shabbat, they are postponed to Sunday ",
    "except for the Fast of Esther, which is advanced to Thursday",
    " due to Purim. These are noted with (+) and (-), respectively."};
constexpr Paragraph YomHaAtzmaut{
    "YOM HA", "'", "ATZMAUT - Advanced to Thursday if occurs on Shabbat and denoted with a (-). "};
constexpr Paragraph LengthOfHebrewYears{
    "LENGTH OF HEBREW YEARS - Nominally, 12 months (354 days) in common years and "
    "13 months (384 days) in leap years. The extra month is Adar I, followed by Adar II."};
constexpr Paragraph RoshHashanahPostponements{
    "ROSH HASHANAH POSTPONEMENTS - There are four rules (Dehioth) for postponing the "
    "start of Rosh Hashanah. This results in +/- one day variations in the length of a "
    "year, which cause Heshvan and Kislev to vary between 29 and 30 days."};
constexpr Paragraph HebrewMonth{
    "HEBREW MONTH - Standard month is 29 days, 12 hours, 793 parts (part= 3 1/3 seconds)."};

// The order here is the order on the page.
constexpr std::array<const Paragraph*, 6> MainMenuTopic{
    &CalendarAlgorithm, &DateInputFormat, &Spelling, &YearConversion, &YearsCovered,
    &SpecialThanks};
constexpr std::array<const Paragraph*, 4> YahrzeitTopic{
    &YearConversion, &DateInputFormat, &AdarIDeath, &HeshvanOrKislev30th};
constexpr std::array<const Paragraph*, 3> YearListsTopic{&FastDays, &YearConversion, &YomHaAtzmaut};
constexpr std::array<const Paragraph*, 4> ConversionTopic{
    &DateInputFormat, &LengthOfHebrewYears, &RoshHashanahPostponements, &HebrewMonth};

std::span<const Paragraph* const> paragraphsOf(InfoTopic topic) {
    switch (topic) {
        case InfoTopic::AboutProgram: return MainMenuTopic;
        case InfoTopic::Yahrzeit: return YahrzeitTopic;
        case InfoTopic::ObservancesAndRelationships: return YearListsTopic;
        case InfoTopic::Conversion: return ConversionTopic;
    }
    // Reached only by a value outside the enumeration; the page then has no paragraphs.
    return {};
}

std::string joined(const Paragraph& pieces) {
    std::string text;
    for (auto piece : pieces) text += piece;
    return text;
}

}  // namespace

void showInformation(Console& console, PopupWindows& windows, InfoTopic topic) {
    openPopup(console, windows, InformationWindow);
    TextScreen& screen = console.screen();
    setColours(screen, MenuColours);
    int row = FirstRow;
    for (const Paragraph* paragraph : paragraphsOf(topic)) {
        std::string rest = joined(*paragraph);
        // Each round writes one line and keeps what wrapLine hands back for the next. The test
        // comes last, so a paragraph that fits on one line is still written.
        do {
            std::string line = rest;
            rest = wrapLine(line, TextWidth);
            screen.placeCursor(++row, TextColumn);
            screen.write(" " + line);
        } while (!rest.empty());
        // A two-line paragraph on rows 6 and 7 moves row to 8 here, and the next one starts on 9.
        ++row;   // an empty row between paragraphs
    }
    readKey(console);
    popPage(console);
}

}  // namespace tavorin
