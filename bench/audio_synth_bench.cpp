// What the game's generated sounds cost at start-up, and what mixing costs per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "game/audio/game_audio_assets.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_output.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/engine.hpp"

namespace {

// Every clip of the catalogue, samples and all, as start-up makes them.
void BM_MakeEveryGameClip(benchmark::State& state) {
    const auto names = sw::game::GameAudioAssets::ClipNames();
    for (auto _ : state) {
        for (const auto& name : names) {
            auto clip = sw::game::GameAudioAssets::Make(name);
            clip->Prepare();
            benchmark::DoNotOptimize(clip);
        }
    }
}

// What a run that only follows the clock pays: the catalogue with lengths but no samples.
void BM_DescribeEveryGameClip(benchmark::State& state) {
    const auto names = sw::game::GameAudioAssets::ClipNames();
    for (auto _ : state) {
        for (const auto& name : names)
            benchmark::DoNotOptimize(sw::game::GameAudioAssets::Make(name));
    }
}
BENCHMARK(BM_DescribeEveryGameClip)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MakeEveryGameClip)->Unit(benchmark::kMillisecond);

// What start-up waits for: Install hands the work to worker threads and returns.
void BM_InstallReturns(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<sw::Engine>();
        state.ResumeTiming();
        sw::game::GameAudioAssets::Install(*engine);
        state.PauseTiming();
        engine.reset();  // waits for the workers, outside the timing
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstallReturns)->Unit(benchmark::kMillisecond);

// Until every clip is ready, with the workers running side by side.
void BM_InstallUntilEveryClipIsReady(benchmark::State& state) {
    const auto names = sw::game::GameAudioAssets::ClipNames();
    for (auto _ : state) {
        sw::Engine engine;
        sw::game::GameAudioAssets::Install(engine);
        for (const auto& name : names)
            benchmark::DoNotOptimize(engine.resources().Get<sw::AudioClip>(name));
    }
}
BENCHMARK(BM_InstallUntilEveryClipIsReady)->Unit(benchmark::kMillisecond);

void BM_MakeOneClip(benchmark::State& state, const char* name) {
    for (auto _ : state) {
        auto clip = sw::game::GameAudioAssets::Make(name);
        clip->Prepare();
        benchmark::DoNotOptimize(clip);
    }
}
BENCHMARK_CAPTURE(BM_MakeOneClip, MenuBG, "Menu BG")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeOneClip, LevelFinished, "Level Finished")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeOneClip, EngineHum, "Engine Hum")->Unit(benchmark::kMillisecond);

// One 1/60 s block at 48 kHz stereo with `range` sources playing.
void BM_MixFrame(benchmark::State& state) {
    sw::Engine engine;
    sw::game::GameAudioAssets::Register(engine);
    auto clip = engine.resources().Get<sw::AudioClip>("Menu BG");
    for (int i = 0; i < state.range(0); ++i) {
        auto* source = engine.CreateObject("Source")->AddComponent<sw::AudioSource>();
        source->clip = clip;
        source->loop = true;
        source->output = "Music";
        source->Play();
    }
    std::vector<float> block(800 * 2);
    for (auto _ : state) {
        sw::AudioOutput::For(engine).Mix(block.data(), 800);
        benchmark::DoNotOptimize(block.data());
    }
}
BENCHMARK(BM_MixFrame)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
