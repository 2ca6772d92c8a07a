/*
 * Builds a straight test course along +z and a drivable car at its start, with a camera rig
 * following it. BuildPhysicsSandbox derives the slabs and the ramp from the layout's distances,
 * has BuildSandboxVehicle make the car, and returns references to the car, its controller and the
 * camera. BuildSandboxVehicle also works alone, for a car without the course.
 */
#include "platform/vehicle/physics_sandbox.hpp"

#include <memory>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/mesh_collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/camera.hpp"
#include "platform/vehicle/follow_camera.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/wall_clip_protector.hpp"

namespace sw {
namespace {

GameObject* Slab(Engine& engine, const std::string& name, const glm::vec3& center,
                 const glm::vec3& size) {
    GameObject* o = engine.CreateObject(name);
    o->transform().position(center);
    o->AddComponent<BoxCollider>()->size = size;
    return o;
}

// A ramp surface rising along +z as a parabola, so the car is eased into the climb, with
// a vertical back face at the lip.
std::shared_ptr<CollisionMesh> RampMesh(float length, float height, float width) {
    auto mesh = std::make_shared<CollisionMesh>();
    constexpr int kSegments = 16;
    const float half = width * 0.5f;
    for (int k = 0; k <= kSegments; ++k) {
        const float share = static_cast<float>(k) / kSegments;
        // The slope is zero at the foot and steepest at the lip: a 2 m ramp is only 0.5 m high
        // halfway along, and over 20 m it ends at a slope of 0.2.
        const float z = share * length, y = height * share * share;
        mesh->vertices.push_back({-half, y, z});
        mesh->vertices.push_back({half, y, z});
    }
    for (int k = 0; k < kSegments; ++k) {
        const int a = 2 * k;
        // Row k holds vertices 2k (left) and 2k + 1 (right). Both triangles wind counter-clockwise
        // seen from above, so their normals point up.
        mesh->triangles.insert(mesh->triangles.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
    const int top = 2 * kSegments;
    const int base = static_cast<int>(mesh->vertices.size());
    // The lip's lower corners are added after `base` is read, so they become base and base + 1;
    // the back face then winds to face +z.
    mesh->vertices.push_back({-half, 0.0f, length});
    mesh->vertices.push_back({half, 0.0f, length});
    mesh->triangles.insert(mesh->triangles.end(), {top, base, top + 1, top + 1, base, base + 1});
    return mesh;
}

}  // namespace

GameObject* BuildSandboxVehicle(Engine& engine, const glm::vec3& position,
                                const VehicleTuning& tuning) {
    Engine::Batch batch(engine);
    GameObject* car = engine.CreateObject("Vehicle");
    car->tag("Player");
    car->transform().position(position);
    // Has to be on the object by the time the controller's OnCreate runs, which hands it the mass
    // and centre of mass.
    car->AddComponent<Rigidbody>();
    auto* body = car->AddComponent<BoxCollider>();
    body->size = {1.7f, 0.6f, 4.0f};
    body->center = {0.0f, 0.1f, 0.0f};
    GameObject* cabin = engine.CreateObject("Cabin", &car->transform());
    cabin->transform().localPosition({0.0f, 0.6f, -0.3f});
    cabin->AddComponent<BoxCollider>()->size = {1.4f, 0.5f, 2.0f};
    auto* controller = car->AddComponent<VehicleController>();
    controller->tuning = tuning;
    // Half the track and half the wheel base, since the wheels sit symmetrically about the car's
    // origin.
    const float x = tuning.trackWidth * 0.5f, z = tuning.wheelBase * 0.5f, y = tuning.wheelHeight;
    const struct {
        const char* name;
        glm::vec3 at;
        Ref<Transform>* slot;
    } wheels[] = {{"RL", {-x, y, -z}, &controller->rearLeft},
                  {"RR", {x, y, -z}, &controller->rearRight},
                  {"FL", {-x, y, z}, &controller->frontLeft},
                  {"FR", {x, y, z}, &controller->frontRight}};
    for (const auto& w : wheels) {
        GameObject* wheel = engine.CreateObject(w.name, &car->transform());
        wheel->transform().localPosition(w.at);
        // The controller takes each wheel's anchor and rest rotation from this object when it
        // places its wheels.
        w.slot->Reset(&wheel->transform());
    }
    return car;
}

PhysicsSandbox BuildPhysicsSandbox(Engine& engine, const SandboxLayout& layout,
                                   const VehicleTuning& tuning) {
    Engine::Batch batch(engine);
    const float w = layout.width;
    // The extra 50 m lies behind the start: with the default layout the ground runs from z = -50
    // to 170. Its centre at y = -0.5 puts the top at 0.
    const float firstLength = layout.rampEnd + 50.0f;
    Slab(engine, "Ground", {0.0f, -0.5f, layout.rampEnd - firstLength * 0.5f},
         {w, 1.0f, firstLength});
    GameObject* ramp = engine.CreateObject("Ramp");
    ramp->transform().position({0.0f, 0.0f, layout.rampStart});
    ramp->AddComponent<MeshCollider>()->SetMesh(
        RampMesh(layout.rampEnd - layout.rampStart, layout.rampHeight, 8.0f));
    const float gap = layout.gapEnd - layout.rampEnd;
    // The floor's top is at y = -10, and it reaches 10 m under the ground on either side of the
    // gap.
    Slab(engine, "Pit", {0.0f, -10.5f, layout.rampEnd + gap * 0.5f}, {w, 1.0f, gap + 20.0f});
    const float landingLength = layout.wallAt - layout.gapEnd;
    Slab(engine, "Landing", {0.0f, -0.5f, layout.gapEnd + landingLength * 0.5f},
         {w, 1.0f, landingLength});
    // Centred 1 m past `wallAt` and 2 m thick, so the near face stands exactly at `wallAt`.
    Slab(engine, "Wall", {0.0f, 2.0f, layout.wallAt + 1.0f}, {w, 4.0f, 2.0f});

    PhysicsSandbox out;
    out.layout = layout;
    GameObject* car = BuildSandboxVehicle(engine, {0.0f, 0.75f, 0.0f}, tuning);
    out.vehicle.Reset(car);
    out.controller.Reset(car->GetComponent<VehicleController>());

    GameObject* rig = engine.CreateObject("CameraRig");
    auto* follow = rig->AddComponent<FollowCamera>();
    // Set directly rather than through SetTarget, so the rig is first placed by its own late
    // update.
    follow->target.Reset(&car->transform());
    rig->AddComponent<WallClipProtector>();
    // The lens is a child of the rig: the follow camera moves the rig and the lens goes with it.
    GameObject* lens = engine.CreateObject("Camera", &rig->transform());
    lens->tag("MainCamera");
    lens->AddComponent<Camera>()->farClipPlane = 600.0f;
    out.camera.Reset(follow);
    return out;
}

}  // namespace sw
