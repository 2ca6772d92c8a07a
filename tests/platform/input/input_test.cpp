/*
 * Sends touches and keys to Input and checks what the frames after them report. Events wait for
 * the next frame, so each check comes after one. Phases such as Began and edges such as GetKeyDown
 * last a single frame, which is why the tests count frames exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"

namespace sw {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct InputRig {
    Engine engine;
    Input& input = Input::For(engine);
    void Frame() { engine.Frame(kFrame); }
    // Returns null when the finger isn't listed. The pointer leads into Input's own touch list, so
    // look the touch up again after each frame instead of keeping it.
    const Touch* Find(int id) const {
        for (const Touch& t : input.touches()) {
            if (t.fingerId == id) return &t;
        }
        return nullptr;
    }
};

TEST(InputTouch, PhasesAndMovementFrameByFrame) {
    InputRig r;
    r.input.TouchDown(3, {100, 200});
    r.Frame();
    ASSERT_NE(r.Find(3), nullptr);
    EXPECT_EQ(r.Find(3)->phase, TouchPhase::Began);
    EXPECT_EQ(r.Find(3)->deltaPosition, glm::vec2(0, 0));
    r.input.TouchMove(3, {110, 195});
    r.Frame();
    EXPECT_EQ(r.Find(3)->phase, TouchPhase::Moved);
    EXPECT_EQ(r.Find(3)->deltaPosition, glm::vec2(10, -5));
    EXPECT_EQ(r.Find(3)->startPosition, glm::vec2(100, 200));
    // With no new event the movement drops back to zero; it is per frame and not a running total.
    r.Frame();
    EXPECT_EQ(r.Find(3)->phase, TouchPhase::Stationary);
    EXPECT_EQ(r.Find(3)->deltaPosition, glm::vec2(0, 0));
    r.input.TouchUp(3);
    r.Frame();
    EXPECT_EQ(r.Find(3)->phase, TouchPhase::Ended);
    // A lifted touch stays listed for one frame as Ended, so that its end can be seen, and is then
    // dropped.
    r.Frame();
    EXPECT_EQ(r.input.touchCount(), 0);

    // A tap within one frame is still seen going down, then lifting.
    r.input.TouchDown(4, {5, 5});
    r.input.TouchUp(4);
    r.Frame();
    EXPECT_EQ(r.Find(4)->phase, TouchPhase::Began);
    r.Frame();
    EXPECT_EQ(r.Find(4)->phase, TouchPhase::Ended);
}

TEST(InputKeys, BackTapIsDownForExactlyOneFrame) {
    InputRig r;
    r.input.TapKey(Key::Back);
    std::vector<bool> seen;
    for (int i = 0; i < 3; ++i) {
        r.Frame();
        seen.push_back(r.input.backPressed());
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(r.input.GetKey(Key::Back));
    r.input.PressKey(Key::W);
    r.Frame();
    // The second frame takes W past its down edge: the key is still held, but GetKeyDown is false
    // again.
    r.Frame();
    EXPECT_TRUE(r.input.GetKey(Key::W));
    EXPECT_FALSE(r.input.GetKeyDown(Key::W));
    r.input.ReleaseKey(Key::W);
    r.Frame();
    EXPECT_TRUE(r.input.GetKeyUp(Key::W));
    EXPECT_FALSE(r.input.GetKey(Key::W));
}

// Takes the touches that go down on the left half of a 1000-pixel-wide screen.
struct LeftHalf : PointerListener {
    std::vector<std::string> log;
    bool OnPointerDown(const Touch& t) override {
        // Only the place where a finger goes down is tested. Returning false leaves the touch
        // unclaimed, and x = 500 already counts as the right half.
        if (t.position.x >= 500) return false;
        log.push_back("down " + std::to_string(t.fingerId));
        return true;
    }
    void OnPointerMove(const Touch& t) override {
        log.push_back("move " + std::to_string(t.fingerId));
    }
    void OnPointerUp(const Touch& t) override { log.push_back("up " + std::to_string(t.fingerId)); }
};

TEST(InputPointer, TheListenerThatTakesATouchGetsItsWholeLife) {
    InputRig r;
    LeftHalf ui;
    r.input.AddPointerListener(&ui);
    r.input.TouchDown(1, {100, 100});
    r.input.TouchDown(2, {900, 100});
    r.Frame();
    r.input.TouchMove(1, {700, 100});  // dragged out of the half it started in: still the UI's
    // Finger 2 enters the left half only after it went down, so it stays unclaimed and never
    // appears in the log.
    r.input.TouchMove(2, {300, 100});
    r.Frame();
    EXPECT_TRUE(r.Find(1)->claimed);
    EXPECT_FALSE(r.Find(2)->claimed);
    r.input.TouchUp(1);
    r.input.TouchUp(2);
    r.Frame();
    EXPECT_EQ(ui.log, (std::vector<std::string>{"down 1", "move 1", "up 1"}));
    // Input was given a raw pointer, and ui, declared after the rig, is destroyed before it.
    // Removing the listener here keeps that pointer from outliving its object.
    r.input.RemovePointerListener(&ui);
}

}  // namespace
}  // namespace sw
