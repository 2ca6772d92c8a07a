#include <gtest/gtest.h>

#include <functional>

#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/device_text.hpp"
#include "platform/ui/text.hpp"

namespace sw {
namespace {

// Help written for the device in the player's hands switches as soon as another device is
// picked up; a device without words of its own gets the keyboard's.
TEST(DeviceText, FollowsTheLastDeviceUsed) {
    Engine engine;
    Input& input = Input::For(engine);
    GameObject* help = engine.CreateObject("Help");
    Text* text = help->AddComponent<Text>();
    auto* words = help->AddComponent<DeviceText>();
    words->keyboard = "ARROWS STEER";
    words->touch = "HOLD THE PEDALS";
    auto frame = [&] { engine.Frame(1.0 / 60.0); };
    frame();
    EXPECT_EQ(text->text, "ARROWS STEER") << "a desktop starts on the keyboard";

    struct Step {
        const char* what;
        std::function<void()> use;
        const char* shown;
    };
    const Step steps[] = {
        {"a touch",
         [&] {
             input.TouchDown(0, {10, 10});
         },
         "HOLD THE PEDALS"},
        {"a pad without words", [&] { input.Used(InputDevice::Gamepad); }, "ARROWS STEER"},
        {"the touch again",
         [&] {
             input.TouchUp(0);
             input.TouchDown(1, {5, 5});
         },
         "HOLD THE PEDALS"},
        {"a d-pad press", [&] { input.TapKey(Key::Up, InputDevice::Gamepad); }, "ARROWS STEER"},
    };
    words->gamepad = "";
    for (const Step& step : steps) {
        step.use();
        frame();
        frame();  // a release that waited for the next frame
        EXPECT_EQ(text->text, step.shown) << step.what;
    }
    words->gamepad = "LEFT STICK STEERS";
    frame();
    EXPECT_EQ(text->text, "LEFT STICK STEERS");
    input.PressKey(Key::Space);
    frame();
    EXPECT_EQ(text->text, "ARROWS STEER");
}

}  // namespace
}  // namespace sw
