// Cost of one durable set and one read in the preference store, for each SQLite journal
// mode and synchronous level worth considering, against the in-memory store. Sets wait
// on the disk, so times are wall-clock. STUNTWAY_BENCH_DIR picks the folder for the files
// (the system temp folder by default): run it on the disk the data directory lives on,
// since a RAM-backed /tmp makes every fsync free.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_dir.hpp"
#include "platform/prefs/memory_pref_store.hpp"
#include "platform/prefs/sqlite_pref_store.hpp"

namespace {

using sw::SqliteJournalMode;
using sw::SqliteSynchronous;

// A game touches a few dozen keys over and over (coins, unlocked levels, settings).
constexpr int kKeyCount = 64;

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeyCount; ++i) keys.push_back("level" + std::to_string(i) + "_best");
    return keys;
}

void FillKeys(sw::PrefStore& store, const std::vector<std::string>& keys) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        store.SetInt(keys[i], static_cast<std::int32_t>(i));
    }
}

void SetLoop(benchmark::State& state, sw::PrefStore& store) {
    const std::vector<std::string> keys = Keys();
    FillKeys(store, keys);
    std::int32_t value = 0;
    for (auto _ : state) {
        store.SetInt(keys[static_cast<std::size_t>(value) % keys.size()], value);
        ++value;
    }
    state.SetItemsProcessed(state.iterations());
}

void ReadLoop(benchmark::State& state, const sw::PrefStore& store,
              const std::vector<std::string>& keys) {
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt(keys[next], -1));
        next = (next + 1) % keys.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_SqliteSet(benchmark::State& state, sw::SqlitePrefStoreDef def) {
    const sw::bench::BenchDir dir("prefs-bench");
    sw::SqlitePrefStore store(dir.File("prefs.db"), def);
    SetLoop(state, store);
}

void BM_SqliteRead(benchmark::State& state, sw::SqlitePrefStoreDef def) {
    const sw::bench::BenchDir dir("prefs-bench");
    sw::SqlitePrefStore store(dir.File("prefs.db"), def);
    const std::vector<std::string> keys = Keys();
    FillKeys(store, keys);
    ReadLoop(state, store, keys);
}

void BM_MemorySet(benchmark::State& state) {
    sw::MemoryPrefStore store;
    SetLoop(state, store);
}

void BM_MemoryRead(benchmark::State& state) {
    sw::MemoryPrefStore store;
    const std::vector<std::string> keys = Keys();
    FillKeys(store, keys);
    ReadLoop(state, store, keys);
}

constexpr sw::SqlitePrefStoreDef Mode(SqliteJournalMode journal, SqliteSynchronous sync,
                                      bool exclusive = false) {
    return {.journalMode = journal, .synchronous = sync, .exclusive = exclusive};
}

#define PREFS_MODE_BENCHMARKS(name, ...)                      \
    BENCHMARK_CAPTURE(BM_SqliteSet, name, Mode(__VA_ARGS__))  \
        ->UseRealTime()                                       \
        ->Unit(benchmark::kMicrosecond);                      \
    BENCHMARK_CAPTURE(BM_SqliteRead, name, Mode(__VA_ARGS__)) \
        ->UseRealTime()                                       \
        ->Unit(benchmark::kMicrosecond)

PREFS_MODE_BENCHMARKS(DELETE_FULL, SqliteJournalMode::Delete, SqliteSynchronous::Full);
PREFS_MODE_BENCHMARKS(DELETE_NORMAL, SqliteJournalMode::Delete, SqliteSynchronous::Normal);
PREFS_MODE_BENCHMARKS(DELETE_OFF, SqliteJournalMode::Delete, SqliteSynchronous::Off);
PREFS_MODE_BENCHMARKS(TRUNCATE_NORMAL, SqliteJournalMode::Truncate, SqliteSynchronous::Normal);
PREFS_MODE_BENCHMARKS(PERSIST_NORMAL, SqliteJournalMode::Persist, SqliteSynchronous::Normal);
PREFS_MODE_BENCHMARKS(WAL_EXTRA, SqliteJournalMode::Wal, SqliteSynchronous::Extra);
PREFS_MODE_BENCHMARKS(WAL_FULL, SqliteJournalMode::Wal, SqliteSynchronous::Full);
PREFS_MODE_BENCHMARKS(WAL_NORMAL, SqliteJournalMode::Wal, SqliteSynchronous::Normal);
PREFS_MODE_BENCHMARKS(WAL_OFF, SqliteJournalMode::Wal, SqliteSynchronous::Off);
PREFS_MODE_BENCHMARKS(WAL_NORMAL_EXCLUSIVE, SqliteJournalMode::Wal, SqliteSynchronous::Normal,
                      true);
PREFS_MODE_BENCHMARKS(WAL_OFF_EXCLUSIVE, SqliteJournalMode::Wal, SqliteSynchronous::Off, true);
BENCHMARK(BM_MemorySet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemoryRead)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
