// Conversions of every day 01-01-1900 .. 12-31-2200, both directions, by the
// engine and by ICU's Hebrew calendar in the same run; prints ns per
// conversion and the ratio.

#include <benchmark/benchmark.h>
#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace {

using namespace tavorin;

constexpr DayNumber UnixEpochDayNumber = 2440588;
constexpr double MillisPerDay = 86400000.0;

struct Range {
    std::vector<std::string> texts;
    std::vector<HebrewDate> hebrew;
    std::vector<int> icuMonths;   // ICU's month numbering
};

const Range& range() {
    static const Range r = [] {
        loadCalendarTables();
        Range out;
        for (DayNumber j = dayNumber("01-01-1900"); j <= dayNumber("12-31-2200"); ++j) {
            out.texts.push_back(dateFromDayNumber(j));
            const HebrewDate h = commonToHebrew(out.texts.back());
            out.hebrew.push_back(h);
            out.icuMonths.push_back(isLeapYear(h.year) == 1 || h.month <= 5 ? h.month - 1
                                                                            : h.month);
        }
        return out;
    }();
    return r;
}

std::unique_ptr<icu::Calendar> icuHebrew() {
    UErrorCode status = U_ZERO_ERROR;
    return std::unique_ptr<icu::Calendar>(icu::Calendar::createInstance(
        icu::TimeZone::getGMT()->clone(), icu::Locale("en@calendar=hebrew"), status));
}

void EngineCommonToHebrew(benchmark::State& state) {
    const Range& r = range();
    for (auto _ : state) {
        for (const auto& text : r.texts) benchmark::DoNotOptimize(commonToHebrew(text));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(r.texts.size()));
}

void IcuCommonToHebrew(benchmark::State& state) {
    const Range& r = range();
    auto cal = icuHebrew();
    const DayNumber first = dayNumber(r.texts.front());
    for (auto _ : state) {
        UErrorCode status = U_ZERO_ERROR;
        for (std::size_t i = 0; i < r.texts.size(); ++i) {
            // ICU starts from a day count; the engine from the date text.
            const DayNumber j = first + static_cast<DayNumber>(i);
            cal->setTime((j - UnixEpochDayNumber + 0.5) * MillisPerDay, status);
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
        for (const auto& h : r.hebrew) benchmark::DoNotOptimize(hebrewToCommon(h));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(r.hebrew.size()));
}

void IcuHebrewToCommon(benchmark::State& state) {
    const Range& r = range();
    auto cal = icuHebrew();
    for (auto _ : state) {
        UErrorCode status = U_ZERO_ERROR;
        for (std::size_t i = 0; i < r.hebrew.size(); ++i) {
            cal->clear();
            cal->set(r.hebrew[i].year, r.icuMonths[i], r.hebrew[i].day);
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
        for (std::int16_t t = 1; t <= 13; ++t) benchmark::DoNotOptimize(observancesOfMonth(year, t));
        year = year == 5960 ? 5660 : static_cast<std::int16_t>(year + 1);
    }
}

// A printed yahrzeit list: 50 years from a death on 30 Heshvan 5759.
void EngineYahrzeitList(benchmark::State& state) {
    range();
    const YahrzeitBasis basis = makeYahrzeitBasis(HebrewDate{2, 5759, 30});
    for (auto _ : state) benchmark::DoNotOptimize(yahrzeitList(basis, 1999, 50));
}

BENCHMARK(EngineCommonToHebrew)->Unit(benchmark::kMillisecond);
BENCHMARK(IcuCommonToHebrew)->Unit(benchmark::kMillisecond);
BENCHMARK(EngineHebrewToCommon)->Unit(benchmark::kMillisecond);
BENCHMARK(IcuHebrewToCommon)->Unit(benchmark::kMillisecond);
BENCHMARK(EngineObservancesOfYear)->Unit(benchmark::kMicrosecond);
BENCHMARK(EngineYahrzeitList)->Unit(benchmark::kMicrosecond);

// Keeps ns per conversion of each run for the summary table.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            const double items = run.counters.count("items_per_second")
                                     ? static_cast<double>(run.counters.at("items_per_second"))
                                     : 0.0;
            if (items > 0) nsPerItem[run.benchmark_name()] = 1e9 / items;
            nsPerIteration[run.benchmark_name()] =
                run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
    }
    std::map<std::string, double> nsPerItem;
    std::map<std::string, double> nsPerIteration;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    range();
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& ns = reporter.nsPerItem;
    std::printf("\n%-22s %12s %12s %8s\n", "conversion", "engine ns", "ICU ns", "ratio");
    for (const auto& [label, engine, icu] :
         {std::tuple{"common -> Hebrew", "EngineCommonToHebrew", "IcuCommonToHebrew"},
          std::tuple{"Hebrew -> common", "EngineHebrewToCommon", "IcuHebrewToCommon"}}) {
        if (!ns.count(engine) || !ns.count(icu)) continue;
        std::printf("%-22s %12.1f %12.1f %7.1fx\n", label, ns.at(engine), ns.at(icu),
                    ns.at(icu) / ns.at(engine));
    }
    std::printf("(%zu days, 01-01-1900 to 12-31-2200)\n", range().texts.size());
    const auto& perRun = reporter.nsPerIteration;
    if (perRun.count("EngineObservancesOfYear")) {
        std::printf("one year's observances   %10.0f ns\n", perRun.at("EngineObservancesOfYear"));
    }
    if (perRun.count("EngineYahrzeitList")) {
        std::printf("one 50-year yahrzeit list %9.0f ns\n", perRun.at("EngineYahrzeitList"));
    }
    return 0;
}
