#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw {
class AsyncOperation;
class Text;
}  // namespace sw

namespace sw::game {

/// The loading screen between the menu and the gameplay scenes: loads `SceneName` (or
/// `DefaultScene` when empty) in the background and lets it replace this scene once the
/// load has reached 85 %.
class LoadingManager : public Component {
  public:
    static LoadingManager* myScript;
    /// The scene to load next; callers set it before loading "LoadingScene".
    static std::string SceneName;
    static int LoadingBGCount;
    /// Progress at which the loaded scene may replace this one.
    static constexpr double kActivationProgress = 0.85;

    std::string DefaultScene = "Scn_Menu_Updated";
    std::shared_ptr<AsyncOperation> AsyncOp;
    bool Is_ReadyToLoad = false;
    Ref<Text> Text_Loading;
    Ref<Text> Text_Hint;
    std::vector<std::string> _sHintStrings;
    std::string _sCurrentHint;
    std::vector<std::string> LaodingSprites;
    Ref<GameObject> BG;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// Shows one of the first three hints, picked at random.
    void Check_Hint();
    /// Starts another background load of the target.
    void LoadNextScene();

  private:
    Routine LoadRoutine();
    void StartLoad();
};

}  // namespace sw::game
