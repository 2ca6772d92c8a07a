#pragma once

#include <functional>
#include <memory>

#include "game/services/ad_controller.hpp"
#include "game/services/ad_manager.hpp"
#include "platform/core/engine.hpp"
#include "platform/services/fake_ad_network.hpp"

namespace sw::test {

/// How a player's rewarded video ends, for tables of cases.
struct VideoOutcome {
    const char* name;
    FakeAdNetwork::Mode mode;
    bool skip;  ///< closed before its end
    bool pays;  ///< what the button promised is due
};

/// Watched to the end; closed early; never filled; watched but the network grants nothing.
inline constexpr VideoOutcome kVideoOutcomes[] = {
    {"watched", FakeAdNetwork::Mode::Fill, false, true},
    {"skipped", FakeAdNetwork::Mode::Fill, true, false},
    {"unfilled", FakeAdNetwork::Mode::NoFill, false, false},
    {"unrewarded", FakeAdNetwork::Mode::NoReward, false, false},
};

/// The persistent ad scheduler and adapter on a scripted network, for a test's engine.
struct FakeAds {
    std::shared_ptr<FakeAdNetwork> net;
    game::AdManager* ads = nullptr;
    game::AdController* adapter = nullptr;

    /// Makes the boot object "Boot" (kept across scene loads) with the scheduler and the
    /// adapter; `setup` fills the scheduler's fields and `more` adds to the object before
    /// their hooks run.
    static FakeAds Build(Engine& engine, FakeAdNetwork::Mode mode = FakeAdNetwork::Mode::Fill,
                         double late = 0, const std::function<void(game::AdManager&)>& setup = {},
                         const std::function<void(GameObject&)>& more = {});
    /// As remote configuration does for a store that has videos: the rewarded rotation is
    /// IronSource alone (the built-in one starts on Admob, which shows nothing here), primed.
    static FakeAds WithVideos(Engine& engine, FakeAdNetwork::Mode mode = FakeAdNetwork::Mode::Fill,
                              double late = 0);

    /// The video on show watched to its end, then closed.
    void Watch() const;
    /// The video on show closed before its end.
    void Skip() const;
    /// The video on show ended as `outcome` says (nothing shows when it was not filled).
    void Answer(const VideoOutcome& outcome) const;
};

}  // namespace sw::test
