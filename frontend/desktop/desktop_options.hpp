#pragma once

#include <string>
#include <vector>

#include "frontend/headless/game_host.hpp"

namespace sw {

/// A screenshot to take once `seconds` of real frame time have passed.
struct ScheduledShot {
    double seconds = 0.0;
    std::string file;  ///< PNG path
};

/// How the desktop front end runs: window, timing and the test hooks.
struct DesktopOptions {
    HostOptions host;
    int width = 1280;  ///< window size in pixels (ignored when fullscreen)
    int height = 720;
    bool fullscreen = false;  ///< borderless, desktop-sized
    bool vsync = true;
    std::vector<ScheduledShot> screenshots;
    double exitAfter = -1.0;  ///< seconds of frame time after which the game quits; <0 never
    /// Fixed frame time in seconds instead of the measured one (0: measured). Test runs use
    /// it so their screenshots land on the same frame on every machine.
    double fixedFrameSeconds = 0.0;
    /// When above 0, the game is simulated on frames of exactly this length, as many as
    /// the drawn frames' time makes due, so what is drawn never changes the run (recorded
    /// and replayed runs).
    double simulationFrameSeconds = 0.0;
    /// The chase view for this run ("near", "far", "high"); empty: the player's setting.
    std::string camera;
};

/// Reads "WxH" (e.g. "1280x720") into width and height; false when it is not that form
/// or either side is below 64 pixels.
bool ParseWindowSize(const std::string& text, int& width, int& height);

}  // namespace sw
