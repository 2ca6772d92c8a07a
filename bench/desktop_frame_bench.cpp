// Frame time of the desktop front end: the showcase track with its driving vehicle at
// 1280 x 720, medium quality, vsync off, measured over 1,000 frames after a warm-up.
// Prints the median and 99th percentile frame time and the peak resident memory. Needs a
// display; bench/desktop-frame.sh runs it under Xvfb with Mesa's llvmpipe.
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/desktop/desktop_app.hpp"
#include "frontend/desktop/showcase_scene.hpp"
#include "frontend/headless/game_host.hpp"
#include "platform/render/quality_settings.hpp"

namespace {

constexpr int kWarmupFrames = 60;
constexpr int kMeasuredFrames = 1000;

double Quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    const auto rank =
        static_cast<size_t>(std::max(1.0, std::ceil(q * static_cast<double>(v.size()))));
    return v[std::min(rank, v.size()) - 1];
}

}  // namespace

int main(int argc, char** argv) {
    if (!sw::DesktopDisplayAvailable()) {
        std::printf("desktop_frame_bench: no display; run bench/desktop-frame.sh (Xvfb)\n");
        return 0;
    }
    const int quality = argc > 1 ? std::atoi(argv[1]) : 2;
    const auto dataDir = std::filesystem::temp_directory_path() / "stuntway-desktop-bench";
    sw::DesktopOptions options;
    options.host.dataDir = dataDir.string();
    options.host.memoryPrefs = true;
    options.vsync = false;
    options.width = 1280;
    options.height = 720;
    std::vector<double> frames;
    frames.reserve(kMeasuredFrames);
    sw::DesktopHooks hooks;
    hooks.start = [quality](sw::GameHost& host) {
        sw::QualitySettings::For(host.engine()).SetQualityLevel(quality);
        sw::BuildShowcaseScene(host.engine(), 1);
    };
    hooks.onFrame = [&](const sw::DesktopFrame& f) {
        if (f.index >= kWarmupFrames) frames.push_back(f.wallSeconds);
        return static_cast<int>(frames.size()) < kMeasuredFrames;
    };
    const int code = sw::RunDesktop(options, hooks);
    if (code != 0 || frames.empty()) return code ? code : 1;

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("desktop frame, 1280x720, quality %d (%s), %zu frames\n", quality,
                sw::QualitySettings::Describe(quality).name, frames.size());
    std::printf("  median %.2f ms   p99 %.2f ms   max %.2f ms\n", Quantile(frames, 0.5) * 1e3,
                Quantile(frames, 0.99) * 1e3, Quantile(frames, 1.0) * 1e3);
    std::printf("  peak resident memory %.1f MB\n", usage.ru_maxrss / 1024.0);
    std::filesystem::remove_all(dataDir);
    return 0;
}
