#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw {
class Material;
class Texture;
class Transform;
}  // namespace sw

namespace sw::game {

class Rampsrestart;
class SavePointManager;

/// The level manager of a gameplay scene: holds the gameplay state that the triggers,
/// the HUD and the cameras read and write, and the spawned vehicle. Reached through
/// `Instance`.
class GameManager : public Component {
  public:
    enum class GameState {
        GamePlay = 0,       ///< the player is driving
        LevelComplete = 1,  ///< the finish camera trigger has been reached
        LevelFaild = 2,     ///< the run has failed; the level-fail page is shown
        Pause = 3,          ///< the pause page is shown
        Revive = 4,         ///< failed after a save point; the revive page is shown
    };

    static GameManager* Instance;

    /// The shared track materials, slots 0..4 of `materialsFinal`.
    static const std::vector<std::string> kTrackMaterials;
    /// The save-point glass material.
    static constexpr const char* kGlassMaterial = "GlassTesting";

    /// Build `TestLevel` instead of the stored selected level.
    bool TestMode = false;
    int TestLevel = 1;
    /// Global number of this world's first level (1, 11, 21, 31 or 41); 0 reads as 1.
    int firstLevelInCurrentWorld = 0;
    /// This world's level templates in level order; the scene builds only the one played,
    /// and the entries before it stay empty.
    std::vector<Ref<GameObject>> ListOfLevels;
    /// Builds the played level straight from its data under the given parent, in place of
    /// copying a template; set by a scene built for that one level. Empty: the template in
    /// `ListOfLevels` is copied.
    std::function<GameObject*(Transform& parent)> BuildPlayedLevel;
    Ref<GameObject> _adLoading;
    std::shared_ptr<Material> svaepointglass;
    std::vector<std::shared_ptr<Material>> materialsFinal;
    std::vector<std::shared_ptr<Texture>> finaltextures;
    /// The built level and its save-point manager.
    Ref<GameObject> CurrentLevelObj;
    Ref<SavePointManager> CurrentLevel;
    Ref<Rampsrestart> obstaclesRestart;

    GameState CurrentGameState = GameState::GamePlay;
    /// The spawned vehicle.
    Ref<GameObject> CurrentVehile;
    /// The vehicle stands on ground, as the rays under its body see it (not the wheels).
    bool _IsGrounded = false;
    /// The vehicle is inside an obstacle zone.
    bool underObstacle = false;

    /// The selected level number taken when the manager was created.
    int LevelValue() const { return levelValue_; }
    void LevelValue(int value) { levelValue_ = value; }

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    /// Builds the selected level and spawns the selected vehicle on its start point.
    void SetIntialProperties();
    /// Revives a failed run at the last save point: play goes on and the in-game HUD
    /// comes back.
    void Call_ResumeGameplay();
    /// Any of the four wheels on the ground (rear left, rear right, front left, front
    /// right), as the vehicle controller reports them.
    bool IsGrounded() const;
    /// Puts a grounded vehicle back on the last save point and restarts the movers.
    void ResetCar();
    /// Hides the ad-loading overlay.
    void close();

    /// Index into `ListOfLevels` of level `level` in a world starting at `firstLevel`.
    static int TemplateIndex(int level, int firstLevel);
    /// The world textures of level `level` for texture slots 0..3; empty outside 1..50.
    static std::vector<std::string> WorldTextures(int level);
    /// Resource name of vehicle `vehicle`'s template: its index plus one ("1" for 0).
    static std::string VehicleTemplateName(int vehicle);
    /// The analytics value of a revive at `position` of level `level`:
    /// "Level_3_pos_(1.0, 2.5, -4.0)".
    static std::string RevivePositionText(int level, const glm::vec3& position);

  private:
    void PlaceVehicle(const Transform& pose);
    void SetWorldTextures(int level);

    int levelValue_ = 1;
};

/// "GamePlay", "LevelComplete", "LevelFaild", "Pause" or "Revive".
const char* GameStateName(GameManager::GameState state);
/// The state named `name` (as GameStateName writes it), or none.
std::optional<GameManager::GameState> GameStateFromName(const std::string& name);

}  // namespace sw::game
