/*
 * Shows the upgrade page, the last step before the sample play scene. The level list opens it;
 * going back closes it and reopens the list within the same scene, while choosing an upgrade loads
 * a new one.
 */
#include "game/samples/upgrade_sample.hpp"

#include "game/samples/level_selection_sample.hpp"
#include "game/services/ad_manager.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/tween/messages.hpp"

namespace sw::game {

UpgradeSample* UpgradeSample::Instance = nullptr;

SW_REGISTER_COMPONENT(UpgradeSample) {
    t.Field("page", &UpgradeSample::page);
    RegisterMessage("SelectUpgrade", &UpgradeSample::SelectUpgrade);
    RegisterMessage("BackClick", &UpgradeSample::BackClick);
}

void UpgradeSample::OnCreate() {
    Instance = this;
}

void UpgradeSample::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void UpgradeSample::Open() {
    Show();
    if (AdManager* ads = AdManager::Instance) ads->RunActions(PageType::Upgrade, 1, 0);
}

// No upgrade is recorded here: the press is reported to the ad manager, if there is one, and the
// play scene loads.
void UpgradeSample::SelectUpgrade() {
    if (AdManager* ads = AdManager::Instance) ads->RunActions(Actiontype::Upgrade_Play, 1, 0);
    engine().scenes().LoadScene("InGameSample");
}

void UpgradeSample::BackClick() {
    Close();
    if (LevelSelectionSample* list = LevelSelectionSample::Instance) list->Open();
}

}  // namespace sw::game
