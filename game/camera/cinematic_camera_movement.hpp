#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw {
class Camera;
class FollowCamera;
class ParticleSystem;
class Rigidbody;
class Transform;
class VehicleController;
class WallClipProtector;
}  // namespace sw

namespace sw::game {

/// The finish camera, one per gameplay scene: once the finish camera trigger sets `On`,
/// it circles the vehicle, plays the finish effect, raises the spectators' cheer and
/// brakes the vehicle towards the finish point. Reached through `instance`.
class CinematicCameraMovement : public Component {
  public:
    /// A multicast callback with no arguments.
    class CheerEvent {
      public:
        int Add(std::function<void()> fn);
        void Remove(int id);
        void Raise();
        std::size_t size() const { return handlers_.size(); }

      private:
        std::vector<std::pair<int, std::function<void()>>> handlers_;
        int next_ = 1;
    };

    static CinematicCameraMovement* instance;

    static constexpr float kTurnRate = 80.0f;        ///< degrees a second while circling
    static constexpr float kFarClip = 250.0f;        ///< metres, the lens while finishing
    static constexpr float kBrakeSpeed = 3.0f;       ///< m/s: faster than this is braked
    static constexpr float kPushSpeed = 8.0f;        ///< m/s: a slow arrival is pushed on
    static constexpr float kBrakeDistance = 120.0f;  ///< metres: distance share of the brake

    /// Set by the finish camera trigger; never cleared.
    bool On = false;
    /// The point the vehicle is braked towards; found in the level by name when empty.
    Ref<Transform> center;
    /// The finish effect; found in the level by name when empty.
    Ref<ParticleSystem> particleFinal;
    /// The follow camera's lens.
    Ref<Camera> cam;
    CheerEvent cheerGrils;
    /// The finish pull-back lasts `speeds` × 40 s.
    float speeds = 1.0f;
    bool kk = false;
    bool oo = false;
    bool stop = false;
    bool carReached = false;
    Ref<Rigidbody> rb;
    Ref<VehicleController> rcc;
    float time = 0.0f;
    float ll = 0.0f;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;

    /// Takes the vehicle's body and controller for the braking.
    void CarmovementAtFinish();

  private:
    Routine PullBack();
    void FindFinishInLevel();

    Ref<FollowCamera> follow_;
    Ref<WallClipProtector> wallClip_;
    int cheerId_ = 0;
};

}  // namespace sw::game
