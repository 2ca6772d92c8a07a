/*
 * Keeps local date-times as one signed count of milliseconds since 1970 and converts that count to
 * and from calendar fields with integer arithmetic, with no time zone involved. The getters split
 * the count into a day number and a time of day, both rounded towards the past so that moments
 * before 1970 work too. The clock adds an offset to a base, which is either the system's local
 * time or a fixed moment that moves on with each frame. Duration text is turned into seconds
 * separately.
 */
#include "platform/core/local_clock.hpp"

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace sw {
namespace {

constexpr std::int64_t kMillisPerDay = 86'400'000;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(int y, unsigned m, unsigned d) {
    // Years are counted from March, so a leap day falls at the end of its year: January and
    // February belong to the year before.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year, 0 to 365. For 1 January the month index is 10, giving (153 * 10
    // + 2) / 5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years, or 146097 days; 719468 is the day number of 1970-01-01 counted from
    // 0000-03-01, so that date comes out as 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Inverse of DaysFromCivil. Day 0 becomes 719468, which is era 4, year 369 of the era and day 306
// of that year; month index 10 is January, which moves the year on to 1970.
void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out of the count before dividing, so the last day of a leap year does
    // not spill into the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe) + static_cast<int>(era * 400) + (m <= 2);
}

// Plain division rounds towards zero, which would put the last millisecond of 1969 on day 0; here
// -1 divided by a day gives -1.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Stays within 0 to 86399999 for negative counts too: -1 gives 86399999, the last millisecond of
// the day before.
std::int64_t MillisOfDay(std::int64_t millis) {
    return millis - FloorDiv(millis, kMillisPerDay) * kMillisPerDay;
}

double SystemLocalMillis() {
    using namespace std::chrono;
    // Seconds and milliseconds come from this one reading, so they cannot fall on different sides
    // of a second boundary.
    auto now = system_clock::now();
    std::time_t secs = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&secs, &local);
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    DateTime dt =
        DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                            local.tm_min, local.tm_sec, static_cast<int>(ms));
    return static_cast<double>(dt.millis);
}

}  // namespace

int DateTime::year() const {
    int y, m, d;
    CivilFromDays(FloorDiv(millis, kMillisPerDay), y, m, d);
    return y;
}
int DateTime::month() const {
    int y, m, d;
    CivilFromDays(FloorDiv(millis, kMillisPerDay), y, m, d);
    return m;
}
int DateTime::day() const {
    int y, m, d;
    CivilFromDays(FloorDiv(millis, kMillisPerDay), y, m, d);
    return d;
}
int DateTime::hour() const {
    return static_cast<int>(MillisOfDay(millis) / 3'600'000);
}
int DateTime::minute() const {
    return static_cast<int>(MillisOfDay(millis) / 60'000 % 60);
}
int DateTime::second() const {
    return static_cast<int>(MillisOfDay(millis) / 1000 % 60);
}
int DateTime::millisecond() const {
    return static_cast<int>(MillisOfDay(millis) % 1000);
}
int DateTime::dayOfWeek() const {
    // 1970-01-01 was a Thursday.
    std::int64_t days = FloorDiv(millis, kMillisPerDay);
    // The remainder may be as low as -6, so adding 11 (4 for Thursday plus 7) keeps the sum
    // positive: day -1 gives 10 % 7 = 3, a Wednesday.
    return static_cast<int>(((days % 7) + 11) % 7);
}
DateTime DateTime::date() const {
    return DateTime{FloorDiv(millis, kMillisPerDay) * kMillisPerDay};
}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                             int millisecond) {
    std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return DateTime{days * kMillisPerDay + hour * 3'600'000LL + minute * 60'000LL +
                    second * 1000LL + millisecond};
}

bool DateTime::Parse(const std::string& text, DateTime& out) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char sep = 0;
    char tail = 0;
    // The last %c only matches when something follows the seconds; the count is then 8 and the
    // text is refused.
    int n = std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%c", &y, &mo, &d, &sep, &h, &mi, &s,
                        &tail);
    if (n == 3) {
        h = mi = s = 0;
    } else if (n == 7 && (sep == 'T' || sep == ' ')) {
    } else {
        return false;
    }
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 ||
        s > 59) {
        return false;
    }
    DateTime dt = FromCivil(y, mo, d, h, mi, s);
    // A day past the month's end rolls over in FromCivil: 31 April becomes 1 May, whose day no
    // longer matches. `out` is still untouched here.
    if (dt.day() != d) return false;  // 31 April and the like
    out = dt;
    return true;
}

std::string DateTime::ToIsoString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year(), month(), day(), hour(),
                  minute(), second());
    return buf;
}

DateTime DateTime::AddSeconds(double seconds) const {
    return DateTime{millis + static_cast<std::int64_t>(std::llround(seconds * 1000.0))};
}

DateTime LocalClock::Now() const {
    double base = fixed_ ? fixedMillis_ : SystemLocalMillis();
    // Advance only changes the offset, so it works on the system clock and a fixed one alike.
    return DateTime{static_cast<std::int64_t>(std::floor(base + offsetMillis_))};
}

void LocalClock::Set(const DateTime& moment) {
    fixed_ = true;
    fixedMillis_ = static_cast<double>(moment.millis);
    offsetMillis_ = 0.0;
}

void LocalClock::Advance(double seconds) {
    offsetMillis_ += seconds * 1000.0;
}

void LocalClock::UseSystemTime() {
    fixed_ = false;
    offsetMillis_ = 0.0;
}

void LocalClock::OnFrame(double unscaledSeconds) {
    // The system clock moves by itself; adding frame time to it would count that time twice.
    if (fixed_) fixedMillis_ += unscaledSeconds * 1000.0;
}

// Sums number and unit pairs under a single leading sign: "-1h30m" is -(3600 + 1800) = -5400.
// `seconds` is written only on success.
bool ParseDuration(const std::string& text, double& seconds) {
    if (text.empty()) return false;
    std::size_t i = 0;
    double sign = 1.0;
    if (text[0] == '+' || text[0] == '-') {
        sign = text[0] == '-' ? -1.0 : 1.0;
        i = 1;
    }
    double total = 0.0;
    bool any = false;
    while (i < text.size()) {
        std::size_t start = i;
        while (i < text.size() &&
               (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.'))
            ++i;
        if (start == i) return false;
        double value = 0.0;
        try {
            value = std::stod(text.substr(start, i - start));
        } catch (...) {
            // Reached by a lone "." or a number too large for a double.
            return false;
        }
        std::size_t unitStart = i;
        while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) ++i;
        std::string unit = text.substr(unitStart, i - unitStart);
        double scale;
        if (unit == "ms")
            scale = 0.001;
        else if (unit == "s" || unit.empty())
            scale = 1.0;
        else if (unit == "m")
            scale = 60.0;
        else if (unit == "h")
            scale = 3600.0;
        else if (unit == "d")
            scale = 86400.0;
        else
            return false;
        total += value * scale;
        any = true;
        // A number without a unit counts as seconds and must come last: "1h30" is 3630, while "5
        // s" is refused at the space.
        if (unit.empty() && i < text.size()) return false;
    }
    // Refuses a sign with nothing after it.
    if (!any) return false;
    seconds = sign * total;
    return true;
}

}  // namespace sw
