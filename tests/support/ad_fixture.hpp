#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/services/ad_controller.hpp"
#include "game/services/ad_manager.hpp"
#include "game/services/firebase_controller.hpp"
#include "platform/core/engine.hpp"
#include "platform/services/fake_ad_network.hpp"

namespace sw::test {

/// The persistent ad objects (scheduler, adapter, analytics) on the scripted network,
/// with the run's trace and log lines collected.
struct AdFixture : ::testing::Test {
    Engine engine;
    std::shared_ptr<FakeAdNetwork> net;
    game::AdManager* ads = nullptr;
    game::AdController* adapter = nullptr;
    std::vector<std::string> trace;
    std::vector<std::string> logs;

    void SetUp() override;
    void TearDown() override;
    /// Makes the boot object; `setup` fills the scheduler's fields before its hooks run.
    void Build(const std::function<void(game::AdManager&)>& setup = {},
               FakeAdNetwork::Mode mode = FakeAdNetwork::Mode::Fill, double late = 0);
    void Frames(int n = 1);
    /// Trace lines equal to `line`.
    int Count(const std::string& line) const;
    /// Log lines that start with `prefix`.
    int Logged(const std::string& prefix) const;

  private:
    int traceId_ = 0;
    int logId_ = 0;
};

}  // namespace sw::test
