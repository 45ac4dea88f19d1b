// Conversions of every day 01-01-1900 .. 12-31-2200, both directions, by the
// engine, by libhdate, by a flat lookup table and by ICU's Hebrew calendar in
// the same run, fields in and fields out; prints ns per conversion and how
// many times faster the engine is than each peer.

#include <benchmark/benchmark.h>
#include <hdate.h>
#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "words/date_text.h"

namespace {

using namespace tavorin;

// The Julian day number of 1 January 1970, the day ICU's millisecond clock starts from; only the
// ICU benchmark needs it, to turn a DayNumber into an instant.
constexpr DayNumber UnixEpochDayNumber{2440588};
constexpr double MillisPerDay = 86400000.0;

// Parallel vectors: index i is the same day in all five, in calendar order with no gaps. The
// benchmarks rely on both, pairing hebrew[i] with a peer's month at i and adding i to the first
// day number, so a push to one must be matched in the others.
struct Range {
    std::vector<std::string> texts;
    std::vector<CommonDate> common;
    std::vector<HebrewDate> hebrew;
    std::vector<int> icuMonths;       // ICU's month numbering
    std::vector<int> libhdateMonths;  // libhdate's: 13 Adar I, 14 Adar II
};

// The peer that does no work: every answer looked up by its fields.
struct FlatTables {
    // Both end years count, hence the + 1. The Hebrew table below has one year more than its
    // inclusive count.
    static constexpr int Years = LastCommonYear - FirstCommonYear + 1;
    static constexpr int HebrewYears = LastHebrewYear - FirstHebrewYear + 2;
    // Each month gets 31 slots here and 30 in the Hebrew table, whatever its real length, so an
    // index is plain arithmetic. Slots for days that do not exist, or that the range does not
    // reach, keep a default date.
    std::vector<HebrewDate> hebrewOf = std::vector<HebrewDate>(Years * 12 * 31);
    std::vector<CommonDate> commonOf = std::vector<CommonDate>(HebrewYears * 13 * 30);
    // Year, month and day as digits of one number, each counted from 0: 12 March of the first year
    // gives (0 * 12 + 2) * 31 + 11 = 73. Nothing is checked, so the date must lie within the
    // table's years.
    static std::size_t commonIndex(const CommonDate& c) {
        return static_cast<std::size_t>(((c.year - FirstCommonYear) * 12 + c.month - 1) * 31 +
                                        c.day - 1);
    }
    // The same scheme with 13 months of 30 days: day 30 of month 2 in the first year gives (0 * 13
    // + 1) * 30 + 29 = 59. A common year leaves its 13th month's slots unused.
    static std::size_t hebrewIndex(const HebrewDate& h) {
        return static_cast<std::size_t>(((h.year - FirstHebrewYear) * 13 + h.month - 1) * 30 +
                                        h.day - 1);
    }
};

// Built once, on the first call, and then shared by reference, so the engine and its peers work
// through identical days.
const Range& range() {
    static const Range r = [] {
        Range out;
        // Both ends are included: 301 years, 109,938 days.
        for (DayNumber j = dayNumber("01-01-1900"); j <= dayNumber("12-31-2200"); ++j) {
            out.texts.push_back(dateFromDayNumber(j));
            out.common.push_back(commonDateOf(j));
            // The Hebrew dates come from the engine itself and feed every peer's reverse
            // conversion. The bench measures speed only; it does not compare the peers' answers
            // with these.
            const HebrewDate h = commonToHebrew(out.texts.back());
            out.hebrew.push_back(h);
            // ICU counts months from 0 and keeps number 5 for Adar I, which a common year skips.
            // So month 6 becomes 5 in a leap year (Adar I) but 6 in a common year (Adar), and
            // months 1 to 5 just drop by one in both.
            out.icuMonths.push_back(isLeapYear(h.year) == 1 || h.month <= 5 ? h.month - 1
                                                                            : h.month);
            const bool leap = isLeapYear(h.year) == 1;
            // Outside the two Adars libhdate keeps the numbers of a 12-month year, so after them a
            // leap year's months move back by one: Nisan, month 8 here, becomes 7, and month 13
            // becomes 12.
            out.libhdateMonths.push_back(!leap || h.month < 6 ? h.month
                                         : h.month == 6       ? 13
                                         : h.month == 7       ? 14
                                                              : h.month - 1);
        }
        return out;
    }();
    return r;
}

// Filled from range() on the first call. The benchmarks fetch it before their timed loop, so
// building the tables is not part of the lookup's figure.
const FlatTables& flat() {
    static const FlatTables t = [] {
        const Range& r = range();
        FlatTables out;
        for (std::size_t i = 0; i < r.common.size(); ++i) {
            out.hebrewOf[FlatTables::commonIndex(r.common[i])] = r.hebrew[i];
            out.commonOf[FlatTables::hebrewIndex(r.hebrew[i])] = r.common[i];
        }
        return out;
    }();
    return t;
}

// The calendar takes ownership of the zone it is given, while getGMT() returns ICU's shared one,
// hence the clone. The locale's calendar keyword is what selects the Hebrew calendar.
std::unique_ptr<icu::Calendar> icuHebrew() {
    UErrorCode status = U_ZERO_ERROR;
    return std::unique_ptr<icu::Calendar>(icu::Calendar::createInstance(
        icu::TimeZone::getGMT()->clone(), icu::Locale("en@calendar=hebrew"), status));
}

// One iteration converts the whole range, and the pattern is the same in all the conversion
// benchmarks. DoNotOptimize keeps the compiler from dropping a result nobody reads.
void EngineCommonToHebrew(benchmark::State& state) {
    const Range& r = range();
    for (auto _ : state) {
        for (const auto& c : r.common) benchmark::DoNotOptimize(commonToHebrew(c));
    }
    // Iterations times days gives the library a rate per conversion, items_per_second, from which
    // SummaryReporter derives the ns per conversion. Without this line the function would be
    // missing from the summary table.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(r.common.size()));
}

// The text interface, date text in, as the screens call it.
void EngineTextToHebrew(benchmark::State& state) {
    const Range& r = range();
    for (auto _ : state) {
        for (const auto& text : r.texts) benchmark::DoNotOptimize(commonToHebrew(text));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(r.texts.size()));
}

void LibhdateCommonToHebrew(benchmark::State& state) {
    const Range& r = range();
    hdate_struct h{};
    for (auto _ : state) {
        for (const auto& c : r.common) {
            // libhdate writes its answer into the struct, which is reused for each day; the three
            // reads below stand for the fields the engine returns.
            hdate_set_gdate(&h, c.day, c.month, c.year);
            benchmark::DoNotOptimize(h.hd_day);
            benchmark::DoNotOptimize(h.hd_mon);
            benchmark::DoNotOptimize(h.hd_year);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(r.common.size()));
}

void FlatCommonToHebrew(benchmark::State& state) {
    const Range& r = range();
    const FlatTables& t = flat();
    for (auto _ : state) {
        for (const auto& c : r.common) {
            benchmark::DoNotOptimize(t.hebrewOf[FlatTables::commonIndex(c)]);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(r.common.size()));
}

void IcuCommonToHebrew(benchmark::State& state) {
    const Range& r = range();
    auto cal = icuHebrew();
    // The day number is worked out once, outside the timing; the days being consecutive, adding i
    // gives the day of texts[i].
    const DayNumber first = dayNumber(r.texts.front());
    for (auto _ : state) {
        UErrorCode status = U_ZERO_ERROR;
        for (std::size_t i = 0; i < r.texts.size(); ++i) {
            // ICU starts from a day count; the engine from the date text.
            const DayNumber j = first + static_cast<std::int32_t>(i);
            // The half day sets the instant to noon GMT, well clear of either midnight. For day
            // number 2440589 this is 1.5 * 86400000 = 129600000 ms, noon on 2 January 1970.
            cal->setTime((j - UnixEpochDayNumber + 0.5) * MillisPerDay, status);
            // ICU works out its fields only when one is asked for, so the reads are part of the
            // conversion and not just a way to use its result.
            benchmark::DoNotOptimize(cal->get(UCAL_YEAR, status));
            benchmark::DoNotOptimize(cal->get(UCAL_MONTH, status));
            benchmark::DoNotOptimize(cal->get(UCAL_DATE, status));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(r.texts.size()));
}

void EngineHebrewToCommon(benchmark::State& state) {
    const Range& r = range();
    for (auto _ : state) {
        for (const auto& h : r.hebrew) benchmark::DoNotOptimize(hebrewToCommonDate(h));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(r.hebrew.size()));
}

// The text interface, date text out.
void EngineHebrewToText(benchmark::State& state) {
    const Range& r = range();
    for (auto _ : state) {
        for (const auto& h : r.hebrew) benchmark::DoNotOptimize(hebrewToCommon(h));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(r.hebrew.size()));
}

void LibhdateHebrewToCommon(benchmark::State& state) {
    const Range& r = range();
    hdate_struct h{};
    for (auto _ : state) {
        for (std::size_t i = 0; i < r.hebrew.size(); ++i) {
            // The month must come from libhdateMonths: the engine's own number would name another
            // month from Adar on in a leap year.
            hdate_set_hdate(&h, r.hebrew[i].day, r.libhdateMonths[i], r.hebrew[i].year);
            benchmark::DoNotOptimize(h.gd_day);
            benchmark::DoNotOptimize(h.gd_mon);
            benchmark::DoNotOptimize(h.gd_year);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(r.hebrew.size()));
}

void FlatHebrewToCommon(benchmark::State& state) {
    const Range& r = range();
    const FlatTables& t = flat();
    for (auto _ : state) {
        for (const auto& h : r.hebrew) {
            benchmark::DoNotOptimize(t.commonOf[FlatTables::hebrewIndex(h)]);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(r.hebrew.size()));
}

void IcuHebrewToCommon(benchmark::State& state) {
    const Range& r = range();
    auto cal = icuHebrew();
    for (auto _ : state) {
        UErrorCode status = U_ZERO_ERROR;
        for (std::size_t i = 0; i < r.hebrew.size(); ++i) {
            // set() below fills only year, month and day; clearing first keeps fields left from
            // the previous date out of the new one.
            cal->clear();
            cal->set(r.hebrew[i].year, r.icuMonths[i], r.hebrew[i].day);
            // Asking for the time is what makes ICU turn the fields into an instant, so this call
            // carries the work being timed.
            benchmark::DoNotOptimize(cal->getTime(status));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(r.hebrew.size()));
}

// One year's list as the observances screen asks for it, month by month.
void EngineObservancesOfYear(benchmark::State& state) {
    range();
    std::int16_t year = 5660;
    for (auto _ : state) {
        // All 13 month numbers are asked for in every year, common years included.
        for (std::int16_t t = 1; t <= 13; ++t) benchmark::DoNotOptimize(observancesOfMonth(year, t));
        // Steps through 5660 to 5960 and starts again, so the figure averages over years of
        // different lengths instead of resting on one.
        year = year == 5960 ? 5660 : static_cast<std::int16_t>(year + 1);
    }
}

// A printed yahrzeit list: 50 years from a death on 30 Heshvan 5759.
void EngineYahrzeitList(benchmark::State& state) {
    range();
    // The fields are month, day, year. The basis is made once, before the loop, so only the making
    // of the list is timed.
    const YahrzeitBasis basis = makeYahrzeitBasis(HebrewDate{2, 30, 5759});
    for (auto _ : state) benchmark::DoNotOptimize(yahrzeitList(basis, 1999, 50));
}

// The floor of the same list in libhdate: the 50 Hebrew dates converted.
void LibhdateFiftyConversions(benchmark::State& state) {
    hdate_struct h{};
    for (auto _ : state) {
        // 5760 to 5809, fifty years. The same day and month are passed for each, with no rule
        // applied for years in which Heshvan has 29 days.
        for (int year = 5760; year < 5810; ++year) {
            hdate_set_hdate(&h, 30, 2, year);
            benchmark::DoNotOptimize(h.gd_day);
            benchmark::DoNotOptimize(h.gd_mon);
            benchmark::DoNotOptimize(h.gd_year);
        }
    }
}

// Today's holidays of a Hebrew year abroad, every group and the Omer.
void EngineHolidaysOfYear(benchmark::State& state) {
    std::int16_t year = 5660;
    for (auto _ : state) {
        benchmark::DoNotOptimize(hebrewYearHolidays(year, Schedule::Diaspora, EveryGroup));
        year = year == 5960 ? 5660 : static_cast<std::int16_t>(year + 1);
    }
}

// libhdate's way to the same: each day of the year asked for its holiday.
void LibhdateHolidaysOfYear(benchmark::State& state) {
    hdate_struct h{};
    int year = 5660;
    for (auto _ : state) {
        hdate_set_hdate(&h, 1, 1, year);
        // Copied at once, because the next hdate_set_hdate overwrites the struct. The two day
        // numbers bound the year, the second one excluded.
        const int first = h.hd_jd;
        hdate_set_hdate(&h, 1, 1, year + 1);
        const int last = h.hd_jd;
        for (int jd = first; jd < last; ++jd) {
            hdate_set_jd(&h, jd);
            // The 1 asks for the diaspora's holidays, to match Schedule::Diaspora in the engine's
            // benchmark.
            benchmark::DoNotOptimize(hdate_get_holyday(&h, 1));
        }
        year = year == 5960 ? 5660 : year + 1;
    }
}

// The machine is shared: each figure is the median of a few runs.
constexpr int Repetitions = 5;

// main() looks results up by these function names as strings, so a renamed benchmark silently
// drops out of the summary unless its string is changed too.
BENCHMARK(EngineCommonToHebrew)->Unit(benchmark::kMillisecond)->Repetitions(Repetitions)->ReportAggregatesOnly(true);
BENCHMARK(LibhdateCommonToHebrew)->Unit(benchmark::kMillisecond)->Repetitions(Repetitions)->ReportAggregatesOnly(true);
BENCHMARK(FlatCommonToHebrew)->Unit(benchmark::kMillisecond)->Repetitions(Repetitions)->ReportAggregatesOnly(true);
BENCHMARK(IcuCommonToHebrew)->Unit(benchmark::kMillisecond)->Repetitions(Repetitions)->ReportAggregatesOnly(true);
BENCHMARK(EngineTextToHebrew)->Unit(benchmark::kMillisecond)->Repetitions(Repetitions)->ReportAggregatesOnly(true);
BENCHMARK(EngineHebrewToCommon)->Unit(benchmark::kMillisecond)->Repetitions(Repetitions)->ReportAggregatesOnly(true);
BENCHMARK(LibhdateHebrewToCommon)->Unit(benchmark::kMillisecond)->Repetitions(Repetitions)->ReportAggregatesOnly(true);
BENCHMARK(FlatHebrewToCommon)->Unit(benchmark::kMillisecond)->Repetitions(Repetitions)->ReportAggregatesOnly(true);
BENCHMARK(IcuHebrewToCommon)->Unit(benchmark::kMillisecond)->Repetitions(Repetitions)->ReportAggregatesOnly(true);
BENCHMARK(EngineHebrewToText)->Unit(benchmark::kMillisecond)->Repetitions(Repetitions)->ReportAggregatesOnly(true);
// From here on an iteration is one year or one list, not the whole range, hence the smaller unit.
BENCHMARK(EngineObservancesOfYear)->Unit(benchmark::kMicrosecond)->Repetitions(Repetitions)->ReportAggregatesOnly(true);
BENCHMARK(EngineYahrzeitList)->Unit(benchmark::kMicrosecond)->Repetitions(Repetitions)->ReportAggregatesOnly(true);
BENCHMARK(LibhdateFiftyConversions)->Unit(benchmark::kMicrosecond)->Repetitions(Repetitions)->ReportAggregatesOnly(true);
BENCHMARK(EngineHolidaysOfYear)->Unit(benchmark::kMicrosecond)->Repetitions(Repetitions)->ReportAggregatesOnly(true);
BENCHMARK(LibhdateHolidaysOfYear)->Unit(benchmark::kMicrosecond)->Repetitions(Repetitions)->ReportAggregatesOnly(true);

// Keeps ns per conversion of each run for the summary table.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    // Prints the usual console lines first, then stores the figures that main() reads after all
    // the benchmarks have run.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            // The mean and the deviations arrive under the same function name as the median and
            // would overwrite it in the maps.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            const std::string name = run.run_name.function_name;
            // Present only where the benchmark called SetItemsProcessed; the others get no
            // nsPerItem entry and are read from nsPerIteration. A rate of 50,000,000 a second
            // becomes 20 ns.
            const double items = run.counters.count("items_per_second")
                                     ? static_cast<double>(run.counters.at("items_per_second"))
                                     : 0.0;
            if (items > 0) nsPerItem[name] = 1e9 / items;
            // The time comes in the benchmark's own unit, and the multiplier is that unit's count
            // per second: 2.5 us gives 2.5 * 1e9 / 1e6 = 2500 ns.
            nsPerIteration[name] =
                run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
    }
    std::map<std::string, double> nsPerItem;
    std::map<std::string, double> nsPerIteration;
};

}  // namespace

int main(int argc, char** argv) {
    // Takes the library's own flags out of argv, among them the filter that can leave some
    // benchmarks without a result.
    benchmark::Initialize(&argc, argv);
    range();
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& ns = reporter.nsPerItem;
    // How many times faster the engine is than the peer ("0.5x": half as fast).
    std::printf("\n%-18s %9s   %-9s %9s %7s\n", "conversion", "engine", "peer", "peer", "ratio");
    // The third string is the ending shared by the peers' function names; joined to a prefix below
    // it gives, for example, LibhdateCommonToHebrew.
    for (const auto& [label, engine, peers] :
         {std::tuple{"common -> Hebrew", "EngineCommonToHebrew", "CommonToHebrew"},
          std::tuple{"Hebrew -> common", "EngineHebrewToCommon", "HebrewToCommon"}}) {
        // A benchmark that was filtered out has no entry, and at() would throw on it, so its rows
        // are left out.
        if (!ns.count(engine)) continue;
        for (const auto& [peer, prefix] :
             {std::pair{"libhdate", "Libhdate"}, std::pair{"table", "Flat"},
              std::pair{"ICU", "Icu"}}) {
            const std::string name = std::string(prefix) + peers;
            if (!ns.count(name)) continue;
            // The peer's time over the engine's: 40 ns against 10 ns prints 4.0x.
            std::printf("%-18s %6.1f ns   %-9s %6.1f ns %6.1fx", label, ns.at(engine), peer,
                        ns.at(name), ns.at(name) / ns.at(engine));
            // Against the table the goal is a bound on how much slower.
            if (std::string_view(peer) == "table") {
                // The ratio turned round: an engine at 3 ns against a table at 2 ns shows 0.7x and
                // then 1.5 times its time.
                std::printf("   (%.1f times its time)", ns.at(engine) / ns.at(name));
            }
            std::printf("\n");
        }
    }
    for (const auto& [label, name] :
         {std::pair{"date text -> Hebrew", "EngineTextToHebrew"},
          std::pair{"Hebrew -> date text", "EngineHebrewToText"}}) {
        if (ns.count(name)) std::printf("%-18s %6.1f ns\n", label, ns.at(name));
    }
    std::printf("(%zu days, 01-01-1900 to 12-31-2200)\n", range().texts.size());
    // These benchmarks set no item count, so their figure is the time of a whole iteration.
    const auto& perRun = reporter.nsPerIteration;
    if (perRun.count("EngineObservancesOfYear")) {
        std::printf("one year's observances   %10.0f ns\n", perRun.at("EngineObservancesOfYear"));
    }
    if (perRun.count("EngineYahrzeitList")) {
        const double list = perRun.at("EngineYahrzeitList");
        std::printf("one 50-year yahrzeit list %9.0f ns", list);
        if (perRun.count("LibhdateFiftyConversions")) {
            const double peer = perRun.at("LibhdateFiftyConversions");
            std::printf("   50 libhdate conversions %6.0f ns %5.1fx", peer, peer / list);
        }
        // The list before it carried fields, on this machine (December 2026).
        constexpr double TextListNs = 11235;
        // A fixed earlier figure, not measured in this run, so the ratio means something only on
        // the machine it came from. A list of 1000 ns would print 11.2x.
        std::printf("   text-based list %6.0f ns %5.1fx\n", TextListNs, TextListNs / list);
    }
    return 0;
}
