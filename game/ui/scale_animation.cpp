#include "game/ui/scale_animation.hpp"

#include <algorithm>

#include "platform/core/component_registry.hpp"
#include "platform/core/game_clock.hpp"
#include "platform/core/transform.hpp"

namespace sw::game {
namespace {

// Exact at both ends, so "reached the peak" can be an equality test.
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a * (1.0f - t) + b * t;
}

}  // namespace

Routine ScaleAnimation::Beat() {
    bool growing = true;
    time = 0.0f;
    for (;;) {
        if (time < speed) {
            time += static_cast<float>(clock().deltaTime());
            ll = time / speed;
            if (growing) {
                transform().localScale(Lerp(startposition, endPosition, ll));
                if (transform().localScale().x == endPosition.x) growing = false;
            } else {
                transform().localScale(Lerp(endPosition, startposition, ll));
                if (transform().localScale().x <= startposition.x) growing = true;
            }
            co_await NextFrame();
        } else if (transform().localScale().x == endPosition.x) {
            time = 0.0f;  // at the peak: shrink at once, without the rest
            // A beat of no length would otherwise spin here for ever.
            if (speed <= 0.0f) co_await NextFrame();
        } else {
            co_await Seconds(delay);
            time = 0.0f;
        }
    }
}

SW_REGISTER_COMPONENT(ScaleAnimation) {
    t.Field("startposition", &ScaleAnimation::startposition)
        .Field("endPosition", &ScaleAnimation::endPosition)
        .Field("delay", &ScaleAnimation::delay)
        .Field("speed", &ScaleAnimation::speed);
}

}  // namespace sw::game
