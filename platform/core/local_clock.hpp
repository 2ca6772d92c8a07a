#pragma once

#include <cstdint>
#include <string>

namespace sw {

/// A local civil date and time (no time zone), to the millisecond.
struct DateTime {
    /// Milliseconds since 1970-01-01 00:00:00 local time.
    std::int64_t millis = 0;

    int year() const;
    int month() const;  ///< 1..12
    int day() const;    ///< 1..31
    int hour() const;
    int minute() const;
    int second() const;
    int millisecond() const;
    /// 0 = Sunday .. 6 = Saturday.
    int dayOfWeek() const;
    /// Midnight of the same day.
    DateTime date() const;

    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0, int millisecond = 0);
    /// "YYYY-MM-DDTHH:MM:SS" (also accepts a space for T and a missing time); false on error.
    static bool Parse(const std::string& text, DateTime& out);
    /// "YYYY-MM-DDTHH:MM:SS".
    std::string ToIsoString() const;

    DateTime AddSeconds(double seconds) const;
    /// Seconds from `other` to this.
    double SecondsSince(const DateTime& other) const {
        return static_cast<double>(millis - other.millis) / 1000.0;
    }
    auto operator<=>(const DateTime&) const = default;
};

/// The local date-time source. Normally the system's local time; tests and scripts set
/// it to a fixed moment (which then moves on with frame time) and move it by offsets.
class LocalClock {
  public:
    /// The current local date and time.
    DateTime Now() const;
    /// From now on reads `moment`, advancing with the frames that follow.
    void Set(const DateTime& moment);
    /// Moves the local time on by `seconds` (may be negative).
    void Advance(double seconds);
    /// Back to the system clock with no offset.
    void UseSystemTime();
    bool fixed() const { return fixed_; }

    // Driven by the engine: unscaled frame time passes for a fixed clock.
    void OnFrame(double unscaledSeconds);

  private:
    bool fixed_ = false;
    double fixedMillis_ = 0.0;
    double offsetMillis_ = 0.0;
};

/// Parses a duration like "+25h", "90s", "-2d", "1h30m", "500ms"; false on error.
bool ParseDuration(const std::string& text, double& seconds);

}  // namespace sw
