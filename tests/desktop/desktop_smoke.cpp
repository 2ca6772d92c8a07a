// The desktop smoke test's helper: draws a scene in a real window and checks pictures.
//   desktop_smoke scene NAME SECONDS OUT.png DATA_DIR [QUALITY]
//                                                       draw a game scene by name, or
//                                                       "showcase:W", the track of world W,
//                                                       at a graphics quality (1..3)
//   desktop_smoke menu OUT_DIR DATA_DIR                 the menu: garage.png, vehicle-N.png
//                                                       of each vehicle on the garage's
//                                                       stand, home.png, settings.png,
//                                                       worlds.png and levels.png
//   desktop_smoke ads OUT_DIR DATA_DIR                  the ads over the home page:
//                                                       ad-banner.png, ad-card.png and
//                                                       ad-video.png
//   desktop_smoke check FILE [--min-stddev S] [--expect NAME R,G,B TOL FRACTION
//                            [--within X0,Y0,X1,Y1]]... [--reject NAME R,G,B TOL FRACTION]...
//   desktop_smoke listen FILE.raw RATE CHANNELS [--skip S] [--min-rms R]
//   desktop_smoke edges                                 the high quality's edge filter on
//                                                       stair-stepped slopes
// A check prints what it measured and exits 1 when the picture is blank, an expected
// colour is missing (from the whole picture, or from the part of it `--within` gives in
// shares of its width and height from the top left) or a rejected colour covers too much
// of it. A listen reads what SDL's disk audio driver wrote (32-bit float
// frames) and exits 1 when, after the first S seconds, it is silent, or mostly clipped.
// Edges exits 1 when the filter leaves a slope's stair steps hard or changes flat areas.
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "frontend/desktop/desktop_app.hpp"
#include "frontend/desktop/gl_api.hpp"
#include "frontend/desktop/gl_window.hpp"
#include "frontend/desktop/smoothed_view.hpp"
#include "frontend/headless/game_host.hpp"
#include "game/boot/boot_services.hpp"
#include "game/menus/level_selection_handler.hpp"
#include "game/menus/menu_ui_manager.hpp"
#include "game/menus/pop_up_handler.hpp"
#include "game/menus/upgrade_vechicle.hpp"
#include "game/state/static_variables.hpp"
#include "platform/core/engine.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/render/quality_settings.hpp"
#include "platform/services/simulated_ad_network.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_event_system.hpp"
#include "tests/desktop/showcase_scene.hpp"

namespace {

int Scene(const std::string& name, double seconds, const std::string& out,
          const std::string& dataDir, int quality) {
    sw::DesktopOptions options;
    options.host.dataDir = dataDir;
    options.host.memoryPrefs = true;
    options.screenshots.push_back({seconds, out});
    options.exitAfter = seconds;
    // A fixed frame time puts the shot on the same frame on every machine.
    options.fixedFrameSeconds = 1.0 / 60.0;
    sw::DesktopHooks hooks;
    if (name.rfind("showcase:", 0) == 0) {
        const int world = std::atoi(name.c_str() + 9);
        hooks.start = [world, quality](sw::GameHost& host) {
            sw::QualitySettings::For(host.engine()).SetQualityLevel(quality);
            sw::BuildShowcaseScene(host.engine(), world);
        };
    } else {
        hooks.start = [name, quality](sw::GameHost& host) {
            sw::QualitySettings::For(host.engine()).SetQualityLevel(quality);
            host.engine().scenes().LoadScene(name);
        };
    }
    return sw::RunDesktop(options, hooks);
}

// The menu in one window: the garage opens as it does after a level ("Garage" stored),
// its next button steps through the stand between shots, then the home page, the
// settings, the worlds and world 1's level map, each opened as its button opens it.
int Menu(const std::string& outDir, const std::string& dataDir) {
    constexpr double kFirstShot = 2.0;  // the garage's entrance is over
    constexpr double kStep = 0.5;       // per vehicle: the stand's new car is up at once
    constexpr double kPageStep = 1.2;   // per page: its entrance is over
    // The ten on sale, then the special one, which the garage shows when it opens on it.
    constexpr int kSpecial = sw::game::UpgradeVechicle::kSpecialCar;
    constexpr int kVehicles = kSpecial + 1;
    sw::DesktopOptions options;
    options.host.dataDir = dataDir;
    options.host.memoryPrefs = true;
    options.fixedFrameSeconds = 1.0 / 60.0;
    sw::Engine* engine = nullptr;
    bool lost = false;
    // What happens when: each step a little before its shot, so no shot lands on the
    // frame of a change.
    struct Step {
        double at;
        std::function<void()> act;
    };
    std::vector<Step> steps;
    options.screenshots.push_back({kFirstShot, outDir + "/garage.png"});
    for (int v = 0; v < kVehicles; ++v) {
        const double shot = kFirstShot + kStep * (v + 1);
        options.screenshots.push_back({shot, outDir + "/vehicle-" + std::to_string(v) + ".png"});
        if (v == 0) continue;
        steps.push_back({shot - kStep * 0.75, [&, v] {
                             if (v == kSpecial) {
                                 for (auto* garage :
                                      engine->LiveComponents<sw::game::UpgradeVechicle>()) {
                                     garage->CurrentCarIndex = kSpecial;
                                     garage->CheckCurrent_Vehicle();
                                 }
                                 return;
                             }
                             sw::GameObject* next = engine->Find("GarageNextBtn");
                             if (!next || !next->activeInHierarchy()) {
                                 std::cerr << "menu: no next button for vehicle " << v << "\n";
                                 lost = true;
                                 return;
                             }
                             sw::UiEventSystem::For(*engine).Tap(*next);
                         }});
    }
    double at = kFirstShot + kStep * kVehicles;
    auto page = [&](const std::string& name, std::function<void(sw::game::MenuUIManager&)> open) {
        steps.push_back({at + 0.1, [&, open] {
                             if (sw::game::MenuUIManager* menu = sw::game::MenuUIManager::Instance)
                                 open(*menu);
                             else
                                 lost = true;
                         }});
        at += kPageStep;
        options.screenshots.push_back({at, outDir + "/" + name + ".png"});
    };
    page("home", [](sw::game::MenuUIManager& m) { m.Menu_Action("Menu"); });
    page("settings", [](sw::game::MenuUIManager& m) { m.Menu_Action("Settings"); });
    // The settings' BACK held down for the shot (a press looks sunk), then let go away
    // from it, which cancels the click.
    steps.push_back({at - 0.2, [&] {
                         sw::GameObject* back = engine->Find("SettingsBackBtn");
                         if (!back) {
                             lost = true;
                             return;
                         }
                         const glm::vec2 centre =
                             back->GetComponent<sw::RectTransform>()->WorldRect().center();
                         sw::UiEventSystem::For(*engine).PointerDown(centre);
                     }});
    steps.push_back({at + 0.05, [&] { sw::UiEventSystem::For(*engine).PointerUp({0, 0}); }});
    page("worlds", [](sw::game::MenuUIManager& m) { m.Menu_Action("LevelSelection"); });
    page("levels", [](sw::game::MenuUIManager&) {
        if (auto* levels = sw::game::LevelSelectionHandler::Instance)
            levels->SelectLevelsInWorld(1);
    });
    options.exitAfter = at + 0.1;
    size_t done = 0;
    sw::DesktopHooks hooks;
    hooks.start = [&](sw::GameHost& host) {
        engine = &host.engine();
        sw::game::BootServices::BringUpWithoutHandOff(*engine);
        sw::game::StaticVariables::_iSelectedVechicle(0);
        sw::game::StaticVariables::_iHomeOrGarage("Garage");
        // A returning player: the first start's welcome would cover the stand.
        engine->prefs().SetInt(sw::game::PopUpHandler::Is_WelComeRewardTaken, 1);
        engine->scenes().LoadScene("Scn_Menu_Updated");
    };
    hooks.onFrame = [&](const sw::DesktopFrame& frame) {
        while (done < steps.size() && frame.elapsed >= steps[done].at) steps[done++].act();
        return !lost;
    };
    const int code = sw::RunDesktop(options, hooks);
    return lost ? 1 : code;
}

// The ads as the window shows them, over the home page: the banner strip, an
// interstitial card still counting down to its close button, a rewarded video part run
// with its close button. The network is asked directly, so the shots do not wait on the
// game's own ad rules.
int Ads(const std::string& outDir, const std::string& dataDir) {
    sw::DesktopOptions options;
    options.host.dataDir = dataDir;
    options.host.memoryPrefs = true;
    options.host.playerClosesAds = true;
    options.fixedFrameSeconds = 1.0 / 60.0;
    sw::Engine* engine = nullptr;
    bool lost = false;
    auto network = [&]() -> sw::SimulatedAdNetwork& {
        sw::SimulatedAdNetwork* n = engine->Service<sw::SimulatedAdNetwork>();
        if (!n) throw std::runtime_error("ads: no ad network");
        return *n;
    };
    struct Step {
        double at;
        std::function<void()> act;
    };
    const std::vector<Step> steps = {
        {1.0,
         [&] {
             sw::SimulatedAdNetwork& n = network();
             n.SetOnline(true);
             if (!n.initialized()) n.Init("desktop-smoke");
             n.LoadBanner();
             n.LoadInterstitial();
         }},
        {2.5, [&] { network().DisplayBanner(); }},
        {3.2,
         [&] {
             if (!network().IsInterstitialReady()) lost = true;
             network().ShowInterstitial();
         }},
        {4.2, [&] { lost = lost || !network().CloseAd(); }},
        {4.4,
         [&] {
             if (!network().IsRewardedVideoAvailable()) lost = true;
             network().ShowRewardedVideo();
         }},
    };
    options.screenshots.push_back({3.0, outDir + "/ad-banner.png"});
    options.screenshots.push_back({4.0, outDir + "/ad-card.png"});
    options.screenshots.push_back({9.0, outDir + "/ad-video.png"});
    options.exitAfter = 9.1;
    size_t done = 0;
    sw::DesktopHooks hooks;
    hooks.start = [&](sw::GameHost& host) {
        engine = &host.engine();
        sw::game::BootServices::BringUpWithoutHandOff(*engine);
        engine->prefs().SetInt(sw::game::PopUpHandler::Is_WelComeRewardTaken, 1);
        engine->scenes().LoadScene("Scn_Menu_Updated");
    };
    hooks.onFrame = [&](const sw::DesktopFrame& frame) {
        while (done < steps.size() && frame.elapsed >= steps[done].at) steps[done++].act();
        if (lost) std::cerr << "ads: an ad did not load or close when asked\n";
        return !lost;
    };
    const int code = sw::RunDesktop(options, hooks);
    return lost ? 1 : code;
}

struct Expectation {
    std::string name;
    float r, g, b, tolerance, fraction;
    float x0 = 0, y0 = 0, x1 = 1, y1 = 1;  // where to look, in shares of the picture
    bool reject = false;                   // fail when at least `fraction` is this colour
};

int Check(const std::string& file, double minStddev, const std::vector<Expectation>& expected) {
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &n, 3);
    if (!pixels) {
        std::cerr << file << ": cannot be read as a picture: " << stbi_failure_reason() << "\n";
        return 1;
    }
    const size_t count = static_cast<size_t>(w) * h;
    double sum = 0, sumSq = 0;
    std::vector<size_t> hits(expected.size(), 0), looked(expected.size(), 0);
    for (size_t i = 0; i < count; ++i) {
        const float x = static_cast<float>(i % w) / w, y = static_cast<float>(i / w) / h;
        const float r = pixels[i * 3] / 255.0f, g = pixels[i * 3 + 1] / 255.0f,
                    b = pixels[i * 3 + 2] / 255.0f;
        const double lum = 0.2126 * r + 0.7152 * g + 0.0722 * b;
        sum += lum;
        sumSq += lum * lum;
        for (size_t k = 0; k < expected.size(); ++k) {
            const Expectation& e = expected[k];
            if (x < e.x0 || x >= e.x1 || y < e.y0 || y >= e.y1) continue;
            ++looked[k];
            const float d =
                std::sqrt((r - e.r) * (r - e.r) + (g - e.g) * (g - e.g) + (b - e.b) * (b - e.b));
            if (d <= e.tolerance) ++hits[k];
        }
    }
    stbi_image_free(pixels);
    const double mean = sum / count;
    const double stddev = std::sqrt(std::max(0.0, sumSq / count - mean * mean));
    int failures = 0;
    std::printf("%s: %dx%d, luminance mean %.3f, stddev %.3f\n", file.c_str(), w, h, mean, stddev);
    if (stddev < minStddev) {
        std::printf("  FAIL blank: stddev %.4f below %.4f\n", stddev, minStddev);
        ++failures;
    }
    for (size_t k = 0; k < expected.size(); ++k) {
        const Expectation& e = expected[k];
        const double fraction =
            looked[k] ? static_cast<double>(hits[k]) / static_cast<double>(looked[k]) : 0.0;
        const bool ok = e.reject ? fraction < e.fraction : fraction >= e.fraction;
        std::printf("  %s %s: %.2f%% of pixels near (%.2f, %.2f, %.2f), %s %.2f%%\n",
                    ok ? "ok  " : "FAIL", e.name.c_str(), fraction * 100, e.r, e.g, e.b,
                    e.reject ? "allowed under" : "need", e.fraction * 100);
        if (!ok) ++failures;
    }
    return failures == 0 ? 0 : 1;
}

int Listen(const std::string& file, int rate, int channels, double skip, double minRms) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) {
        std::cerr << file << ": cannot be opened\n";
        return 1;
    }
    std::vector<float> samples;
    float chunk[4096];
    size_t got = 0;
    while ((got = std::fread(chunk, sizeof(float), 4096, f)) > 0)
        samples.insert(samples.end(), chunk, chunk + got);
    std::fclose(f);
    const size_t perSecond = static_cast<size_t>(rate) * channels;
    const size_t from = std::min(samples.size(), static_cast<size_t>(skip * perSecond));
    const size_t count = samples.size() - from;
    std::printf("%s: %.2f s of sound, %d Hz, %d channels\n", file.c_str(),
                static_cast<double>(samples.size()) / perSecond, rate, channels);
    if (count < perSecond / 2) {
        std::printf("  FAIL: under half a second of sound after the first %.1f s\n", skip);
        return 1;
    }
    // Loudness over half-second windows: music and effects come and go, a stuck buffer
    // repeats or stays silent.
    double sumSq = 0;
    size_t clipped = 0, bad = 0, loudWindows = 0, windows = 0;
    const size_t window = perSecond / 2;
    double windowSq = 0;
    for (size_t i = from; i < samples.size(); ++i) {
        const float v = samples[i];
        if (!std::isfinite(v)) {
            ++bad;
            continue;
        }
        sumSq += static_cast<double>(v) * v;
        windowSq += static_cast<double>(v) * v;
        if (std::abs(v) >= 0.999f) ++clipped;
        if ((i - from + 1) % window == 0) {
            const double rms = std::sqrt(windowSq / window);
            std::printf("  %5.1f s  rms %.4f\n", static_cast<double>(i + 1) / perSecond, rms);
            if (rms >= minRms) ++loudWindows;
            ++windows;
            windowSq = 0;
        }
    }
    const double rms = std::sqrt(sumSq / count);
    const double clippedShare = static_cast<double>(clipped) / count;
    std::printf("  rms %.4f (need %.4f), %zu of %zu windows sound, %.2f%% clipped\n", rms, minRms,
                loudWindows, windows, clippedShare * 100);
    int failures = 0;
    if (bad > 0) {
        std::printf("  FAIL: %zu samples are not numbers\n", bad);
        ++failures;
    }
    if (rms < minRms || loudWindows * 2 < windows) {
        std::printf("  FAIL: silent\n");
        ++failures;
    }
    if (clippedShare > 0.01) {
        std::printf("  FAIL: clipped\n");
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}

// Dark slopes on a light ground, drawn column by column so their outlines are hard stair
// steps, then filtered at the view's own size: stretching blends nothing, so every pixel
// that comes out between the two shades is the filter's work. One slope rises and one
// falls, so both of the filter's diagonals are tried.
int Edges() {
    sw::GlWindowDef def;
    def.title = "edges";
    def.width = 160;
    def.height = 90;
    def.vsync = false;
    def.hidden = true;
    sw::GlWindow window(def);
    const glm::ivec2 size = window.drawableSize();
    sw::SmoothedView view;
    view.Bind(size);
    glViewport(0, 0, size.x, size.y);
    constexpr int kLight = 230, kDark = 30;
    glClearColor(kLight / 255.0f, kLight / 255.0f, kLight / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(kDark / 255.0f, kDark / 255.0f, kDark / 255.0f, 1.0f);
    const int half = size.x / 2;
    const auto top = [&](int x) {  // rows of the slope in column x, a step every few columns
        const int along = x < half ? x : size.x - 1 - x;
        return size.y / 5 + along * 2 / 5;
    };
    for (int x = 0; x < size.x; ++x) {
        glScissor(x, 0, 1, top(x));
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    view.ResolveToWindow(size);
    std::vector<unsigned char> pixels(static_cast<size_t>(size.x) * size.y * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    int smoothed[2] = {0, 0}, steps[2] = {0, 0}, changedFlat = 0;
    for (int x = 4; x < size.x - 4; ++x) {
        if (std::abs(x - half) < 4) continue;
        const int side = x < half ? 0 : 1;
        if (top(x) != top(x - 1)) ++steps[side];
        for (int y = 0; y < size.y; ++y) {
            const int g = pixels[(static_cast<size_t>(y) * size.x + x) * 4 + 1];
            const int drawn = y < top(x) ? kDark : kLight;
            if (std::abs(y - top(x)) > 2) {
                if (std::abs(g - drawn) > 2) ++changedFlat;
            } else if (g > kDark + 20 && g < kLight - 20) {
                ++smoothed[side];
            }
        }
    }
    std::printf(
        "edges: %dx%d, %d and %d stair steps, %d and %d pixels smoothed, %d flat ones "
        "changed\n",
        size.x, size.y, steps[0], steps[1], smoothed[0], smoothed[1], changedFlat);
    int failures = 0;
    for (int side = 0; side < 2; ++side) {
        if (smoothed[side] < steps[side]) {
            std::printf("  FAIL: the %s slope keeps hard steps\n",
                        side == 0 ? "rising" : "falling");
            ++failures;
        }
    }
    if (changedFlat > 0) {
        std::printf("  FAIL: the filter changed flat areas\n");
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}

int Usage() {
    std::cerr << "usage: desktop_smoke scene NAME|showcase:WORLD SECONDS OUT.png DATA_DIR "
                 "[QUALITY]\n"
                 "       desktop_smoke menu OUT_DIR DATA_DIR\n"
                 "       desktop_smoke ads OUT_DIR DATA_DIR\n"
                 "       desktop_smoke check FILE [--min-stddev S] [--expect NAME R,G,B TOL "
                 "FRACTION [--within X0,Y0,X1,Y1]]... [--reject NAME R,G,B TOL FRACTION]...\n"
                 "       desktop_smoke listen FILE.raw RATE CHANNELS [--skip S] [--min-rms R]\n"
                 "       desktop_smoke edges\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if ((args.size() == 5 || args.size() == 6) && args[0] == "scene") {
            const int quality =
                args.size() == 6 ? std::atoi(args[5].c_str()) : sw::QualitySettings::kDefault;
            return Scene(args[1], std::atof(args[2].c_str()), args[3], args[4], quality);
        }
        if (args.size() == 3 && args[0] == "menu") return Menu(args[1], args[2]);
        if (args.size() == 3 && args[0] == "ads") return Ads(args[1], args[2]);
        if (args.size() == 1 && args[0] == "edges") return Edges();
        if (args.size() >= 2 && args[0] == "check") {
            double minStddev = 0.02;
            std::vector<Expectation> expected;
            for (size_t i = 2; i < args.size(); ++i) {
                if (args[i] == "--min-stddev" && i + 1 < args.size()) {
                    minStddev = std::atof(args[++i].c_str());
                } else if (args[i] == "--within" && i + 1 < args.size() && !expected.empty()) {
                    Expectation& e = expected.back();
                    if (std::sscanf(args[++i].c_str(), "%f,%f,%f,%f", &e.x0, &e.y0, &e.x1, &e.y1) !=
                        4)
                        return Usage();
                } else if ((args[i] == "--expect" || args[i] == "--reject") &&
                           i + 4 < args.size()) {
                    Expectation e;
                    e.reject = args[i] == "--reject";
                    e.name = args[i + 1];
                    if (std::sscanf(args[i + 2].c_str(), "%f,%f,%f", &e.r, &e.g, &e.b) != 3)
                        return Usage();
                    e.tolerance = std::atof(args[i + 3].c_str());
                    e.fraction = std::atof(args[i + 4].c_str());
                    expected.push_back(e);
                    i += 4;
                } else {
                    return Usage();
                }
            }
            return Check(args[1], minStddev, expected);
        }
        if (args.size() >= 4 && args[0] == "listen") {
            double skip = 0.0, minRms = 0.01;
            for (size_t i = 4; i < args.size(); ++i) {
                if (args[i] == "--skip" && i + 1 < args.size()) {
                    skip = std::atof(args[++i].c_str());
                } else if (args[i] == "--min-rms" && i + 1 < args.size()) {
                    minRms = std::atof(args[++i].c_str());
                } else {
                    return Usage();
                }
            }
            return Listen(args[1], std::atoi(args[2].c_str()), std::atoi(args[3].c_str()), skip,
                          minRms);
        }
    } catch (const std::exception& e) {
        std::cerr << "desktop_smoke: " << e.what() << "\n";
        return 1;
    }
    return Usage();
}
