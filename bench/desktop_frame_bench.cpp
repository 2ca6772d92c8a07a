// Frame time of the desktop front end on a real level: World01 level 1 driven by the
// autopilot from the start, at 1280 x 720, vsync off, each frame handed 1/60 s so every run
// shows the same stretch of track. Measures 1,000 frames once the level has been on screen
// for a warm-up, and prints the median and 99th percentile frame time, the medians of its
// drawing and buffer swap, and the peak resident memory. Needs a display;
// bench/desktop-frame.sh runs it under Xvfb with Mesa's llvmpipe.
//   desktop_frame_bench [QUALITY [SCREENSHOT.png]]
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_quality.hpp"
#include "bench/bench_window.hpp"
#include "frontend/desktop/desktop_app.hpp"
#include "frontend/desktop/frame_stats.hpp"
#include "frontend/headless/game_host.hpp"
#include "game/bot/play_session.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/quality_settings.hpp"
#include "platform/ui/ui_event_system.hpp"

namespace {

constexpr int kLevel = 1;
constexpr int kWarmupFrames = 120;  // after the level is first on screen
constexpr int kMeasuredFrames = 1000;
constexpr double kFrameSeconds = 1.0 / 60.0;
// Taken this far into the measured stretch, so it shows the car on the track.
constexpr int kScreenshotFrame = 300;

}  // namespace

int main(int argc, char** argv) {
    if (!sw::DesktopDisplayAvailable()) {
        std::printf("desktop_frame_bench: no display; run bench/desktop-frame.sh (Xvfb)\n");
        return 0;
    }
    const int quality = argc > 1 ? std::atoi(argv[1]) : 2;
    const std::string screenshot = argc > 2 ? argv[2] : "";
    const auto dataDir = std::filesystem::temp_directory_path() / "stuntway-desktop-bench";
    std::filesystem::remove_all(dataDir);
    sw::DesktopOptions options = sw::bench::BenchWindowOptions(dataDir.string(), kFrameSeconds);

    std::unique_ptr<sw::game::PlaySession> session;
    sw::Engine* engine = nullptr;
    std::vector<double> frames, draws, swaps;
    frames.reserve(kMeasuredFrames);
    draws.reserve(kMeasuredFrames);
    swaps.reserve(kMeasuredFrames);
    long long levelFrames = 0;
    int offQuality = 0;  // measured frames drawn at another quality than asked for
    bool sessionOver = false;
    sw::DesktopHooks hooks;
    hooks.start = [&](sw::GameHost& host) {
        engine = &host.engine();
        sw::bench::UseQuality(*engine, quality);
        session = std::make_unique<sw::game::PlaySession>(
            *engine, sw::game::PlaySession::Options{.level = kLevel, .autopilot = true});
        session->Begin();
    };
    hooks.onFrame = [&](const sw::DesktopFrame& f) {
        if (!sessionOver && session->Update()) sessionOver = true;
        // The first-run help covers the track; a player reads it and goes on.
        if (sw::GameObject* help = engine->Find("Help_Continue"))
            sw::UiEventSystem::For(*engine).Tap(*help);
        if (engine->scenes().activeSceneName().rfind("World", 0) != 0) return true;
        ++levelFrames;
        if (levelFrames > kWarmupFrames) {
            frames.push_back(f.wallSeconds);
            draws.push_back(f.drawSeconds);
            swaps.push_back(f.swapSeconds);
            if (!sw::bench::AtQuality(*engine, quality)) ++offQuality;
        }
        return static_cast<int>(frames.size()) < kMeasuredFrames;
    };
    if (!screenshot.empty()) {
        // Screenshots are timed in frame time from the start; the level's start is not
        // known in advance, so take one late enough and another at the bench's point.
        options.screenshots.push_back(
            {kFrameSeconds * (kWarmupFrames + kScreenshotFrame) + 4.0, screenshot});
    }
    const int code = sw::RunDesktop(options, hooks);
    if (code != 0 || frames.empty()) return code ? code : 1;
    if (offQuality > 0) {
        std::fprintf(
            stderr, "desktop_frame_bench: %d of %zu measured frames were not drawn at quality %d\n",
            offQuality, frames.size(), quality);
        return 1;
    }

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf(
        "desktop frame, World01 level %d by the autopilot, 1280x720, quality %d (%s), "
        "%zu frames%s\n",
        kLevel, quality, sw::QualitySettings::Describe(quality).name, frames.size(),
        sessionOver ? " (the run ended before the last frame)" : "");
    std::printf("  median %.2f ms   p99 %.2f ms   max %.2f ms\n",
                sw::NearestRankQuantile(frames, 0.5) * 1e3,
                sw::NearestRankQuantile(frames, 0.99) * 1e3,
                sw::NearestRankQuantile(frames, 1.0) * 1e3);
    // Where a frame goes: what is left besides drawing and the swap is the game's own step.
    std::printf("  drawing median %.2f ms   swap median %.2f ms\n",
                sw::NearestRankQuantile(draws, 0.5) * 1e3,
                sw::NearestRankQuantile(swaps, 0.5) * 1e3);
    std::printf("  peak resident memory %.1f MB\n", usage.ru_maxrss / 1024.0);
    std::filesystem::remove_all(dataDir);
    return 0;
}
