#pragma once

namespace sw {
class Engine;
class GameObject;
}  // namespace sw

namespace sw::game {

class CarScroller;

/// The garage's vehicles on the display stand: one model per vehicle index, in index
/// order (the special vehicle last), under one holder that carries the CarScroller.
struct GarageStand {
    static constexpr int kVehicles = 11;
    static constexpr const char* kHolderName = "GarageCars";

    /// Builds the models under `turntable`, every one hidden; returns the holder.
    static GameObject* Build(Engine& engine, GameObject& turntable);
    /// Display model `vehicle` ("GarageCar" + index).
    static const char* CarName(int vehicle);
};

}  // namespace sw::game
