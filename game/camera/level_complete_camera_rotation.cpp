/*
 * Eases its own object onto a level viewpoint in physics steps, and offers two message handlers
 * that act on the current vehicle. The level and the vehicle are looked up through the game
 * manager on each call rather than stored, so a missing manager, level or target makes the call do
 * nothing. MyPos is static, so it selects the viewpoint without needing a reference to the
 * component.
 */
#include "game/camera/level_complete_camera_rotation.hpp"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "game/play/game_manager.hpp"
#include "game/play/save_point_manager.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/tween/messages.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace sw::game {
namespace {

SavePointManager* CurrentLevel() {
    GameManager* manager = GameManager::Instance;
    return manager ? manager->CurrentLevel.Get() : nullptr;
}

// Turns `from` towards `to` by at most `maxRadians` (both unit length).
glm::vec3 RotateTowards(const glm::vec3& from, const glm::vec3& to, float maxRadians) {
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
    // hence the clamp.
    const float angle = std::acos(std::clamp(glm::dot(from, to), -1.0f, 1.0f));
    if (angle <= maxRadians || angle < 1e-6f) return to;
    glm::vec3 axis = glm::cross(from, to);
    // Opposite directions give a zero cross product, which cannot be normalized, so the turn then
    // goes about the vertical axis.
    if (glm::length(axis) < 1e-6f) axis = glm::vec3(0, 1, 0);
    return glm::angleAxis(maxRadians, glm::normalize(axis)) * from;
}

}  // namespace

LevelCompleteCameraRotation* LevelCompleteCameraRotation::Instance = nullptr;
int LevelCompleteCameraRotation::MyPos = 0;

SW_REGISTER_COMPONENT(LevelCompleteCameraRotation) {
    t.Field("_IsRccCameraRotate", &LevelCompleteCameraRotation::_IsRccCameraRotate);
    RegisterMessage("LoookAtCar", &LevelCompleteCameraRotation::LoookAtCar);
    RegisterMessage("MoveCar", &LevelCompleteCameraRotation::MoveCar);
}

void LevelCompleteCameraRotation::OnStart() {
    Instance = this;
    // Static data outlives the scene, so the index left by the previous level has to be cleared.
    MyPos = 0;
    carController = Ref<VehicleController>(GetComponent<VehicleController>());
}

void LevelCompleteCameraRotation::OnDestroy() {
    // Only the registered object clears the pointer; a newer one that has already taken over stays
    // reachable.
    if (Instance == this) Instance = nullptr;
}

void LevelCompleteCameraRotation::OnPhysicsStep() {
    if (!_IsRccCameraRotate) return;
    SavePointManager* level = CurrentLevel();
    if (!level || MyPos < 0 || static_cast<std::size_t>(MyPos) >= level->CameraRotateObj.size())
        return;
    const Transform* viewpoint = level->CameraRotateObj[static_cast<std::size_t>(MyPos)].Get();
    if (!viewpoint) return;
    // A physics step of 0.02 s gives t = 0.04, so 4% of the remaining way is covered; the clamp
    // keeps a long step from overshooting.
    const float t = std::clamp(kFollowRate * static_cast<float>(clock().deltaTime()), 0.0f, 1.0f);
    Transform& own = transform();
    own.position(own.position() + (viewpoint->position() - own.position()) * t);
    own.rotation(glm::slerp(own.rotation(), viewpoint->rotation(), t));
}

void LevelCompleteCameraRotation::LoookAtCar() {
    GameManager* manager = GameManager::Instance;
    if (GameObject* car = manager ? manager->CurrentVehile.Get() : nullptr)
        transform().LookAt(car->transform());
}

void LevelCompleteCameraRotation::MoveCar() {
    GameManager* manager = GameManager::Instance;
    GameObject* car = manager ? manager->CurrentVehile.Get() : nullptr;
    SavePointManager* level = CurrentLevel();
    const Transform* finish = level ? level->LcTrigger.Get() : nullptr;
    if (!car || !finish) return;
    const float step = kSteerRate * static_cast<float>(clock().deltaTime());
    Transform& body = car->transform();
    const glm::vec3 toFinish = finish->position() - body.position();
    const float distance = glm::length(toFinish);
    if (distance < 1e-6f) return;
    const glm::vec3 facing = RotateTowards(body.forward(), toFinish / distance, step);
    body.LookAt(body.position() + facing);
    // The direction is the unit vector, so the move is step long, 0.08 units for a 0.02 s frame,
    // and min ends it exactly on the finish.
    body.position(body.position() + toFinish / distance * std::min(step, distance));
}

}  // namespace sw::game
