/*
 * Stands between the sample menu and the upgrade page, all within one scene: moving on or back
 * closes this page and opens the neighbour through its static `Instance`. A neighbour that does
 * not exist is skipped, but this page closes all the same.
 */
#include "game/samples/level_selection_sample.hpp"

#include "game/samples/menu_sample.hpp"
#include "game/samples/upgrade_sample.hpp"
#include "game/services/ad_manager.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/tween/messages.hpp"

namespace sw::game {

LevelSelectionSample* LevelSelectionSample::Instance = nullptr;

SW_REGISTER_COMPONENT(LevelSelectionSample) {
    t.Field("page", &LevelSelectionSample::page);
    RegisterMessage("SelectLevel", &LevelSelectionSample::SelectLevel);
    RegisterMessage("BackClick", &LevelSelectionSample::BackClick);
}

void LevelSelectionSample::OnCreate() {
    Instance = this;
}

void LevelSelectionSample::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void LevelSelectionSample::Open() {
    Show();
    if (AdManager* ads = AdManager::Instance) ads->RunActions(PageType::LvlSelection, 1, 0);
}

// Takes no level number and stores none: whichever button sends the message, the upgrade page
// opens next.
void LevelSelectionSample::SelectLevel() {
    if (AdManager* ads = AdManager::Instance) ads->RunActions(Actiontype::LvlSelection_Play, 1, 0);
    if (UpgradeSample* upgrade = UpgradeSample::Instance) upgrade->Open();
    Close();
}

void LevelSelectionSample::BackClick() {
    Close();
    if (MenuSample* menu = MenuSample::Instance) menu->Open();
}

}  // namespace sw::game
