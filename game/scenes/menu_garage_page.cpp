// The garage page's slot: the 3D display stand shows through it with the selected vehicle,
// and its Play button leads on to the level map, as the garage's own Play does. Buying and
// choosing vehicles fill this page with the garage itself.
#include "game/scenes/menu_builder.hpp"
#include "game/scenes/ui_builder.hpp"
#include "game/state/my_game_prefs.hpp"
#include "game/state/rs_set_prefs_hash.hpp"
#include "game/state/static_variables.hpp"
#include "game/ui/tween_garage.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/text.hpp"

namespace sw::game {

void BuildMenuGaragePage(MenuBuilder& b) {
    Engine& engine = b.engine;
    // The garage's first start: only vehicle 0 owned, written once.
    RS_SetPrefsHash::SetHashPrefs_String(MyGamePrefs::UnlockedCars,
                                         MyGamePrefs::InitialUnlockedCars);
    GameObject* page = b.Page("GaragePage");
    auto* tween = page->AddComponent<Tween_Garage>();
    Text* title =
        UiBuilder::MakeText(engine, *page, "GarageTitle", "GARAGE", {0, 440}, {900, 140}, 96);
    tween->MoveObj.emplace_back(&title->gameObject());
    b.CoinCounter(*page, "GarageCoins", {730, 470});
    UiBuilder::MakeText(engine, *page, "GarageVehicleText",
                        "VEHICLE " + std::to_string(StaticVariables::_iSelectedVechicle() + 1),
                        {0, -300}, {900, 80}, 56);
    GameObject* play =
        b.Button(*page, "GaragePlayBtn", "PLAY", {640, -420}, MenuBuilder::kGreen,
                 {b.Action("LevelSelection"), b.Call("SetPosRecentLevel")}, {420, 140}, 72);
    tween->ScaleObj.emplace_back(play);
    b.Focus(*page, play, b.BackButton(*page, "GarageBackBtn"));
}

}  // namespace sw::game
