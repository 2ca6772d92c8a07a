#pragma once

namespace sw {
class Engine;
class GameObject;
}  // namespace sw

namespace sw::game {

/// The managers that live for the whole run, on one persistent object: the ad scheduler,
/// the ad-network adapter, remote configuration with analytics, and game services.
class BootServices {
  public:
    /// Adds the managers to the persistent `root`; `loadingPage` is the scheduler's overlay
    /// (may be null).
    static void Build(GameObject& root, GameObject* loadingPage);
    /// For a run that starts in a level or a sample scene: the same managers, with the
    /// rotations primed at once and no hand-off that would load the first scene. Does
    /// nothing when a scheduler already exists.
    static GameObject* BringUpWithoutHandOff(Engine& engine);
};

}  // namespace sw::game
