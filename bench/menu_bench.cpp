// The menu scene: how long a load takes from the request to the first frame that shows it,
// headless and in a window, and the menu's frame time in a 1280 x 720 window (vsync off,
// each frame handed 1/60 s). Each load is the menu reloaded from the menu, as a return from
// a level reloads it. Prints median and worst load and median and 99th percentile frame
// time. The window part needs a display; bench/menu.sh runs it under Xvfb with llvmpipe.
//   menu_bench [QUALITY]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_quality.hpp"
#include "bench/bench_window.hpp"
#include "frontend/desktop/desktop_app.hpp"
#include "frontend/desktop/frame_stats.hpp"
#include "frontend/headless/game_host.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/quality_settings.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kMenu = "Scn_Menu_Updated";
constexpr int kLoads = 20;
constexpr int kWarmupFrames = 120;  // after the last load, before the frames are measured
constexpr int kMeasuredFrames = 600;
constexpr double kFrameSeconds = 1.0 / 60.0;

double MsSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

std::filesystem::path FreshDir(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    return dir;
}

void Headless() {
    const auto dir = FreshDir("stuntway-menu-bench");
    sw::HostOptions options;
    options.dataDir = dir.string();
    options.memoryPrefs = true;
    options.remote = "none";
    sw::GameHost host(options);
    sw::Engine& engine = host.engine();
    std::vector<double> loads;
    for (int i = 0; i <= kLoads; ++i) {
        const Clock::time_point asked = Clock::now();
        engine.scenes().LoadScene(kMenu);
        engine.Frame(kFrameSeconds);  // the switch, the build and the first frame's work
        if (i > 0) loads.push_back(MsSince(asked));  // the first load also warms the caches
        for (int f = 0; f < 10; ++f) engine.Frame(kFrameSeconds);
    }
    std::printf("menu load, headless: median %.2f ms   max %.2f ms   (%d loads)\n",
                sw::NearestRankQuantile(loads, 0.5), sw::NearestRankQuantile(loads, 1.0), kLoads);
    std::filesystem::remove_all(dir);
}

int Windowed(int quality) {
    const auto dir = FreshDir("stuntway-menu-window-bench");
    sw::DesktopOptions options = sw::bench::BenchWindowOptions(dir.string(), kFrameSeconds);
    options.host.remote = "none";

    sw::Engine* engine = nullptr;
    std::vector<double> loads;
    std::vector<double> frames;
    Clock::time_point asked;
    bool waiting = false;
    int settled = 0;
    sw::DesktopHooks hooks;
    hooks.start = [&](sw::GameHost& host) {
        engine = &host.engine();
        sw::bench::UseQuality(*engine, quality);
        engine->scenes().LoadScene(kMenu);
    };
    hooks.onFrame = [&](const sw::DesktopFrame& f) {
        if (waiting) {
            // This frame built the menu again and has been drawn and shown.
            loads.push_back(MsSince(asked));
            waiting = false;
            settled = 0;
            return true;
        }
        if (++settled < 10) return true;
        if (static_cast<int>(loads.size()) < kLoads) {
            asked = Clock::now();
            engine->scenes().LoadScene(kMenu);
            waiting = true;
            return true;
        }
        if (settled > kWarmupFrames) frames.push_back(f.wallSeconds * 1e3);
        return static_cast<int>(frames.size()) < kMeasuredFrames;
    };
    const int code = sw::RunDesktop(options, hooks);
    std::filesystem::remove_all(dir);
    if (code != 0 || frames.empty()) return code ? code : 1;
    std::printf("menu load, window 1280x720: median %.2f ms   max %.2f ms   (%d loads)\n",
                sw::NearestRankQuantile(loads, 0.5), sw::NearestRankQuantile(loads, 1.0), kLoads);
    std::printf(
        "menu frame, window 1280x720, quality %d (%s): median %.2f ms   p99 %.2f ms   (%zu "
        "frames)\n",
        quality, sw::QualitySettings::Describe(quality).name, sw::NearestRankQuantile(frames, 0.5),
        sw::NearestRankQuantile(frames, 0.99), frames.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int quality = argc > 1 && argv[1][0] != '-' ? std::atoi(argv[1]) : 2;
    Headless();
    if (!sw::DesktopDisplayAvailable()) {
        std::printf("menu_bench: no display for the window part; run bench/menu.sh (Xvfb)\n");
        return 0;
    }
    return Windowed(quality);
}
