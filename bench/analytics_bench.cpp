// Cost on the main thread of one analytics event: a committed append to the journal, with
// a nearly empty journal and with one at its cap (where every append also drops the
// oldest). Appends wait on the disk, so times are wall-clock. STUNTWAY_BENCH_DIR picks the
// folder for the files (the system temp folder by default).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/services/analytics_journal.hpp"

namespace {

namespace fs = std::filesystem;

class BenchDir {
  public:
    BenchDir() {
        const char* chosen = std::getenv("STUNTWAY_BENCH_DIR");
        const fs::path parent = chosen ? fs::path(chosen) : fs::temp_directory_path();
        std::string pattern = (parent / "stuntway-analytics-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed: " + pattern);
        path_ = pattern;
    }
    ~BenchDir() {
        std::error_code error;
        fs::remove_all(path_, error);
    }
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;

    std::string JournalPath() const { return (path_ / "analytics.db").string(); }

  private:
    fs::path path_;
};

const sw::AnalyticsEvent kEvent{"Funnel_NextLevel", "Scene3", "NextLevel"};

void BM_AppendToAFreshJournal(benchmark::State& state) {
    BenchDir dir;
    sw::AnalyticsJournal journal(dir.JournalPath(), {.maxEvents = 1'000'000});
    double t = 0;
    for (auto _ : state) benchmark::DoNotOptimize(journal.Append(kEvent, t += 1));
}
BENCHMARK(BM_AppendToAFreshJournal);

void BM_AppendToAFullJournal(benchmark::State& state) {
    BenchDir dir;
    const auto cap = static_cast<std::size_t>(state.range(0));
    sw::AnalyticsJournal journal(dir.JournalPath(), {.maxEvents = cap});
    double t = 0;
    for (std::size_t i = 0; i < cap; ++i) journal.Append(kEvent, t += 1);
    for (auto _ : state) benchmark::DoNotOptimize(journal.Append(kEvent, t += 1));
}
BENCHMARK(BM_AppendToAFullJournal)->Arg(20000);

void BM_ReadABatch(benchmark::State& state) {
    BenchDir dir;
    sw::AnalyticsJournal journal(dir.JournalPath());
    for (int i = 0; i < 20000; ++i) journal.Append(kEvent, i);
    for (auto _ : state) benchmark::DoNotOptimize(journal.Oldest(100));
}
BENCHMARK(BM_ReadABatch);

}  // namespace

BENCHMARK_MAIN();
