// Frame time of the desktop front end over a whole level and its finish pages: World01
// level 1 driven by the autopilot from the first drawn frame of the level to three seconds
// after the level-complete page came up (the finish camera, the offer, the payout and its
// counters), at 1280 x 720, vsync off, each frame handed 1/60 s. Prints the median, the
// 99th percentile and the worst frame after the level's first second, and the slowest
// frames with where their time went (game, drawing, swap), to find a hitch's cause. Needs
// a display; bench/level-flow-frame.sh runs it under Xvfb with Mesa's llvmpipe.
//   level_flow_frame_bench [QUALITY]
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
#include "game/play/in_game_ui_handler.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/quality_settings.hpp"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kPagesFrames = 180;  // after the level-complete page comes up
constexpr int kFirstSecondFrames = 60;
constexpr int kSlowestShown = 6;

struct Frame {
    long long index;  // from the level's first drawn frame
    double wall, draw, swap;
    bool pages;  // a level-complete page was up
};

}  // namespace

int main(int argc, char** argv) {
    if (!sw::DesktopDisplayAvailable()) {
        std::printf("level_flow_frame_bench: no display; run bench/level-flow-frame.sh (Xvfb)\n");
        return 0;
    }
    const int quality = argc > 1 ? std::atoi(argv[1]) : 2;
    const auto dataDir = std::filesystem::temp_directory_path() / "stuntway-level-flow-bench";
    std::filesystem::remove_all(dataDir);
    sw::DesktopOptions options = sw::bench::BenchWindowOptions(dataDir.string(), kFrameSeconds);

    std::unique_ptr<sw::game::PlaySession> session;
    sw::Engine* engine = nullptr;
    std::vector<Frame> frames;
    long long levelFrames = 0;
    int pagesFrames = 0;
    int offQuality = 0;  // level frames drawn at another quality than asked for
    sw::DesktopHooks hooks;
    hooks.start = [&](sw::GameHost& host) {
        engine = &host.engine();
        sw::bench::UseQuality(*engine, quality);
        session = std::make_unique<sw::game::PlaySession>(
            *engine, sw::game::PlaySession::Options{.level = 1, .autopilot = true});
        session->Begin();
    };
    hooks.onFrame = [&](const sw::DesktopFrame& f) {
        const bool over = session->Update();
        if (engine->scenes().activeSceneName().rfind("World", 0) != 0) return true;
        const sw::game::InGameUIHandler* hud = sw::game::InGameUIHandler::Instance;
        const bool pages = hud && hud->levelPaid();
        frames.push_back({levelFrames++, f.wallSeconds, f.drawSeconds, f.swapSeconds, pages});
        if (!sw::bench::AtQuality(*engine, quality)) ++offQuality;
        if (pages) ++pagesFrames;
        if (over && session->outcome() != sw::game::PlaySession::Outcome::Complete) return false;
        return pagesFrames < kPagesFrames;
    };
    const int code = sw::RunDesktop(options, hooks);
    if (code != 0 || frames.size() <= kFirstSecondFrames) return code ? code : 1;
    if (offQuality > 0) {
        std::fprintf(
            stderr, "level_flow_frame_bench: %d of %zu level frames were not drawn at quality %d\n",
            offQuality, frames.size(), quality);
        return 1;
    }

    std::vector<double> all, afterFirstSecond, onPages;
    for (const Frame& f : frames) {
        all.push_back(f.wall);
        if (f.index >= kFirstSecondFrames) afterFirstSecond.push_back(f.wall);
        if (f.pages) onPages.push_back(f.wall);
    }
    std::printf(
        "level flow, World01 level 1 by the autopilot to the level-complete page, "
        "1280x720, quality %d (%s): %zu frames, %s\n",
        quality, sw::QualitySettings::Describe(quality).name, frames.size(),
        sw::game::PlaySession::OutcomeName(session->outcome()));
    std::printf("  median %.2f ms   p99 %.2f ms   worst after the first second %.2f ms\n",
                sw::NearestRankQuantile(all, 0.5) * 1e3, sw::NearestRankQuantile(all, 0.99) * 1e3,
                sw::NearestRankQuantile(afterFirstSecond, 1.0) * 1e3);
    if (!onPages.empty())
        std::printf("  on the level-complete page: median %.2f ms   worst %.2f ms\n",
                    sw::NearestRankQuantile(onPages, 0.5) * 1e3,
                    sw::NearestRankQuantile(onPages, 1.0) * 1e3);
    std::vector<Frame> slowest = frames;
    std::sort(slowest.begin(), slowest.end(),
              [](const Frame& a, const Frame& b) { return a.wall > b.wall; });
    slowest.resize(std::min<size_t>(slowest.size(), kSlowestShown));
    std::printf("  slowest frames (frame of the level: whole = game + drawing + swap, ms):\n");
    for (const Frame& f : slowest) {
        const double game = f.wall - f.draw - f.swap;
        std::printf("    %5lld: %7.2f = %7.2f + %7.2f + %6.2f%s\n", f.index, f.wall * 1e3,
                    game * 1e3, f.draw * 1e3, f.swap * 1e3, f.pages ? "  (pages)" : "");
    }
    std::filesystem::remove_all(dataDir);
    return 0;
}
