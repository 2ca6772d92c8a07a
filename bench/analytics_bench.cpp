// Cost on the main thread of one analytics event: a committed append to the journal, with
// a nearly empty journal and with one at its cap (where every append also drops the
// oldest). Appends wait on the disk, so times are wall-clock. STUNTWAY_BENCH_DIR picks the
// folder for the files (the system temp folder by default).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench/bench_dir.hpp"
#include "platform/services/analytics_journal.hpp"

namespace {

const sw::AnalyticsEvent kEvent{"Funnel_NextLevel", "Scene3", "NextLevel"};

void BM_AppendToAFreshJournal(benchmark::State& state) {
    const sw::bench::BenchDir dir("analytics-bench");
    sw::AnalyticsJournal journal(dir.File("analytics.db"), {.maxEvents = 1'000'000});
    double t = 0;
    for (auto _ : state) benchmark::DoNotOptimize(journal.Append(kEvent, t += 1));
}
BENCHMARK(BM_AppendToAFreshJournal);

void BM_AppendToAFullJournal(benchmark::State& state) {
    const sw::bench::BenchDir dir("analytics-bench");
    const auto cap = static_cast<std::size_t>(state.range(0));
    sw::AnalyticsJournal journal(dir.File("analytics.db"), {.maxEvents = cap});
    double t = 0;
    for (std::size_t i = 0; i < cap; ++i) journal.Append(kEvent, t += 1);
    for (auto _ : state) benchmark::DoNotOptimize(journal.Append(kEvent, t += 1));
}
BENCHMARK(BM_AppendToAFullJournal)->Arg(20000);

void BM_ReadABatch(benchmark::State& state) {
    const sw::bench::BenchDir dir("analytics-bench");
    sw::AnalyticsJournal journal(dir.File("analytics.db"));
    for (int i = 0; i < 20000; ++i) journal.Append(kEvent, i);
    for (auto _ : state) benchmark::DoNotOptimize(journal.Oldest(100));
}
BENCHMARK(BM_ReadABatch);

}  // namespace

BENCHMARK_MAIN();
