#pragma once

#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw {
class ParticleSystem;
class Transform;
}  // namespace sw

namespace sw::game {

/// One per level template: remembers where a revived or reset vehicle goes back to, and
/// drives the level's start-zone and finish particles. The built level's one is the level
/// manager's `CurrentLevel`; the last one created is `Instance`.
class SavePointManager : public Component {
  public:
    static SavePointManager* Instance;

    /// Seconds the start-zone effects play, then pause, in turn.
    static constexpr double kParticleCycle = 2.0;

    /// The pose (position and rotation) a revived or reset vehicle returns to: the start
    /// point until the first save point, then the last save point entered.
    Ref<Transform> LastSavePointPos;
    /// Empty entries are skipped.
    std::vector<Ref<ParticleSystem>> ListOfStartParticles;
    std::vector<Ref<ParticleSystem>> ListOfEndParticles;
    /// The vehicle is inside a start-particle zone.
    bool _StartParticleIsActive = false;
    /// The finish camera's viewpoints and target.
    std::vector<Ref<Transform>> CameraRotateObj;
    Ref<Transform> LcTrigger;

    void OnCreate() override;
    void OnDestroy() override;

    /// While in a start zone: plays the start effects and pauses them 2 s later.
    void StartParticleOn();
    /// While in a start zone: stops the start effects and plays them again 2 s later.
    void StopParticleOff();
    /// Plays every finish effect.
    void EndParticleActivate();
};

}  // namespace sw::game
