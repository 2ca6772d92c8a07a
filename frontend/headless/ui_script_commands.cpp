// Automation commands on the UI: press buttons, check texts and active flags, dump the
// UI state of every canvas.
#include <ostream>

#include "frontend/headless/script_args.hpp"
#include "frontend/headless/script_driver.hpp"
#include "platform/core/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_bar.hpp"
#include "platform/ui/styled_text.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/text_input.hpp"
#include "platform/ui/ui_event_system.hpp"
#include "platform/ui/ui_focus.hpp"

namespace sw {
namespace {

// The inactive fallback is what lets "expect active NAME false" reach a switched-off object. A
// name that matches nothing ends the command here, so callers need no null check.
GameObject& FindNamed(Engine& engine, const std::string& name) {
    // Active objects first, so a live copy wins over a switched-off one of the same name.
    GameObject* object = engine.Find(name);
    if (!object) object = engine.FindIncludingInactive(name);
    if (!object) throw ScriptError("no object named \"" + name + "\"");
    return *object;
}

// Points at the text in place, so use the result before the component can change or go. If an
// object has several text components, Text wins over StyledText and StyledText over TextInput;
// null means it has none of them.
const std::string* TextOf(const GameObject& object) {
    if (const Text* t = object.GetComponent<Text>()) return &t->text;
    if (const StyledText* t = object.GetComponent<StyledText>()) return &t->text;
    if (const TextInput* t = object.GetComponent<TextInput>()) return &t->text();
    return nullptr;
}

Json Vec(glm::vec2 v) {
    return Json::array({v.x, v.y});
}

// Builds the node of one object and, by recursion, of its whole subtree in child order. The name
// and active keys are written for each object; the others depend on its components and their
// state, so a reader of the dump has to allow for missing keys.
Json DumpElement(const GameObject& object) {
    Json node{{"name", object.name()}, {"active", object.activeInHierarchy()}};
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
        node["anchoredPosition"] = Vec(rect->anchoredPosition());
        node["size"] = Vec(rect->size());
        const glm::vec3 s = object.transform().localScale();
        // Left out at exactly (1, 1, 1): a node with a size but no scale is unscaled.
        if (s != glm::vec3(1.0f)) node["scale"] = Json::array({s.x, s.y, s.z});
    }
    if (const Image* image = object.GetComponent<Image>()) {
        node["image"] = {
            {"sprite", image->sprite}, {"alpha", image->alpha()}, {"drawn", image->enabled()}};
        if (image->type == Image::Type::Filled) node["image"]["fill"] = image->fillAmount;
    }
    if (const Text* text = object.GetComponent<Text>()) node["text"] = text->text;
    if (const StyledText* text = object.GetComponent<StyledText>()) node["styledText"] = text->text;
    if (const Button* button = object.GetComponent<Button>()) {
        node["button"] = {{"interactable", button->interactable}};
        // Focus is held as a button, so comparing addresses tells this one from others of the same
        // name. The key is absent when not focused, never false.
        if (button == UiFocus::For(object.engine()).focused()) node["button"]["focused"] = true;
    }
    if (const ScrollBar* bar = object.GetComponent<ScrollBar>()) node["scrollBar"] = bar->value();
    if (const TextInput* input = object.GetComponent<TextInput>()) node["input"] = input->text();
    Json children = Json::array();
    for (const Transform* child : object.transform().children())
        children.push_back(DumpElement(child->gameObject()));
    if (!children.empty()) node["children"] = std::move(children);
    return node;
}

// The constant exists for its initialiser, which registers the command during static
// initialisation; the other constants here work the same way. The handler checks the conditions
// for a tap one by one, so that the message names the first obstacle, and only then sends the tap.
const bool kTap = RegisterScriptCommand(
    "tap", "tap NAME", [](ScriptContext& ctx, const std::vector<std::string>& args) {
        ExpectArgCount(args, 1, "tap NAME");
        GameObject& object = FindNamed(ctx.engine, args[0]);
        Button* button = object.GetComponent<Button>();
        if (!button) throw ScriptError("\"" + args[0] + "\" has no button");
        if (!object.activeInHierarchy())
            throw ScriptError("button \"" + args[0] + "\" is not active");
        if (!button->enabled()) throw ScriptError("button \"" + args[0] + "\" is disabled");
        if (!button->interactable)
            throw ScriptError("button \"" + args[0] + "\" is not interactable");
        UiEventSystem::For(ctx.engine).Tap(object);
    });

// The comparison is exact, down to case and spaces. A text with spaces has to be quoted in the
// script, or it arrives as several words and fails the argument count.
const bool kExpectText =
    RegisterScriptCommand("expect text", "expect text NAME \"TEXT\"",
                          [](ScriptContext& ctx, const std::vector<std::string>& args) {
                              ExpectArgCount(args, 2, "expect text NAME \"TEXT\"");
                              GameObject& object = FindNamed(ctx.engine, args[0]);
                              const std::string* text = TextOf(object);
                              if (!text) throw ScriptError("\"" + args[0] + "\" has no text");
                              if (*text != args[1]) {
                                  throw ScriptError("expected text of " + args[0] + " \"" +
                                                    args[1] + "\", found \"" + *text + "\"");
                              }
                          });

// The flag is parsed before the lookup, so a misspelt flag is reported even when the object
// doesn't exist either.
const bool kExpectActive = RegisterScriptCommand(
    "expect active", "expect active NAME true|false",
    [](ScriptContext& ctx, const std::vector<std::string>& args) {
        ExpectArgCount(args, 2, "expect active NAME true|false");
        const bool wanted = ParseBoolArg(args[1], "true|false");
        GameObject& object = FindNamed(ctx.engine, args[0]);
        if (object.activeInHierarchy() != wanted) {
            throw ScriptError("expected " + args[0] + " active " + args[1] + ", found " +
                              (object.activeInHierarchy() ? "true" : "false"));
        }
    });

// No focus is turned into the word "none", so one comparison serves both forms: with nothing
// focused, "expect focus Play" fails with "found none".
const bool kExpectFocus = RegisterScriptCommand(
    "expect focus", "expect focus NAME|none",
    [](ScriptContext& ctx, const std::vector<std::string>& args) {
        ExpectArgCount(args, 1, "expect focus NAME|none");
        const Button* focused = UiFocus::For(ctx.engine).focused();
        const std::string found = focused ? focused->gameObject().name() : "none";
        if (found != args[0])
            throw ScriptError("expected focus on " + args[0] + ", found " + found);
    });

const bool kDumpUi = RegisterScriptCommand(
    "dump ui", "dump ui", [](ScriptContext& ctx, const std::vector<std::string>& args) {
        ExpectArgCount(args, 0, "dump ui");
        Json canvases = Json::array();
        for (Canvas* canvas : ctx.engine.FindObjectsOfType<Canvas>(true)) {
            const Transform* parent = canvas->transform().parent();
            // A canvas below another one is already in that one's tree, because DumpElement walks
            // the children; listing it here too would print it twice. The search starts at the
            // parent so that the canvas can't be taken for its own ancestor.
            if (parent && parent->gameObject().GetComponentInParent<Canvas>()) continue;
            canvases.push_back(DumpElement(canvas->gameObject()));
        }
        ctx.out << canvases.dump(2) << "\n";
    });

}  // namespace
}  // namespace sw
