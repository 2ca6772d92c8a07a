#include "game/track/sinewave.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/engine.hpp"

namespace sw::game::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

/// Sets the scale during the frame's updates, as another effect on the sign might.
struct ScaleMeddler : Component {
    void OnUpdate() override { transform().localScale(glm::vec3(0.1f)); }
};

TEST(Sinewave, PulsesBetweenItsStartScaleAndAThirdMoreAfterEverythingElse) {
    Engine engine;
    // Half a second passes before the sign appears; its rest scale is the one it then has.
    for (int i = 0; i < 30; ++i) engine.Frame(kFrame);
    GameObject* sign = engine.CreateObject("sign");
    const glm::vec3 s0{2.0f, 1.0f, 0.5f};
    sign->transform().localScale(s0);
    sign->AddComponent<Sinewave>();
    sign->AddComponent<ScaleMeddler>();
    float low = 10, high = 0;
    for (int i = 0; i < 120; ++i) {
        engine.Frame(kFrame);
        const glm::vec3 s = sign->transform().localScale();
        const float k = s.x / s0.x;
        ASSERT_GE(k, 1.0f - 1e-6f) << "frame " << i;
        ASSERT_LE(k, 4.0f / 3.0f + 1e-6f) << "frame " << i;
        EXPECT_NEAR(s.y / s0.y, k, 1e-5f);
        EXPECT_NEAR(s.z / s0.z, k, 1e-5f);
        // The pulse is on the game clock: 1 + (sin 8t + 1)/6.
        const double t = engine.clock().time();
        EXPECT_NEAR(k, 1.0 + (std::sin(8.0 * t) + 1.0) / 6.0, 1e-5);
        low = std::min(low, k);
        high = std::max(high, k);
    }
    // Two seconds hold more than two beats: both ends are reached.
    EXPECT_LT(low, 1.001f);
    EXPECT_GT(high, 4.0f / 3.0f - 0.001f);
}

}  // namespace
}  // namespace sw::game::test
