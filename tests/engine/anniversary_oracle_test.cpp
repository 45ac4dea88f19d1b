// Birthdays and the hebcal custom against @hebcal/core on every origin day
// of 1900-2100, each over its 50 following Hebrew years; and the default
// rule beside it, which may differ only for a death in Adar. The oracle's
// answers come from tests/oracle/anniversaries.mjs, run by node.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/birthday.h"
#include "engine/conversion.h"
#include "engine/yahrzeit_customs.h"
#include "tests/support/engine_printers.h"

namespace tavorin {
namespace {

constexpr int Anniversaries = 50;
const CommonDate FirstOrigin{1, 1, 1900};
const CommonDate LastOrigin{12, 31, 2100};

// A path as one word of a shell command.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

bool exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

// Why the oracle cannot run here, or empty when it can.
std::string oracleMissing() {
    if (std::system("command -v node >/dev/null 2>&1") != 0) return "node is not installed";
    if (!exists(std::string(TAVORIN_ORACLE_DIR) + "/node_modules/@hebcal/core/package.json")) {
        return "@hebcal/core is not installed in tests/oracle (make test installs it)";
    }
    return {};
}

// The oracle's Julian Day Numbers, Anniversaries for each origin day.
std::vector<std::int32_t> oracleDays(const char* kind) {
    const std::string command = "node " + quoted(std::string(TAVORIN_ORACLE_DIR) +
                                                 "/anniversaries.mjs") + " " + kind + " " +
                                std::to_string(dayNumber(FirstOrigin).value()) + " " +
                                std::to_string(dayNumber(LastOrigin).value()) + " " +
                                std::to_string(Anniversaries);
    std::vector<std::int32_t> days(
        static_cast<std::size_t>(dayNumber(LastOrigin) - dayNumber(FirstOrigin) + 1) *
        Anniversaries);
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {};
    const std::size_t got = std::fread(days.data(), sizeof days[0], days.size(), pipe);
    const int status = pclose(pipe);
    if (got != days.size() || status != 0) return {};
    return days;
}

class AnniversaryOracleTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string why = oracleMissing(); !why.empty()) {
            // CI sets TAVORIN_ORACLE_REQUIRED: there the oracle must run.
            if (std::getenv("TAVORIN_ORACLE_REQUIRED") != nullptr) FAIL() << why;
            GTEST_SKIP() << why;
        }
    }

    // Each origin day with its Hebrew date and the oracle's days for it.
    template <typename Visit>
    void forEachOrigin(const char* kind, Visit visit) {
        const std::vector<std::int32_t> days = oracleDays(kind);
        ASSERT_FALSE(days.empty()) << "the oracle gave no answer for " << kind;
        std::size_t i = 0;
        for (DayNumber j = dayNumber(FirstOrigin); j <= dayNumber(LastOrigin); ++j) {
            visit(j, hebrewDateOf(j), &days[i]);
            i += Anniversaries;
        }
    }
};

std::string show(const HebrewDate& d) {
    return std::to_string(d.day) + "/" + std::to_string(d.month) + "/" + std::to_string(d.year);
}

DayNumber dayOf(const HebrewDate& date) { return dayNumberOf(date); }

TEST_F(AnniversaryOracleTest, BirthdaysAsHebcalKeepsThem) {
    long checked = 0;
    forEachOrigin("birthday", [&](DayNumber j, const HebrewDate& birth, const std::int32_t* theirs) {
        for (int k = 1; k <= Anniversaries; ++k) {
            const auto year = static_cast<std::int16_t>(birth.year + k);
            const HebrewDate kept = birthdayDate(birth, year);
            ASSERT_TRUE(isValidHebrewDate(kept)) << show(birth) << " in " << year;
            ASSERT_EQ(dayOf(kept).value(), theirs[k - 1])
                << "born " << commonDateOf(j) << " (" << show(birth) << ") in " << year
                << ": " << show(kept);
            ++checked;
        }
    });
    EXPECT_EQ(checked, 73414L * Anniversaries);
}

TEST_F(AnniversaryOracleTest, HebcalCustomAndTheDefaultBesideIt) {
    // Where the default differs from hebcal, by the month of the death:
    // Adar of a common year, Adar I, Adar II.
    std::map<std::string, long> differences;
    long differing = 0;
    forEachOrigin("yahrzeit", [&](DayNumber j, const HebrewDate& death, const std::int32_t* theirs) {
        const bool leap = isLeapYear(death.year) != 0;
        const bool inAdar = death.month == 6 || (leap && death.month == 7);
        const YahrzeitBasis basis = makeYahrzeitBasis(death);
        for (int k = 1; k <= Anniversaries; ++k) {
            const auto year = static_cast<std::int16_t>(death.year + k);
            const KeptDates hebcal = customYahrzeitDates(YahrzeitCustom::Hebcal, death, year);
            ASSERT_EQ(hebcal.count, 1);
            ASSERT_EQ(dayOf(hebcal.dates[0]).value(), theirs[k - 1])
                << "died " << commonDateOf(j) << " (" << show(death) << ") in " << year
                << ": " << show(hebcal.dates[0]);
            // Both Adars: hebcal's day first, and Adar II as well for a
            // common year's Adar in a leap year.
            const KeptDates both = customYahrzeitDates(YahrzeitCustom::BothAdars, death, year);
            ASSERT_EQ(both.dates[0], hebcal.dates[0]);
            const bool twice = !leap && death.month == 6 && isLeapYear(year);
            ASSERT_EQ(both.count, twice ? 2 : 1) << show(death) << " in " << year;
            if (twice) {
                ASSERT_EQ(both.dates[1], (HebrewDate{7, death.day, year}));
            }
            const HebrewDate standard = observedDate(basis, year);
            if (standard == hebcal.dates[0]) continue;
            ASSERT_TRUE(inAdar) << "the default and hebcal differ for " << show(death) << " in "
                                << year;
            ++differences[!leap ? "Adar" : death.month == 6 ? "Adar I" : "Adar II"];
            ++differing;
        }
    });
    // Adar of a common year and Adar I agree but for 30 Adar I in a common
    // year; an Adar II death differs in every leap year.
    EXPECT_EQ(differences.count("Adar"), 0u);
    EXPECT_GT(differences["Adar I"], 0);
    EXPECT_GT(differences["Adar II"], differences["Adar I"]);
    std::printf("the default differs from hebcal on %ld days: Adar I %ld, Adar II %ld\n", differing,
                differences["Adar I"], differences["Adar II"]);
}

}  // namespace
}  // namespace tavorin
