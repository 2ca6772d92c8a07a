// Process start to the end of the first headless frame: the real binary, one frame.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

void BM_StartToFirstFrame(benchmark::State& state) {
    const std::string data =
        (std::filesystem::temp_directory_path() / "stuntway-startup-bench").string();
    std::filesystem::create_directories(data);
    std::vector<std::string> args = {STUNTWAY_BINARY, "--headless", "--seconds",
                                     "0.0166",        "--data-dir", data};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, STUNTWAY_BINARY, nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start the stuntway binary");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
