/*
 * Turns typed dates and years into checked values, and dates into the lines and month grids that
 * get shown. Readers try a cheap route for text already in mm-dd-yyyy form, then fall back to
 * splitting it into slots; both routes check the range and the length of the month. The line
 * builders mostly fill templates, while the result line for a common date is put together in a
 * fixed buffer for speed. The grids carry only numbers and a title and leave the drawing to
 * others.
 */
#include "screens/list_text.h"

#include <algorithm>

#include "console/report.h"
#include "engine/number_text.h"
#include "screens/conversion_menu.h"
#include "screens/screen_text.h"
#include "screens/windows.h"

namespace tavorin {

namespace {

// Month, day and year slots keep four characters: "19995" reads as 1999.
constexpr std::size_t SlotWidth = 4;

// "mm-dd-yyyy": ten characters, digits with the two dashes in place.
bool inNormalForm(std::string_view text) {
    // The size is tested first, which keeps the fixed indexes below inside the text. Other
    // separators fail here, so 12/25/1990 takes the slower route through splitFields.
    if (text.size() != 10 || text[2] != '-' || text[5] != '-') return false;
    for (std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9}) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

// Every month has this many days: most days need no month length.
constexpr std::int16_t ShortestCommonMonth = 28;

// A date already in the normal form, in range, reads as itself. The fields
// are written one by one, not returned whole: read back at once, fields
// just stored one by one would wait for the stores.
[[gnu::flatten]] bool normalFormDate(std::string_view text, CommonDate& fields) {
    if (!inNormalForm(text)) return false;
    const CommonDate date = commonDateOf(text);
    // The month is checked before commonMonthLength is asked about it, and days up to 28 skip that
    // call. 02-29-2023 gets as far as the call, finds 28 days and is refused. Nothing is stored
    // until the whole test has passed.
    if (date.year >= FirstCommonYear && date.year <= LastCommonYear && date.month >= 1 &&
        date.month <= 12 && date.day >= 1 &&
        (date.day <= ShortestCommonMonth || date.day <= commonMonthLength(date.month, date.year))) {
        fields.month = date.month;
        fields.day = date.day;
        fields.year = date.year;
        return true;
    }
    return false;
}

}  // namespace

std::optional<CommonDateText> readCommonDate(std::string_view text, FieldList& fields) {
    // On this route fields is left as it came, so a caller can't count on finding the slots filled
    // after a success.
    if (CommonDate date; normalFormDate(text, date)) return CommonDateText(text);
    splitFields(text, DateSeparators, fields);
    const NumberReading month = readSlot(fields[1], SlotWidth);
    const NumberReading day = readSlot(fields[2], SlotWidth);
    const NumberReading year = readSlot(fields[3], SlotWidth);
    // A coarse check that keeps wild numbers away from makeDateText. A day of 31 passes for every
    // month here; 04-31 is caught by isValidCommonDate below.
    if (!within(month, 1, 12) || !within(day, 1, 31) ||
        !within(year, FirstCommonYear, LastCommonYear)) {
        return std::nullopt;
    }
    CommonDateText date = makeDateText(month.value, day.value, year.value);
    if (!isValidCommonDate(date)) return std::nullopt;
    return date;
}

bool readCommonDateFields(std::string_view text, FieldList& fields, CommonDate& date) {
    if (normalFormDate(text, date)) return true;
    const auto normal = readCommonDate(text, fields);
    // Assigned only on success, which keeps the caller's date untouched when the text is refused.
    if (normal) date = commonDateOf(*normal);
    return normal.has_value();
}

// The two ranges, 1900 to 2200 and 5660 to 5960, don't overlap, so a number fits at most one
// calendar and the order of the tests doesn't matter. 5751 is read as Hebrew and paired with 1991,
// 1990 as common and paired with 5750.
std::optional<GivenYear> readGivenYear(std::string_view text) {
    const NumberReading v = readNumber(text);
    if (within(v, FirstCommonYear, LastCommonYear)) {
        return GivenYear{YearMode::Common, v.value, toHebrewYear(v.value)};
    }
    if (within(v, FirstHebrewYear, LastHebrewYear)) {
        return GivenYear{YearMode::Hebrew, toCommonYear(v.value), v.value};
    }
    return std::nullopt;
}

std::int16_t offeredStartYear(std::string_view deathDate) {
    // A death in 2199 is offered 2150; one in 1990 keeps its own year.
    return std::clamp(yearOf(deathDate), FirstStartYear, LastStartYear);
}

std::string errorText(PopupId box) {
    std::string text;
    const PopupEntry* entry = findPopup(box);
    // A box that isn't found gives an empty text, not an error.
    if (entry == nullptr) return text;
    for (const std::string_view line : entry->lines) {
        if (line.empty()) continue;
        // The blank goes in only once there is text, so the result never starts with one that was
        // added here.
        if (!text.empty()) text += ' ';
        text += line;
    }
    return text;
}

std::string_view hebrewMonthName(const HebrewDate& date) {
    const std::string_view padded = monthName(date.year, date.month);
    // For a name of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, which makes
    // the view empty.
    return padded.substr(0, padded.find_last_not_of(' ') + 1);
}

namespace {

constexpr std::string_view ResultArrow = " ==> ";

// Room for the longest: "September 30, 2200 ==> Heshvan 30, 5961".
constexpr std::size_t ResultLineRoom = 48;

}  // namespace

std::string commonResultLine(std::string_view commonDate, const HebrewDate& hebrew) {
    return commonResultLine(commonDateOf(commonDate), hebrew);
}

std::string commonResultLine(const CommonDate& commonDate, const HebrewDate& hebrew) {
    std::string line;
    line.reserve(ResultLineRoom);
    appendCommonResultLine(line, commonDate, hebrew);
    return line;
}

void appendCommonResultLine(std::string& out, const CommonDate& commonDate,
                            const HebrewDate& hebrew) {
    // The line is made whole and appended once: the bulk conversion makes
    // one for every day of three centuries.
    const std::string_view commonName = commonMonthName(commonDate.month);
    const std::string_view hebrewName = trimmedMonthName(hebrew.year, hebrew.month);
    constexpr std::size_t NameRoom = 16;
    // The buffer below has room for two names of at most 16 characters. Longer ones go through the
    // appending functions instead, which don't depend on that room.
    if (commonName.size() > NameRoom || hebrewName.size() > NameRoom) {
        appendLongCommonDate(out, commonDate);
        out.append(ResultArrow);
        appendLongHebrewDate(out, hebrew);
        return;
    }
    // Room for two names with their day and year parts, plus the arrow. There is no terminating
    // null; the length comes from end.
    char line[2 * (NameRoom + LongDateDigitsRoom) + ResultArrow.size()];
    char* end = putLongDate(line, commonName, commonDate.day, commonDate.year);
    end = std::copy(ResultArrow.begin(), ResultArrow.end(), end);
    end = putLongDate(end, hebrewName, hebrew.day, hebrew.year);
    out.append(line, static_cast<std::size_t>(end - line));
}

std::string hebrewResultLine(const HebrewDate& hebrew, std::string_view commonDate) {
    std::string line;
    line.reserve(ResultLineRoom);
    appendLongHebrewDate(line, hebrew);
    line.append(ResultArrow);
    appendLongCommonDate(line, commonDate);
    return line;
}

std::string yahrzeitLine(const YahrzeitEntry& entry) {
    // The values are matched to the template by position, so their order has to change together
    // with it.
    return formatTemplate(YahrzeitLineTemplate, {long{entry.commonYear}, entry.weekday,
                                                 entry.monthName, long{entry.dayOfMonth}});
}

std::string observanceLine(const ObservanceEntry& entry) {
    const std::string hebrewDay = twoDigits(entry.date.day);
    const std::string commonDay = twoDigits(entry.common.day);
    return formatTemplate(
        ObservanceLineTemplate,
        {entry.name, monthName(entry.date.year, entry.date.month),
         std::string_view(hebrewDay), long{entry.date.year}, entry.mark, entry.weekday,
         commonMonthName(entry.common.month), std::string_view(commonDay),
         long{entry.common.year}});
}

std::string observancesHeading(std::int16_t hebrewYear) {
    // A Hebrew year spans two common years: 5751 is shown with 1990, from 5750, and 1991.
    return std::string(ObservancesTitle) + plainNumber(hebrewYear) + " (" +
           plainNumber(toCommonYear(static_cast<std::int16_t>(hebrewYear - 1))) + " -" +
           plainNumber(toCommonYear(hebrewYear)) + " )";
}

std::string commonMonthLine(std::string_view firstDay, const HebrewDate& firstDayHebrew) {
    const std::string day = twoDigits(firstDayHebrew.day);
    return formatTemplate(CommonMonthLineTemplate,
                          {commonMonthName(firstDay), long{yearOf(firstDay)},
                           monthName(firstDayHebrew.year, firstDayHebrew.month),
                           std::string_view(day), long{firstDayHebrew.year}});
}

std::string hebrewMonthLine(const HebrewDate& firstDay, std::string_view firstDayCommon) {
    const std::string day = twoDigits(dayOf(firstDayCommon));
    const std::string commonYear = lastFour(firstDayCommon);
    return formatTemplate(HebrewMonthLineTemplate,
                          {monthName(firstDay.year, firstDay.month), long{firstDay.year},
                           commonMonthName(firstDayCommon), std::string_view(day),
                           std::string_view(commonYear)});
}

std::string yearLengthLine(std::int16_t hebrewYear) {
    return "Hebrew year" + plainNumber(hebrewYear) + " has" +
           plainNumber(hebrewYearInfo(hebrewYear).length) + " days";
}

std::string secondLengthLine(const GivenYear& year) {
    if (year.mode == YearMode::Common) {
        // A common year begins in the Hebrew year paired with it and ends in the next: 1990 pairs
        // with 5750, so this line gives 5751. For 2200 it asks for 5961, one past the last year
        // that can be typed, so hebrewYearInfo has to answer for that too.
        return yearLengthLine(static_cast<std::int16_t>(year.hebrewYear + 1));
    }
    return "Common Years" + plainNumber(year.commonYear - 1) + " -" +
           plainNumber(year.commonYear);
}

std::vector<MonthRow> monthRows(const GivenYear& year) {
    std::vector<MonthRow> rows;
    const std::int16_t y = year.commonYear, h = year.hebrewYear;
    if (year.mode == YearMode::Common) {
        for (std::int16_t m = 1; m <= 12; ++m) {
            MonthRow row;
            row.commonDate = makeDateText(m, 1, y);
            row.hebrew = commonToHebrew(row.commonDate);
            row.line = commonMonthLine(row.commonDate, row.hebrew);
            rows.push_back(std::move(row));
        }
        return rows;
    }
    // Months are numbered from Tishri, so the last one is Elul, which is 12 in a common year and
    // 13 in a leap year.
    const std::int16_t months = isLeapYear(h) ? 13 : 12;
    for (std::int16_t m = 1; m <= months; ++m) {
        MonthRow row;
        row.hebrew = HebrewDate{m, h, 1};
        row.commonDate = hebrewToCommon(row.hebrew);
        row.line = hebrewMonthLine(row.hebrew, row.commonDate);
        rows.push_back(std::move(row));
    }
    return rows;
}

namespace {

MonthGrid titledGrid(std::string_view month, int year) {
    const std::string name = " " + std::string(month);
    MonthGrid grid;
    // Worked out before the year is added, so the month name alone is centred: " Tevet" has 6
    // characters and starts at 12 - 3 = 9.
    grid.titleOffset = GridTitleCentre - static_cast<int>(name.size()) / 2;
    grid.title = name + plainNumber(year) + " ";
    return grid;
}

}  // namespace

MonthGrid hebrewMonthGrid(const HebrewDate& date) {
    // Day 1 of the month lies the months before it after 1 Tishri.
    std::int32_t daysBefore = 0;
    // For Tishri the loop doesn't run and the count stays 0. For Kislev 5751 it adds 30 and 29; 59
    // days are 8 weeks and 3 days, so a year that starts on Thursday has its Kislev start on
    // Sunday.
    for (std::int16_t m = 1; m < date.month; ++m) daysBefore += monthLength(date.year, m);
    const MonthEntry entry = monthEntry(date.year, date.month);

    MonthGrid grid = titledGrid(trimmedMonthName(date.year, date.month), date.year);
    grid.firstWeekday = weekdayAfter(hebrewYearInfo(date.year).weekday, daysBefore);
    grid.days = entry.days;
    grid.marked = date.day;
    return grid;
}

MonthGrid commonMonthGrid(std::string_view date) {
    const CommonDate fields = commonDateOf(date);
    MonthGrid grid = titledGrid(commonMonthName(date), fields.year);
    // The weekday is taken from day 1 of the month, not from the date given, which only sets the
    // marked day.
    grid.firstWeekday = weekdayOf(dayNumber(CommonDate{fields.month, 1, fields.year}));
    grid.days = commonMonthLength(fields.month, fields.year);
    grid.marked = fields.day;
    return grid;
}

// The template has to give exactly GridCellWidth characters, since gridColumn places the cells at
// that spacing.
std::string gridCell(int day) { return formatTemplate(CalendarDayTemplate, {long{day}}); }

}  // namespace tavorin
