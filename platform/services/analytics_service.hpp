#pragma once

#include <string>

namespace sw {

/// One analytics event: a name and exactly one text parameter (either may be empty).
struct AnalyticsEvent {
    std::string name;
    std::string parameter;
    std::string value;
};

/// Named events with one text parameter, kept on the device and handed on to a collector.
class AnalyticsService {
  public:
    /// The service's own level events and their parameter. The game sends the level start,
    /// the level end and its fail event under these rather than names of its own, so a
    /// collector can read level funnels without knowing the game's event names.
    static constexpr const char* kEventLevelStart = "level_start";
    static constexpr const char* kEventLevelEnd = "level_end";
    static constexpr const char* kParameterLevelName = "level_name";

    virtual ~AnalyticsService() = default;

    /// Collection on: events are handed on to the collector (when one is configured).
    /// Off: events are still kept on the device and go out once collection is on again.
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual bool collectionEnabled() const = 0;
    /// Records `event`; it is on disk before this returns. Throws std::runtime_error when the
    /// event cannot be kept.
    virtual void LogEvent(const AnalyticsEvent& event) = 0;
};

}  // namespace sw
