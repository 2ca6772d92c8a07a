// What a process costs before it does anything of its own: the real binary printing its
// version, to the end of its first headless frame, and a headless `play` of 0.02 game seconds
// (loading, level building, the store, exit) on a data folder made fresh for every run, as a first
// start or a bot's run finds it, and on a folder that earlier runs have used.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_dir.hpp"

extern char** environ;

namespace {

// Runs the binary with `args` to its end; false when it could not be started.
bool RunStuntway(std::vector<std::string> args) {
    args.insert(args.begin(), STUNTWAY_BINARY);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // What the run prints goes nowhere: a terminal's speed is no part of the game's cost.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, STUNTWAY_BINARY, &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (failed != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return true;
}

// The floor under every run: mapping and relocating the binary and its libraries, the
// static registrations and the command line, with no engine made.
void BM_VersionOnly(benchmark::State& state) {
    for (auto _ : state) {
        if (!RunStuntway({"--version"})) {
            state.SkipWithError("cannot start the stuntway binary");
            break;
        }
    }
}
BENCHMARK(BM_VersionOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

void BM_StartToFirstFrame(benchmark::State& state) {
    const sw::bench::BenchDir dir("startup");
    const std::string data = dir.File("data");
    for (auto _ : state) {
        if (!RunStuntway({"--headless", "--seconds", "0.0166", "--data-dir", data})) {
            state.SkipWithError("cannot start the stuntway binary");
            break;
        }
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

void BM_PlayFixedCostOnAFreshDataFolder(benchmark::State& state) {
    const sw::bench::BenchDir dir("play-cost");
    int run = 0;
    for (auto _ : state) {
        const std::string data = dir.File("data" + std::to_string(run++));
        if (!RunStuntway({"play", "--level", "1", "--vehicle", "0", "--headless", "--max-seconds",
                          "0.02", "--data-dir", data})) {
            state.SkipWithError("cannot start the stuntway binary");
            break;
        }
        // The folder goes outside the timing: removing it is the bench's work, not the game's.
        state.PauseTiming();
        std::error_code error;
        std::filesystem::remove_all(data, error);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlayFixedCostOnAFreshDataFolder)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(30);

// A returning player's start: the same run on a folder that 200 earlier runs have used, so
// whatever the stores leave behind them at each close (their WALs) is paid for here.
void BM_PlayFixedCostOnAUsedDataFolder(benchmark::State& state) {
    const sw::bench::BenchDir dir("play-used");
    const std::string data = dir.File("data");
    const std::vector<std::string> args = {"play", "--level", "1", "--vehicle", "0", "--headless",
                                           "--max-seconds", "0.02", "--data-dir", data};
    for (int i = 0; i < 200; ++i) {
        if (!RunStuntway(args)) {
            state.SkipWithError("cannot start the stuntway binary");
            return;
        }
    }
    for (auto _ : state) {
        if (!RunStuntway(args)) {
            state.SkipWithError("cannot start the stuntway binary");
            break;
        }
    }
}
BENCHMARK(BM_PlayFixedCostOnAUsedDataFolder)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
