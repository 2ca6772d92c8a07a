#pragma once

#include <deque>
#include <string>

#include "platform/services/simulated_ad_network.hpp"

namespace sw {

/// The ad network for tests and scripts: every load answers as the test chose (filled or
/// not, after how long), and no ad closes by itself; the test closes it, runs a video to
/// its end or grants its reward.
class FakeAdNetwork final : public SimulatedAdNetwork {
  public:
    enum class Mode { Fill, NoFill, NoReward, Late };

    FakeAdNetwork(Engine& engine, Mode mode, double lateSeconds = 0);

    /// Parses "fill", "nofill", "noreward" and "late@SECONDS"; false on anything else.
    static bool ParseMode(const std::string& text, Mode& mode, double& lateSeconds);

    /// The next load (of any kind) answers `filled` after `seconds`; queued in order,
    /// ahead of the mode's answer.
    void QueueLoad(bool filled, double seconds = 0);
    Mode mode() const { return mode_; }

  protected:
    LoadOutcome NextLoad(Format format) override;

  private:
    Mode mode_;
    double lateSeconds_;
    std::deque<LoadOutcome> queued_;
};

}  // namespace sw
