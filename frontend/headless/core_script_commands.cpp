// The automation commands every run has: time, prefs, the local clock, scenes, dumps.
#include <ostream>

#include "frontend/headless/headless_runner.hpp"
#include "frontend/headless/scene_dump.hpp"
#include "frontend/headless/script_args.hpp"
#include "frontend/headless/script_driver.hpp"
#include "platform/core/engine.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/prefs/pref_text.hpp"

namespace sw {
namespace {

const bool kWait = RegisterScriptCommand(
    "wait", "wait SECONDS", [](ScriptContext& ctx, const std::vector<std::string>& args) {
        ExpectArgCount(args, 1, "wait SECONDS");
        double seconds = ParseNumberArg(args[0], "SECONDS");
        if (seconds < 0) throw ScriptError("SECONDS must not be negative");
        // Runs the game for that long before the script goes on, so the next command sees the
        // state after the wait. Zero is accepted.
        ctx.runner.RunSeconds(seconds);
    });

const bool kFrames = RegisterScriptCommand(
    "frames", "frames N", [](ScriptContext& ctx, const std::vector<std::string>& args) {
        ExpectArgCount(args, 1, "frames N");
        long long n = ParseIntArg(args[0], "N");
        if (n < 0) throw ScriptError("N must not be negative");
        ctx.runner.RunFrames(n);
    });

const bool kSetPref = RegisterScriptCommand(
    "set pref", "set pref KEY int|float|string VALUE",
    [](ScriptContext& ctx, const std::vector<std::string>& args) {
        ExpectArgCount(args, 3, "set pref KEY int|float|string VALUE");
        // The type is settled first because it decides how the value's text is read. In "set pref
        // KEY int 5" the 5 is parsed as an int; the same text after "string" is parsed as a
        // string.
        auto type = ParsePrefType(args[1]);
        if (!type) throw ScriptError("type must be int, float or string, got \"" + args[1] + "\"");
        std::string error;
        auto value = ParsePrefValue(*type, args[2], error);
        // ParsePrefValue leaves its reason in error when it returns nothing, and that text becomes
        // the script's message. Nothing is stored in that case.
        if (!value) throw ScriptError(error);
        ctx.engine.prefs().Set(args[0], *value);
    });

const bool kTimeScale = RegisterScriptCommand(
    "timescale", "timescale SCALE", [](ScriptContext& ctx, const std::vector<std::string>& args) {
        ExpectArgCount(args, 1, "timescale SCALE");
        double scale = ParseNumberArg(args[0], "SCALE");
        // Only negative scales are refused; 0 goes through to the clock.
        if (scale < 0) throw ScriptError("SCALE must not be negative");
        ctx.engine.clock().timeScale(scale);
    });

const bool kClock = RegisterScriptCommand(
    "clock", "clock +DURATION | clock set YYYY-MM-DDTHH:MM:SS",
    [](ScriptContext& ctx, const std::vector<std::string>& args) {
        const std::string usage = "clock +DURATION | clock set YYYY-MM-DDTHH:MM:SS";
        // Only two words beginning with "set" take the absolute form. Everything else must be a
        // single word, so "clock set" without a moment is tried as a duration and "clock to X"
        // fails the count below.
        if (args.size() == 2 && args[0] == "set") {
            DateTime moment;
            if (!DateTime::Parse(args[1], moment)) {
                throw ScriptError("\"" + args[1] +
                                  "\" is not a date-time like 2026-12-23T10:00:00");
            }
            ctx.engine.localClock().Set(moment);
            return;
        }
        ExpectArgCount(args, 1, usage);
        double seconds = 0;
        if (!ParseDuration(args[0], seconds)) {
            throw ScriptError("\"" + args[0] + "\" is not a duration like +25h, +90s or -1d");
        }
        // Moves the clock relative to where it stands, where the form above replaces it. A
        // duration may be negative: -1d goes back a day.
        ctx.engine.localClock().Advance(seconds);
    });

const bool kExpectClock = RegisterScriptCommand(
    "expect clock", "expect clock YYYY-MM-DDTHH:MM:SS",
    [](ScriptContext& ctx, const std::vector<std::string>& args) {
        ExpectArgCount(args, 1, "expect clock YYYY-MM-DDTHH:MM:SS");
        DateTime expected;
        if (!DateTime::Parse(args[0], expected)) {
            throw ScriptError("\"" + args[0] + "\" is not a date-time like 2026-12-23T10:00:00");
        }
        // To the second: frame time moves the clock on by fractions between commands.
        const std::string found = ctx.engine.localClock().Now().ToIsoString();
        // Both sides are written by ToIsoString, so the script's spelling of the moment does not
        // matter, only the moment it parsed to.
        if (found != expected.ToIsoString()) {
            throw ScriptError("expected local time " + expected.ToIsoString() + ", found " + found);
        }
    });

const bool kLoad = RegisterScriptCommand(
    "load", "load SCENE", [](ScriptContext& ctx, const std::vector<std::string>& args) {
        ExpectArgCount(args, 1, "load SCENE");
        // Asked before loading, so a misspelt name stops the script here with the name in the
        // message.
        if (!ctx.engine.scenes().Find(args[0]))
            throw ScriptError("no scene named \"" + args[0] + "\"");
        ctx.engine.scenes().LoadScene(args[0]);
    });

const bool kExpectPref = RegisterScriptCommand(
    "expect pref", "expect pref KEY VALUE",
    [](ScriptContext& ctx, const std::vector<std::string>& args) {
        ExpectArgCount(args, 2, "expect pref KEY VALUE");
        auto stored = ctx.engine.prefs().Get(args[0]);
        // The placeholder is for the message only.
        std::string found = stored ? FormatPrefValue(*stored) : "(no value)";
        // Absence is tested on its own: a script expecting the literal text "(no value)" must
        // still fail when the key is not stored. Stored values are compared in the form
        // FormatPrefValue writes, the same form "dump prefs" prints, so its output can be copied
        // into a script.
        if (!stored || found != args[1]) {
            throw ScriptError("expected pref " + args[0] + "=" + args[1] + ", found " + found);
        }
    });

const bool kExpectScene =
    RegisterScriptCommand("expect scene", "expect scene NAME",
                          [](ScriptContext& ctx, const std::vector<std::string>& args) {
                              ExpectArgCount(args, 1, "expect scene NAME");
                              const std::string& active = ctx.engine.scenes().activeSceneName();
                              if (active != args[0]) {
                                  // An empty name is shown as (none), which keeps the message
                                  // readable when no scene is active.
                                  throw ScriptError("expected scene " + args[0] + ", found " +
                                                    (active.empty() ? "(none)" : active));
                              }
                          });

const bool kDumpPrefs = RegisterScriptCommand(
    "dump prefs", "dump prefs", [](ScriptContext& ctx, const std::vector<std::string>& args) {
        ExpectArgCount(args, 0, "dump prefs");
        for (const auto& [key, value] : ctx.engine.prefs().List()) {
            // One line for each pref: key, type, value.
            ctx.out << key << " " << PrefTypeName(TypeOf(value)) << " " << FormatPrefValue(value)
                    << "\n";
        }
    });

const bool kDumpScene =
    RegisterScriptCommand("dump scene", "dump scene [OBJECT]",
                          [](ScriptContext& ctx, const std::vector<std::string>& args) {
                              if (args.size() > 1) throw ScriptError("usage: dump scene [OBJECT]");
                              // Without a name the whole scene is written; with one, only that
                              // object.
                              if (args.empty()) {
                                  ctx.out << DumpScene(ctx.engine).dump(2) << "\n";
                                  return;
                              }
                              // Inactive objects are searched as well, so a script can inspect a
                              // panel that is currently hidden.
                              GameObject* object = ctx.engine.FindIncludingInactive(args[0]);
                              if (!object) throw ScriptError("no object named \"" + args[0] + "\"");
                              ctx.out << DumpObject(*object).dump(2) << "\n";
                          });

}  // namespace
}  // namespace sw
