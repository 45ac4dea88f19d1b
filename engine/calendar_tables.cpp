#include "engine/calendar_tables.h"

#include <algorithm>
#include <charconv>

#include "engine/tables_store.h"

namespace tavorin {

namespace {

// Month table, kind 0 (common year) then kind 1 (leap year), months 1 to 13:
// each a quoted name and its length in days. Heshvan and Kislev hold the
// lengths of a regular year; setYearMonths replaces them per year.
constexpr std::string_view MonthTableText = R"(
    "Tishri " 30  "Heshvan" 29  "Kislev " 30  "Tevet " 29  "Shevat " 30
    "Adar   " 29  "Nisan  " 30  "Iyar   " 29  "Sivan  " 30  "Tammuz " 29
    "Av     " 30  "Elul   " 29  "       " 0

    "Tishri " 30  "Heshvan" 29  "Kislev " 30  "Tevet " 29  "Shevat " 30
    "Adar I " 30  "Adar II" 29  "Nisan  " 30  "Iyar   " 29  "Sivan  " 30
    "Tammuz " 29  "Av     " 30  "Elul   " 29
)";

// Months of years 1 to 19 of the cycle; 13 marks a leap year.
constexpr std::string_view CycleText =
    "12, 12, 13, 12, 12, 13, 12, 13, 12, 12, 13, 12, 12, 13, 12, 12, 13, 12, 13";

// Days from 1 Tishri 5660 to 1 Tishri of 5660, 5670, ... 5960; the last value
// (to 5970) lies beyond the range and is not loaded.
constexpr std::string_view DecadeText =
    "0, 3663, 7324, 10987, 14618, 18281, 21942, 25575, 29236, 32897, 36530, "
    "40191, 43854, 47487, 51148, 54809, 58442, 62103, 65765, 69397, 73059, "
    "76722, 80383, 84016, 87677, 91338, 94971, 98632, 102295, 105928, 109589, "
    "113250";

// Reads items off a table text in order: quoted names and integers.
class TableReader {
public:
    explicit TableReader(std::string_view text) : text_(text) {}

    std::string_view nextName() {
        const auto open = text_.find('"', pos_);
        const auto close = text_.find('"', open + 1);
        pos_ = close + 1;
        return text_.substr(open + 1, close - open - 1);
    }

    std::int32_t nextNumber() {
        pos_ = text_.find_first_of("0123456789", pos_);
        std::int32_t value = 0;
        const auto* first = text_.data() + pos_;
        const auto [end, ec] = std::from_chars(first, text_.data() + text_.size(), value);
        pos_ += static_cast<std::size_t>(end - first);
        return value;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

CalendarTables programTables;

// Heshvan and Kislev of a year of each length class.
constexpr std::array<std::array<std::int16_t, 2>, LengthClasses> VariableMonths{{
    {29, 29}, {29, 30}, {30, 30}}};

void fillMonthShapes(CalendarTables& t) {
    for (int kind = 0; kind < 2; ++kind) {
        for (int c = 0; c < LengthClasses; ++c) {
            auto& starts = t.monthStarts[kind][c];
            auto& places = t.dayPlaces[kind][c];
            const int count = 12 + kind;
            starts[1] = 0;
            for (int m = 1; m <= 13; ++m) {
                std::int16_t days = m <= count ? t.monthTable[kind][m].days : 0;
                if (m == 2 || m == 3) days = VariableMonths[c][m - 2];
                starts[m + 1] = static_cast<std::int16_t>(starts[m] + days);
                for (int d = starts[m]; d < starts[m + 1] && d < LongestYear; ++d) {
                    places[d] = {static_cast<std::uint8_t>(m),
                                 static_cast<std::uint8_t>(d - starts[m] + 1)};
                }
            }
        }
    }
}

}  // namespace

std::string_view MonthEntry::trimmedName() const {
    auto view = paddedName();
    const auto last = view.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view{} : view.substr(0, last + 1);
}

const CalendarTables& calendarTables() { return programTables; }
CalendarTables& writableCalendarTables() { return programTables; }

void loadCalendarTables() {
    CalendarTables& t = programTables;

    TableReader months(MonthTableText);
    for (auto& row : t.monthTable) {
        for (int m = 1; m <= 13; ++m) {
            const auto name = months.nextName();
            // Padded with blanks to seven characters, or cut to seven.
            row[m].name.fill(' ');
            std::copy_n(name.begin(), std::min<std::size_t>(name.size(), MonthNameLength),
                        row[m].name.begin());
            row[m].days = static_cast<std::int16_t>(months.nextNumber());
        }
    }

    TableReader cycle(CycleText);
    t.cycleMonths[0] = 0;
    for (std::size_t i = 1; i < t.cycleMonths.size(); ++i) {
        t.cycleMonths[i] = static_cast<std::int16_t>(cycle.nextNumber() + t.cycleMonths[i - 1]);
    }

    TableReader decades(DecadeText);
    for (auto& days : t.decadeDays) days = EpochDays{decades.nextNumber()};

    t.baseYear = BaseYear;
    t.baseMolad = BaseMolad;
    fillMonthShapes(t);
}

}  // namespace tavorin
