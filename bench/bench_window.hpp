#pragma once

#include <string>

#include "frontend/desktop/desktop_options.hpp"

namespace sw::bench {

/// The window every frame bench opens: 1280×720 without vsync, on fixed frames of
/// `frameSeconds`, over `dataDir` with the store in memory, so runs compare like for like.
inline DesktopOptions BenchWindowOptions(const std::string& dataDir, double frameSeconds) {
    DesktopOptions options;
    options.host.dataDir = dataDir;
    options.host.memoryPrefs = true;
    options.vsync = false;
    options.width = 1280;
    options.height = 720;
    options.fixedFrameSeconds = frameSeconds;
    return options;
}

}  // namespace sw::bench
