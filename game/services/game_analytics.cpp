/*
 * Writes each event to the engine's trace and then passes it to the analytics service if one is
 * installed. The level methods go through SendLevelEvent, which catches what Send lets through.
 */
#include "game/services/game_analytics.hpp"

#include <exception>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/services/analytics_service.hpp"

namespace sw::game {

void GameAnalytics::Send(Engine& engine, const std::string& name, const std::string& parameter,
                         const std::string& value) {
    // Traced before the service is called, so the line is there even when LogEvent throws.
    engine.trace().Emit("analytics " + name + " " + parameter + "=" + value);
    if (AnalyticsService* service = engine.Service<AnalyticsService>())
        service->LogEvent({name, parameter, value});
}

void GameAnalytics::SendLevelEvent(Engine& engine, const std::string& name, int n) {
    try {
        // The level travels as text: n = 7 is sent as "Level_7".
        Send(engine, name, AnalyticsService::kParameterLevelName, "Level_" + std::to_string(n));
    } catch (const std::exception& e) {
        Log::Error("analytics: level event " + name + " not sent: " + e.what());
    }
}

void GameAnalytics::LevelStart(Engine& engine, int n) {
    SendLevelEvent(engine, AnalyticsService::kEventLevelStart, n);
}

void GameAnalytics::LevelEnd(Engine& engine, int n) {
    SendLevelEvent(engine, AnalyticsService::kEventLevelEnd, n);
}

void GameAnalytics::LevelFailed(Engine& engine, int n) {
    SendLevelEvent(engine, "Level_failed", n);
}

}  // namespace sw::game
