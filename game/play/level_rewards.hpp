#pragma once

#include <string>
#include <vector>

#include "platform/core/ref.hpp"

namespace sw {
class GameObject;
}

namespace sw::game {

/// The stored side of a level completion: one-time bonuses, the special-vehicle double
/// reward, the next level and world, vehicle awards and the unlocked-levels achievement.
/// Every step reads the store and writes it at once; the level-complete page of the HUD
/// runs them in order and shows what they decided.
class LevelRewards {
  public:
    /// A world opened by a completion: its number (2..5), or 0 when none opened.
    struct OpenedWorld {
        int world = 0;
    };

    /// Coin reward S of level `n` (1..50).
    static int LevelScore(int n);
    /// True when `n` is a level number the tables cover.
    static bool IsLevel(int n);

    /// The one-time coin bonus of level `n`, if still unpaid: marks its flag and returns
    /// its index in `RewardCoinsAtLevelNo` (−1 when there is none to pay).
    static int ClaimOneTimeBonus(int n);
    /// The special-vehicle double reward of level `n` played with `vehicle`, if still
    /// unpaid: marks its flag and returns its index (0 for level 20, 1 for level 45; −1
    /// when there is none).
    static int ClaimSpecificCar2X(int n, const GameObject* vehicle,
                                  const std::vector<Ref<GameObject>>& SpecificCar);
    /// Raises the current world's counter when level `n` is the newest open one.
    static void OpenNextLevel(int n);
    /// Opens the next world once the current world's counter has passed its fifth level;
    /// switches `UnlockedTheme` to it.
    static OpenedWorld OpenNextWorld();
    /// Index 0..4 (5, 10, 15, 20 and 30 levels) of the unlocked-levels achievement that a
    /// world counter of `counter` earns, or −1 below 5.
    static int UnlockedLevelsAchievementIndex(int counter);
    /// The vehicle awarded by level `n` (2 or 4) when it is not owned yet: owned, selected
    /// and its award flag marked. −1 when nothing is awarded.
    static int AwardVehicle(int n);

    /// The in-memory split form of a flag list, filled from the store when it holds fewer
    /// than `count` items (a gameplay scene started without the menu).
    static std::vector<std::string>& SplitFlagsInMemory(std::vector<std::string>& split,
                                                        const std::string& stored,
                                                        std::size_t count);
    /// Marks item `k` of a stored flag list of `count` items and keeps the split form.
    static std::string MarkStoredFlag(const std::string& stored, std::size_t count, std::size_t k,
                                      std::vector<std::string>& split);
};

}  // namespace sw::game
