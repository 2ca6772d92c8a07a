/*
 * Sets up and clears away a test's ad objects while collecting what the engine trace and the log
 * report. SetUp attaches the listeners before Build creates the objects, so lines from their
 * creation are captured too. Count and Logged then search those collected lines.
 */
#include "tests/support/ad_fixture.hpp"

#include <algorithm>

#include "game/state/static_variables.hpp"
#include "platform/core/log.hpp"
#include "platform/services/fake_remote_config.hpp"
#include "tests/support/fake_ads.hpp"

namespace sw::test {

void AdFixture::SetUp() {
    trace.clear();
    logs.clear();
    Log::SetStderrEnabled(false);
    game::StaticVariables::ResetRunState();
    traceId_ = engine.trace().AddListener([this](const std::string& e) { trace.push_back(e); });
    logId_ = Log::AddListener([this](LogLevel, std::string_view text) { logs.emplace_back(text); });
    // Remote configuration that never answers: the boot's hand-off stays out of the way.
    engine.SetService<RemoteConfigService>(
        std::make_shared<FakeRemoteConfig>(engine, FakeRemoteConfig::Outcome::Pending, 1e9));
}

// Objects go first, while the listeners are still attached. Both listeners capture this fixture
// and must be removed before it dies, and the static AdManager hooks are cleared so that nothing
// set by one test reaches the next.
void AdFixture::TearDown() {
    engine.DestroyAll();
    engine.trace().RemoveListener(traceId_);
    Log::RemoveListener(logId_);
    Log::SetStderrEnabled(true);
    game::AdManager::OpenMenuAdPage = nullptr;
    game::AdManager::OpenRatePage = nullptr;
}

void AdFixture::Build(const std::function<void(game::AdManager&)>& setup, FakeAdNetwork::Mode mode,
                      double late) {
    FakeAds made = FakeAds::Build(engine, mode, late, setup, [](GameObject& root) {
        root.AddComponent<game::FirebaseController>()->IsReadyToLoadScene = true;
    });
    net = made.net;
    ads = made.ads;
    adapter = made.adapter;
    // One frame runs at once, so tests start with the new objects already updated.
    Frames();
}

void AdFixture::Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
}

int AdFixture::Count(const std::string& line) const {
    return static_cast<int>(std::count(trace.begin(), trace.end(), line));
}

int AdFixture::Logged(const std::string& prefix) const {
    return static_cast<int>(std::count_if(
        logs.begin(), logs.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

}  // namespace sw::test
