#pragma once

#include <string>

namespace sw {

/// Facts about the device the game runs on. Front ends fill them in; the headless runner
/// keeps the defaults (a landscape 1920 × 1080 screen, always reachable).
struct Device {
    int screenWidth = 1920;
    int screenHeight = 1080;
    /// Seconds of inactivity before the screen dims; negative = never.
    double sleepTimeout = 30.0;
    static constexpr double kNeverSleep = -1.0;
    bool reachableViaCarrier = false;
    bool reachableViaLocalArea = true;
    std::string appName = "Stuntway";
    std::string appIdentifier = "com.stuntway.game";
};

}  // namespace sw

namespace sw {
class Engine;
/// The engine's device facts, made with the defaults on first use.
Device& DeviceOf(Engine& engine);
}  // namespace sw
