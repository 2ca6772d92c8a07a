/*
 * Decides what a finished level earns and records it at once through StaticVariables and
 * MyGamePrefs. One-time awards share a pattern: find the level in a table, check its flag in the
 * in-memory list, then mark the flag in the stored list and refresh the in-memory one. Progress
 * works through the current world's counter, which OpenNextLevel raises and OpenNextWorld then
 * compares with a table. Callers must therefore keep that order. Methods that find nothing to
 * award return −1, or world 0 for OpenNextWorld.
 */
#include "game/play/level_rewards.hpp"

#include "game/state/my_game_prefs.hpp"
#include "game/state/rs_set_prefs_hash.hpp"
#include "game/state/static_variables.hpp"

namespace sw::game {
namespace {

using SV = StaticVariables;

constexpr int kLevelCount = 50;
constexpr std::size_t kBonusFlags = 3;
// The list has four places although ClaimSpecificCar2X looks at the first two; marking one pads a
// short list to all four.
constexpr std::size_t kCar2XFlags = 4;
constexpr std::size_t kCarFlags = 2;

// One row per step: with this theme current, this counter and this many worlds unlocked, open
// nextWorld. All three must match, so a world that was already opened is not opened again.
struct WorldOpening {
    const char* theme;
    int counterAt;
    int worldCount;
    int nextWorld;
};

// Entry n−1 of UnlockWorldAtLevelNo is the counter of world n after its fifth level.
const WorldOpening kWorldOpenings[] = {
    {"Theme01", 6, 0, 2},
    {"Theme02", 16, 1, 3},
    {"Theme03", 26, 2, 4},
    {"Theme04", 36, 3, 5},
};

}  // namespace

bool LevelRewards::IsLevel(int n) {
    // The score table runs on to 100 entries; the game has 50 levels.
    return n >= 1 && n <= kLevelCount;
}

int LevelRewards::LevelScore(int n) {
    return IsLevel(n) ? SV::EachLevelScore[static_cast<std::size_t>(n - 1)] : 0;
}

// An in-memory list that is long enough is used as it is; the stored text is consulted just when
// it is too short. The result refers to the caller's own list, not to a copy.
std::vector<std::string>& LevelRewards::SplitFlagsInMemory(std::vector<std::string>& split,
                                                           const std::string& stored,
                                                           std::size_t count) {
    if (split.size() < count) split = SV::SplitFlags(stored);
    if (split.size() < count) split.resize(count, "0");
    return split;
}

// Builds on the stored text, so the other flags keep their stored values, then copies the result
// to the in-memory list. k must be below count. A stored single "0" with count 3 and k = 1 becomes
// the items 0, 1, 0.
std::string LevelRewards::MarkStoredFlag(const std::string& stored, std::size_t count,
                                         std::size_t k, std::vector<std::string>& split) {
    std::vector<std::string> items = SV::SplitFlags(stored);
    // A short stored list would drop the mark and let the award be paid again.
    if (items.size() < count) items.resize(count, "0");
    items[k] = "1";
    split = items;
    return SV::JoinFlags(items);
}

int LevelRewards::ClaimOneTimeBonus(int n) {
    auto& split = SplitFlagsInMemory(SV::splittedRewardBool, SV::_iRewardBools(), kBonusFlags);
    for (std::size_t k = 0; k < SV::RewardCoinsAtLevelNo.size() && k < kBonusFlags; ++k) {
        if (n != SV::RewardCoinsAtLevelNo[k] || split[k] != "0") continue;
        // The flag is stored before the caller pays the coins, so a second claim for the same
        // level finds it taken.
        SV::_iRewardBools(
            MarkStoredFlag(SV::_iRewardBools(), kBonusFlags, k, SV::splittedRewardBool));
        return static_cast<int>(k);
    }
    return -1;
}

int LevelRewards::ClaimSpecificCar2X(int n, const GameObject* vehicle,
                                     const std::vector<Ref<GameObject>>& SpecificCar) {
    auto& split =
        SplitFlagsInMemory(SV::splitCar2XRewardBool, SV::_iCar2XRewardBools(), kCar2XFlags);
    // Only the first two entries of the table have a vehicle to play them with.
    for (std::size_t k = 0; k < 2; ++k) {
        if (n != SV::SpecificCar2XRewardAtLevelNo[k]) continue;
        const GameObject* wanted = k < SpecificCar.size() ? SpecificCar[k].Get() : nullptr;
        // The null test is needed because wanted can be null too, and two nulls would compare
        // equal. A wrong vehicle leaves the flag unmarked, so the level can still earn the reward
        // later with the right one.
        if (!vehicle || vehicle != wanted || split[k] != "0") return -1;
        SV::_iCar2XRewardBools(
            MarkStoredFlag(SV::_iCar2XRewardBools(), kCar2XFlags, k, SV::splitCar2XRewardBool));
        return static_cast<int>(k);
    }
    return -1;
}

void LevelRewards::OpenNextLevel(int n) {
    const int counter = SV::_iUnlockedLevels();
    // With the counter at 4, finishing level 3 changes nothing and finishing level 4 makes it 5.
    // The second condition stops the counter at the total.
    if (n >= counter && counter < SV::_iTotalLevels()) SV::_iUnlockedLevels(counter + 1);
}

LevelRewards::OpenedWorld LevelRewards::OpenNextWorld() {
    const int counter = SV::_iUnlockedLevels();
    for (const WorldOpening& opening : kWorldOpenings) {
        if (SV::UnlockedTheme != opening.theme) continue;
        if (counter != opening.counterAt || SV::_iUnlockedWorldsCount() != opening.worldCount)
            return {};
        // The theme changes before the counter is written, because the counter belongs to the
        // current world.
        SV::UnlockedTheme = SV::ThemeId(opening.nextWorld);
        SV::_iUnlockedWorldsCount(opening.worldCount + 1);
        // Each world starts ten levels after the one before: world 2 at 11, world 3 at 21.
        SV::_iUnlockedLevels(10 * (opening.nextWorld - 1) + 1);
        return {opening.nextWorld};
    }
    return {};
}

int LevelRewards::UnlockedLevelsAchievementIndex(int counter) {
    // Ordered from high to low so that the first match is the highest one reached. A counter of 17
    // passes 15 at i = 2 and gives index 2.
    static const int kThresholds[] = {30, 20, 15, 10, 5};
    for (int i = 0; i < 5; ++i) {
        if (counter >= kThresholds[i]) return 4 - i;
    }
    return -1;
}

int LevelRewards::AwardVehicle(int n) {
    auto& split = SplitFlagsInMemory(SV::splitUnlockCarBool, SV::_iUnlockCarBools(), kCarFlags);
    static const int kVehicles[] = {2, 4};
    for (std::size_t k = 0; k < kCarFlags; ++k) {
        if (n != SV::UnlockCarAtLevelNo[k]) continue;
        if (split[k] != "0") return -1;
        // Without the garage's first write the text is empty, and marking one character
        // would pad it with zeros and take vehicle 0 away.
        RS_SetPrefsHash::SetHashPrefs_String(MyGamePrefs::UnlockedCars,
                                             MyGamePrefs::InitialUnlockedCars);
        const int vehicle = kVehicles[k];
        // An owned vehicle is not awarded again, and the player's current selection is left alone.
        if (MyGamePrefs::IsVehicleOwned(vehicle)) return -1;
        SV::_iSelectedVechicle(vehicle);
        MyGamePrefs::MarkVehicleOwned(vehicle);
        // Marked last: if the run ends before this, the ownership test above still prevents a
        // second award.
        SV::_iUnlockCarBools(
            MarkStoredFlag(SV::_iUnlockCarBools(), kCarFlags, k, SV::splitUnlockCarBool));
        return vehicle;
    }
    return -1;
}

}  // namespace sw::game
