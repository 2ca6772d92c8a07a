// Cost of one frame of 10,000 running tweens, reported per tween. The frame itself (no
// components in the scene) is a small constant next to the tween work.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/engine.hpp"
#include "platform/tween/tween_engine.hpp"

namespace {

constexpr int kTweens = 10000;
constexpr int kObjects = 1000;
constexpr double kFrame = 1.0 / 60.0;

void ReportPerTween(benchmark::State& state) {
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kTweens,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Value tweens with a typed update callback: the UI's fades and fills.
void BM_AdvanceValueTweens(benchmark::State& state) {
    sw::Engine engine;
    sw::TweenEngine& tweens = sw::TweenEngine::For(engine);
    std::vector<sw::GameObject*> objects;
    for (int i = 0; i < kObjects; ++i) objects.push_back(engine.CreateObject("o"));
    std::vector<float> sink(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        tweens.Value(*objects[static_cast<std::size_t>(i % kObjects)],
                     sw::FloatTweenDef{
                         .from = 0.0f,
                         .to = 1.0f,
                         .onUpdate = [&sink, i](float v) { sink[static_cast<std::size_t>(i)] = v; },
                         .time = 0.5f + 0.001f * static_cast<float>(i % 100),
                         .ease = static_cast<sw::Ease>(i % sw::kEaseCount),
                         .loop = sw::LoopType::PingPong});
    }
    for (auto _ : state) {
        engine.Frame(kFrame);
        benchmark::DoNotOptimize(sink.data());
    }
    ReportPerTween(state);
}
BENCHMARK(BM_AdvanceValueTweens)->Unit(benchmark::kMicrosecond);

// Scale tweens writing the transform: the pulses and page growth.
void BM_AdvanceScaleTweens(benchmark::State& state) {
    sw::Engine engine;
    sw::TweenEngine& tweens = sw::TweenEngine::For(engine);
    for (int i = 0; i < kTweens; ++i) {
        tweens.ScaleTo(*engine.CreateObject("o"),
                       sw::TransformTweenDef{.x = 1.1f,
                                             .y = 1.1f,
                                             .time = 0.25f,
                                             .ease = sw::Ease::Linear,
                                             .loop = sw::LoopType::PingPong,
                                             .local = true});
    }
    for (auto _ : state) engine.Frame(kFrame);
    ReportPerTween(state);
}
BENCHMARK(BM_AdvanceScaleTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
