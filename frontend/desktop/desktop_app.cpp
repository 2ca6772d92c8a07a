#include "frontend/desktop/desktop_app.hpp"
#include "frontend/desktop/gl_api.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>

#include "frontend/desktop/ad_overlay_view.hpp"
#include "frontend/desktop/desktop_input.hpp"
#include "frontend/desktop/desktop_settings.hpp"
#include "frontend/desktop/desktop_settings_sync.hpp"
#include "frontend/desktop/first_use_warm_up.hpp"
#include "frontend/desktop/frame_stats.hpp"
#include "frontend/desktop/gl_textures.hpp"
#include "frontend/desktop/gl_window.hpp"
#include "frontend/desktop/on_screen_controls_view.hpp"
#include "frontend/desktop/scene_renderer.hpp"
#include "frontend/desktop/screenshot.hpp"
#include "frontend/desktop/sdl_audio_backend.hpp"
#include "frontend/desktop/sdl_clipboard.hpp"
#include "frontend/desktop/sdl_url_opener.hpp"
#include "frontend/desktop/smoothed_view.hpp"
#include "frontend/desktop/ui_renderer.hpp"
#include "frontend/desktop/view_target.hpp"
#include "frontend/headless/frame_accumulator.hpp"
#include "frontend/headless/game_host.hpp"
#include "platform/audio/audio_output.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/device/device.hpp"
#include "platform/render/quality_settings.hpp"
#include "platform/vehicle/follow_camera.hpp"

namespace sw {
namespace {

// A frame that took longer (a stall, a breakpoint, a dragged window) counts as this long,
// so the game does not leap ahead.
constexpr double kMaxFrameSeconds = 0.1;

struct SdlSession {
    SdlSession() {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
        }
    }
    ~SdlSession() { SDL_Quit(); }
};

bool ConfigFlag(const Json& config, const char* key, bool fallback) {
    if (config.is_object() && config.contains(key) && config[key].is_boolean())
        return config[key].get<bool>();
    return fallback;
}

// Everything that draws, made once the GL context is current and dropped before it goes.
struct Renderers {
    explicit Renderers(Engine& engine)
        : textures(engine),
          scene(engine, textures),
          ui(engine, textures),
          controls(engine),
          warmUp(engine, textures, ui),
          ads(engine, &textures) {}
    GlTextures textures;
    SceneRenderer scene;
    UiRenderer ui;
    OnScreenControlsView controls;
    FirstUseWarmUp warmUp;
    AdOverlayView ads;
    ViewTarget lowResolution;
    SmoothedView smoothed;
};

void DrawFrameOverlay(UiRenderer& ui, const FrameStats& stats, const SceneDrawStats& scene,
                      glm::ivec2 window, const std::string& gpu) {
    char timing[128], drawn[128];
    std::snprintf(timing, sizeof timing, "frame %.2f ms  median %.2f  p99 %.2f", stats.last() * 1e3,
                  stats.Quantile(0.5) * 1e3, stats.Quantile(0.99) * 1e3);
    std::snprintf(drawn, sizeof drawn, "meshes %d (culled %d)  fx %d", scene.meshes, scene.culled,
                  scene.particles);
    // A compact box on the left edge, below the HUD's top readouts and above the steering
    // buttons, so it hides none of the HUD.
    const float size = std::max(12.0f, window.y * 0.02f);
    const float small = size * 0.85f;
    const float width =
        std::max({ui.MeasureOverlayText(timing, size), ui.MeasureOverlayText(drawn, size),
                  ui.MeasureOverlayText(gpu, small)}) +
        16.0f;
    const glm::vec2 at(8.0f, window.y * 0.40f);
    const float step = size * 1.3f;
    ui.BeginOverlay(window);
    ui.DrawOverlayRect(at, at + glm::vec2(width, 2 * step + small * 1.3f + 8.0f), {0, 0, 0, 0.6f});
    ui.DrawOverlayText(timing, at + glm::vec2(8, 4), size, {1, 1, 0.6f, 1});
    ui.DrawOverlayText(drawn, at + glm::vec2(8, 4 + step), size, {1, 1, 0.6f, 1});
    ui.DrawOverlayText(gpu, at + glm::vec2(8, 4 + 2 * step), small, {0.8f, 0.8f, 0.8f, 1});
    ui.EndOverlay();
}

}  // namespace

bool DesktopDisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

bool ParseWindowSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &tail) != 2) return false;
    if (w < 64 || h < 64) return false;
    width = w;
    height = h;
    return true;
}

int RunDesktop(const DesktopOptions& options, const DesktopHooks& hooks) {
    SdlSession sdl;
    HostOptions hostOptions = options.host;
    hostOptions.prepareAudioEarly = true;  // music and clicks must be ready when heard
    hostOptions.playerClosesAds = true;
    hostOptions.probeNetwork = true;
    GameHost host(hostOptions);
    Engine& engine = host.engine();
    engine.SetService<UrlOpener>(std::make_shared<SdlUrlOpener>());
    // A desktop has no share sheet: the game shows its own share panel and copies from it.
    engine.SetService<ShareSheet>(nullptr);
    engine.SetService<Clipboard>(std::make_shared<SdlClipboard>());
    const bool pauseOnFocusLoss = ConfigFlag(host.config(), "pauseOnFocusLoss", true);
    const std::string settingsPath = DesktopSettings::PathIn(host.dataDir());
    const bool settingsExisted = std::filesystem::exists(settingsPath);
    DesktopSettings settings = DesktopSettings::Load(settingsPath);
    settings.Apply(engine);
    DesktopSettingsSync settingsSync(engine, settings, settingsPath, settingsExisted);
    // A view asked for on the command line is for this run only; the setting stays.
    if (!options.camera.empty())
        FollowCameraPreset::For(engine) = FollowCameraPreset::Named(options.camera);

    GlWindow window(GlWindowDef{.width = options.width,
                                .height = options.height,
                                .fullscreen = options.fullscreen || settings.window == "fullscreen",
                                .vsync = options.vsync && options.fixedFrameSeconds <= 0.0});
    auto renderers = std::make_unique<Renderers>(engine);
    DesktopInput input(engine);
    // The player's own keys, on top of the fixed ones.
    static const std::map<std::string, Key> kActionKeys{{"gas", Key::W},
                                                        {"brake", Key::S},
                                                        {"left", Key::A},
                                                        {"right", Key::D},
                                                        {"handbrake", Key::LeftShift},
                                                        {"pause", Key::Pause}};
    for (const auto& [action, name] : settings.keys) {
        const SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
        auto it = kActionKeys.find(action);
        if (code != SDL_SCANCODE_UNKNOWN && it != kActionKeys.end()) input.Bind(code, it->second);
    }
    SdlAudioBackend* sound = nullptr;
    if (auto backend = SdlAudioBackend::Open()) {
        sound = backend.get();
        AudioOutput::For(engine).SetBackend(std::move(backend));
    }

    FrameStats stats;
    std::vector<ScheduledShot> shots = options.screenshots;
    std::sort(shots.begin(), shots.end(),
              [](const auto& a, const auto& b) { return a.seconds < b.seconds; });
    size_t nextShot = 0;
    bool overlay = false, focusLost = false, quit = false, screenshotKey = false;
    double elapsed = 0.0;

    double drawSeconds = 0.0;
    auto draw = [&]() {
        const Uint64 drawStart = SDL_GetPerformanceCounter();
        renderers->warmUp.BeforeDraw();
        const glm::ivec2 size = window.drawableSize();
        const QualityLevel& quality = QualitySettings::For(engine).current();
        if (renderers->ui.CoversWindow(size)) {
            // A page's opaque backdrop hides the world: drawing it would only cost time.
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, size.x, size.y);
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (quality.antiAliasing) {
            // The edge filter runs at the window's pixels and reads the view between its own.
            const glm::ivec2 drawn =
                glm::max(glm::ivec2(glm::vec2(size) * quality.resolutionScale), glm::ivec2(1));
            renderers->smoothed.Bind(drawn);
            renderers->scene.Draw(drawn, quality);
            renderers->smoothed.ResolveToWindow(size);
        } else if (quality.resolutionScale < 0.999f) {
            const glm::ivec2 low =
                glm::max(glm::ivec2(glm::vec2(size) * quality.resolutionScale), glm::ivec2(1));
            renderers->lowResolution.Bind(low);
            renderers->scene.Draw(low, quality);
            renderers->lowResolution.BlitToWindow(size);
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            renderers->scene.Draw(size, quality);
        }
        glViewport(0, 0, size.x, size.y);
        // Under the UI, so pause and fail pages cover the pedals as they do on a phone.
        if (renderers->scene.lastView().found && renderers->controls.Visible())
            renderers->controls.Draw(renderers->ui, size);
        renderers->ui.Draw(size, SDL_GetTicks64() / 1000.0);
        renderers->ads.Draw(size);
        if (overlay)
            DrawFrameOverlay(renderers->ui, stats, renderers->scene.stats(), size,
                             window.rendererName());
        drawSeconds = static_cast<double>(SDL_GetPerformanceCounter() - drawStart) /
                      static_cast<double>(SDL_GetPerformanceFrequency());
    };
    bool drewThisFrame = false;
    // Set for all but the last of the simulation frames that one drawn frame runs: drawing
    // each of them would only slow the window down until the game ran slower than time.
    bool holdDraw = false;
    FrameHookHandle drawHook = engine.AddFrameHook(FramePhase::Draw, [&](double) {
        if (holdDraw) return;
        draw();
        drewThisFrame = true;
    });

    if (hooks.start) {
        hooks.start(host);
    } else {
        host.Start();
    }

    std::optional<FrameAccumulator> simulationFrames;
    if (options.simulationFrameSeconds > 0.0)
        simulationFrames.emplace(options.simulationFrameSeconds);
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    long long frameIndex = 0;
    SDL_StartTextInput();
    while (!quit) {
        SDL_Event e;
        int windowW = 0, windowH = 0;
        SDL_GetWindowSize(window.handle(), &windowW, &windowH);
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_WINDOWEVENT && pauseOnFocusLoss) {
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focusLost = true;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focusLost = false;
            }
            // Ads on screen take the presses meant for them before the game sees any.
            if (renderers->ads.Handle(e, {windowW, windowH}, window.drawableSize())) continue;
            switch (input.Handle(e, {windowW, windowH}, window.drawableSize())) {
                case FrontEndAction::Quit:
                    quit = true;
                    break;
                case FrontEndAction::Screenshot:
                    screenshotKey = true;
                    break;
                case FrontEndAction::ToggleFrameOverlay:
                    overlay = !overlay;
                    break;
                case FrontEndAction::ToggleFullscreen:
                    if (window.SetFullscreen(!window.fullscreen())) {
                        // Remembered for the next start, as a player expects.
                        settings.window = window.fullscreen() ? "fullscreen" : "window";
                        try {
                            settings.Save(settingsPath);
                        } catch (const std::exception& e) {
                            Log::Warning(std::string("desktop: ") + e.what());
                        }
                    }
                    break;
                case FrontEndAction::None:
                    break;
            }
        }
        if (sound) sound->Pause(focusLost);
        renderers->ads.ForwardPause(focusLost);

        const Uint64 now = SDL_GetPerformanceCounter();
        const double measured = static_cast<double>(now - last) / ticksPerSecond;
        last = now;
        const double frameSeconds = options.fixedFrameSeconds > 0.0
                                        ? options.fixedFrameSeconds
                                        : std::min(measured, kMaxFrameSeconds);
        // Touches and on-screen controls are laid out on the screen the game is drawn on.
        const glm::ivec2 drawable = window.drawableSize();
        Device& device = DeviceOf(engine);
        device.screenWidth = drawable.x;
        device.screenHeight = drawable.y;
        // The game pauses itself on its own pause page; the window only tells it.
        device.hasFocus = !focusLost;
        drewThisFrame = false;
        if (simulationFrames) {
            for (int due = simulationFrames->Add(frameSeconds);
                 due > 0 && !quit && !host.finishing(); --due) {
                holdDraw = due > 1;
                engine.Frame(simulationFrames->step());
                if (hooks.onSimulationFrame && !hooks.onSimulationFrame()) quit = true;
            }
            holdDraw = false;
        } else {
            engine.Frame(frameSeconds);
        }
        elapsed += frameSeconds;
        if (!drewThisFrame) draw();

        const glm::ivec2 size = window.drawableSize();
        while (nextShot < shots.size() && elapsed + 1e-9 >= shots[nextShot].seconds) {
            SavePng(ReadFramebuffer(size), shots[nextShot].file);
            Log::Info("desktop: screenshot " + shots[nextShot].file);
            ++nextShot;
        }
        if (screenshotKey) {
            screenshotKey = false;
            const std::string file = NextScreenshotPath(host.dataDir());
            SavePng(ReadFramebuffer(size), file);
            std::cerr << "stuntway: screenshot saved to " << file << "\n";
        }
        const Uint64 swapStart = SDL_GetPerformanceCounter();
        window.Swap();
        const double swapSeconds =
            static_cast<double>(SDL_GetPerformanceCounter() - swapStart) / ticksPerSecond;

        const double wall = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
        stats.Add(wall);
        if (hooks.onFrame &&
            !hooks.onFrame({frameIndex, wall, frameSeconds, elapsed, drawSeconds, swapSeconds}))
            quit = true;
        ++frameIndex;
        if (options.exitAfter >= 0.0 && elapsed + 1e-9 >= options.exitAfter) quit = true;
        // The exit page's Yes: leave the loop; the scene and the store close on the way out.
        if (host.finishing()) quit = true;
    }
    SDL_StopTextInput();
    drawHook.Reset();
    // The sound card goes before the engine's sources, the GL objects before the context.
    AudioOutput::For(engine).SetBackend(nullptr);
    renderers.reset();
    return 0;
}

}  // namespace sw
