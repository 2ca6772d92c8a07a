#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace sw {
class Button;
class Image;
class ScrollBar;
class Text;
}  // namespace sw

namespace sw::game {

/// The world and level selection page: the world panel with its information panel and the
/// level panel of the chosen world, whose ten buttons open as the world's counter grows
/// and whose road shows how far the player has come. Starting a level stores it, names its
/// world's scene for the loading screen and leaves for "LoadingScene". Reached through
/// `Instance`.
class LevelSelectionHandler : public Component {
  public:
    static LevelSelectionHandler* Instance;

    static constexpr int kWorlds = 5;
    static constexpr int kLevelsPerWorld = 10;
    /// Seconds `customFunction` waits.
    static constexpr double kCustomDelay = 0.1;
    /// World display names, index 0..4.
    static const char* const kWorldNames[kWorlds];

    std::vector<Ref<GameObject>> Level_Sets;    ///< entry n−1: world n's level buttons
    std::vector<Ref<GameObject>> ListOfLevels;  ///< the 50 level buttons in level order
    // Parallel to ListOfLevels, built when the screen starts.
    std::vector<Ref<Text>> ListOfLevelNoText;
    std::vector<Ref<Image>> LevelImages;  ///< the pictures, each also a button
    std::vector<Ref<Image>> RewardBG;
    std::vector<Ref<Text>> Rewards;

    std::vector<Ref<GameObject>> LockIcons;
    std::vector<Ref<GameObject>> UnlockIcons;
    std::string CurrentLevelSprite;
    std::string LevelCompletedSprite;
    std::string RewardUnLockedBG;
    glm::vec4 LevelCompletedTextColor{1.0f};
    glm::vec4 LevelUnlockedTextColor{1.0f};
    Ref<Image> GreenPath;
    Ref<Image> BluePath;
    Ref<ScrollBar> horizontalScroll;
    Ref<Text> worldName;
    Ref<Image> CurrentWorldImage;
    std::vector<std::string> worldSpritesToAssign;  ///< index 0..4
    Ref<GameObject> worldSelectionPanel;
    Ref<GameObject> levelSelectionPanel;
    std::vector<Ref<Button>> worldButtons;  ///< entry i: world i+1
    int divideNo = 0;
    int SetOfLevelsInd = 0;

    void OnCreate() override;
    void OnDestroy() override;

    void WorldSelection();
    /// worldNo 1..5; any other value shows world 1's set and keeps the theme.
    void SelectLevelsInWorld(int worldNo);
    void checkLocks();
    void PathUpdate(int currentUnlockedLevel);
    void LevelImageUpdate(int loopNo);
    /// worldNo 0..4.
    void UpdateWorldInfo(int worldNo);
    void BtnAct_NextSet(int _Val);
    void BtnAct_PrevSet(int _Val);
    void SetPosRecentLevel();
    void SetLevelsPos();
    void customFunction();
    /// Starts level `LevelValue` (global number 1..50).
    void LevelLoad(int LevelValue);
    void LoadScene();
    /// Kept for the garage, which calls it; there is nothing to recolour.
    void LevelBtnColorChanger() {}

    // The same operations with the number as a button's text argument.
    void SelectLevelsInWorld(const std::string& worldNo) {
        SelectLevelsInWorld(ParseNumber(worldNo));
    }
    void LevelLoad(const std::string& LevelValue) { LevelLoad(ParseNumber(LevelValue)); }
    void BtnAct_NextSet(const std::string& _Val) { BtnAct_NextSet(ParseNumber(_Val)); }
    void BtnAct_PrevSet(const std::string& _Val) { BtnAct_PrevSet(ParseNumber(_Val)); }

    /// The level panel of a world is showing.
    bool levelPanelShown() const;

  private:
    /// A button's text argument as a number; 0 (no world, no level) when unreadable.
    static int ParseNumber(const std::string& text);
    void BuildLists();
    /// The world (1..5) whose theme id is in `UnlockedTheme`, or 0.
    static int ShownWorld();
};

}  // namespace sw::game
