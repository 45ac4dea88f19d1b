// Every day from 01-01-1900 to 12-31-2200 against two independent calendars.
// ICU's Hebrew calendar is the first; where it disagrees with the engine, the
// hebcal program decides. ICU 72 is known to put 1 Tishri 5807 a day late.

#include <gtest/gtest.h>
#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "engine/conversion.h"
#include "engine/year_structure.h"
#include "tests/support/engine_printers.h"

namespace tavorin {
namespace {

// Links the engine's day numbers to ICU's clock, which counts milliseconds from midnight GMT on
// this day.
constexpr DayNumber UnixEpochDayNumber{2440588};   // 01-01-1970
constexpr double MillisPerDay = 86400000.0;

// Holds one mutable ICU calendar that each query sets anew, so the queries are not const. Check
// ok() first, because cal_ may be null when creation fails.
class IcuHebrew {
public:
    IcuHebrew() {
        UErrorCode status = U_ZERO_ERROR;
        // createInstance takes ownership of the zone, so it gets a clone and not ICU's shared GMT
        // object. In GMT each day lasts exactly MillisPerDay, with no clock changes.
        cal_.reset(icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(),
                                                 icu::Locale("en@calendar=hebrew"), status));
        ok_ = U_SUCCESS(status) && cal_ != nullptr;
    }
    bool ok() const { return ok_; }

    // ICU numbers months from 0 = Tishri with 5 = Adar I, which a common year
    // skips; the engine counts the months a year actually has.
    HebrewDate dateOf(DayNumber j) {
        UErrorCode status = U_ZERO_ERROR;
        // The added half day aims at noon, well away from either day boundary. Day number 2440589
        // gives 1.5 days, which is noon on 01-02-1970.
        cal_->setTime((j - UnixEpochDayNumber + 0.5) * MillisPerDay, status);
        const auto year = static_cast<std::int16_t>(cal_->get(UCAL_YEAR, status));
        const int m = cal_->get(UCAL_MONTH, status);
        const int day = cal_->get(UCAL_DATE, status);
        // Nisan is 7 in ICU: a leap year makes it month 8, a common year keeps it 7. Adar of a
        // common year is 6 on both sides.
        const int month = (isLeapYear(year) == 1 || m <= 4) ? m + 1 : m;
        return {static_cast<std::int16_t>(month), day, year};
    }

    // Day number of 1 Tishri of the year.
    DayNumber newYear(std::int16_t year) {
        UErrorCode status = U_ZERO_ERROR;
        // Drops the noon time left by dateOf, which set() with only year, month and day would
        // keep. The result is then midnight, so the division below gives whole days, also for
        // negative times before 1970.
        cal_->clear();
        cal_->set(year, 0, 1);
        const UDate t = cal_->getTime(status);
        return UnixEpochDayNumber + static_cast<std::int32_t>(t / MillisPerDay);
    }

private:
    std::unique_ptr<icu::Calendar> cal_;
    bool ok_ = false;
};

// hebcal -d -h -x prints "m/d/yyyy 1st of Sh'vat, 5660" for every day.
class HebcalDays {
public:
    HebcalDays() {
        // 302 years from 1900 run through 2201, one year past the daily sweep, because the year
        // test also looks up 1 Tishri 5962, in the autumn of 2201.
        FILE* pipe = popen("hebcal -d -h -x --years 302 1900 2>/dev/null", "r");
        if (pipe == nullptr) return;
        char line[128];
        while (std::fgets(line, sizeof line, pipe) != nullptr) parse(line);
        // pclose comes first so that the pipe is closed in either case. A missing program makes
        // the shell exit with a nonzero status, which leaves ok_ false.
        ok_ = pclose(pipe) == 0 && !days_.empty();
    }
    bool ok() const { return ok_; }
    // Returns null for a day hebcal did not list. The pointer refers into days_ and lives as long
    // as this object.
    const HebrewDate* find(DayNumber j) const {
        const auto it = days_.find(j);
        return it == days_.end() ? nullptr : &it->second;
    }

private:
    // Skips lines that lack the expected shape. In "m/d/yyyy 1st of Sh'vat, 5660" the name lies
    // between " of " and the last comma, the year follows that comma, and stoi reads the day from
    // "1st", stopping at the letters.
    void parse(const std::string& line) {
        int m = 0, d = 0, y = 0;
        if (std::sscanf(line.c_str(), "%d/%d/%d", &m, &d, &y) != 3) return;
        const auto of = line.find(" of ");
        const auto comma = line.rfind(", ");
        if (of == std::string::npos || comma == std::string::npos) return;
        const std::string name = line.substr(of + 4, comma - of - 4);
        const auto year = static_cast<std::int16_t>(std::stoi(line.substr(comma + 2)));
        const int day = std::stoi(line.substr(line.find(' ') + 1));
        const int month = monthNumber(name, isLeapYear(year) == 1);
        if (month == 0) return;
        const DayNumber j = dayNumber(CommonDate{m, d, y});
        days_[j] = HebrewDate{static_cast<std::int16_t>(month), day, year};
    }

    // The table holds common-year numbers. In a leap year, months from 7 on move up by one, so
    // Nisan becomes 8 and Elul 13, while Adar II already has its leap-year number 7. An unknown
    // name gives 0, which makes parse drop the line.
    static int monthNumber(const std::string& name, bool leap) {
        static const std::map<std::string, int> common{
            {"Tishrei", 1}, {"Cheshvan", 2}, {"Kislev", 3}, {"Tevet", 4}, {"Sh'vat", 5},
            {"Adar", 6},    {"Nisan", 7},    {"Iyyar", 8},  {"Sivan", 9}, {"Tamuz", 10},
            {"Av", 11},     {"Elul", 12},    {"Adar I", 6}, {"Adar II", 7}};
        const auto it = common.find(name);
        if (it == common.end()) return 0;
        return leap && it->second >= 7 && name != "Adar II" ? it->second + 1 : it->second;
    }

    std::map<DayNumber, HebrewDate> days_;
    bool ok_ = false;
};

// Writes the day first, unlike HebrewDate, whose first field is the month.
std::string show(const HebrewDate& h) {
    std::ostringstream out;
    out << h.day << "/" << h.month << "/" << h.year;
    return out.str();
}

// Both tests share one pair of calendars, built once for the suite, since loading hebcal means
// parsing a line for each day of 302 years. A failed hebcal run does not stop the suite here; it
// matters only once ICU disagrees.
class SweepTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        icu_ = new IcuHebrew;
        hebcal_ = new HebcalDays;
    }
    static void TearDownTestSuite() {
        delete icu_;
        delete hebcal_;
    }
    static IcuHebrew* icu_;
    static HebcalDays* hebcal_;
};
IcuHebrew* SweepTest::icu_ = nullptr;
HebcalDays* SweepTest::hebcal_ = nullptr;

// The engine must first agree with itself in both directions, then with ICU. A day on which ICU
// differs still passes if hebcal sides with the engine, so icuWrong is reported and not asserted
// to be zero.
TEST_F(SweepTest, EveryDayAgreesWithIndependentCalendars) {
    ASSERT_TRUE(icu_->ok());
    const DayNumber first = dayNumber(CommonDate{1, 1, 1900});
    const DayNumber last = dayNumber(CommonDate{12, 31, 2200});
    int icuWrong = 0;
    for (DayNumber j = first; j <= last; ++j) {
        const CommonDate date = commonDateOf(j);
        const HebrewDate h = commonToHebrew(date);
        ASSERT_EQ(hebrewToCommonDate(h), date) << show(h);
        // From the day number, and back to it, the same.
        ASSERT_EQ(hebrewDateOf(j), h) << date;
        ASSERT_EQ(dayNumber(hebrewToCommonDate(h)), j) << date;
        ASSERT_EQ(dayNumberOf(h), j) << date;
        const HebrewDate icu = icu_->dateOf(j);
        if (icu == h) continue;
        ++icuWrong;
        // Without hebcal nothing can settle the disagreement, so the sweep stops.
        ASSERT_TRUE(hebcal_->ok()) << "ICU disagrees on " << date << " and hebcal is missing";
        const HebrewDate* hebcal = hebcal_->find(j);
        ASSERT_NE(hebcal, nullptr) << date;
        ASSERT_EQ(*hebcal, h) << date << ": engine " << show(h) << ", ICU " << show(icu)
                              << ", hebcal " << show(*hebcal);
    }
    std::cout << "days on which ICU is wrong: " << icuWrong << "\n";
    // Also puts the count into the test report, not just on the console.
    RecordProperty("IcuWrongDays", icuWrong);
}

TEST_F(SweepTest, EveryYearsLengthAndNewYearWeekday) {
    ASSERT_TRUE(icu_->ok());
    int icuWrong = 0;
    // The loop counts in int, and each year is narrowed to 16 bits where the engine needs it.
    for (int y = 5660; y <= 5961; ++y) {
        const auto year = static_cast<std::int16_t>(y);
        const HebrewYearInfo info = hebrewYearInfo(year);
        const DayNumber start = dayNumberOf({1, 1, year});
        const DayNumber next = dayNumberOf({1, 1, static_cast<std::int16_t>(y + 1)});
        // The length is checked against the distance between two successive new years, which come
        // from dayNumberOf and not from hebrewYearInfo.
        ASSERT_EQ(next - start, info.length) << y;
        // Day numbers count Monday as 0; the year structure counts Sunday as 1.
        ASSERT_EQ(static_cast<Weekday>((start.value() + 1) % 7 + 1), info.weekday) << y;

        const DayNumber icuStart = icu_->newYear(year);
        const DayNumber icuNext = icu_->newYear(static_cast<std::int16_t>(y + 1));
        // Both ends of the year must match. One misplaced new year therefore counts twice: 1
        // Tishri 5807 a day late affects the end of 5806 and the start of 5807.
        if (icuStart == start && icuNext == next) continue;
        ++icuWrong;
        ASSERT_TRUE(hebcal_->ok());
        const HebrewDate* atStart = hebcal_->find(start);
        const HebrewDate* atNext = hebcal_->find(next);
        // Stops on a missing day, since both pointers are dereferenced next.
        ASSERT_TRUE(atStart && atNext) << y;
        EXPECT_EQ(*atStart, (HebrewDate{1, 1, year})) << y;
        EXPECT_EQ(*atNext, (HebrewDate{1, 1, static_cast<std::int16_t>(y + 1)})) << y;
    }
    std::cout << "years on which ICU is wrong: " << icuWrong << "\n";
}

}  // namespace
}  // namespace tavorin
