#pragma once

#include <glm/glm.hpp>

#include "platform/core/ref.hpp"
#include "platform/vehicle/vehicle_tuning.hpp"

namespace sw {

class Engine;
class GameObject;
class VehicleController;
class FollowCamera;

/// Where the sandbox's pieces lie along the run (+z), metres.
struct SandboxLayout {
    float rampStart = 150.0f;  ///< the ramp rises from here ...
    float rampEnd = 170.0f;    ///< ... to its lip, where the first ground ends
    float rampHeight = 2.0f;
    float gapEnd = 190.0f;  ///< the landing ground starts here
    float wallAt = 450.0f;  ///< a wall across the far end
    float width = 40.0f;
};

/// What BuildPhysicsSandbox made.
struct PhysicsSandbox {
    Ref<GameObject> vehicle;
    Ref<VehicleController> controller;
    Ref<FollowCamera> camera;
    SandboxLayout layout;
};

/// The vehicle the sandbox and the tests drive: a 1.7 × 0.6 × 4 m body with a cabin,
/// four wheel objects and `tuning`, at `position` facing +z.
GameObject* BuildSandboxVehicle(Engine& engine, const glm::vec3& position,
                                const VehicleTuning& tuning = {});

/// A place to try the physics and the vehicle (not a game scene): a flat ground, a curved
/// ramp, a gap with a pit below, a landing ground, a wall; the vehicle at the start and a
/// follow camera with its wall-clip protector and lens.
PhysicsSandbox BuildPhysicsSandbox(Engine& engine, const SandboxLayout& layout = {},
                                   const VehicleTuning& tuning = {});

}  // namespace sw
