/*
 * Drifts the colour of the image and text on its object towards a random target, drawing a new
 * target each period. The time left and the target carry over between frames, and both stand still
 * while the flag is off.
 */
#include "game/track/color_change.hpp"

#include "platform/core/component_registry.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace sw::game {

ColorChange* ColorChange::myScript = nullptr;

SW_REGISTER_COMPONENT(ColorChange) {
    t.Field("Is_ColorChange", &ColorChange::Is_ColorChange);
}

void ColorChange::OnCreate() {
    myScript = this;
}

void ColorChange::OnDestroy() {
    if (myScript == this) myScript = nullptr;
}

void ColorChange::OnUpdate() {
    if (!Is_ColorChange) return;
    const float dt = static_cast<float>(clock().deltaTime());
    Graphic* graphics[] = {image_.Get(gameObject()), text_.Get(gameObject())};
    // The last frame of a period lands exactly on the target. This branch also keeps a zero time
    // left out of the division below.
    if (timeLeft_ <= dt) {
        for (Graphic* g : graphics) {
            if (g) g->color = targetColor_;
        }
        Random& random = engine().random();
        const float r = random.Range(0.0f, 1.0f);
        const float gr = random.Range(0.0f, 1.0f);
        const float b = random.Range(0.0f, 1.0f);
        targetColor_ = glm::vec4(r, gr, b, 1.0f);
        timeLeft_ = kPeriod;
        return;
    }
    // Dividing by the time left, not the whole period, keeps the drift even: with 0.2 s left and
    // 0.05 s frames the shares are 1/4, 1/3 and 1/2, then the snap.
    const float share = dt / timeLeft_;
    for (Graphic* g : graphics) {
        if (g) g->color = glm::mix(g->color, targetColor_, share);
    }
    timeLeft_ -= dt;
}

}  // namespace sw::game
