// Automation commands that read the sound output: the mixer's levels, the global volume
// and what is playing.
#include <cmath>
#include <ostream>

#include "frontend/headless/script_args.hpp"
#include "frontend/headless/script_driver.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/audio/audio_output.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/engine.hpp"

namespace sw {
namespace {

// dB and volumes are compared to a hundredth, as scripts write them.
bool Near(double a, double b) {
    // Half of a hundredth either way: -10.004 matches a wanted -10, -10.006 does not. The margin
    // also absorbs the rounding of float levels widened to double.
    return std::fabs(a - b) < 0.005;
}

const bool kDumpAudio = RegisterScriptCommand(
    "dump audio", "dump audio", [](ScriptContext& ctx, const std::vector<std::string>& args) {
        ExpectArgCount(args, 0, "dump audio");
        ctx.out << AudioOutput::For(ctx.engine).Describe().dump(2) << "\n";
    });

const bool kExpectMixer = RegisterScriptCommand(
    "expect mixer", "expect mixer PARAMETER DB | expect mixer global VOLUME",
    [](ScriptContext& ctx, const std::vector<std::string>& args) {
        const std::string usage = "expect mixer PARAMETER DB | expect mixer global VOLUME";
        ExpectArgCount(args, 2, usage);
        // The first word only picks the name that a number error would show; both forms read the
        // value alike.
        const double wanted = ParseNumberArg(args[1], args[0] == "global" ? "VOLUME" : "DB");
        AudioMixer& mixer = AudioMixer::For(ctx.engine);
        // "global" is taken before the parameter lookup, so it always means the overall volume,
        // even if the mixer exposes a parameter of that name.
        if (args[0] == "global") {
            if (!Near(mixer.globalVolume(), wanted)) {
                throw ScriptError("expected global volume " + args[1] + ", found " +
                                  std::to_string(mixer.globalVolume()));
            }
            return;
        }
        float db = 0.0f;
        // The result separates a name the mixer does not expose from a parameter that stands at 0
        // dB.
        if (!mixer.GetFloat(args[0], db))
            throw ScriptError("the mixer has no exposed parameter \"" + args[0] + "\"");
        if (!Near(db, wanted)) {
            throw ScriptError("expected mixer " + args[0] + " at " + args[1] + " dB, found " +
                              std::to_string(db));
        }
    });

const bool kExpectPlaying = RegisterScriptCommand(
    "expect playing", "expect playing CLIP true|false",
    [](ScriptContext& ctx, const std::vector<std::string>& args) {
        ExpectArgCount(args, 2, "expect playing CLIP true|false");
        const bool wanted = ParseBoolArg(args[1], "true|false");
        bool found = false;
        // Several sources may play the same clip and one match is enough. A source without a clip
        // is skipped before its name is read.
        for (AudioSource* source : AudioOutput::For(ctx.engine).Playing()) {
            if (source->clip && source->clip->name() == args[0]) found = true;
        }
        // Works both ways. A name that no playing source carries counts as not playing, so "false"
        // also holds for a clip that was never loaded.
        if (found != wanted) {
            throw ScriptError("expected clip \"" + args[0] + "\" " +
                              (wanted ? "playing" : "not playing") + ", found it " +
                              (found ? "playing" : "not playing"));
        }
    });

}  // namespace
}  // namespace sw
