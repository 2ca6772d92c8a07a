/*
 * Runs the world and level pages from two stored values: the theme in UnlockedTheme, which
 * ShownWorld turns back into a world number, and the counter of unlocked levels. OnCreate builds
 * lists parallel to ListOfLevels and puts numbers, plates and icons in their starting state.
 * WorldSelection then opens worlds, and SelectLevelsInWorld sets the theme before checkLocks opens
 * levels and draws the road. The information panel works separately through the zero-based
 * SetOfLevelsInd, and LevelLoad leaves for the loading scene. Level numbers count from 1 across
 * all worlds, list indexes from 0.
 */
#include "game/menus/level_selection_handler.hpp"

#include <algorithm>
#include <cstdio>

#include "game/boot/loading_manager.hpp"
#include "game/menus/menu_ui_manager.hpp"
#include "game/services/ad_manager.hpp"
#include "game/state/level_start.hpp"
#include "game/state/static_variables.hpp"
#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/tween/messages.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/focus_scope.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/scroll_bar.hpp"
#include "platform/ui/text.hpp"

namespace sw::game {
namespace {

using SV = StaticVariables;

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}

// An index outside the list, or a reference that resolves to nothing, gives null, so callers can
// pass computed indexes such as -1 and simply test the result.
template <class T>
T* At(const std::vector<Ref<T>>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)].Get();
}

GameObject* ChildOf(GameObject* object, int index) {
    if (!object || index >= object->transform().childCount()) return nullptr;
    Transform* child = object->transform().GetChild(index);
    return child ? &child->gameObject() : nullptr;
}

// The road through a world's map: green fill, blue fill and scroll value at positions
// 1..10.
struct RoadRow {
    float green;
    float blue;
    float scroll;
};
// In each row green and blue add up to 1, so changing one value means changing the other. The
// scroll value has three stops: 0 for positions 1 to 4, 0.325 for 5 to 7 and 1 from 8 on.
constexpr RoadRow kRoad[LevelSelectionHandler::kLevelsPerWorld] = {
    {0.0f, 1.0f, 0.0f},     {0.05f, 0.95f, 0.0f},   {0.125f, 0.875f, 0.0f},
    {0.175f, 0.825f, 0.0f}, {0.26f, 0.74f, 0.325f}, {0.275f, 0.725f, 0.325f},
    {0.35f, 0.65f, 0.325f}, {0.45f, 0.55f, 1.0f},   {0.47f, 0.53f, 1.0f},
    {0.685f, 0.315f, 1.0f},
};

// The world information panel's index for a global level number; −1 outside 1..50.
int InfoIndexOf(int level) {
    // Level 10 gives (10 - 1) / 10 = 0 and level 11 gives 1, so a world's tenth level still
    // belongs to it.
    return level >= 1 && level <= 50 ? (level - 1) / 10 : -1;
}

}  // namespace

LevelSelectionHandler* LevelSelectionHandler::Instance = nullptr;
const char* const LevelSelectionHandler::kWorldNames[kWorlds] = {"Forest", "Desert", "Snow",
                                                                 "Sci-Fi", "Coming Soon"};

SW_REGISTER_COMPONENT(LevelSelectionHandler) {
    t.Field("Level_Sets", &LevelSelectionHandler::Level_Sets)
        .Field("ListOfLevels", &LevelSelectionHandler::ListOfLevels)
        .Field("LockIcons", &LevelSelectionHandler::LockIcons)
        .Field("UnlockIcons", &LevelSelectionHandler::UnlockIcons)
        .Field("CurrentLevelSprite", &LevelSelectionHandler::CurrentLevelSprite)
        .Field("LevelCompletedSprite", &LevelSelectionHandler::LevelCompletedSprite)
        .Field("RewardUnLockedBG", &LevelSelectionHandler::RewardUnLockedBG)
        .Field("LevelCompletedTextColor", &LevelSelectionHandler::LevelCompletedTextColor)
        .Field("LevelUnlockedTextColor", &LevelSelectionHandler::LevelUnlockedTextColor)
        .Field("GreenPath", &LevelSelectionHandler::GreenPath)
        .Field("BluePath", &LevelSelectionHandler::BluePath)
        .Field("horizontalScroll", &LevelSelectionHandler::horizontalScroll)
        .Field("worldName", &LevelSelectionHandler::worldName)
        .Field("CurrentWorldImage", &LevelSelectionHandler::CurrentWorldImage)
        .Field("worldSpritesToAssign", &LevelSelectionHandler::worldSpritesToAssign)
        .Field("worldSelectionPanel", &LevelSelectionHandler::worldSelectionPanel)
        .Field("levelSelectionPanel", &LevelSelectionHandler::levelSelectionPanel)
        .Field("worldButtons", &LevelSelectionHandler::worldButtons)
        .Field("divideNo", &LevelSelectionHandler::divideNo)
        .Field("SetOfLevelsInd", &LevelSelectionHandler::SetOfLevelsInd);

    // The world and level buttons and the information panel's arrows, by name.
    RegisterMessage("WorldSelection", &LevelSelectionHandler::WorldSelection);
    using Wired = void (LevelSelectionHandler::*)(const std::string&);
    // The cast picks the text overload: these names also have an int version, and the bare member
    // pointer would be ambiguous.
    RegisterMessage("SelectLevelsInWorld",
                    static_cast<Wired>(&LevelSelectionHandler::SelectLevelsInWorld));
    RegisterMessage("LevelLoad", static_cast<Wired>(&LevelSelectionHandler::LevelLoad));
    RegisterMessage("BtnAct_NextSet", static_cast<Wired>(&LevelSelectionHandler::BtnAct_NextSet));
    RegisterMessage("BtnAct_PrevSet", static_cast<Wired>(&LevelSelectionHandler::BtnAct_PrevSet));
    RegisterMessage("SetPosRecentLevel", &LevelSelectionHandler::SetPosRecentLevel);
    RegisterMessage("SetLevelsPos", &LevelSelectionHandler::SetLevelsPos);
    RegisterMessage("customFunction", &LevelSelectionHandler::customFunction);
    RegisterMessage("LoadScene", &LevelSelectionHandler::LoadScene);
    RegisterMessage("LevelBtnColorChanger", &LevelSelectionHandler::LevelBtnColorChanger);
}

int LevelSelectionHandler::ParseNumber(const std::string& text) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        // Trailing characters make the whole text unreadable, so "12a" gives 0 rather than 12.
        // stoi throws on empty text and on numbers too large for int, and both end in the same 0.
        return used == text.size() ? value : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

int LevelSelectionHandler::ShownWorld() {
    for (int world = 1; world <= kWorlds; ++world) {
        if (SV::UnlockedTheme == SV::ThemeId(world)) return world;
    }
    return 0;
}

void LevelSelectionHandler::OnCreate() {
    Instance = this;
    SV::splittedRewardBool = SV::SplitFlags(SV::_iRewardBools());
    SV::splitUnlockCarBool = SV::SplitFlags(SV::_iUnlockCarBools());
    SV::splitCar2XRewardBool = SV::SplitFlags(SV::_iCar2XRewardBools());
    BuildLists();

    for (std::size_t k = 0; k < ListOfLevelNoText.size(); ++k) {
        if (k < 10) {
            divideNo = 0;
        } else if (k < 20) {
            divideNo = 10;
        } else if (k < 30) {
            divideNo = 20;
        } else if (k < 40) {
            divideNo = 30;
        } else if (k < 50) {
            divideNo = 40;
        }
        char number[16];
        // Numbers restart in each block of ten: k = 23 has divideNo 20 and shows 23 + 1 - 20 as
        // "04", while k = 29 shows "10".
        std::snprintf(number, sizeof number, "%02d", static_cast<int>(k) + 1 - divideNo);
        if (Text* text = ListOfLevelNoText[k].Get()) text->text = number;
    }
    for (const Ref<Image>& plate : RewardBG) {
        if (Image* image = plate.Get()) image->gameObject().SetActive(false);
    }
    for (std::size_t k = 0; k < Rewards.size() && k < SV::EachLevelScore.size(); ++k) {
        if (Text* text = Rewards[k].Get()) text->text = std::to_string(SV::EachLevelScore[k]);
    }
    for (const Ref<GameObject>& icon : LockIcons) SetActive(icon, true);
    for (const Ref<GameObject>& icon : UnlockIcons) SetActive(icon, false);
}

// Every entry adds one element to each of the four lists, null where its hierarchy lacks the
// object, so that one index means the same level in all of them. The expected nesting is entry,
// picture, then number and plate as the picture's first two children, with the reward under the
// plate.
void LevelSelectionHandler::BuildLists() {
    ListOfLevelNoText.clear();
    LevelImages.clear();
    RewardBG.clear();
    Rewards.clear();
    for (const Ref<GameObject>& entry : ListOfLevels) {
        GameObject* picture = ChildOf(entry.Get(), 0);
        GameObject* number = ChildOf(picture, 0);
        GameObject* plate = ChildOf(picture, 1);
        GameObject* reward = ChildOf(plate, 0);
        ListOfLevelNoText.emplace_back(number ? number->GetComponent<Text>() : nullptr);
        LevelImages.emplace_back(picture ? picture->GetComponent<Image>() : nullptr);
        RewardBG.emplace_back(plate ? plate->GetComponent<Image>() : nullptr);
        Rewards.emplace_back(reward ? reward->GetComponent<Text>() : nullptr);
    }
}

void LevelSelectionHandler::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    for (auto* list : {&Level_Sets, &ListOfLevels, &LockIcons, &UnlockIcons}) list->clear();
    ListOfLevelNoText.clear();
    LevelImages.clear();
    RewardBG.clear();
    Rewards.clear();
    worldButtons.clear();
    worldSpritesToAssign.clear();
    GreenPath.Reset();
    BluePath.Reset();
    horizontalScroll.Reset();
    worldName.Reset();
    CurrentWorldImage.Reset();
    worldSelectionPanel.Reset();
    levelSelectionPanel.Reset();
}

bool LevelSelectionHandler::levelPanelShown() const {
    const GameObject* panel = levelSelectionPanel.Get();
    return panel && panel->activeSelf();
}

void LevelSelectionHandler::WorldSelection() {
    SetActive(worldSelectionPanel, true);
    SetActive(levelSelectionPanel, false);
    const int open = SV::_iUnlockedWorldsCount();
    // The bound is inclusive, so the first world opens even with a count of 0, and a count of 2
    // opens worlds 1 to 3. Indexes beyond the lists are skipped, since At returns null for them.
    for (int i = 0; i <= open; ++i) {
        if (Button* button = At(worldButtons, i)) button->interactable = true;
        // A world that can be chosen wears its open icon instead of its lock.
        if (GameObject* lock = At(LockIcons, i)) lock->SetActive(false);
        if (GameObject* unlock = At(UnlockIcons, i)) unlock->SetActive(true);
    }
    if (AdManager* ads = AdManager::Instance) ads->RunActions(PageType::WorldSelection, 1, 0);
}

void LevelSelectionHandler::SelectLevelsInWorld(int worldNo) {
    for (const Ref<GameObject>& set : Level_Sets) SetActive(set, false);
    if (worldNo >= 1 && worldNo <= kWorlds) {
        // Has to be stored before checkLocks runs, since ShownWorld derives the world from it.
        SV::UnlockedTheme = SV::ThemeId(worldNo);
        if (GameObject* set = At(Level_Sets, worldNo - 1)) set->SetActive(true);
    } else if (GameObject* first = At(Level_Sets, 0)) {
        first->SetActive(true);
    }
    SetActive(worldSelectionPanel, false);
    SetActive(levelSelectionPanel, true);
    checkLocks();
    // Keys and the gamepad start on the newest open level of the map.
    GameObject* panel = levelSelectionPanel.Get();
    FocusScope* scope = panel ? panel->GetComponent<FocusScope>() : nullptr;
    const int world = ShownWorld();
    if (scope && world > 0) {
        // The cap stops at the shown world's last level: with 23 levels unlocked, world 2 gives
        // min(23, 20) - 1 = 19, its tenth button, and world 3 gives 22, the button of level 23.
        const int newest = std::min(SV::_iUnlockedLevels(), kLevelsPerWorld * world) - 1;
        Image* picture = At(LevelImages, newest);
        scope->defaultButton = Ref<Button>(picture ? picture->GetComponent<Button>() : nullptr);
    }
    if (AdManager* ads = AdManager::Instance) {
        ads->RunActions(PageType::LvlSelection, 1, 0);
        ads->RunActions(Actiontype::World_Play, 1, 0);
    }
}

void LevelSelectionHandler::checkLocks() {
    const int world = ShownWorld();
    if (world == 0) return;
    const int a = SV::_iUnlockedLevels();
    const int base = kLevelsPerWorld * (world - 1);
    // Index a is the level after the newest open one, because the counter is one-based and the
    // list zero-based. Its plate becomes visible while its button stays as it was; in the last
    // world the plate of the newest open level is used instead.
    const int plate = world < kWorlds ? a : a - 1;
    if (Image* image = At(RewardBG, plate)) image->gameObject().SetActive(true);
    PathUpdate(a);
    // With 13 levels unlocked in world 2, base is 10 and images 10 to 12 open, which are levels 11
    // to 13. A counter that has not reached the world, say 8, opens nothing.
    if (base <= a - 1 && a - 1 <= base + kLevelsPerWorld) {
        for (int i = base; i <= a - 1; ++i) LevelImageUpdate(i);
    }
}

void LevelSelectionHandler::LevelImageUpdate(int loopNo) {
    Image* picture = At(LevelImages, loopNo);
    if (picture) {
        if (Button* button = picture->GetComponent<Button>()) button->interactable = true;
    }
    if (Image* plate = At(RewardBG, loopNo)) {
        plate->gameObject().SetActive(true);
        plate->sprite = RewardUnLockedBG;
    }
    if (picture && picture->sprite == CurrentLevelSprite) {
        if (Text* reward = At(Rewards, loopNo)) reward->color = LevelUnlockedTextColor;
    }
}

void LevelSelectionHandler::PathUpdate(int currentUnlockedLevel) {
    const int world = ShownWorld();
    // Turns the global number into a position on the map: 13 in world 2 becomes 13 - 10 = 3,
    // giving green 0.125 and blue 0.875. Outside 1 to 10 the road keeps its last look.
    const int p =
        world == 0 ? currentUnlockedLevel : currentUnlockedLevel - kLevelsPerWorld * (world - 1);
    if (p < 1 || p > kLevelsPerWorld) return;
    const RoadRow& row = kRoad[p - 1];
    if (Image* green = GreenPath.Get()) green->SetFillAmount(row.green);
    if (Image* blue = BluePath.Get()) blue->SetFillAmount(row.blue);
    if (ScrollBar* scroll = horizontalScroll.Get()) scroll->value(row.scroll);
}

// Takes a zero-based index, unlike SelectLevelsInWorld, which counts worlds from 1. The picture
// stays as it was when no sprite is listed for the world.
void LevelSelectionHandler::UpdateWorldInfo(int worldNo) {
    if (worldNo < 0 || worldNo >= kWorlds) return;
    if (Text* name = worldName.Get()) name->text = kWorldNames[worldNo];
    if (Image* image = CurrentWorldImage.Get();
        image && static_cast<std::size_t>(worldNo) < worldSpritesToAssign.size())
        image->sprite = worldSpritesToAssign[static_cast<std::size_t>(worldNo)];
}

void LevelSelectionHandler::BtnAct_NextSet(int _Val) {
    // The limit is tested before the step, so with steps of 1 the index stops at 4. Unreadable
    // button text arrives as 0 and just redraws the same world.
    if (SetOfLevelsInd > 3) return;
    SetOfLevelsInd += _Val;
    UpdateWorldInfo(SetOfLevelsInd);
}

void LevelSelectionHandler::BtnAct_PrevSet(int _Val) {
    if (SetOfLevelsInd <= 0) return;
    SetOfLevelsInd -= _Val;
    UpdateWorldInfo(SetOfLevelsInd);
}

void LevelSelectionHandler::SetPosRecentLevel() {
    if (const int index = InfoIndexOf(SV::_iUnlockedLevels()); index >= 0) SetOfLevelsInd = index;
    UpdateWorldInfo(SetOfLevelsInd);
}

void LevelSelectionHandler::SetLevelsPos() {
    UpdateWorldInfo(SetOfLevelsInd);
}

void LevelSelectionHandler::customFunction() {
    // The selected level is read when the delay ends, not when this is called, so a change made in
    // between counts. Going from 50 to 51 still stores the number but leaves the information index
    // alone.
    Invoke("customFunction", kCustomDelay, [this] {
        const int level = SV::_iSelectedLevel() + 1;
        SV::_iSelectedLevel(level);
        if (const int index = InfoIndexOf(level); index >= 0) SetOfLevelsInd = index;
        UpdateWorldInfo(SetOfLevelsInd);
    });
}

void LevelSelectionHandler::LevelLoad(int LevelValue) {
    if (AdManager* ads = AdManager::Instance) ads->RunActions(Actiontype::LvlSelection_Play, 1, 0);
    if (MenuUIManager* menu = MenuUIManager::Instance) {
        if (GameObject* loading = menu->LoadingCanvas.Get()) loading->SetActive(true);
    }
    // Both the level number and the scene name must be in place before the scene change, because
    // the loading screen goes by what is stored here.
    SV::_iSelectedLevel(LevelValue);
    LoadingManager::SceneName = LevelStart::SceneFor(LevelValue);
    engine().scenes().LoadScene("LoadingScene");
}

void LevelSelectionHandler::LoadScene() {
    engine().scenes().LoadScene(1);
}

}  // namespace sw::game
