/*
 * Keeps a camera rig behind a moving target, easing its heading and height on the game clock and
 * scaling the view by an engine-wide preset. Both Snap and OnLateUpdate go through Place, which
 * computes the rig's position, aims it, and then hands the result to a wall-clip protector. The
 * heading is kept between frames, so Turn can shift it from outside and the next placement carries
 * on from there. The first placement with a target is unsmoothed.
 */
#include "platform/vehicle/follow_camera.hpp"

#include <cmath>
#include <memory>
#include <stdexcept>

#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/vehicle/wall_clip_protector.hpp"

namespace sw {
namespace {

// Heading of a direction about the world vertical, degrees from +z towards +x; `fallback`
// when it points straight up or down.
float HeadingOf(const glm::vec3& forward, float fallback) {
    if (forward.x * forward.x + forward.z * forward.z < 1e-6f) return fallback;
    return glm::degrees(std::atan2(forward.x, forward.z));
}

// Share of the remaining gap to close in this step. The exponential makes the result independent
// of the frame rate: a rate of 3 over 1/60 s closes about 4.9 %, and two half steps close the same
// as one whole one. Zero seconds closes nothing.
float Smoothing(float rate, float seconds) {
    return 1.0f - std::exp(-rate * seconds);
}

}  // namespace

FollowCameraPreset& FollowCameraPreset::For(Engine& engine) {
    if (FollowCameraPreset* existing = engine.Service<FollowCameraPreset>()) return *existing;
    auto made = std::make_shared<FollowCameraPreset>();
    // Taken before the move, which leaves `made` empty.
    FollowCameraPreset& ref = *made;
    engine.SetService<FollowCameraPreset>(std::move(made));
    return ref;
}

const std::vector<std::string>& FollowCameraPreset::Names() {
    static const std::vector<std::string> names{"near", "far", "high"};
    return names;
}

FollowCameraPreset FollowCameraPreset::Named(const std::string& name) {
    // "far" backs off for more of the track ahead; "high" looks down on the car.
    if (name == "near") return {};
    if (name == "far") return {.distanceScale = 1.4f, .heightScale = 1.2f, .lookHeightScale = 1.3f};
    if (name == "high")
        return {.distanceScale = 1.25f, .heightScale = 1.7f, .lookHeightScale = 1.5f};
    throw std::invalid_argument("camera \"" + name + "\": expected near, far or high");
}

void FollowCamera::SetTarget(Transform* newTarget) {
    target.Reset(newTarget);
    // A later change of target glides over from the present heading and height instead of cutting.
    if (!jumping && newTarget && !placed_) Snap();
}

void FollowCamera::Turn(float degrees) {
    heading_ = std::remainder(heading_ + degrees, 360.0f);
}

void FollowCamera::Snap() {
    Place(0.0f, true);
}

void FollowCamera::OnLateUpdate() {
    Place(static_cast<float>(clock().deltaTime()), false);
}

void FollowCamera::Place(float seconds, bool snap) {
    Transform* t = target.Get();
    if (!t) return;
    const FollowCameraPreset* preset = engine().Service<FollowCameraPreset>();
    const float height = this->height * (preset ? preset->heightScale : 1.0f);
    const float distance = this->distance * (preset ? preset->distanceScale : 1.0f);
    const glm::vec3 targetPosition = t->position();
    // With the current heading as fallback, a target pointing straight up or down causes no turn.
    const float targetHeading = HeadingOf(t->forward(), heading_);
    if (!placed_ || snap) {
        heading_ = targetHeading;
        currentHeight_ = targetPosition.y + height;
        placed_ = true;
    } else {
        if (!jumping) {
            // The shortest way round: from 170 to -170 degrees this gives +20, not -340.
            const float turn = std::remainder(targetHeading - heading_, 360.0f);
            heading_ =
                std::remainder(heading_ + turn * Smoothing(rotationDamping, seconds), 360.0f);
        }
        currentHeight_ +=
            (targetPosition.y + height - currentHeight_) * Smoothing(heightDamping, seconds);
    }
    const float radians = glm::radians(heading_);
    // Has no vertical part, so `distance` is measured along the ground; heading 0 gives (0, 0,
    // -1), behind a target facing +z.
    const glm::vec3 back(-std::sin(radians), 0.0f, -std::cos(radians));
    glm::vec3 position = targetPosition + back * distance;
    position.y = currentHeight_;
    transform().position(position);
    const float lookHeight = this->lookHeight * (preset ? preset->lookHeightScale : 1.0f);
    const glm::vec3 look = targetPosition + glm::vec3(0.0f, lookHeight, 0.0f);
    transform().LookAt(look);
    // Comes last because the protector works from the finished placement and the same look point.
    WallClipProtector* protector = gameObject().GetComponentInChildren<WallClipProtector>();
    if (protector && protector->isActiveAndEnabled()) protector->Protect(*this, look);
}

SW_REGISTER_COMPONENT(FollowCamera) {
    t.Field("target", &FollowCamera::target)
        .Field("distance", &FollowCamera::distance)
        .Field("height", &FollowCamera::height)
        .Field("rotationDamping", &FollowCamera::rotationDamping)
        .Field("heightDamping", &FollowCamera::heightDamping)
        .Field("lookHeight", &FollowCamera::lookHeight)
        .Field("jumping", &FollowCamera::jumping);
}

}  // namespace sw
