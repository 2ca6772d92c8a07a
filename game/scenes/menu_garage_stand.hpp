#pragma once

namespace sw {
class Engine;
class GameObject;
}  // namespace sw

namespace sw::game {

class CarScroller;

/// The garage's vehicles on the display stand: one place per vehicle index, in index
/// order (the special vehicle last), under one holder that carries the CarScroller. Each
/// place (a GarageModel) builds its vehicle's model the first time it is shown.
struct GarageStand {
    static constexpr int kVehicles = 11;
    static constexpr const char* kHolderName = "GarageCars";

    /// Builds the places under `turntable`, every one hidden; returns the holder.
    static GameObject* Build(Engine& engine, GameObject& turntable);
    /// Display place of `vehicle` ("GarageCar" + index).
    static const char* CarName(int vehicle);
};

}  // namespace sw::game
