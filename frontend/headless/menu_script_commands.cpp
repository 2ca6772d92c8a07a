// Automation commands a tester needs in the menu and beyond it: typing into a text input,
// dragging a list with a finger, and handing the wheel to the autopilot in a level the
// script reached through the menu.
#include <cmath>
#include <cstdlib>

#include "frontend/headless/headless_runner.hpp"
#include "frontend/headless/script_args.hpp"
#include "frontend/headless/script_driver.hpp"
#include "game/bot/autopilot.hpp"
#include "game/bot/help_closer.hpp"
#include "game/play/game_manager.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text_input.hpp"
#include "platform/ui/ui_event_system.hpp"
#include "platform/vehicle/vehicle_input.hpp"

namespace sw {
namespace {

// Canvas units a finger moves per frame of a drag.
constexpr double kDragStep = 20.0;

GameObject& ActiveNamed(Engine& engine, const std::string& name) {
    GameObject* object = engine.Find(name);
    if (!object) throw ScriptError("no active object named \"" + name + "\"");
    return *object;
}

const bool kType = RegisterScriptCommand(
    "type", "type NAME \"TEXT\"", [](ScriptContext& ctx, const std::vector<std::string>& args) {
        ExpectArgCount(args, 2, "type NAME \"TEXT\"");
        GameObject& object = ActiveNamed(ctx.engine, args[0]);
        TextInput* input = object.GetComponent<TextInput>();
        if (!input) throw ScriptError("\"" + args[0] + "\" has no text input");
        if (!input->interactable)
            throw ScriptError("text input \"" + args[0] + "\" is not interactable");
        // As a player does: select the field, replace what it holds, press Enter.
        input->Focus();
        input->text("");
        input->Type(args[1]);
        input->Submit();
    });

// A finger goes down on the middle of NAME, moves DX canvas units sideways, one step a
// frame, and lifts.
const bool kDrag = RegisterScriptCommand(
    "drag", "drag NAME DX [STEPS]", [](ScriptContext& ctx, const std::vector<std::string>& args) {
        const std::string usage = "drag NAME DX [STEPS]";
        ExpectArgCountAtLeast(args, 2, usage);
        if (args.size() > 3) throw ScriptError("too many arguments; " + usage);
        GameObject& object = ActiveNamed(ctx.engine, args[0]);
        const RectTransform* rect = object.GetComponent<RectTransform>();
        if (!rect) throw ScriptError("\"" + args[0] + "\" is not a UI element");
        const double dx = ParseNumberArg(args[1], "DX");
        long long steps = std::max(1LL, std::llround(std::fabs(dx) / kDragStep));
        if (args.size() == 3) steps = ParseIntArg(args[2], "STEPS");
        if (steps < 1) throw ScriptError("STEPS must be at least 1, found " + args[2]);
        UiEventSystem& ui = UiEventSystem::For(ctx.engine);
        const glm::vec2 start = rect->WorldRect().center();
        ui.PointerDown(start);
        for (long long i = 1; i <= steps; ++i) {
            ctx.runner.Frame();
            ui.PointerMove(start + glm::vec2(static_cast<float>(dx * static_cast<double>(i) /
                                                                static_cast<double>(steps)),
                                             0.0f));
        }
        ui.PointerUp(start + glm::vec2(static_cast<float>(dx), 0.0f));
    });

const bool kAutopilot = RegisterScriptCommand(
    "autopilot", "autopilot on|off", [](ScriptContext&, const std::vector<std::string>& args) {
        ExpectArgCount(args, 1, "autopilot on|off");
        if (args[0] != "on" && args[0] != "off")
            throw ScriptError("expected on or off, found \"" + args[0] + "\"");
        const bool on = args[0] == "on";
        game::GameManager* manager = game::GameManager::Instance;
        GameObject* car = manager ? manager->CurrentVehile.Get() : nullptr;
        if (!car) throw ScriptError("autopilot " + args[0] + ": no vehicle in play");
        // The player's input would fight the autopilot over the controls.
        if (auto* input = car->GetComponent<VehicleInput>()) input->enabled(!on);
        auto* pilot = car->GetComponent<game::Autopilot>();
        if (on && !pilot) pilot = car->AddComponent<game::Autopilot>();
        if (pilot) pilot->enabled(on);
        auto* helper = car->GetComponent<game::HelpCloser>();
        if (on && !helper) helper = car->AddComponent<game::HelpCloser>();
        if (helper) helper->enabled(on);
    });

}  // namespace
}  // namespace sw
