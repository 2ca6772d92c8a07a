/*
 * Turns waypoints and speeds into answers for a driver: where the car is along the route, which
 * point lies a given distance on, and how fast to go there. These share one measure, the distance
 * along the route, read from running totals that are computed once in OnCreate. The points must
 * therefore be in place before it runs and stay unchanged afterwards.
 */
#include "game/bot/level_route.hpp"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

namespace sw::game {

SW_REGISTER_COMPONENT(LevelRoute) {
    t.Field("points", &LevelRoute::points).Field("speeds", &LevelRoute::speeds);
}

void LevelRoute::OnCreate() {
    if (points.size() < 2 || speeds.size() != points.size()) {
        Log::Error(Engine::PathOf(gameObject()) +
                   ": LevelRoute needs at least two points and one speed per point (" +
                   std::to_string(points.size()) + " points, " + std::to_string(speeds.size()) +
                   " speeds)");
        // Missing speeds repeat the last one given, or 10 m/s if there are none, and surplus ones
        // are cut, so both lists have equal length from here on.
        speeds.resize(points.size(), speeds.empty() ? 10.0f : speeds.back());
    }
    Measure();
}

// Waypoints 3 m and then 4 m apart give totals of 0, 3 and 7. The totals never fall, which the
// searches by distance rely on.
void LevelRoute::Measure() {
    cumulative_.assign(points.size(), 0.0f);
    for (std::size_t i = 1; i < points.size(); ++i)
        cumulative_[i] = cumulative_[i - 1] + glm::length(points[i] - points[i - 1]);
}

float LevelRoute::Length() const {
    return cumulative_.empty() ? 0.0f : cumulative_.back();
}

float LevelRoute::DistanceOf(int index) const {
    if (cumulative_.empty()) return 0.0f;
    return cumulative_[static_cast<std::size_t>(
        std::clamp(index, 0, static_cast<int>(cumulative_.size()) - 1))];
}

float LevelRoute::Project(const glm::vec3& levelPoint, int fromSegment, int& segment) const {
    if (points.size() < 2 || cumulative_.size() != points.size()) {
        segment = 0;
        return 0.0f;
    }
    const int last = static_cast<int>(points.size()) - 2;
    const int first = std::clamp(fromSegment, 0, last);
    float best = std::numeric_limits<float>::max();
    float along = 0.0f;
    segment = first;
    // Only a few segments ahead: the car cannot skip more than that in one step, and a
    // later part of the track that passes close by must not capture it.
    for (int i = first; i <= std::min(last, first + 4); ++i) {
        const glm::vec3 a = points[static_cast<std::size_t>(i)];
        const glm::vec3 b = points[static_cast<std::size_t>(i) + 1];
        const glm::vec3 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        // How far along the segment the nearest point lies, held between its two ends; a
        // zero-length segment counts as its start, which avoids a division by zero.
        const float t =
            len2 > 0.0f ? std::clamp(glm::dot(levelPoint - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        const glm::vec3 offset = levelPoint - (a + ab * t);
        // Height matters less than the ground plan: a jump flies well above its route.
        const float d = offset.x * offset.x + offset.z * offset.z + 0.1f * offset.y * offset.y;
        if (d < best) {
            best = d;
            segment = i;
            along = cumulative_[static_cast<std::size_t>(i)] + std::sqrt(len2) * t;
        }
    }
    return along;
}

glm::vec3 LevelRoute::PointAt(float along) const {
    if (points.empty()) return glm::vec3(0.0f);
    if (along <= 0.0f || points.size() == 1) return points.front();
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (along <= cumulative_[i]) {
            const float span = cumulative_[i] - cumulative_[i - 1];
            const float t = span > 0.0f ? (along - cumulative_[i - 1]) / span : 0.0f;
            return points[i - 1] + (points[i] - points[i - 1]) * t;
        }
    }
    // Beyond the end: carry on straight, so the car drives through the finish.
    const glm::vec3 dir = glm::normalize(points.back() - points[points.size() - 2]);
    return points.back() + dir * (along - Length());
}

float LevelRoute::SpeedAt(float along) const {
    if (speeds.empty()) return 0.0f;
    for (std::size_t i = 1; i < points.size() && i < speeds.size(); ++i) {
        if (along <= cumulative_[i]) {
            const float span = cumulative_[i] - cumulative_[i - 1];
            // The clamp matters before the start, where the share would be negative: the first
            // speed holds there.
            const float t =
                span > 0.0f ? std::clamp((along - cumulative_[i - 1]) / span, 0.0f, 1.0f) : 0.0f;
            return speeds[i - 1] + (speeds[i] - speeds[i - 1]) * t;
        }
    }
    return speeds.back();
}

// Braking from v to s over d metres needs v² = s² + 2 * decel * d. A 10 m/s waypoint 20 m ahead at
// 7 m/s² thus allows about 19.5 m/s here. The lowest limit wins, and the result is never above the
// route's own speed at this point.
float LevelRoute::SafeSpeedAt(float along, float decel, float horizon) const {
    float safe = SpeedAt(along);
    for (std::size_t i = 0; i < points.size() && i < speeds.size(); ++i) {
        const float ahead = cumulative_[i] - along;
        if (ahead <= 0.0f) continue;
        // Waypoints come in rising distance, so the remaining ones lie beyond the horizon too.
        if (ahead > horizon) break;
        safe = std::min(safe, std::sqrt(speeds[i] * speeds[i] + 2.0f * decel * ahead));
    }
    return safe;
}

}  // namespace sw::game
