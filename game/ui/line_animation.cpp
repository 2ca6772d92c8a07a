/*
 * Runs an endless coroutine that moves the element between two markers and sets its image's alpha
 * from the same progress value. Switching the element on starts the coroutine afresh, start delay
 * included, and switching it off stops it.
 */
#include "game/ui/line_animation.hpp"

#include <algorithm>

#include "platform/core/component_registry.hpp"
#include "platform/core/game_clock.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace sw::game {
namespace {

float Lerp(float a, float b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a * (1.0f - t) + b * t;
}

}  // namespace

void LineAnimation::OnEnable() {
    image = GetComponent<Image>();
    routine_ = StartRoutine(Run());
}

Routine LineAnimation::Run() {
    co_await Seconds(startDelay);
    // Red, green and blue are captured once, so a tint applied later is overwritten by the next
    // alpha write.
    const glm::vec4 c = image ? image->color : glm::vec4(1.0f);
    time = 0.0f;
    for (;;) {
        while (time < speed) {
            time += static_cast<float>(clock().deltaTime());
            ll = time / speed;
            const RectTransform* from = startposition.Get();
            const RectTransform* to = endPosition.Get();
            if (from && to) {
                // The last frame can pass the end: time 1.01 with speed 1 gives ll 1.01, and the
                // clamp puts the line exactly on the end marker.
                const float t = std::clamp(ll, 0.0f, 1.0f);
                transform().position(from->transform().position() * (1.0f - t) +
                                     to->transform().position() * t);
            }
            float alpha = -1.0f;  // below zero: this frame leaves the alpha alone
            if (animType != 0) {
                alpha = ll <= 0.5f ? 1.0f : Lerp(1.0f, 0.0f, 2.0f * ll - 1.0f);
            } else if (ll <= 0.25f) {
                // With a peak of 0.75, ll = 0.125 gives half of it, 0.375; on the way out, ll =
                // 0.875 gives 0.375 again. Between 0.25 and 0.75 the last written alpha stays.
                alpha = Lerp(0.0f, maxAlphaValue, 4.0f * ll);
            } else if (ll > 0.75f) {
                alpha = Lerp(maxAlphaValue, 0.0f, 4.0f * ll - 3.0f);
            }
            if (Image* img = image.Get(); img && alpha >= 0.0f) img->color = {c.x, c.y, c.z, alpha};
            co_await NextFrame();
        }
        co_await Seconds(delay);
        time = 0.0f;
    }
}

SW_REGISTER_COMPONENT(LineAnimation) {
    t.Field("startposition", &LineAnimation::startposition)
        .Field("endPosition", &LineAnimation::endPosition)
        .Field("delay", &LineAnimation::delay)
        .Field("speed", &LineAnimation::speed)
        .Field("startDelay", &LineAnimation::startDelay)
        .Field("animType", &LineAnimation::animType)
        .Field("maxAlphaValue", &LineAnimation::maxAlphaValue);
}

}  // namespace sw::game
