/*
 * Plays many random game sessions against the real ad scheduler and a simulated ad network, to
 * show how often a set of remote rules brings up ads. Each session gets its own engine, takes the
 * rules, primes the rotations and then walks through menus and levels, reporting pages and actions
 * to the scheduler as it goes. Time moves only when a frame is run by hand. Results are read as
 * differences in the network's counters and collected in one report shared by the sessions, which
 * can be printed as a table or as JSON.
 */
#include "game/bot/ad_rule_simulator.hpp"

#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>

#include "game/play/in_game_ui_handler.hpp"
#include "game/services/ad_controller.hpp"
#include "game/services/ad_manager.hpp"
#include "game/services/firebase_controller.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/field_traits.hpp"
#include "platform/core/log.hpp"
#include "platform/services/fake_remote_config.hpp"

namespace sw::game {
namespace {

constexpr double kFrame = 0.1;  // seconds; ads count whole tenths

// Accepts a JSON true or the exact text "true". A missing member, a number or other text reads as
// false.
bool ReadFlag(const Json& object, const char* member) {
    if (!object.contains(member)) return false;
    const Json& v = object[member];
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_string()) return v.get<std::string>() == "true";
    return false;
}

Json ParseObject(const std::string& key, const std::string& text) {
    try {
        Json j = Json::parse(text);
        // Caught just below together with parse errors, so both leave with the key's name in
        // front.
        if (!j.is_object()) throw std::runtime_error("not a JSON object");
        return j;
    } catch (const std::exception& e) {
        throw std::runtime_error("remote key \"" + key + "\": " + e.what());
    }
}

// Takes one digit per slot between underscores: "0_2_1" gives the types with values 0, 2 and 1, in
// that order. A slot such as "12" or "4" throws, and so does the empty one in "0__1"; repeated
// digits are kept.
std::vector<Ad_Type> ReadOrder(const std::string& key, const std::string& text) {
    const Json j = ParseObject(key, text);
    if (!j.contains("Ads_Order") || !j["Ads_Order"].is_string())
        throw std::runtime_error("remote key \"" + key + "\": no text member \"Ads_Order\"");
    std::vector<Ad_Type> order;
    std::stringstream parts(j["Ads_Order"].get<std::string>());
    std::string part;
    while (std::getline(parts, part, '_')) {
        if (part.size() != 1 || part[0] < '0' || part[0] > '3')
            throw std::runtime_error("remote key \"" + key + "\": slot \"" + part +
                                     "\" is not 0..3");
        order.push_back(static_cast<Ad_Type>(part[0] - '0'));
    }
    return order;
}

// One simulated player's run of the game against the scheduler.
class Session {
  public:
    // Stores references only, so the engine, network, scheduler, definition, report and generator
    // must outlive the session.
    Session(Engine& engine, SimulatedAdNetwork& net, AdManager& ads, const AdSimulationDef& def,
            AdSimulationReport& report, std::mt19937& rng)
        : engine_(engine), net_(net), ads_(ads), def_(def), report_(report), rng_(rng) {}

    void Play() {
        ++report_.sessions;
        Action(Actiontype::Launch_Ad);
        // Counts attempts, not distinct levels: a failed level is played again under the same
        // number and uses up another pass.
        const int levels = std::uniform_int_distribution<int>(def_.minLevels, def_.maxLevels)(rng_);
        bool inMenu = true;
        int level = 1;
        for (int i = 0; i < levels; ++i) {
            if (inMenu) {
                Page(PageType::Menu, "Menu");
                Wait(Between(def_.minMenuSeconds, def_.maxMenuSeconds));
                Action(Actiontype::Menu_Play);
                Page(PageType::WorldSelection, "WorldSelection");
                Wait(2);
                Action(Actiontype::World_Play);
                Page(PageType::LvlSelection, "LvlSelection");
                Wait(2);
                Action(Actiontype::LvlSelection_Play);
                inMenu = false;
            }
            Page(PageType::Loading, "Loading");
            Wait(1);
            // PlayLevel raises `level` on a win and returns true when the player went home, which
            // makes the next pass walk through the menu pages again.
            inMenu = PlayLevel(level);
        }
    }

  private:
    double Between(double a, double b) {
        return std::uniform_real_distribution<double>(a, b)(rng_);
    }
    // The draw lies in [0, 1), so a rate of 0 never passes and a rate of 1 does.
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

    void Wait(double seconds) {
        // The small margin absorbs rounding. Ten additions of 0.1 end just under 1, and without
        // the margin Wait(1) would run an eleventh frame.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) engine_.Frame(kFrame);
    }
    // Play goes on under an ad; a full-screen one is waited out.
    void WaitForAd() {
        // The cap of 10000 frames, 1000 simulated seconds, ends the wait if the ad never closes.
        for (int i = 0; net_.screen() && i < 10000; ++i) engine_.Frame(kFrame);
        engine_.Frame(kFrame);
    }

    void Page(PageType page, const char* name) {
        ads_.RunActions(page, level_, 0);
        auto& p = report_.pages[name];
        ++p.visits;
        // Looks at the banner right after the report, with no frame in between. A banner still
        // visible from the previous page counts here as well.
        if (net_.banner().visible) ++p.bannerShown;
    }

    void Action(Actiontype action) {
        static const std::map<Actiontype, const char*> names{
            {Actiontype::Launch_Ad, "Launch_Ad"},
            {Actiontype::Menu_Play, "Menu_Play"},
            {Actiontype::LvlSelection_Play, "LvlSelection_Play"},
            {Actiontype::Upgrade_Play, "Upgrade_Play"},
            {Actiontype::Lvl_Win, "Lvl_Win"},
            {Actiontype::Lvl_Fail, "Lvl_Fail"},
            {Actiontype::Pause_Home, "Pause_Home"},
            {Actiontype::LC_Next, "LC_Next"},
            {Actiontype::World_Play, "World_Play"}};
        // at() throws for an action that is not in the table, so a new action needs its name added
        // there first.
        auto& a = report_.actions[names.at(action)];
        const float before = ads_.LastAdShownTime;
        const int shownBefore = net_.counts().interstitialsShown;
        ads_.RunActions(action, level_, 0);
        ++a.reports;
        // A changed time stamp counts as a turn whether or not an interstitial came up, so turns
        // and shown can differ.
        if (ads_.LastAdShownTime != before) ++a.turns;
        // Only interstitials that the network counts during the RunActions call itself are
        // credited to this action.
        const int shown = net_.counts().interstitialsShown - shownBefore;
        a.shown += shown;
        report_.interstitialsShown += shown;
        if (shown) WaitForAd();
    }

    // True when the offer's video was rewarded.
    bool Offer(const char* name) {
        auto& o = report_.offers[name];
        ++o.asked;
        bool rewarded = false, heard = false;
        const int before = net_.counts().videosShown;
        ads_.ShowRewardVideoWithCallback([&](bool r) {
            heard = true;
            rewarded = r;
        });
        // Gives the request one frame before the counter is compared with its earlier value.
        engine_.Frame(kFrame);
        if (net_.counts().videosShown > before) {
            ++o.shown;
            ++report_.videosShown;
            WaitForAd();
            engine_.Frame(kFrame);
        }
        // An offer that showed nothing leaves its callback pending, as in the game; the
        // player moves on and a later request replaces it.
        if (heard && rewarded) ++o.rewarded;
        return heard && rewarded;
    }

    // Plays one level from its start; true when the player ends up in the menu.
    bool PlayLevel(int& level) {
        // From here on, reports carry this level's number.
        level_ = level;
        ++report_.levelsPlayed;
        // The level's HUD: the scheduler reads its double-coins flag at a win.
        GameObject* hudObject = engine_.CreateObject("HUD");
        auto* hud = hudObject->AddComponent<InGameUIHandler>();
        Page(PageType::InGame, "InGame");
        const double seconds = Between(def_.minLevelSeconds, def_.maxLevelSeconds);
        report_.playSeconds += seconds;
        if (Chance(def_.pauseHomeRate)) {
            Wait(seconds * 0.5);
            Action(Actiontype::Pause_Home);
            Finish(hudObject);
            return true;
        }
        Wait(seconds);
        bool won = Chance(def_.winRate);
        // All three draws must pass: with rates of 0.5 and 0.4, one loss in five leads to the
        // offer. Draws that are skipped take nothing from the generator, so changing one rate can
        // shift every later draw under the same seed.
        if (!won && Chance(def_.savePointRate) && Chance(def_.reviveVideoRate)) {
            // Revived for a video: the run goes on from the save point.
            if (Offer("Revive")) {
                const double more = Between(5, 20);
                report_.playSeconds += more;
                Wait(more);
                // The second try uses the same win rate, and a further loss is final: there is one
                // revival at most per attempt.
                won = Chance(def_.winRate);
            }
        }
        if (won) {
            ++report_.levelsWon;
            hud->VideoReward_2x = false;
            // Levels 5 and 12 make no offer, and no number is drawn for them.
            if (level != 5 && level != 12 && Chance(def_.doubleCoinsRate))
                hud->VideoReward_2x = Offer("DoubleCoins");
            Action(Actiontype::Lvl_Win);
            Page(PageType::LCPage, "LCPage");
            Wait(3);
            Action(Actiontype::LC_Next);
            Finish(hudObject);
            ++level;
            // After every fifth level the game goes to the garage in the menu.
            if ((level - 1) % 5 == 0) {
                // `level` has already been raised: after winning level 5 it is 6, and (6 - 1) % 5
                // is 0. This detour reports its own level selection, so returning false below
                // leads straight to the next loading page.
                Page(PageType::Upgrade, "Upgrade");
                Wait(Between(def_.minMenuSeconds, def_.maxMenuSeconds));
                Action(Actiontype::Upgrade_Play);
                Page(PageType::LvlSelection, "LvlSelection");
                Action(Actiontype::LvlSelection_Play);
            }
            return false;
        }
        Action(Actiontype::Lvl_Fail);
        Page(PageType::LFPage, "LFPage");
        Wait(3);
        Finish(hudObject);
        return false;  // Retry
    }

    // The pause, win and fail exits all come through here, so a level's HUD is destroyed before
    // the next level creates its own.
    void Finish(GameObject* hud) {
        engine_.Destroy(hud);
        engine_.Frame(kFrame);
    }

    Engine& engine_;
    SimulatedAdNetwork& net_;
    AdManager& ads_;
    const AdSimulationDef& def_;
    AdSimulationReport& report_;
    std::mt19937& rng_;
    // Sent with every report. It stays at 1 through the first menu and changes only when a level
    // begins.
    int level_ = 1;
};

}  // namespace

// An absent key leaves the scheduler's values alone, but a present one rewrites its whole group:
// {"Lvl_Win": true} under "Interstitial_Ads" turns the other seven flags off. Keys are applied in
// turn, so when a malformed one throws, the earlier ones are already in place.
void AdRuleSimulator::ApplyRules(const std::map<std::string, std::string>& remote, AdManager& ads) {
    // Returns a pointer into `remote`, so nothing is copied and null stands for an absent key.
    const auto get = [&](const char* key) -> const std::string* {
        auto it = remote.find(key);
        return it == remote.end() ? nullptr : &it->second;
    };
    if (const std::string* v = get("Menu_CrossPromotion_Ad"))
        ads.Menu_CrossPromotion_Ad = *v == "true";
    if (const std::string* v = get("Interstitial_Ads")) {
        const Json j = ParseObject("Interstitial_Ads", *v);
        ads.Launch_Ad = ReadFlag(j, "Launch_Ad");
        ads.Menu_Play = ReadFlag(j, "Menu_Play");
        ads.World_Play = ReadFlag(j, "World_Play");
        ads.LvlSelection_Play = ReadFlag(j, "LvlSelection_Play");
        ads.Upgrade_Play = ReadFlag(j, "Upgrade_Play");
        ads.Lvl_Win = ReadFlag(j, "Lvl_Win");
        ads.Lvl_Fail = ReadFlag(j, "Lvl_Fail");
        ads.Pause_Home = ReadFlag(j, "Pause_Home");
    }
    if (const std::string* v = get("Banner_Ads")) {
        const Json j = ParseObject("Banner_Ads", *v);
        ads.BannerAd_Menu = ReadFlag(j, "Menu");
        ads.BannerAd_LvlSelection = ReadFlag(j, "LvlSelection");
        ads.BannerAd_WorldSelection = ReadFlag(j, "WorldSelection");
        ads.BannerAd_Upgrade = ReadFlag(j, "Upgrade");
        ads.BannerAd_InGame = ReadFlag(j, "InGame");
        ads.BannerAd_LCPage = ReadFlag(j, "LCPage");
        ads.BannerAd_LFPage = ReadFlag(j, "LFPage");
        ads.BannerAd_Pause = ReadFlag(j, "Pause");
        ads.BannerAd_Settings = ReadFlag(j, "Settings");
    }
    // The parsed order replaces the whole list. If ReadOrder throws, the old list stays.
    if (const std::string* v = get("Interstitial_AdTypes"))
        ads.RotationAdsList = ReadOrder("Interstitial_AdTypes", *v);
    if (const std::string* v = get("Rewarded_AdTypes"))
        ads.RotationVideoAdsList = ReadOrder("Rewarded_AdTypes", *v);
}

AdSimulationReport AdRuleSimulator::Run(const AdSimulationDef& def,
                                        const std::map<std::string, std::string>& remote) {
    AdSimulationReport report;
    // One generator serves all sessions: they differ from each other, yet the same seed repeats
    // the whole sequence of draws. The standard leaves the distributions' algorithms open, so
    // another library may give other figures.
    std::mt19937 rng(def.seed);
    for (int s = 0; s < def.sessions; ++s) {
        // Every session is a fresh start of the program: a new scheduler, a new network.
        Engine engine;
        AdNetworkSettings settings = def.network;
        // Overrides the caller's setting, because WaitForAd only runs frames and does nothing to
        // close an ad.
        settings.closeByItself = true;
        auto net = std::make_shared<SimulatedAdNetwork>(engine, settings);
        // Both services are registered before the components that go on the boot object are
        // created.
        engine.SetService<AdNetwork>(net);
        engine.SetService<RemoteConfigService>(
            std::make_shared<FakeRemoteConfig>(engine, FakeRemoteConfig::Outcome::Pending, 1e9));
        AdManager* ads = nullptr;
        {
            Engine::Batch batch(engine);
            GameObject* root = engine.CreateObject("Boot");
            ads = root->AddComponent<AdManager>();
            root->AddComponent<AdController>();
            root->AddComponent<FirebaseController>()->IsReadyToLoadScene = true;
        }
        engine.Frame(kFrame);
        ApplyRules(remote, *ads);
        // Must follow ApplyRules, so that the rotation lists from `remote` are in place when
        // priming starts.
        ads->PrimeRotations();
        // The boot's hand-off: the first scene comes 3 s after priming.
        for (int i = 0; i < 30; ++i) engine.Frame(kFrame);
        Session(engine, *net, *ads, def, report, rng).Play();
        // Removes the objects while the engine and the network still exist, rather than at the
        // closing brace.
        engine.DestroyAll();
    }
    return report;
}

double AdSimulationReport::AdsPerMinute() const {
    // Six interstitials and three videos over 540 s give 9 / 9 = 1.0. With no play time the result
    // is 0 instead of a division by zero.
    return playSeconds > 0 ? (interstitialsShown + videosShown) / (playSeconds / 60.0) : 0.0;
}

std::string AdSimulationReport::Table() const {
    std::ostringstream out;
    // Reused for each formatted row. snprintf cuts a longer row to fit, which would also lose its
    // line break.
    char line[160];
    std::snprintf(line, sizeof line, "%d sessions, %d levels played (%d won), %.1f min of play\n\n",
                  sessions, levelsPlayed, levelsWon, playSeconds / 60.0);
    out << line;
    out << "page              visits  banner shown\n";
    for (const auto& [name, p] : pages) {
        // The widths line up with the header text above, so change both together. A name longer
        // than 16 characters is not cut; it pushes its row to the right.
        std::snprintf(line, sizeof line, "%-16s %7d %13d\n", name.c_str(), p.visits, p.bannerShown);
        out << line;
    }
    out << "\naction            reports   turns  interstitials shown\n";
    for (const auto& [name, a] : actions) {
        std::snprintf(line, sizeof line, "%-16s %8d %7d %20d\n", name.c_str(), a.reports, a.turns,
                      a.shown);
        out << line;
    }
    out << "\nrewarded offer    asked   shown  rewarded\n";
    for (const auto& [name, o] : offers) {
        std::snprintf(line, sizeof line, "%-16s %6d %7d %9d\n", name.c_str(), o.asked, o.shown,
                      o.rewarded);
        out << line;
    }
    std::snprintf(
        line, sizeof line,
        "\ninterstitials %d, rewarded videos %d, %.2f full-screen ads per minute of play\n",
        interstitialsShown, videosShown, AdsPerMinute());
    out << line;
    return out.str();
}

std::string AdSimulationReport::Json() const {
    // Needs the namespace, since inside this class plain Json names the method.
    sw::Json j;
    j["sessions"] = sessions;
    j["levelsPlayed"] = levelsPlayed;
    j["levelsWon"] = levelsWon;
    j["playMinutes"] = playSeconds / 60.0;
    j["interstitialsShown"] = interstitialsShown;
    j["videosShown"] = videosShown;
    j["adsPerMinute"] = AdsPerMinute();
    // The "pages" member is created by the first assignment, so with no entries it is absent
    // rather than empty. The same holds for actions and offers.
    for (const auto& [name, p] : pages)
        j["pages"][name] = {{"visits", p.visits}, {"bannerShown", p.bannerShown}};
    for (const auto& [name, a] : actions)
        j["actions"][name] = {
            {"reports", a.reports}, {"turns", a.turns}, {"interstitialsShown", a.shown}};
    for (const auto& [name, o] : offers)
        j["rewardedOffers"][name] = {
            {"asked", o.asked}, {"shown", o.shown}, {"rewarded", o.rewarded}};
    return j.dump(2);
}

}  // namespace sw::game
