#pragma once

#include <functional>
#include <memory>

#include "frontend/desktop/desktop_options.hpp"

namespace sw {

class Engine;
class GameHost;

/// One frame as the desktop loop saw it, for tools and benchmarks.
struct DesktopFrame {
    long long index = 0;        ///< frames run so far, from 0
    double wallSeconds = 0.0;   ///< measured time of the whole frame (game, drawing, swap)
    double frameSeconds = 0.0;  ///< frame time handed to the game (clamped, or fixed)
    double elapsed = 0.0;       ///< frame time run so far, seconds
    double drawSeconds = 0.0;   ///< measured time of the drawing (3D view and UI), seconds
    double swapSeconds = 0.0;   ///< measured time of the buffer swap, seconds
};

/// Hooks for tools that run the desktop front end on something other than the game's
/// own start (the smoke test's scenes, the frame benchmark).
struct DesktopHooks {
    /// Called once the engine exists, instead of queuing the boot scene.
    std::function<void(GameHost&)> start;
    /// Called after every frame; return false to quit.
    std::function<bool(const DesktopFrame&)> onFrame;
    /// With DesktopOptions::simulationFrameSeconds: called after every simulation frame;
    /// return false to quit.
    std::function<bool()> onSimulationFrame;
};

/// Runs the game in a window until it is closed (or `exitAfter` passes): the frame loop
/// on measured time clamped to 0.1 s, drawing at the frame's draw point, sound, input,
/// screenshots, pause on focus loss. Returns the exit code; throws std::runtime_error
/// with a message for the player when the window or GL cannot be made.
int RunDesktop(const DesktopOptions& options, const DesktopHooks& hooks = {});

/// Whether a desktop display is there to open a window on.
bool DesktopDisplayAvailable();

}  // namespace sw
