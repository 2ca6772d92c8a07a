#pragma once

#include <string>
#include <vector>

namespace sw {
class PrefStore;
}

namespace sw::game {

/// The game's stored progress and settings, the progression tables and the in-memory
/// flags that several scenes share. Every accessor reads from and writes straight to the
/// preference store of the running engine; nothing is cached.
class StaticVariables {
  public:
    // Key texts.
    static const std::string _Sounds;
    static const std::string _Music;
    static const std::string _sSelectedLevel;
    static const std::string _sTotalCoins;
    static const std::string _sSelectedVechicle;
    static const std::string _sHomeOrGarage;
    static const std::string _sTotalLevels;
    static const std::string _sUnlockedLevels;
    static const std::string _sHelp;
    static const std::string _sUnlockedWorldsCount;
    static const std::string _SCompletedLevels;
    static const std::string _savepointHelp;
    static const std::string _sUnlockCarBool;
    static const std::string _sRewardBools;
    static const std::string _sCar2XRewardBools;

    // Text accessors.
    static std::string _Soundss();
    static void _Soundss(const std::string& value);
    static std::string _Musicc();
    static void _Musicc(const std::string& value);
    static std::string _iHomeOrGarage();
    static void _iHomeOrGarage(const std::string& value);
    static std::string _iUnlockCarBools();
    static void _iUnlockCarBools(const std::string& value);
    static std::string _iRewardBools();
    static void _iRewardBools(const std::string& value);
    static std::string _iCar2XRewardBools();
    static void _iCar2XRewardBools(const std::string& value);

    // Whole-number accessors.
    static int _iSelectedLevel();
    static void _iSelectedLevel(int value);
    static int _iTotalCoins();
    static void _iTotalCoins(int value);
    static int _iSelectedVechicle();
    static void _iSelectedVechicle(int value);
    static int _iTotalLevels();
    static void _iTotalLevels(int value);
    /// The counter of the world named by `UnlockedTheme` at the moment of the call.
    static int _iUnlockedLevels();
    static void _iUnlockedLevels(int value);
    static int _iHelp();
    static void _iHelp(int value);
    static int _iUnlockedWorldsCount();
    static void _iUnlockedWorldsCount(int value);
    static int _iCompletedLevels();
    static void _iCompletedLevels(int value);
    static int _isavepointHelp();
    static void _isavepointHelp(int value);

    // Progression tables.
    static const std::vector<int> EachLevelScore;
    static const std::vector<int> UnlockWorldAtLevelNo;
    static const std::vector<int> UnlockCarAtLevelNo;
    static const std::vector<int> RewardCoinsAtLevelNo;
    static const std::vector<int> SpecificCar2XRewardAtLevelNo;

    // In-memory state shared between scenes for the whole run.
    static std::string UnlockedTheme;
    static std::string _levelsString;
    static std::vector<std::string> splitUnlockCarBool;
    static std::vector<std::string> splittedRewardBool;
    static std::vector<std::string> splitCar2XRewardBool;
    static bool _dailyBonusDiplayed;
    static bool _dailyBonusShown;
    static bool _onClaimButtonClick;
    static int daysPassed;
    static int daysPassed_Launch;
    static int displayDate_Counter;
    static int rateus_levelCouter;
    static int _extra2x;

    /// The in-memory fields as they are when the program starts (tests start runs anew).
    static void ResetRunState();

    /// Theme id of world `world` (1..5): "Theme01".."Theme05".
    static std::string ThemeId(int world);
    /// Splits a flag list at ",".
    static std::vector<std::string> SplitFlags(const std::string& text);
    /// Joins flag items with ",".
    static std::string JoinFlags(const std::vector<std::string>& items);
    /// True when item `index` of the flag list text is "1".
    static bool FlagDone(const std::string& text, int index);
    /// The flag list text with item `index` set to "1" (unchanged when out of range).
    static std::string MarkFlag(const std::string& text, int index);

    /// The running engine's preference store.
    static PrefStore& Store();
};

}  // namespace sw::game
