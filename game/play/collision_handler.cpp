/*
 * Turns what the vehicle touches into changes of the game state, and tells the game manager after
 * each physics step whether ground lies below. A trigger's name or tag selects the reaction; the
 * state changes at once, while the page that belongs to it is opened by a delayed call. The ground
 * test first gathers the colliders near all rays and then casts each ray among those only. The
 * last save point recorded here is the pose to which the game manager returns the vehicle.
 */
#include "game/play/collision_handler.hpp"

#include <algorithm>
#include <limits>

#include "game/camera/cinematic_camera_movement.hpp"
#include "game/play/game_manager.hpp"
#include "game/play/in_game_ui_handler.hpp"
#include "game/play/save_point_manager.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/material.hpp"
#include "platform/tween/messages.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace sw::game {
namespace {

using State = GameManager::GameState;

// Metres added round the rays' box, so rounding in a ray's end cannot leave out a
// collider whose bounds it only grazes.
constexpr float kGatherPad = 0.01f;

// Looked up at the moment of use, so a delayed call does nothing when the page handler has gone by
// then.
InGameUIHandler* Hud() {
    return InGameUIHandler::Instance;
}

}  // namespace

CollisionHandler* CollisionHandler::Instance = nullptr;

SW_REGISTER_COMPONENT(CollisionHandler) {
    t.Field("raycastPosition", &CollisionHandler::raycastPosition)
        .Field("raycastLenght", &CollisionHandler::raycastLenght)
        .Field("_IsSavePointTouched", &CollisionHandler::_IsSavePointTouched)
        .Field("_colGlobal", &CollisionHandler::_colGlobal);
    RegisterMessage("ColorChangeBackInvoke", &CollisionHandler::ColorChangeBackInvoke);
}

bool CollisionHandler::HasMark(const std::string& tag, const std::string& mark) {
    return tag.find(mark) != std::string::npos;
}

void CollisionHandler::OnCreate() {
    Instance = this;
}

void CollisionHandler::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    raycastPosition.clear();
    _colGlobal.Reset();
}

// Casts among the colliders in `near_`, so the gather for this step has to come first. The result
// stays in `hit` after the call.
bool CollisionHandler::RayCounts(PhysicsWorld& world, const Transform& point) {
    // Triggers are hit on purpose: a ray whose first hit is a trigger volume does not
    // count even with ground behind it.
    if (!world.Raycast(point.position(), -point.up(), raycastLenght, hit,
                       RayQuery{.among = &near_}))
        return false;
    const Collider* collider = hit.collider.Get();
    if (!collider || collider->isTrigger) return false;
    // When the first hit is part of the vehicle itself the ray fails; ground behind that part is
    // not looked for.
    return !collider->transform().IsChildOf(transform());
}

void CollisionHandler::OnPhysicsStep() {
    GameManager* manager = GameManager::Instance;
    if (!manager) return;
    PhysicsWorld* world = PhysicsWorld::Find(engine());
    bool grounded = false;
    if (world) {
        // Every collider a ray could meet has bounds that overlap the box round all the
        // rays, so testing just those finds the same first hits.
        glm::vec3 low(std::numeric_limits<float>::max()), high(-low);
        for (const auto& point : raycastPosition) {
            const Transform* p = point.Get();
            if (!p) continue;
            const glm::vec3 from = p->position();
            // A negative length counts as zero here, so the box never reaches above the point.
            const glm::vec3 to = from - p->up() * std::max(raycastLenght, 0.0f);
            low = glm::min(low, glm::min(from, to));
            high = glm::max(high, glm::max(from, to));
        }
        // The box starts inside out, low at the largest float and high at its negative. With no
        // live ray point it stays so, and neither a gather nor a cast takes place.
        if (low.x <= high.x) {
            const glm::vec3 pad(kGatherPad);
            // Passes the centre and half the size: a ray from height 0.5 down to -0.5 gives centre
            // 0 and half height 0.5, or 0.51 with the pad.
            world->GatherNear((low + high) * 0.5f, (high - low) * 0.5f + pad, RayQuery{}, near_);
        }
        for (const auto& point : raycastPosition) {
            // Every ray is cast, as the game did, so `hit` ends as the last ray's result.
            if (const Transform* p = point.Get(); p && RayCounts(*world, *p)) grounded = true;
        }
    }
    manager->_IsGrounded = grounded;
}

void CollisionHandler::Freeze() {
    // A kinematic body no longer answers to forces, so the vehicle stops where it is until
    // Call_ResumeGameplay releases it.
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->isKinematic = true;
}

void CollisionHandler::OnTriggerEnter(Collider& other) {
    GameManager* manager = GameManager::Instance;
    if (!manager) return;
    GameObject& volume = other.gameObject();
    const std::string& tag = volume.tag();
    SavePointManager* level = manager->CurrentLevel.Get();

    // Relies on the flag from the latest ground test: a vehicle that enters this volume in the air
    // is not frozen by that entry.
    if (volume.name() == "LC_Trigger" && manager->_IsGrounded) {
        Freeze();
        if (auto* controller = GetComponent<VehicleController>()) controller->canControl = false;
    }
    // Both branches leave GamePlay at once, so a second fail volume touched before the page opens
    // schedules nothing more.
    if (volume.name() == "LF_Trigger" && manager->CurrentGameState == State::GamePlay) {
        if (_IsSavePointTouched) {
            Invoke("ReviveEnable", kRevivePageDelay, [] {
                if (InGameUIHandler* hud = Hud()) hud->ReviveEnable();
            });
            Freeze();
            manager->CurrentGameState = State::Revive;
        } else {
            Invoke("LF", kFailPageDelay, [] {
                if (InGameUIHandler* hud = Hud()) hud->LF();
            });
            manager->CurrentGameState = State::LevelFaild;
            Freeze();
        }
    }
    // A "SavePointHelp" volume passes this test too, so it becomes the revive point as well as
    // showing the help further down.
    if (HasMark(tag, "SavePoint")) {
        _IsSavePointTouched = true;
        if (level) level->LastSavePointPos = Ref<Transform>(&volume.transform());
        if (Material* glass = manager->svaepointglass.get()) glass->color = kSavedGlassColor;
        _colGlobal = Ref<Collider>(&other);
        Invoke("ColorChangeBackInvoke", kGlassRestoreDelay, [this] { ColorChangeBackInvoke(); });
    }
    if (HasMark(tag, "StartParticle") && level) {
        level->_StartParticleIsActive = true;
        level->StartParticleOn();
    }
    if (HasMark(tag, "EndParticle") && level) level->EndParticleActivate();
    if (HasMark(tag, "CameraTrigger")) {
        volume.SetActive(false);
        if (CinematicCameraMovement* finish = CinematicCameraMovement::instance) finish->On = true;
        if (InGameUIHandler* hud = Hud()) hud->InGameDisable();
        // The camera and the pages switch in whatever state the game is, but a run that has
        // already failed does not turn into a completed one.
        if (manager->CurrentGameState == State::GamePlay) {
            manager->CurrentGameState = State::LevelComplete;
            Invoke("LC", kLevelCompleteDelay, [] {
                if (InGameUIHandler* hud = Hud()) hud->LC();
            });
        }
    }
    if (HasMark(tag, "SavePointHelp")) {
        if (InGameUIHandler* hud = Hud()) hud->Show_SavepointHelp();
    }
}

void CollisionHandler::OnTriggerExit(Collider& other) {
    if (!HasMark(other.gameObject().tag(), "StartParticle")) return;
    GameManager* manager = GameManager::Instance;
    SavePointManager* level = manager ? manager->CurrentLevel.Get() : nullptr;
    if (!level) return;
    // Reverses the entry: there the flag goes up before the particles start, here they stop before
    // it goes down.
    level->StopParticleOff();
    level->_StartParticleIsActive = false;
}

void CollisionHandler::ColorChangeBackInvoke() {
    GameManager* manager = GameManager::Instance;
    if (Material* glass = manager ? manager->svaepointglass.get() : nullptr)
        glass->color = kGlassColor;
}

}  // namespace sw::game
