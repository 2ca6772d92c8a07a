#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.hpp"
#include "tests/support/temp_dir.hpp"

namespace sw {
namespace {

TEST(Log, ManyThreadsWriteWholeLinesThatAllArrive) {
    // Run under ASan or TSan, the unguarded log this replaced corrupted its listener list and
    // interleaved lines; here every line must arrive once, whole, in each thread's order.
    constexpr int kThreads = 8;
    constexpr int kLines = 400;
    test::TempDir dir;
    std::map<int, int> next;  // thread -> next line number expected
    bool inOrder = true;
    int calls = 0;
    const int id = Log::AddListener([&](LogLevel, std::string_view text) {
        // No lock of our own: the log promises listeners one at a time.
        ++calls;
        if (text.rfind("worker ", 0) != 0) return;
        const auto space = text.find(' ', 7);
        const int thread = std::stoi(std::string(text.substr(7, space - 7)));
        const int line = std::stoi(std::string(text.substr(space + 1)));
        if (next[thread] != line) inOrder = false;
        next[thread] = line + 1;
    });
    Log::SetStderrEnabled(false);
    Log::SetFile((dir.path() / "log.txt").string());
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([t] {
            for (int i = 0; i < kLines; ++i)
                Log::Info("worker " + std::to_string(t) + " " + std::to_string(i));
        });
    }
    // The main thread changes the log's set-up meanwhile, as a front end does at start.
    for (int i = 0; i < 50; ++i) {
        const int extra = Log::AddListener([](LogLevel, std::string_view) {});
        Log::SetStderrLevel(i % 2 ? LogLevel::Info : LogLevel::Warning);
        Log::RemoveListener(extra);
    }
    for (auto& w : workers) w.join();
    Log::SetFile("");
    Log::SetStderrLevel(LogLevel::Info);
    Log::SetStderrEnabled(true);
    Log::RemoveListener(id);

    EXPECT_EQ(calls, kThreads * kLines);
    EXPECT_TRUE(inOrder);
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(next[t], kLines) << "thread " << t;
    std::ifstream file(dir.path() / "log.txt");
    int whole = 0;
    for (std::string line; std::getline(file, line);) {
        if (line.find("[info] worker ") != std::string::npos) ++whole;
    }
    EXPECT_EQ(whole, kThreads * kLines) << "every line reaches the file whole";
}

}  // namespace
}  // namespace sw
