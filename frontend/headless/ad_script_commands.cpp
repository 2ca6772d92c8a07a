// Automation commands for the ad network: its fill and rewards, closing and finishing
// the ad on screen, the device's connection, the scheduler's rule flags, and checks of
// what the player sees.
#include <algorithm>
#include <map>

#include "frontend/headless/script_args.hpp"
#include "frontend/headless/script_driver.hpp"
#include "game/services/ad_manager.hpp"
#include "platform/core/engine.hpp"
#include "platform/device/device.hpp"
#include "platform/services/fake_ad_network.hpp"
#include "platform/services/simulated_ad_network.hpp"

namespace sw {
namespace {

// Looks the network up under the SimulatedAdNetwork type, the key GameHost::InstallAds uses for
// both the simulated and the scripted network, so the commands here drive either one. It throws
// when the service is absent, so callers may use the reference without a null check.
SimulatedAdNetwork& Network(ScriptContext& ctx) {
    SimulatedAdNetwork* network = ctx.engine.Service<SimulatedAdNetwork>();
    if (!network) throw ScriptError("no ad network in this run");
    return *network;
}

// Matches the two words exactly: "On" or "1" throws. The usage text comes from the caller, so the
// error shows the form of the command that was typed.
bool OnOff(const std::string& word, const std::string& usage) {
    if (word == "on") return true;
    if (word == "off") return false;
    throw ScriptError("expected on or off, found \"" + word + "\"; " + usage);
}

// Ties each rule's script name to a pointer to the bool member of AdManager that holds it. A
// pointer to member belongs to no instance, so the table can be built before a scheduler is known
// to exist. A rule that has no entry here is unknown to "ad flag".
std::map<std::string, bool game::AdManager::*> Flags() {
    using M = game::AdManager;
    return {{"Menu_CrossPromotion_Ad", &M::Menu_CrossPromotion_Ad},
            {"Launch_Ad", &M::Launch_Ad},
            {"Menu_Play", &M::Menu_Play},
            {"World_Play", &M::World_Play},
            {"LvlSelection_Play", &M::LvlSelection_Play},
            {"Upgrade_Play", &M::Upgrade_Play},
            {"Lvl_Win", &M::Lvl_Win},
            {"Lvl_Fail", &M::Lvl_Fail},
            {"Pause_Home", &M::Pause_Home},
            {"BannerAd_Menu", &M::BannerAd_Menu},
            {"BannerAd_WorldSelection", &M::BannerAd_WorldSelection},
            {"BannerAd_LvlSelection", &M::BannerAd_LvlSelection},
            {"BannerAd_Upgrade", &M::BannerAd_Upgrade},
            {"BannerAd_InGame", &M::BannerAd_InGame},
            {"BannerAd_LCPage", &M::BannerAd_LCPage},
            {"BannerAd_LFPage", &M::BannerAd_LFPage},
            {"BannerAd_Pause", &M::BannerAd_Pause},
            {"BannerAd_Settings", &M::BannerAd_Settings}};
}

// The constant exists for its initializer: registering during static initialization puts the
// command in place without a central list to edit. The other commands below work the same way.
const bool kFill =
    RegisterScriptCommand("ad fill", "ad fill RATE    share of ad requests that find an ad, 0..1",
                          [](ScriptContext& ctx, const std::vector<std::string>& args) {
                              ExpectArgCount(args, 1, "ad fill RATE");
                              const double rate = ParseNumberArg(args[0], "RATE");
                              // Both ends are valid: 0 finds no ad and 1 finds one for every
                              // request.
                              if (rate < 0 || rate > 1)
                                  throw ScriptError("ad fill: RATE must be from 0 to 1");
                              // Writes into the network's live settings, so the rate holds for the
                              // rest of the run or until something sets it again.
                              Network(ctx).settings().fillRate = rate;
                          });

const bool kReward = RegisterScriptCommand(
    "ad reward", "ad reward on|off    videos watched to the end earn their reward",
    [](ScriptContext& ctx, const std::vector<std::string>& args) {
        ExpectArgCount(args, 1, "ad reward on|off");
        Network(ctx).settings().rewardVideos = OnOff(args[0], "ad reward on|off");
    });

const bool kClose = RegisterScriptCommand(
    "ad close", "ad close    closes the full-screen ad now, whatever its countdown",
    [](ScriptContext& ctx, const std::vector<std::string>& args) {
        ExpectArgCount(args, 0, "ad close");
        // CloseAd reports whether there was an ad to close. Turning false into an error stops a
        // script whose ad never appeared, instead of letting it run on.
        if (!Network(ctx).CloseAd()) throw ScriptError("ad close: no ad on screen");
    });

const bool kFinish =
    RegisterScriptCommand("ad finish", "ad finish    runs the video on screen to its end",
                          [](ScriptContext& ctx, const std::vector<std::string>& args) {
                              ExpectArgCount(args, 0, "ad finish");
                              if (!Network(ctx).FinishVideo())
                                  throw ScriptError("ad finish: no video on screen");
                          });

const bool kGrant = RegisterScriptCommand(
    "ad grant", "ad grant    the network reports the reward of the video on screen now",
    [](ScriptContext& ctx, const std::vector<std::string>& args) {
        ExpectArgCount(args, 0, "ad grant");
        if (!Network(ctx).GrantReward()) throw ScriptError("ad grant: no video on screen");
    });

const bool kQueue = RegisterScriptCommand(
    "ad queue", "ad queue fill|nofill [SECONDS]    the next load answers so (scripted network)",
    [](ScriptContext& ctx, const std::vector<std::string>& args) {
        const std::string usage = "ad queue fill|nofill [SECONDS]";
        ExpectArgCountAtLeast(args, 1, usage);
        // ExpectArgCountAtLeast sets only the lower bound, so the upper one is checked here.
        if (args.size() > 2) throw ScriptError("too many words; " + usage);
        // The service is registered under its base type, so the cast is what tells the two
        // networks apart. InstallAds creates a FakeAdNetwork only when the ads option is set.
        auto* fake = dynamic_cast<FakeAdNetwork*>(&Network(ctx));
        if (!fake) throw ScriptError("ad queue: needs the scripted network (--ads ...)");
        // Must come before the call below, which compares with "fill" alone and would take a
        // misspelt word for nofill.
        if (args[0] != "fill" && args[0] != "nofill") throw ScriptError(usage);
        // Without SECONDS the answer is queued with a delay of 0: "ad queue nofill 2" passes false
        // and 2, "ad queue fill" passes true and 0.
        fake->QueueLoad(args[0] == "fill",
                        args.size() == 2 ? ParseNumberArg(args[1], "SECONDS") : 0);
    });

const bool kFlag = RegisterScriptCommand(
    "ad flag", "ad flag NAME on|off    an ad rule of the scheduler (Lvl_Win, BannerAd_Menu, ...)",
    [](ScriptContext&, const std::vector<std::string>& args) {
        const std::string usage = "ad flag NAME on|off";
        ExpectArgCount(args, 2, usage);
        const auto flags = Flags();
        // The name is looked up before the scheduler, so a misspelt rule is reported as such even
        // in a run that has no scheduler.
        const auto it = flags.find(args[0]);
        if (it == flags.end()) throw ScriptError("ad flag: unknown rule \"" + args[0] + "\"");
        game::AdManager* scheduler = game::AdManager::Instance;
        if (!scheduler) throw ScriptError("ad flag: no ad scheduler in this run");
        // Applies the stored member pointer to the live scheduler: "ad flag Lvl_Win off" sets its
        // Lvl_Win to false. OnOff throws before the assignment, so a wrong word leaves the rule as
        // it was.
        scheduler->*(it->second) = OnOff(args[1], usage);
    });

// "ad rotation interstitial 1_0_1_2": the slots in the remote configuration's notation
// (0 Admob, 1 IronSource, 2 EngineAds, 3 FB); the rotation starts again at its first turn.
const bool kRotation = RegisterScriptCommand(
    "ad rotation",
    "ad rotation interstitial|video SLOTS    e.g. 1_0_1_2 (0 Admob, 1 IronSource, ...)",
    [](ScriptContext&, const std::vector<std::string>& args) {
        const std::string usage = "ad rotation interstitial|video SLOTS";
        ExpectArgCount(args, 2, usage);
        if (args[0] != "interstitial" && args[0] != "video") throw ScriptError(usage);
        std::vector<game::Ad_Type> slots;
        std::size_t start = 0;
        // The test is <= so that the last piece, and an empty one after a trailing underscore,
        // still reaches ParseIntArg. For "1_0" (size 3) start goes 0, 2, 4: the first two give
        // slots 1 and 0, and 4 ends the loop.
        while (start <= args[1].size()) {
            // find returns npos when no underscore is left; the minimum turns that into the end of
            // the text.
            const std::size_t end = std::min(args[1].find('_', start), args[1].size());
            const long long slot = ParseIntArg(args[1].substr(start, end - start), "SLOTS");
            // Guards the cast below, which would turn any number into an Ad_Type without
            // complaint.
            if (slot < 0 || slot > 3)
                throw ScriptError("ad rotation: slot " + std::to_string(slot) + " is not 0..3");
            slots.push_back(static_cast<game::Ad_Type>(slot));
            start = end + 1;
        }
        // Reached only after the whole list has parsed, so a bad slot leaves the current rotation
        // untouched.
        game::AdManager* scheduler = game::AdManager::Instance;
        if (!scheduler) throw ScriptError("ad rotation: no ad scheduler in this run");
        if (args[0] == "interstitial") {
            scheduler->RotationAdsList = slots;
            // The old index may lie outside the new list: a turn of 3 from a four-slot rotation
            // would be past the end of a two-slot one.
            scheduler->AdIndexAtRAdsList = 0;
            // Only the interstitial branch asks for an ad at once; the video branch changes the
            // list and the turn and leaves loading to others.
            scheduler->RequestAd();
        } else {
            scheduler->RotationVideoAdsList = slots;
            scheduler->AdIndexAtVideoRAdsList = 0;
        }
    });

const bool kNetwork = RegisterScriptCommand(
    "network", "network on|off    the device's connection (reachability and ads)",
    [](ScriptContext& ctx, const std::vector<std::string>& args) {
        ExpectArgCount(args, 1, "network on|off");
        const bool on = OnOff(args[0], "network on|off");
        Device& device = DeviceOf(ctx.engine);
        // "on" means the local network only. The carrier flag is cleared in both cases, so no
        // second route keeps the device reachable after "off".
        device.reachableViaLocalArea = on;
        device.reachableViaCarrier = false;
        // Looked up directly and not through Network(), which would throw: the device's connection
        // can be switched in a run without ads too.
        if (SimulatedAdNetwork* network = ctx.engine.Service<SimulatedAdNetwork>())
            network->SetOnline(on);
    });

const bool kExpectBanner =
    RegisterScriptCommand("expect banner", "expect banner shown|hidden",
                          [](ScriptContext& ctx, const std::vector<std::string>& args) {
                              ExpectArgCount(args, 1, "expect banner shown|hidden");
                              // Without this check any other word would count as "hidden" in the
                              // comparison below and could pass.
                              if (args[0] != "shown" && args[0] != "hidden")
                                  throw ScriptError("expect banner shown|hidden");
                              const bool shown = Network(ctx).banner().visible;
                              if (shown != (args[0] == "shown"))
                                  throw ScriptError("expected the banner " + args[0] +
                                                    ", found it " + (shown ? "shown" : "hidden"));
                          });

const bool kExpectAd = RegisterScriptCommand(
    "expect ad", "expect ad interstitial|video|none    the full-screen ad on screen",
    [](ScriptContext& ctx, const std::vector<std::string>& args) {
        ExpectArgCount(args, 1, "expect ad interstitial|video|none");
        const AdScreen* screen = Network(ctx).screen();
        // The null test has to come first, as the kind is read through the pointer. Any kind other
        // than Interstitial is reported as a video.
        const std::string found = !screen                                        ? "none"
                                  : screen->kind == AdScreen::Kind::Interstitial ? "interstitial"
                                                                                 : "video";
        // A wrong word could never equal one of the three names above; checking it apart gives the
        // usage instead of a misleading mismatch.
        if (args[0] != "interstitial" && args[0] != "video" && args[0] != "none")
            throw ScriptError("expect ad interstitial|video|none");
        if (found != args[0])
            throw ScriptError("expected ad " + args[0] + " on screen, found " + found);
    });

}  // namespace
}  // namespace sw
