#pragma once

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw {
class FollowCamera;
class WallClipProtector;
}  // namespace sw

namespace sw::game {

/// On a jump's trigger volume: while the vehicle flies through it the follow camera pulls
/// back, rises and swings to one side; when the vehicle leaves, it eases back in a quarter
/// of the time.
class CameraOnjump : public Component {
  public:
    /// The follow camera's distance and height in normal play, metres.
    static constexpr float kPlayDistance = 4.0f;
    static constexpr float kPlayHeight = 2.5f;
    /// The swing turns the camera this many degrees a second per degree of `yRot`.
    static constexpr float kTurnRate = 10.0f;

    float CameraDistance = 15.0f;  ///< metres, at the top of the jump
    float CameraHeight = 10.0f;    ///< metres, at the top of the jump
    float rotationangles = 45.0f;  ///< degrees of side swing
    /// 0 swings by +`rotationangles`, 1 by −`rotationangles`, others not at all.
    int rotationSide = 0;
    /// Seconds of the pull-back; the ease-back takes a quarter of it.
    float speed = 1.0f;
    /// Steps with the physics step instead of the frame.
    bool obstacle = false;

    // Working values.
    float time = 0.0f;
    float ll = 0.0f;
    float deltaTime = 0.0f;
    float height = kPlayHeight;
    float distance = kPlayDistance;
    float yRot = 0.0f;
    float yrotFinal = 0.0f;
    float rotationangle = 0.0f;
    RoutineHandle startJump;
    RoutineHandle endJump;

    void OnStart() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    /// The swing of side `side` for a swing of `angles` degrees.
    static float SwingFor(int side, float angles);

  private:
    Routine PullBack();
    Routine EaseBack();
    float Step() const;

    Ref<FollowCamera> follow_;
    Ref<WallClipProtector> wallClip_;
};

}  // namespace sw::game
