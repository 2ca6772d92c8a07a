/*
 * Checks a stabiliser's angle conversion on its own, then its effect on angular drag and spin
 * inside a running level. The airborne cases put the stabiliser on a separate block and lift the
 * car away, because whether play counts as grounded is read from the car. The last test goes the
 * other way and watches the drag of the car's own body.
 */
#include "game/play/anti_rolling.hpp"

#include "tests/game/play/level_test_world.hpp"

namespace sw::game::test {
namespace {

// Named apart from AntiRollingPitch because GoogleTest does not allow TEST and TEST_F in one
// suite.
struct AntiRollingTest : LevelWorld {};

TEST(AntiRollingPitch, SignedPitch) {
    EXPECT_FLOAT_EQ(AntiRolling::SignedPitch(10.0f), 10.0f);
    EXPECT_FLOAT_EQ(AntiRolling::SignedPitch(350.0f), -10.0f);
    EXPECT_FLOAT_EQ(AntiRolling::SignedPitch(200.0f), -160.0f);
    EXPECT_FLOAT_EQ(AntiRolling::SignedPitch(180.0f), 180.0f);
}

TEST_F(AntiRollingTest, AirborneTableOfPitches) {
    struct Case {
        float pitch;
        float drag;    // angular drag afterwards
        int spinSign;  // of the spin about the block's right axis
    };
    // Pitches of 10 and 350 (that is, -10) leave the block alone. 200 reads as -160 and is turned
    // positively, 30 is turned negatively, so the spin opposes the signed pitch.
    for (const Case c :
         {Case{10, 0.05f, 0}, Case{350, 0.05f, 0}, Case{200, 10.0f, +1}, Case{30, 10.0f, -1}}) {
        SCOPED_TRACE(c.pitch);
        engine.DestroyAll();
        Start();
        // The car's rays see nothing up here, so play counts as airborne.
        body().useGravity = false;
        body().position({0, 60, 0});
        // A bare body, so nothing but the stabiliser turns it.
        GameObject* block = engine.CreateObject("Block");
        block->transform().position({0, 40, 0});
        block->transform().rotation(EulerToQuat({c.pitch, 0, 0}));
        auto* rb = block->AddComponent<Rigidbody>();
        rb->useGravity = false;
        rb->mass = 1000;
        rb->angularDrag = 0.05f;
        block->AddComponent<BoxCollider>();
        block->AddComponent<AntiRolling>();
        Advance(0.05);
        ASSERT_FALSE(manager->_IsGrounded);
        EXPECT_FLOAT_EQ(rb->angularDrag, c.drag);
        const float spin = glm::dot(rb->angularVelocity(), block->transform().right());
        if (c.spinSign == 0) {
            EXPECT_NEAR(spin, 0.0f, 1e-5f);
        } else {
            EXPECT_GT(spin * static_cast<float>(c.spinSign), 1e-3f);
        }
    }
}

TEST_F(AntiRollingTest, GroundedDropsTheDragOnTheFirstGroundedFrame) {
    Start();
    Advance(0.5);
    ASSERT_TRUE(manager->_IsGrounded);
    body().angularDrag = 10.0f;
    engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(body().angularDrag, 0.05f);
}

}  // namespace
}  // namespace sw::game::test
