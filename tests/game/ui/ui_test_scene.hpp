#pragma once

#include <cmath>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/tween/tween_engine.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

namespace sw::game::test {

/// An engine with one root canvas, stepped at 60 frames per second on the virtual clock.
struct UiScene {
    static constexpr double kFrame = 1.0 / 60.0;

    Engine engine;
    TweenEngine& tweens = TweenEngine::For(engine);
    GameObject* canvas = MakeCanvas();

    GameObject* MakeCanvas() {
        GameObject* c = engine.CreateObject("Canvas");
        c->AddComponent<RectTransform>();
        c->AddComponent<Canvas>();
        return c;
    }

    /// A UI element under `parent` (the canvas by default) at an anchored position.
    GameObject* Element(const std::string& name, glm::vec2 at = {0, 0},
                        GameObject* parent = nullptr) {
        GameObject* o = engine.CreateObject(name, &(parent ? parent : canvas)->transform());
        o->AddComponent<RectTransform>()->anchoredPosition(at);
        return o;
    }

    /// Runs whole frames for `seconds` of frame time.
    void Advance(double seconds) {
        const long frames = std::lround(seconds / kFrame);
        for (long i = 0; i < frames; ++i) engine.Frame(kFrame);
    }
    double now() const { return engine.clock().time(); }
};

}  // namespace sw::game::test
