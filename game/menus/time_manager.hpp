#pragma once

#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/local_clock.hpp"
#include "platform/core/ref.hpp"

namespace sw {
class Button;
class Text;
}  // namespace sw

namespace sw::game {

/// The special vehicle's timer: it becomes playable 24 hours after the program first ran on
/// this device. The moment is stored once and never renewed; every frame the garage's
/// special-vehicle button and flag follow the local clock. Reached through `_instance`.
class TimeManager : public Component {
  public:
    static TimeManager* _instance;
    static const std::string kFirstTimerSetKey;  ///< "FirstTimerSet"
    static const std::string kTimeCounterKey;    ///< "TimeCounter"
    /// Seconds from the first start to the special vehicle's release.
    static constexpr double kWait = 24.0 * 60.0 * 60.0;

    DateTime _added;  ///< the expiry moment
    Ref<Button> _specialCarButton_garage;
    /// Show the time left as "HH:MM:SS", then `readyText`.
    std::vector<Ref<Text>> _timerTexts;
    std::string readyText = "READY TO PLAY";

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// Seconds left until the expiry (negative once it has passed).
    double SecondsLeft() const;

    /// Hours (any number), minutes and seconds, two digits each at least, ":" between.
    static std::string Countdown(double seconds);
    /// A local moment as stored text, "YYYY-MM-DDTHH:MM:SS.mmm": to the millisecond, so it
    /// reads back as the very moment written.
    static std::string FormatMoment(const DateTime& moment);
    /// Reads FormatMoment's text (the milliseconds may be left out); false when unreadable.
    static bool ParseMoment(const std::string& text, DateTime& out);

  private:
    void SetExpiry(const DateTime& expiry);
};

}  // namespace sw::game
