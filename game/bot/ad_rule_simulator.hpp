#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/services/simulated_ad_network.hpp"

namespace sw::game {

class AdManager;

/// How the simulated players behave.
struct AdSimulationDef {
    int sessions = 100;
    std::uint32_t seed = 1;
    int minLevels = 3, maxLevels = 8;  ///< levels started per session
    double winRate = 0.7;              ///< share of runs that reach the finish
    double savePointRate = 0.5;        ///< share of failed runs that fail after a save point
    double reviveVideoRate = 0.5;      ///< share of revive offers taken with a video
    double doubleCoinsRate = 0.4;      ///< share of double-coins offers taken
    double pauseHomeRate = 0.1;        ///< share of runs left through pause and Home
    double minLevelSeconds = 25, maxLevelSeconds = 70;
    double minMenuSeconds = 4, maxMenuSeconds = 15;
    AdNetworkSettings network;  ///< closes its ads by itself
};

/// What the sessions saw, by page, by action and by rewarded offer.
struct AdSimulationReport {
    struct Page {
        int visits = 0, bannerShown = 0;
    };
    struct Action {
        int reports = 0, turns = 0, shown = 0;
    };
    struct Offer {
        int asked = 0, shown = 0, rewarded = 0;
    };
    std::map<std::string, Page> pages;
    std::map<std::string, Action> actions;
    std::map<std::string, Offer> offers;
    int sessions = 0, levelsPlayed = 0, levelsWon = 0;
    double playSeconds = 0;
    int interstitialsShown = 0, videosShown = 0;

    double AdsPerMinute() const;
    /// A fixed-width table for people.
    std::string Table() const;
    /// The same figures as one JSON document.
    std::string Json() const;
};

/// Plays whole player sessions against the scheduler on a headless engine, with the
/// local ad network and the ad rules of one remote-configuration document, so whoever
/// tunes the rules sees their effect before shipping them.
class AdRuleSimulator {
  public:
    /// Applies the ad rules of a remote document (key -> text) to the scheduler the way the
    /// remote configuration delivers them; throws std::runtime_error naming the key.
    static void ApplyRules(const std::map<std::string, std::string>& remote, AdManager& ads);

    static AdSimulationReport Run(const AdSimulationDef& def,
                                  const std::map<std::string, std::string>& remote);
};

}  // namespace sw::game
