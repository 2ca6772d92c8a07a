/*
 * Shows the level-fail page of the sample flow, opened by the play page through `Instance`. Both
 * buttons leave by loading a scene, next to the sample menu and retry to the play scene, and
 * neither reports to the ad manager; only Open does.
 */
#include "game/samples/level_fail_page_sample.hpp"

#include "game/services/ad_manager.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/tween/messages.hpp"

namespace sw::game {

LevelFailPageSample* LevelFailPageSample::Instance = nullptr;

SW_REGISTER_COMPONENT(LevelFailPageSample) {
    t.Field("page", &LevelFailPageSample::page);
    RegisterMessage("NextClick", &LevelFailPageSample::NextClick);
    RegisterMessage("RetryClick", &LevelFailPageSample::RetryClick);
}

void LevelFailPageSample::OnCreate() {
    Instance = this;
}

void LevelFailPageSample::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void LevelFailPageSample::Open() {
    Show();
    if (AdManager* ads = AdManager::Instance) ads->RunActions(PageType::LFPage, 1, 0);
}

void LevelFailPageSample::NextClick() {
    engine().scenes().LoadScene("MenuSample");
}

void LevelFailPageSample::RetryClick() {
    engine().scenes().LoadScene("InGameSample");
}

}  // namespace sw::game
