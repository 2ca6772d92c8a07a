/*
 * Runs the finish sequence once `On` is set. The frame update keeps turning the follow camera and
 * does a one-time setup of lens, effect and wall clipping; the physics step raises the cheer event
 * once, starts the pull-back and then slows the car. The cheer matters to the braking because this
 * component's own handler is what looks up the car's body and controller. Update and physics step
 * each have their own one-shot flag, so either may come first.
 */
#include "game/camera/cinematic_camera_movement.hpp"

#include <glm/geometric.hpp>

#include <algorithm>
#include <string>

#include "game/play/game_manager.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/tween/messages.hpp"
#include "platform/vehicle/follow_camera.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "platform/vehicle/wall_clip_protector.hpp"

namespace sw::game {
namespace {

float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// Searches depth first and returns the first match, or null. The root's own name is not tested,
// and a match deep under an early child wins over a later direct child.
Transform* FindDescendant(Transform& root, const std::string& name) {
    for (Transform* child : root.children()) {
        if (child->gameObject().name() == name) return child;
        if (Transform* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

CinematicCameraMovement* CinematicCameraMovement::instance = nullptr;

SW_REGISTER_COMPONENT(CinematicCameraMovement) {
    t.Field("On", &CinematicCameraMovement::On)
        .Field("center", &CinematicCameraMovement::center)
        .Field("particleFinal", &CinematicCameraMovement::particleFinal)
        .Field("cam", &CinematicCameraMovement::cam)
        .Field("speeds", &CinematicCameraMovement::speeds);
    RegisterMessage("CarmovementAtFinish", &CinematicCameraMovement::CarmovementAtFinish);
}

// Ids come from a running counter and are not reused after a removal, so an old id cannot remove a
// newer handler.
int CinematicCameraMovement::CheerEvent::Add(std::function<void()> fn) {
    handlers_.emplace_back(next_, std::move(fn));
    return next_++;
}

void CinematicCameraMovement::CheerEvent::Remove(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

void CinematicCameraMovement::CheerEvent::Raise() {
    // A handler may unsubscribe itself while the cheer runs.
    auto copy = handlers_;
    for (auto& [id, fn] : copy) fn();
}

void CinematicCameraMovement::OnEnable() {
    instance = this;
    FollowCamera* follow = engine().FindObjectOfType<FollowCamera>();
    follow_ = Ref<FollowCamera>(follow);
    if (follow) {
        wallClip_ = Ref<WallClipProtector>(
            follow->gameObject().GetComponentInChildren<WallClipProtector>());
        // A camera assigned in the scene is kept; the search only fills an empty reference.
        if (!cam.Get()) cam = Ref<Camera>(follow->gameObject().GetComponentInChildren<Camera>());
    }
    // Zero stands for not subscribed. The check prevents a second subscription, which would run
    // the handler twice per cheer.
    if (cheerId_ == 0) cheerId_ = cheerGrils.Add([this] { CarmovementAtFinish(); });
}

void CinematicCameraMovement::OnDisable() {
    cheerGrils.Remove(cheerId_);
    cheerId_ = 0;
}

void CinematicCameraMovement::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Fills in only the references that are still empty, so it can be called from both the update and
// the physics step, and scene assignments win. Without a current level it changes nothing.
void CinematicCameraMovement::FindFinishInLevel() {
    GameManager* manager = GameManager::Instance;
    GameObject* level = manager ? manager->CurrentLevelObj.Get() : nullptr;
    if (!level) return;
    if (!center.Get()) center = Ref<Transform>(FindDescendant(level->transform(), "center"));
    if (!particleFinal.Get()) {
        if (Transform* effect = FindDescendant(level->transform(), "particleFinal"))
            particleFinal =
                Ref<ParticleSystem>(effect->gameObject().GetComponent<ParticleSystem>());
    }
}

void CinematicCameraMovement::OnUpdate() {
    if (!On) return;
    FollowCamera* follow = follow_.Get();
    // Sits above the one-shot check on purpose: the turn goes on every frame while `On` is set,
    // whereas the setup below runs once.
    if (follow) follow->Turn(static_cast<float>(clock().deltaTime()) * kTurnRate);
    if (kk) return;
    kk = true;
    FindFinishInLevel();
    if (Camera* lens = cam.Get()) lens->farClipPlane = kFarClip;
    if (follow) follow->jumping = true;
    if (ParticleSystem* effect = particleFinal.Get()) effect->Play();
    if (WallClipProtector* clip = wallClip_.Get()) clip->enabled(false);
}

// Resolves the car at the moment of the cheer. If there is no current vehicle the old references
// stay, and without a body the physics step does no braking.
void CinematicCameraMovement::CarmovementAtFinish() {
    GameManager* manager = GameManager::Instance;
    GameObject* car = manager ? manager->CurrentVehile.Get() : nullptr;
    if (!car) return;
    rb = Ref<Rigidbody>(car->GetComponent<Rigidbody>());
    rcc = Ref<VehicleController>(car->GetComponent<VehicleController>());
}

void CinematicCameraMovement::OnPhysicsStep() {
    if (On && !oo) {
        stop = true;
        FindFinishInLevel();
        // Has to come before `rb` is read below, because the handler subscribed in OnEnable sets
        // it during this call.
        cheerGrils.Raise();
        StartRoutine(PullBack());
        oo = true;
    }
    if (!stop) return;
    Rigidbody* body = rb.Get();
    if (!body) return;
    if (glm::length(body->velocity()) > kBrakeSpeed) {
        // Latches once the car has been faster than the threshold. It keeps the push at the end
        // from driving the car on again after braking has slowed it.
        carReached = true;
        if (VehicleController* controller = rcc.Get()) controller->controls.steer = 0.0f;
        const Transform* point = center.Get();
        // The share of speed kept falls with distance from `center`: all of it at the point, half
        // at half of `kBrakeDistance`, none at that distance or beyond. It applies on every step
        // above the threshold, so two steps at the halfway distance leave a quarter. Without a
        // center nothing is taken away.
        const float f =
            point ? glm::length(body->position() - point->position()) / kBrakeDistance : 0.0f;
        const float keep = 1.0f - std::clamp(f, 0.0f, 1.0f);
        body->angularVelocity(body->angularVelocity() * keep);
        body->velocity(body->velocity() * keep);
    }
    // Concerns a car that arrives too slowly: until it has once exceeded the threshold, its
    // velocity is replaced by a fixed forward push.
    if (glm::length(body->velocity()) < kBrakeSpeed && !carReached)
        body->velocity(body->transform().forward() * kPushSpeed);
}

Routine CinematicCameraMovement::PullBack() {
    time = 0.0f;
    // A `speeds` of 0.05 gives 2 seconds; after one of them distance is 4.75 and height 3.0. Zero
    // skips the loop, so there is no division by zero.
    const float span = speeds * 40.0f;
    while (time < span) {
        time += static_cast<float>(clock().deltaTime());
        ll = time / span;
        // A missing follow camera does not end the routine; time simply runs on to the end of the
        // span.
        if (FollowCamera* follow = follow_.Get()) {
            follow->distance = Lerp(4.0f, 5.5f, ll);
            follow->height = Lerp(2.5f, 3.5f, ll);
        }
        co_await NextFrame();
    }
}

}  // namespace sw::game
