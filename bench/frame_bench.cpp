// Cost of the frame walk: N objects with one updating component each.
#include <benchmark/benchmark.h>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

namespace {

// The update is one multiply and one add, so the walk itself weighs in the measurement.
class Spinner : public sw::Component {
  public:
    float angle = 0;
    void OnUpdate() override { angle += 90.0f * static_cast<float>(clock().deltaTime()); }
};

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    sw::Engine engine;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine.CreateObject("spinner")->AddComponent<Spinner>();
    // Run outside the timed loop, so start-up work is not counted.
    engine.Frame(1.0 / 60.0);  // runs every OnStart
    for (auto _ : state) engine.Frame(1.0 / 60.0);
    // The rate is component updates per second, and inverting it gives the time for one: 10,000
    // components in a 50 µs frame come to 5 ns.
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The baseline: what a frame costs with no objects created.
void BM_EmptyFrame(benchmark::State& state) {
    sw::Engine engine;
    for (auto _ : state) engine.Frame(1.0 / 60.0);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
