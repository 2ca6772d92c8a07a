/*
 * Loads the next scene in the background while this one stays on screen. The start step requests
 * the load with activation held back, and the per-frame update releases it once enough progress is
 * made. The target is a static name, so it can be set before this object exists.
 */
#include "game/boot/loading_manager.hpp"

#include "game/services/ad_manager.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/text.hpp"

namespace sw::game {

LoadingManager* LoadingManager::myScript = nullptr;
std::string LoadingManager::SceneName;
int LoadingManager::LoadingBGCount = 0;

SW_REGISTER_COMPONENT(LoadingManager) {
    t.Field("DefaultScene", &LoadingManager::DefaultScene)
        .Field("Text_Loading", &LoadingManager::Text_Loading)
        .Field("Text_Hint", &LoadingManager::Text_Hint)
        .Field("_sHintStrings", &LoadingManager::_sHintStrings)
        .Field("LaodingSprites", &LoadingManager::LaodingSprites)
        .Field("BG", &LoadingManager::BG);
}

void LoadingManager::OnCreate() {
    myScript = this;
    // Between scenes is the moment to let go of what the last one used.
    engine().resources().ReleaseUnused();
}

void LoadingManager::OnDestroy() {
    if (myScript == this) myScript = nullptr;
}

void LoadingManager::OnStart() {
    if (Text* loading = Text_Loading.Get()) loading->text = "LOADING ";
    StartRoutine(LoadRoutine());
    if (AdManager* ads = AdManager::Instance) ads->RunActions(PageType::Loading, 1, 0);
}

void LoadingManager::StartLoad() {
    const std::string& target = SceneName.empty() ? DefaultScene : SceneName;
    AsyncOp = engine().scenes().LoadSceneAsync(target);
    // Held back so that OnUpdate decides when the scene enters: at progress 0.80 it waits, at 0.90
    // it lets go.
    if (AsyncOp) AsyncOp->allowSceneActivation = false;
}

Routine LoadingManager::LoadRoutine() {
    StartLoad();
    // A copy of its own keeps this wait on the first load even if LoadNextScene replaces AsyncOp.
    auto op = AsyncOp;
    Until loaded([op] { return !op || op->isDone(); });
    co_await loaded;
}

void LoadingManager::OnUpdate() {
    if (Is_ReadyToLoad || !AsyncOp) return;
    if (AsyncOp->progress() >= kActivationProgress) {
        AsyncOp->allowSceneActivation = true;
        Is_ReadyToLoad = true;
    }
}

void LoadingManager::Check_Hint() {
    const int i = engine().random().Range(0, 3);
    // A list shorter than the draw gives an empty hint: with one entry, a draw of 2 shows no text.
    _sCurrentHint = i < static_cast<int>(_sHintStrings.size())
                        ? _sHintStrings[static_cast<std::size_t>(i)]
                        : "";
    if (Text* hint = Text_Hint.Get()) hint->text = _sCurrentHint;
}

void LoadingManager::LoadNextScene() {
    // Without this reset OnUpdate would return early and the new load would stay held.
    Is_ReadyToLoad = false;
    StartLoad();
}

}  // namespace sw::game
