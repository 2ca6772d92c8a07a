// Automation commands for the player's input: driving, the back key, touches, the
// on-screen control scheme, and a look at the vehicle.
#include <cstdio>
#include <map>
#include <ostream>
#include <string>

#include "frontend/headless/headless_runner.hpp"
#include "frontend/headless/script_args.hpp"
#include "frontend/headless/script_driver.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/input/driving_input.hpp"
#include "platform/input/input.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace sw {
namespace {

// Zero passes: RunSeconds then returns without running a frame.
double Seconds(const std::string& text) {
    const double seconds = ParseNumberArg(text, "SECONDS");
    if (seconds < 0) throw ScriptError("SECONDS must not be negative, got " + text);
    return seconds;
}

// `lo` sets both the lower bound and the wording of the message: with -1, an input of 1.5 is
// reported as having to be between -1 and 1. The check is made on the double, before the value is
// narrowed to float.
float Share(const std::string& text, const char* what, float lo) {
    const double v = ParseNumberArg(text, what);
    if (v < lo || v > 1.0) {
        throw ScriptError(std::string(what) + " must be between " + (lo < 0 ? "-1" : "0") +
                          " and 1, got " + text);
    }
    return static_cast<float>(v);
}

// Holds the controls for the given time, then gives the wheel back to the player.
void Hold(ScriptContext& ctx, const VehicleControls& controls, double seconds) {
    // The controls are set before any frame runs, and RunSeconds returns only when its frames are
    // done, so every frame of the span runs between the two calls.
    DrivingInput& driving = DrivingInput::For(ctx.engine);
    driving.HoldScripted(controls);
    ctx.runner.RunSeconds(seconds);
    driving.ClearScripted();
}

// The constant exists for its initialiser, which registers the command during static
// initialisation; the other commands here do the same. "drive 0.5 -1 2" holds half throttle and
// full left for 2 s, which is 120 frames at the default frame time. All three arguments are parsed
// before Hold is entered, so a malformed one throws while the controls are still untouched.
const bool kDrive = RegisterScriptCommand(
    "drive", "drive THROTTLE STEER SECONDS   (throttle -1..1, steer -1 left .. 1 right)",
    [](ScriptContext& ctx, const std::vector<std::string>& args) {
        ExpectArgCount(args, 3, "drive THROTTLE STEER SECONDS");
        Hold(ctx,
             {.throttle = Share(args[0], "THROTTLE", -1), .steer = Share(args[1], "STEER", -1)},
             Seconds(args[2]));
    });

const bool kBrake = RegisterScriptCommand(
    "brake", "brake SECONDS", [](ScriptContext& ctx, const std::vector<std::string>& args) {
        ExpectArgCount(args, 1, "brake SECONDS");
        // Only the brake is named; throttle and steer keep the defaults of VehicleControls.
        Hold(ctx, {.brake = 1.0f}, Seconds(args[0]));
    });

const bool kKey = RegisterScriptCommand(
    "key", "key back|enter|pause|up|down|left|right   (pressed for one frame, which it runs)",
    [](ScriptContext& ctx, const std::vector<std::string>& args) {
        const char* usage = "key back|enter|pause|up|down|left|right";
        ExpectArgCount(args, 1, usage);
        static const std::map<std::string, Key> kKeys{
            {"back", Key::Back}, {"enter", Key::Enter}, {"pause", Key::Pause}, {"up", Key::Up},
            {"down", Key::Down}, {"left", Key::Left},   {"right", Key::Right}};
        auto it = kKeys.find(args[0]);
        // `usage + 4` skips the four characters of "key ", so the message lists just the accepted
        // names and stays in step with the usage text.
        if (it == kKeys.end())
            throw ScriptError(std::string("key needs one of ") + (usage + 4) + ", got \"" +
                              args[0] + "\"");
        // The tap has to come before the frame, so that the frame run by this command is the one
        // that sees the key.
        Input::For(ctx.engine).TapKey(it->second);
        ctx.runner.Frame();
    });

const bool kTouch = RegisterScriptCommand(
    "touch", "touch down ID X Y | touch move ID X Y | touch up ID   (pixels, origin bottom-left)",
    [](ScriptContext& ctx, const std::vector<std::string>& args) {
        const std::string usage = "touch down ID X Y | touch move ID X Y | touch up ID";
        // Two words are the least any form takes, which makes reading the ID safe before the kind
        // of touch is known. The exact count follows per form: 2 for up, 4 for down and move.
        ExpectArgCountAtLeast(args, 2, usage);
        const int id = static_cast<int>(ParseIntArg(args[1], "ID"));
        Input& input = Input::For(ctx.engine);
        if (args[0] == "up") {
            ExpectArgCount(args, 2, usage);
            // Unlike "key", no form of this command runs a frame; the script advances time itself
            // between down, move and up.
            input.TouchUp(id);
            return;
        }
        if (args[0] != "down" && args[0] != "move") {
            throw ScriptError("touch needs down, move or up, got \"" + args[0] + "\"");
        }
        ExpectArgCount(args, 4, usage);
        const glm::vec2 at(static_cast<float>(ParseNumberArg(args[2], "X")),
                           static_cast<float>(ParseNumberArg(args[3], "Y")));
        if (args[0] == "down") {
            input.TouchDown(id, at);
        } else {
            input.TouchMove(id, at);
        }
    });

const bool kScheme = RegisterScriptCommand(
    "scheme", "scheme 0|2   (0 = steering buttons, 2 = steering wheel)",
    [](ScriptContext& ctx, const std::vector<std::string>& args) {
        ExpectArgCount(args, 1, "scheme 0|2");
        const long long scheme = ParseIntArg(args[0], "SCHEME");
        // SetScheme decides which numbers are valid, and its false result becomes the script
        // error.
        if (!DrivingInput::For(ctx.engine).SetScheme(static_cast<int>(scheme))) {
            throw ScriptError("scheme must be 0 or 2, got " + args[0]);
        }
    });

const bool kDumpVehicle = RegisterScriptCommand(
    "dump vehicle", "dump vehicle", [](ScriptContext& ctx, const std::vector<std::string>& args) {
        ExpectArgCount(args, 0, "dump vehicle");
        VehicleController* car = ctx.engine.FindObjectOfType<VehicleController>();
        if (!car) throw ScriptError("there is no vehicle in the scene");
        const glm::vec3 p = car->transform().position();
        // The object's name has no length limit here; snprintf keeps the text within the 200
        // characters, terminator included.
        char line[200];
        // The wheel digits are 1 for grounded and 0 for not, in the order rear left, rear right,
        // front left, front right, so "wheels 1100" means that only the rear wheels touch. "up" is
        // the y component of the vehicle's up direction.
        std::snprintf(line, sizeof line,
                      "vehicle %s at %.2f %.2f %.2f speed %.2f up %.3f wheels %d%d%d%d\n",
                      car->gameObject().name().c_str(), p.x, p.y, p.z, car->ForwardSpeed(),
                      car->transform().up().y, car->WheelGrounded(WheelPosition::RearLeft),
                      car->WheelGrounded(WheelPosition::RearRight),
                      car->WheelGrounded(WheelPosition::FrontLeft),
                      car->WheelGrounded(WheelPosition::FrontRight));
        ctx.out << line;
    });

}  // namespace
}  // namespace sw
