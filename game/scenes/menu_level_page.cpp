// The world and level selection page: the world panel (a snap-to-centre list of the five
// worlds and the world information panel with its arrows) and the level panel (one map of
// ten level buttons per world, the road between them and the map's scroll bar).
#include <cstdio>
#include <string>

#include "game/menus/gui_scroll_child_center.hpp"
#include "game/menus/level_selection_handler.hpp"
#include "game/scenes/menu_builder.hpp"
#include "game/scenes/ui_builder.hpp"
#include "game/ui/tween_ls.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/grid_layout.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_bar.hpp"
#include "platform/ui/text.hpp"

namespace sw::game {
namespace {

using LSH = LevelSelectionHandler;

constexpr glm::vec2 kWorldCard{420.0f, 480.0f};
// The level map is wider than the screen; the scroll bar slides it.
constexpr float kMapWidth = 2100.0f;
// The map's view spans the screen: nothing clips the map's buttons, so the screen's own
// edges are where a scrolled map ends.
constexpr float kViewWidth = 1920.0f;
constexpr float kScrollWidth = 1800.0f;
constexpr glm::vec2 kLevelPicture{190.0f, 190.0f};
constexpr glm::vec4 kLevelTint{1.0f, 0.82f, 0.35f, 1.0f};

std::string Number(const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Where level button k (0..9) of a map lies: left to right, up and down along the road.
glm::vec2 LevelSpot(int k) {
    const float x = -kMapWidth / 2 + 250.0f + static_cast<float>(k) * (kMapWidth - 500.0f) / 9.0f;
    return {x, k % 2 == 0 ? 130.0f : -190.0f};
}

void BuildWorldPanel(MenuBuilder& b, GameObject& page, LSH& levels) {
    Engine& engine = b.engine;
    GameObject* panel =
        UiBuilder::MakeImage(engine, page, "WorldPanel", {0, 0}, {1920, 1080}, glm::vec4(0.0f));
    panel->GetComponent<Image>()->enabled(false);
    UiBuilder::MakeText(engine, *panel, "WorldPanelTitle", "CHOOSE A WORLD", {0, 440}, {1200, 120},
                        84);

    // The list's frame catches the drags; the cards inside lie in a grid of equal cells.
    GameObject* list =
        UiBuilder::MakeImage(engine, *panel, "WorldList", {0, 90}, {1920, 540}, glm::vec4(0.0f));
    auto* snap = list->AddComponent<GUI_ScrollChildCenter>();
    GameObject* content = engine.CreateObject("WorldListContent", &list->transform());
    auto* rect = content->AddComponent<RectTransform>();
    rect->pivot = {0.0f, 0.5f};
    rect->sizeDelta = {kWorldCard.x * LSH::kWorlds, kWorldCard.y};
    auto* grid = content->AddComponent<GridLayout>();
    grid->cellSize = kWorldCard;
    grid->columns = LSH::kWorlds;
    content->transform().localPosition({-kWorldCard.x / 2, 0, 0});
    snap->content = Ref<GameObject>(content);

    for (int w = 1; w <= LSH::kWorlds; ++w) {
        const std::string id = Number("World%d", w);
        GameObject* card =
            b.Button(*content, id + "Btn", "", {0, 0}, glm::vec4(1.0f),
                     {b.Call("SelectLevelsInWorld", std::to_string(w))}, kWorldCard - 40.0f);
        card->GetComponent<Image>()->sprite = Number("World%02d", w);
        // The card is a painted view of its world, shown in its own colours.
        card->GetComponent<Image>()->color = glm::vec4(1.0f);
        card->GetComponent<sw::Button>()->interactable =
            false;  // the world panel opens the reached ones
        UiBuilder::MakeText(engine, *card, id + "Name", LSH::kWorldNames[w - 1], {0, -180},
                            {380, 70}, 48);
        GameObject* lock = UiBuilder::MakeImage(engine, *card, id + "Lock", {0, 20}, {140, 140},
                                                glm::vec4(0.1f, 0.1f, 0.1f, 0.85f));
        lock->GetComponent<Image>()->sprite = "Lock";
        lock->GetComponent<Image>()->raycastTarget = false;
        GameObject* open = UiBuilder::MakeImage(engine, *card, id + "Open", {150, 190}, {70, 70},
                                                MenuBuilder::kGreen);
        open->GetComponent<Image>()->sprite = "Open";
        open->GetComponent<Image>()->raycastTarget = false;
        levels.worldButtons.emplace_back(card->GetComponent<sw::Button>());
        levels.LockIcons.emplace_back(lock);
        levels.UnlockIcons.emplace_back(open);
        levels.worldSpritesToAssign.push_back(Number("World%02d", w));
    }

    GameObject* info = b.Panel(*panel, "WorldInfo", "", {0, -330}, {1000, 240});
    Text* name = UiBuilder::MakeText(engine, *info, "WorldInfoName", LSH::kWorldNames[0], {80, 0},
                                     {520, 90}, 60);
    GameObject* picture = UiBuilder::MakeImage(engine, *info, "WorldInfoImage", {-260, 0},
                                               {200, 200}, glm::vec4(1.0f));
    picture->GetComponent<Image>()->sprite = "World01";
    b.Button(*info, "WorldPrevBtn", "<", {-440, 0}, MenuBuilder::kBlue,
             {b.Call("BtnAct_PrevSet", "1")}, {100, 160}, 72);
    b.Button(*info, "WorldNextBtn", ">", {440, 0}, MenuBuilder::kBlue,
             {b.Call("BtnAct_NextSet", "1")}, {100, 160}, 72);
    levels.worldName = Ref<Text>(name);
    levels.CurrentWorldImage = Ref<Image>(picture->GetComponent<Image>());
    levels.worldSelectionPanel = Ref<GameObject>(panel);
}

GameObject* BuildLevelButton(MenuBuilder& b, GameObject& set, int level) {
    Engine& engine = b.engine;
    const std::string id = Number("Level%d", level);
    // The button: its picture (the pressable part) holds the number and the reward plate;
    // the badge beside it goes once the level has been completed.
    GameObject* button = engine.CreateObject(id, &set.transform());
    auto* rect = button->AddComponent<RectTransform>();
    rect->sizeDelta = {kLevelPicture.x, kLevelPicture.y + 80};
    rect->anchoredPosition(LevelSpot((level - 1) % LSH::kLevelsPerWorld));
    GameObject* picture = b.Button(*button, id + "Pic", "", {0, 30}, kLevelTint,
                                   {b.Call("LevelLoad", std::to_string(level))}, kLevelPicture);
    picture->GetComponent<Image>()->sprite = "Level_Current";
    picture->GetComponent<sw::Button>()->interactable = false;
    UiBuilder::MakeText(engine, *picture, id + "No", "", {0, 10}, {170, 110}, 84);
    GameObject* plate = UiBuilder::MakeImage(engine, *picture, id + "Plate", {0, -130}, {200, 70},
                                             MenuBuilder::kPanel);
    plate->GetComponent<Image>()->sprite = "Reward_Locked";
    Text* reward = UiBuilder::MakeText(engine, *plate, id + "Reward", "", {0, 0}, {190, 60}, 40);
    reward->color = {0.7f, 0.7f, 0.7f, 1.0f};
    GameObject* badge = UiBuilder::MakeImage(engine, *button, id + "Badge", {80, 120}, {60, 60},
                                             MenuBuilder::kOrange);
    badge->GetComponent<Image>()->sprite = "Star_Empty";
    badge->GetComponent<Image>()->raycastTarget = false;
    return button;
}

void BuildLevelPanel(MenuBuilder& b, GameObject& page, LSH& levels) {
    Engine& engine = b.engine;
    GameObject* panel =
        UiBuilder::MakeImage(engine, page, "LevelPanel", {0, 0}, {1920, 1080}, glm::vec4(0.0f));
    panel->GetComponent<Image>()->enabled(false);
    UiBuilder::MakeText(engine, *panel, "LevelPanelTitle", "CHOOSE A LEVEL", {0, 440}, {1200, 120},
                        84);
    // Above the strip a banner ad takes at the foot of the screen, so it stays pressable.
    b.Button(*panel, "LevelPanelWorldsBtn", "WORLDS", {-740, -400}, MenuBuilder::kGrey,
             {b.Call("WorldSelection")}, {300, 90});

    GameObject* view =
        UiBuilder::MakeImage(engine, *panel, "LevelMapView", {0, 20}, {kViewWidth, 640},
                             glm::vec4(0.05f, 0.08f, 0.12f, 0.88f));
    GameObject* map = engine.CreateObject("LevelMap", &view->transform());
    map->AddComponent<RectTransform>()->sizeDelta = {kMapWidth, 600};

    // The road: blue for what lies ahead, green over it for what has been reached.
    GameObject* blue = UiBuilder::MakeImage(engine, *map, "BluePath", {0, -30},
                                            {kMapWidth - 300, 40}, MenuBuilder::kBlue);
    GameObject* green = UiBuilder::MakeImage(engine, *map, "GreenPath", {0, -30},
                                             {kMapWidth - 300, 40}, MenuBuilder::kGreen);
    for (GameObject* road : {blue, green}) {
        auto* image = road->GetComponent<Image>();
        image->type = Image::Type::Filled;
        image->fillMethod = Image::FillMethod::Horizontal;
        image->raycastTarget = false;
    }
    blue->GetComponent<Image>()->fillOrigin = 1;
    green->GetComponent<Image>()->SetFillAmount(0.0f);
    levels.GreenPath = Ref<Image>(green->GetComponent<Image>());
    levels.BluePath = Ref<Image>(blue->GetComponent<Image>());

    for (int w = 1; w <= LSH::kWorlds; ++w) {
        GameObject* set = engine.CreateObject(Number("LevelSet%d", w), &map->transform());
        set->AddComponent<RectTransform>()->sizeDelta = {kMapWidth, 600};
        for (int k = 1; k <= LSH::kLevelsPerWorld; ++k)
            levels.ListOfLevels.emplace_back(
                BuildLevelButton(b, *set, LSH::kLevelsPerWorld * (w - 1) + k));
        levels.Level_Sets.emplace_back(set);
        set->SetActive(w == 1);
    }

    GameObject* bar = UiBuilder::MakeImage(engine, *panel, "LevelMapScroll", {0, -330},
                                           {kScrollWidth, 36}, glm::vec4(0.2f, 0.22f, 0.28f, 1.0f));
    auto* scroll = bar->AddComponent<ScrollBar>();
    scroll->size = kViewWidth / kMapWidth;
    Ref<GameObject> mapRef(map);
    scroll->AddListener([mapRef](float value) {
        GameObject* m = mapRef.Get();
        if (!m) return;
        glm::vec3 p = m->transform().localPosition();
        p.x = (kMapWidth - kViewWidth) * (0.5f - value);
        m->transform().localPosition(p);
    });
    // Where value 0 puts the map; the bar tells only of changes.
    map->transform().localPosition({(kMapWidth - kViewWidth) * 0.5f, 0, 0});
    levels.horizontalScroll = Ref<ScrollBar>(scroll);

    levels.CurrentLevelSprite = "Level_Current";
    levels.LevelCompletedSprite = "Level_Completed";
    levels.RewardUnLockedBG = "Reward_Unlocked";
    levels.LevelUnlockedTextColor = {1.0f, 0.85f, 0.25f, 1.0f};
    levels.LevelCompletedTextColor = {0.45f, 0.95f, 0.45f, 1.0f};
    levels.levelSelectionPanel = Ref<GameObject>(panel);
    panel->SetActive(false);
}

}  // namespace

void BuildMenuLevelPage(MenuBuilder& b) {
    GameObject* page = b.Page("LevelSelectionPage");
    page->AddComponent<Tween_LS>();
    GameObject* handler = b.controllers;
    LSH& levels = *handler->AddComponent<LevelSelectionHandler>();
    b.levels = &levels;
    BuildWorldPanel(b, *page, levels);
    BuildLevelPanel(b, *page, levels);
    b.CoinCounter(*page, "LevelCoins", {730, 470});
    GameObject* back = b.BackButton(*page, "LevelBackBtn");
    // One scope per panel, as only one shows at a time; the level handler moves the focus
    // onto the newest open level when a world's map opens.
    b.Focus(*levels.worldSelectionPanel.Get(), b.engine.FindIncludingInactive("World1Btn"), back);
    b.Focus(*levels.levelSelectionPanel.Get(), nullptr, back);
}

}  // namespace sw::game
