#pragma once

#include <string>

namespace sw {
class Engine;
}

namespace sw::game {

/// The one road of every analytics event to the platform's analytics service: each event
/// also goes to the engine's event trace as "analytics NAME PARAM=VALUE", whether or not a
/// service is installed, so runs and tests see the same lines.
class GameAnalytics {
  public:
    /// Traces and sends one event; throws what the service throws.
    static void Send(Engine& engine, const std::string& name, const std::string& parameter,
                     const std::string& value);

    /// The service's own level-start event for level `n` (the gameplay HUD has started).
    static void LevelStart(Engine& engine, int n);
    /// The service's own level-end event for level `n` (level complete).
    static void LevelEnd(Engine& engine, int n);
    /// "Level_failed" with the service's level parameter.
    static void LevelFailed(Engine& engine, int n);

  private:
    // These go to the service directly, without the remote-config manager; a failure is
    // logged and play goes on.
    static void SendLevelEvent(Engine& engine, const std::string& name, int n);
};

}  // namespace sw::game
