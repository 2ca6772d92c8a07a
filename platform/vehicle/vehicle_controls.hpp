#pragma once

namespace sw {

/// The one input a vehicle reads. The player's input, the autopilot and replays write it;
/// the vehicle turns it into engine, brake and steering at the physics step.
struct VehicleControls {
    /// −1..1: forward drive; below 0 it brakes a forward-rolling vehicle, then reverses.
    float throttle = 0.0f;
    /// 0..1: brakes on all wheels; never reverses.
    float brake = 0.0f;
    /// −1..1: full left to full right, scaled by the speed-dependent steering limit.
    float steer = 0.0f;
    /// Locks the rear wheels and lets them slide.
    bool handbrake = false;

    bool operator==(const VehicleControls&) const = default;
};

}  // namespace sw
