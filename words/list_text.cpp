/*
 * Builds the lines for conversion results, lists and the month table from dates and entries that
 * the engine has worked out. Result lines are put together piece by piece, while list lines pass
 * their values to formatTemplate, where the order of the values must match the order of the
 * template's fields. For the month table, monthRows asks monthsIn for the count and monthStart for
 * each first day, then formats the row by the year's mode. No state is shared between calls.
 */
#include "words/list_text.h"

#include <algorithm>

#include "words/date_text.h"
#include "words/line_template.h"
#include "words/text_shapes.h"

namespace tavorin {

std::string_view hebrewMonthName(const HebrewDate& date) {
    const std::string_view padded = monthName(date.year, date.month);
    // For a name of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, which makes
    // the result empty.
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
    // This check must come before the buffer is used: putLongDate is given no size, so a name may
    // not exceed its NameRoom. Longer names take the appending way, with the same parts in the
    // same order.
    if (commonName.size() > NameRoom || hebrewName.size() > NameRoom) {
        appendLongCommonDate(out, commonDate);
        out.append(ResultArrow);
        appendLongHebrewDate(out, hebrew);
        return;
    }
    // Room for two names, the digits of two dates and the arrow; each step below starts writing at
    // the end the step before returned.
    char line[2 * (NameRoom + LongDateDigitsRoom) + ResultArrow.size()];
    char* end = putLongDate(line, commonName, commonDate.day, commonDate.year);
    end = std::copy(ResultArrow.begin(), ResultArrow.end(), end);
    end = putLongDate(end, hebrewName, hebrew.day, hebrew.year);
    out.append(line, static_cast<std::size_t>(end - line));
}

std::string hebrewResultLine(const HebrewDate& hebrew, std::string_view commonDate) {
    return hebrewResultLine(hebrew, commonDateOf(commonDate));
}

std::string hebrewResultLine(const HebrewDate& hebrew, const CommonDate& commonDate) {
    std::string line;
    line.reserve(ResultLineRoom);
    appendLongHebrewDate(line, hebrew);
    line.append(ResultArrow);
    appendLongCommonDate(line, commonDate);
    return line;
}

std::string yahrzeitLine(const YahrzeitEntry& entry) {
    // The weekday gets 10 columns and the month 9, enough for "Wednesday" and "September"; a day
    // such as 7 is right-aligned in its two.
    return formatTemplate(YahrzeitLineTemplate, {long{entry.commonYear}, entry.weekday,
                                                 entry.monthName, long{entry.dayOfMonth}});
}

std::string observanceLine(const ObservanceEntry& entry) {
    // The items hold only views, so the two-digit texts are kept in locals that live until
    // formatTemplate returns.
    const std::string hebrewDay = twoDigits(entry.date.day);
    const std::string commonDay = twoDigits(entry.common.day);
    return formatTemplate(
        ObservanceLineTemplate,
        {entry.name, monthName(entry.date.year, entry.date.month),
         std::string_view(hebrewDay), long{entry.date.year}, entry.mark, entry.weekday,
         commonMonthName(entry.common.month), std::string_view(commonDay),
         long{entry.common.year}});
}

std::string observancesHeading(int hebrewYear) {
    // plainNumber brings its own blank before the digits, so the words before it end without one.
    // For 5787 the years in brackets come out as "( 2026 - 2027 )".
    return std::string(ObservancesTitle) + plainNumber(hebrewYear) + " (" +
           plainNumber(toCommonYear(hebrewYear - 1)) + " -" +
           plainNumber(toCommonYear(hebrewYear)) + " )";
}

std::string commonMonthLine(std::string_view firstDay, const HebrewDate& firstDayHebrew) {
    const std::string day = twoDigits(firstDayHebrew.day);
    // The template itself holds the "1" of the first day, so only the other calendar's day is
    // passed.
    return formatTemplate(CommonMonthLineTemplate,
                          {commonMonthName(firstDay), long{yearOf(firstDay)},
                           monthName(firstDayHebrew.year, firstDayHebrew.month),
                           std::string_view(day), long{firstDayHebrew.year}});
}

std::string hebrewMonthLine(const HebrewDate& firstDay, std::string_view firstDayCommon) {
    const std::string day = twoDigits(dayOf(firstDayCommon));
    // The year goes in as text, since its field in this template is a string field four columns
    // wide.
    const std::string commonYear = lastFour(firstDayCommon);
    return formatTemplate(HebrewMonthLineTemplate,
                          {monthName(firstDay.year, firstDay.month), long{firstDay.year},
                           commonMonthName(firstDayCommon), std::string_view(day),
                           std::string_view(commonYear)});
}

std::string yearLengthLine(int hebrewYear) {
    return "Hebrew year" + plainNumber(hebrewYear) + " has" +
           plainNumber(hebrewYearInfo(hebrewYear).length) + " days";
}

std::string secondLengthLine(const GivenYear& year) {
    if (year.mode == YearMode::Common) {
        return yearLengthLine(year.hebrewYear + 1);
    }
    // For a Hebrew year, commonYear is the later of the two common years it touches: 5787 has 2027
    // here and gives "Common Years 2026 - 2027".
    return "Common Years" + plainNumber(year.commonYear - 1) + " -" +
           plainNumber(year.commonYear);
}

int monthsIn(const GivenYear& year) {
    return year.mode == YearMode::Hebrew && isLeapYear(year.hebrewYear) ? 13 : 12;
}

// The month counts from 1 to monthsIn(year); no check is made here. The first day is set in the
// given year's own calendar and then converted to the other.
MonthStart monthStart(const GivenYear& year, int month) {
    MonthStart first;
    if (year.mode == YearMode::Common) {
        first.common = CommonDate{month, 1, year.commonYear};
        first.hebrew = commonToHebrew(first.common);
    } else {
        first.hebrew = HebrewDate{month, 1, year.hebrewYear};
        first.common = hebrewToCommonDate(first.hebrew);
    }
    return first;
}

std::vector<MonthRow> monthRows(const GivenYear& year) {
    const bool common = year.mode == YearMode::Common;
    std::vector<MonthRow> rows;
    const int months = monthsIn(year);
    for (int m = 1; m <= months; ++m) {
        MonthRow row;
        const MonthStart first = monthStart(year, m);
        row.common = first.common;
        row.hebrew = first.hebrew;
        // The text must be made before the line, which reads the common month and year or day from
        // it. The line is a string of its own, so moving the row afterwards leaves no view behind.
        row.commonDate = makeDateText(row.common);
        row.line = common ? commonMonthLine(row.commonDate, row.hebrew)
                          : hebrewMonthLine(row.hebrew, row.commonDate);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string yearsText(const GivenYear& year, int years, Script script) {
    const bool common = year.mode == YearMode::Common;
    const int first = common ? year.commonYear : year.hebrewYear;
    const auto name = [&](int y) {
        // Only Hebrew years can turn into letters; common years stay in digits in both scripts.
        return !common && script == Script::Hebrew ? hebrewYearNumber(y) : std::to_string(y);
    };
    // Both ends count, hence the - 1: 301 years from 5660 give "5660 - 5960".
    if (years > 1) return name(first) + " - " + name(first + years - 1);
    if (common) return name(first);
    return name(first) + " (" + std::to_string(year.commonYear - 1) + " - " +
           std::to_string(year.commonYear) + ")";
}

}  // namespace tavorin
