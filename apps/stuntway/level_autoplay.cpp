/*
 * Drives a range of levels with a list of vehicles, each pair in a child process of this same
 * executable, and turns their result lines into a table, a per-world summary and a chart.
 * RunAutoplay checks the options and builds the plan; RunAll keeps up to `jobs` children going
 * from a single polling thread. Start spawns a child with its output on a pipe, Drain collects
 * that output, and Finish converts it once the child has exited. A run without a usable result
 * line is reported as an error and makes the exit status 1.
 */
#include "apps/stuntway/level_autoplay.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <regex>
#include <thread>

#include "apps/stuntway/par_chart.hpp"

// POSIX leaves this declaration to the program. Start passes it on so that children inherit the
// parent's environment.
extern char** environ;

namespace sw::app {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// One child in flight. A pid of -1 means it did not start, and `out` is the read end of its pipe,
// or -1 when no pipe was made. There is no destructor, so RunAll must close `out` and reap the
// child itself.
struct Running {
    pid_t pid = -1;
    int out = -1;
    // All output is kept until the child ends, since a read may stop in the middle of the result
    // line.
    std::string text;
    AutoplayRun run;
    Clock::time_point started;
    std::string dataDir;
};

std::string SelfPath() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("stuntway") : self.string();
}

// Each run gets a fresh store, so one run's progress cannot open or close another's level.
Running Start(const AutoplayRun& plan, const std::string& self, const std::string& scratch,
              double maxSeconds, const std::string& configFile) {
    Running r;
    r.run = plan;
    // Level 3 with vehicle 0 gets `run-3-0`. The folders stay distinct because a plan holds each
    // pair once: ParseVehicleList drops repeated indices.
    r.dataDir = scratch + "/run-" + std::to_string(plan.level) + "-" + std::to_string(plan.vehicle);
    fs::create_directories(r.dataDir);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        r.run.detail = "no pipe for the run";
        return r;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both streams share the pipe, so a child's error messages are at hand when Finish has to
    // explain a missing result line.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const std::string level = std::to_string(plan.level), vehicle = std::to_string(plan.vehicle);
    const std::string seconds = std::to_string(maxSeconds);
    std::vector<std::string> args = {self,          "--data-dir", r.dataDir,       "play",
                                     "--level",     level,        "--vehicle",     vehicle,
                                     "--autopilot", "--headless", "--max-seconds", seconds};
    // Goes right after the program name, ahead of the `play` sub-command.
    if (!configFile.empty()) args.insert(args.begin() + 1, {"--config", configFile});
    // These pointers refer to the strings inside `args`, so `args` must not change from here until
    // the spawn. The list ends with the null pointer that posix_spawn expects.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    r.started = Clock::now();
    if (posix_spawn(&r.pid, self.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
        // A failed spawn leaves the pid unspecified, so it is reset to the value RunAll tests for.
        r.pid = -1;
        r.run.detail = "could not start " + self;
    }
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to give up its copy of the write end: while it stayed open, the pipe would
    // never report end of file, and each run would cost a descriptor.
    close(pipeFds[1]);
    r.out = pipeFds[0];
    return r;
}

// Reads what the run wrote so far; true once its output is closed.
bool Drain(Running& r) {
    char buffer[4096];
    for (;;) {
        // Relies on RunAll having made the descriptor non-blocking: an empty pipe then gives
        // EAGAIN and ends the loop, where a blocking read would hold up all the other runs.
        const ssize_t n = read(r.out, buffer, sizeof buffer);
        if (n > 0) {
            r.text.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n == 0) return true;
        return errno != EAGAIN && errno != EINTR;
    }
}

void Finish(Running& r, int status, const rusage& usage) {
    r.run.wallSeconds = std::chrono::duration<double>(Clock::now() - r.started).count();
    // Linux gives ru_maxrss in kilobytes, which the table later divides by 1024 to show megabytes.
    r.run.peakKb = usage.ru_maxrss;
    std::string last;
    std::size_t at = 0;
    // Walks the output line by line and keeps the last one starting with `result `, so log lines
    // around it do no harm. A final line without a newline is still looked at.
    while (at < r.text.size()) {
        const std::size_t end = r.text.find('\n', at);
        const std::string line =
            r.text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (line.rfind("result ", 0) == 0) last = line;
        at = end == std::string::npos ? r.text.size() : end + 1;
    }
    // Also covers a run that printed no result line, because the empty string fails the match. The
    // detail then holds the last 300 bytes of output and the exit status, with -1 for a child that
    // did not exit normally, such as one ended by a signal.
    if (!ParseResultLine(last, r.run)) {
        r.run.outcome = "error";
        const std::string tail = r.text.size() > 300 ? r.text.substr(r.text.size() - 300) : r.text;
        r.run.detail = "exit status " +
                       std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) +
                       ", no result line: " + tail;
    }
    std::error_code ec;
    fs::remove_all(r.dataDir, ec);
}

std::vector<AutoplayRun> RunAll(const std::vector<AutoplayRun>& plan, int jobs, double maxSeconds,
                                const std::string& configFile) {
    const std::string self = SelfPath();
    // The process id in the name keeps two autoplay commands running at once out of each other's
    // folders.
    const std::string scratch =
        (fs::temp_directory_path() / ("stuntway-autoplay-" + std::to_string(getpid()))).string();
    std::vector<AutoplayRun> done;
    std::vector<Running> running;
    std::size_t next = 0;
    while (next < plan.size() || !running.empty()) {
        // Fills the free slots. A run that fails to start goes straight to `done` and takes no
        // slot, so the loop moves on to the next plan entry.
        while (next < plan.size() && static_cast<int>(running.size()) < jobs) {
            Running r = Start(plan[next++], self, scratch, maxSeconds, configFile);
            if (r.pid < 0) {
                // The pipe exists when only the spawn failed, but not when creating the pipe
                // itself failed.
                if (r.out >= 0) close(r.out);
                done.push_back(r.run);
                continue;
            }
            fcntl(r.out, F_SETFL, O_NONBLOCK);
            running.push_back(std::move(r));
        }
        bool progressed = false;
        for (std::size_t i = 0; i < running.size();) {
            Running& r = running[i];
            // Emptied on every pass, since a pipe holds a limited amount and a child that filled
            // it would block on writing and never finish.
            Drain(r);
            int status = 0;
            rusage usage{};
            // WNOHANG returns 0 while the child is still running. wait4 is used because it also
            // hands back the resource usage of this one child, which Finish needs for the peak
            // memory.
            const pid_t ended = wait4(r.pid, &status, WNOHANG, &usage);
            if (ended == r.pid) {
                // The child may have written more between the first drain and its exit, and the
                // result line is likely to be in that remainder.
                Drain(r);
                close(r.out);
                Finish(r, status, usage);
                done.push_back(r.run);
                if (isatty(STDERR_FILENO))
                    std::cerr << "\r" << done.size() << "/" << plan.size() << " runs" << std::flush;
                // Erasing moves the next run into slot `i`, so the index stays put. `r` no longer
                // refers to the finished run after this line.
                running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
                progressed = true;
                continue;
            }
            ++i;
        }
        // Sleeps only after a pass in which no run ended, so freed slots are refilled at once and
        // waiting does not keep a core busy.
        if (!progressed) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (isatty(STDERR_FILENO)) std::cerr << "\n";
    std::error_code ec;
    fs::remove_all(scratch, ec);
    // Runs finish in any order; sorting by level and then vehicle makes the tables independent of
    // timing.
    std::sort(done.begin(), done.end(), [](const AutoplayRun& a, const AutoplayRun& b) {
        return a.level != b.level ? a.level < b.level : a.vehicle < b.vehicle;
    });
    return done;
}

// Ten levels to a world, both counted from 1: level 10 gives 9 / 10 + 1 = 1, and level 11 gives 10
// / 10 + 1 = 2.
int WorldOf(int level) {
    return (level - 1) / 10 + 1;
}

}  // namespace

bool ParseLevelRange(const std::string& text, int& first, int& last) {
    std::smatch m;
    // At most two digits per number, so stoi cannot overflow. `7` becomes 7 to 7, while `9-3`, `0`
    // and `51` match but fail the range test, with `first` and `last` already overwritten.
    if (std::regex_match(text, m, std::regex(R"((\d{1,2})(?:-(\d{1,2}))?)"))) {
        first = std::stoi(m[1]);
        last = m[2].matched ? std::stoi(m[2]) : first;
        return first >= 1 && last <= 50 && first <= last;
    }
    return false;
}

bool ParseVehicleList(const std::string& text, int count, std::vector<int>& out) {
    out.clear();
    if (text == "all") {
        for (int v = 0; v < count; ++v) out.push_back(v);
        return count > 0;
    }
    // Guarantees digits on both sides of each comma, so stoi below never sees an empty piece or a
    // sign.
    if (!std::regex_match(text, std::regex(R"(\d+(,\d+)*)"))) return false;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t comma = text.find(',', at);
        const int v =
            std::stoi(text.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        if (v < 0 || v >= count) return false;
        // Repeats are dropped and the given order is kept: `2,0,2` with three vehicles yields 2,
        // 0.
        if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return !out.empty();
}

bool ParseResultLine(const std::string& line, AutoplayRun& run) {
    std::smatch m;
    if (!std::regex_match(
            line, m,
            std::regex(
                R"(result level=(\d+) outcome=(\w+) time=([0-9.]+) coins=(\d+) balance=(-?\d+))")))
        return false;
    // A line for another level is refused before anything is stored, so `run` is unchanged on this
    // path.
    if (std::stoi(m[1]) != run.level) return false;
    run.outcome = m[2];
    run.time = std::stod(m[3]);
    run.coins = std::stoi(m[4]);
    return true;
}

// Expects the runs of a single level. With a best completed time of 41.5 s the par is 41.5 * 1.1 =
// 45.65, rounded up to 46; with no completed run it is 0.
double ParTime(const std::vector<AutoplayRun>& runsOfLevel) {
    double best = -1.0;
    for (const AutoplayRun& r : runsOfLevel) {
        if (r.outcome == "complete" && (best < 0.0 || r.time < best)) best = r.time;
    }
    return best < 0.0 ? 0.0 : std::ceil(best * 1.1);
}

int RunAutoplay(const AutoplayOptions& options, const AppOptions& app, int vehicleCount) {
    int first = 1, last = 50;
    if (!ParseLevelRange(options.levels, first, last)) {
        std::cerr << "stuntway levels autoplay: --levels \"" << options.levels
                  << "\": expected A-B or N within 1-50\n";
        return 1;
    }
    std::vector<int> vehicles;
    if (!ParseVehicleList(options.vehicles, vehicleCount, vehicles)) {
        std::cerr << "stuntway levels autoplay: --vehicles \"" << options.vehicles
                  << "\": expected all or indices 0.." << vehicleCount - 1 << "\n";
        return 1;
    }
    // hardware_concurrency may return 0 when the count is unknown, and zero jobs would never start
    // a run.
    const int jobs =
        options.jobs > 0 ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
    std::vector<AutoplayRun> plan;
    for (int level = first; level <= last; ++level) {
        for (int v : vehicles) {
            AutoplayRun run;
            run.level = level;
            run.vehicle = v;
            plan.push_back(run);
        }
    }
    const std::vector<AutoplayRun> runs = RunAll(plan, jobs, options.maxSeconds, app.configFile);

    std::map<int, std::vector<AutoplayRun>> byLevel;
    for (const AutoplayRun& r : runs) byLevel[r.level].push_back(r);
    std::printf("%-6s %-7s %-9s %8s %6s %6s %8s %7s\n", "level", "vehicle", "outcome", "time",
                "coins", "par", "wall ms", "peak MB");
    int incomplete = 0;
    std::vector<ParBar> bars;
    for (const auto& [level, list] : byLevel) {
        const double par = ParTime(list);
        bars.push_back({level, WorldOf(level), par});
        for (const AutoplayRun& r : list) {
            if (r.outcome != "complete") ++incomplete;
            std::printf("%-6d %-7d %-9s %8.2f %6d %6.0f %8.0f %7.1f\n", r.level, r.vehicle,
                        r.outcome.c_str(), r.time, r.coins, par, r.wallSeconds * 1000.0,
                        static_cast<double>(r.peakKb) / 1024.0);
            if (!r.detail.empty()) std::printf("       %s\n", r.detail.c_str());
        }
    }
    // The difficulty curve as a designer reads it: how long each world takes, how often it
    // beats a competent driver, and its hardest level.
    std::printf("\n%-6s %-7s %5s %9s %6s %9s %9s %9s %-14s\n", "world", "levels", "runs",
                "complete", "fails", "min time", "mean time", "max time", "longest par");
    std::map<int, std::vector<const AutoplayRun*>> byWorld;
    for (const AutoplayRun& r : runs) byWorld[WorldOf(r.level)].push_back(&r);
    for (const auto& [world, list] : byWorld) {
        int complete = 0, levelsOfWorld = 0;
        // The large start value gives way to the first completed time. A world with none prints 0
        // instead, which also avoids dividing by zero for the mean.
        double minT = 1e9, maxT = 0.0, sum = 0.0;
        for (const AutoplayRun* r : list) {
            if (r->outcome != "complete") continue;
            ++complete;
            minT = std::min(minT, r->time);
            maxT = std::max(maxT, r->time);
            sum += r->time;
        }
        int longest = 0;
        // Starting below zero lets a world whose pars are all 0 still name a level. The strict
        // comparison keeps the lowest level on a tie, because `bars` is in ascending level order.
        double longestPar = -1.0;
        for (const ParBar& b : bars) {
            if (b.world != world) continue;
            ++levelsOfWorld;
            if (b.par > longestPar) {
                longestPar = b.par;
                longest = b.level;
            }
        }
        char hardest[32];
        std::snprintf(hardest, sizeof hardest, "%d (%.0f s)", longest, longestPar);
        std::printf("%-6d %-7d %5zu %9d %6zu %9.2f %9.2f %9.2f %-14s\n", world, levelsOfWorld,
                    list.size(), complete, list.size() - static_cast<std::size_t>(complete),
                    complete ? minT : 0.0, complete ? sum / complete : 0.0, maxT, hardest);
    }
    std::printf("\n%zu runs, %zu complete, %d did not complete\n", runs.size(),
                runs.size() - static_cast<std::size_t>(incomplete), incomplete);
    if (!options.chart.empty()) {
        try {
            WriteParChart(bars, options.chart);
            std::printf("par times chart: %s\n", options.chart.c_str());
        } catch (const std::exception& e) {
            // The tables are already printed by now, so a chart that cannot be written costs only
            // the picture and the exit status.
            std::cerr << "stuntway levels autoplay: " << e.what() << "\n";
            return 1;
        }
    }
    return incomplete == 0 ? 0 : 1;
}

}  // namespace sw::app
