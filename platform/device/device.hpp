#pragma once

#include <string>

namespace sw {

/// Facts about the device the game runs on. Front ends fill them in; the headless runner
/// keeps the defaults (a landscape 1920 × 1080 screen, always reachable).
struct Device {
    int screenWidth = 1920;
    int screenHeight = 1080;
    /// The safe area inside the screen, pixels from each edge (a notch, rounded corners,
    /// a TV's overscan): left, bottom, right, top.
    int safeLeft = 0, safeBottom = 0, safeRight = 0, safeTop = 0;
    /// The game has the player's attention (its window has focus); a game pauses itself
    /// when it goes.
    bool hasFocus = true;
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
