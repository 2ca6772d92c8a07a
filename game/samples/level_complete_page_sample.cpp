/*
 * Shows the level-complete page of the sample flow and leaves it by loading a scene: next goes to
 * the sample menu, retry to the play scene. The play page calls Open through `Instance`, which is
 * set in OnCreate and so is null until this component exists.
 */
#include "game/samples/level_complete_page_sample.hpp"

#include "game/services/ad_manager.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/tween/messages.hpp"

namespace sw::game {

LevelCompletePageSample* LevelCompletePageSample::Instance = nullptr;

SW_REGISTER_COMPONENT(LevelCompletePageSample) {
    t.Field("page", &LevelCompletePageSample::page);
    RegisterMessage("NextClick", &LevelCompletePageSample::NextClick);
    RegisterMessage("RetryClick", &LevelCompletePageSample::RetryClick);
}

void LevelCompletePageSample::OnCreate() {
    Instance = this;
}

void LevelCompletePageSample::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void LevelCompletePageSample::Open() {
    Show();
    if (AdManager* ads = AdManager::Instance) ads->RunActions(PageType::LCPage, 1, 0);
}

void LevelCompletePageSample::NextClick() {
    // Tested like every other call: the sample scene also runs without the scheduler.
    if (AdManager* ads = AdManager::Instance) ads->RunActions(Actiontype::LC_Next, 3, 0);
    // The name must match an entry of the build list in RegisterGameScenes; the same holds for
    // RetryClick.
    engine().scenes().LoadScene("MenuSample");
}

void LevelCompletePageSample::RetryClick() {
    engine().scenes().LoadScene("InGameSample");
}

}  // namespace sw::game
