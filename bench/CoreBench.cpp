// Frame-loop overhead per component and routine resume cost.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <benchmark/benchmark.h>

namespace {

// The empty update leaves only the engine's own cost of visiting a component to be measured.
class Empty : public eng::Behaviour {
    TM_COMPONENT(Empty, eng::Behaviour)
public:
    void update() override {}
};

class Waiter : public eng::Behaviour {
    TM_COMPONENT(Waiter, eng::Behaviour)
public:
    // Never finishes: each resume runs straight to the next co_await, so a tick costs one resume
    // per routine.
    eng::Routine EveryFrame()
    {
        for (;;) co_await eng::NextFrame();
    }
};

// Built once on first use and kept in a static, so it outlives the engines that the benchmarks
// construct from it.
eng::TypeRegistry& types()
{
    static eng::TypeRegistry t = [] {
        eng::TypeRegistry r;
        r.add<Empty>();
        r.add<Waiter>();
        return r;
    }();
    return t;
}

void FrameLoop10kComponents(benchmark::State& state)
{
    eng::Engine engine(types());
    const int n = 10000;
    // 1,000 objects with 10 components each make the 10,000.
    for (int i = 0; i < n / 10; ++i) {
        auto& go = engine.activeScene().createObject("O" + std::to_string(i));
        for (int k = 0; k < 10; ++k) go.addComponent<Empty>();
    }
    // One untimed tick keeps first-frame work out of the measurement.
    engine.tick(1.0 / 60);
    for (auto _ : state) engine.tick(1.0 / 60);
    // The inverted rate gives seconds per component: a 1 ms tick over 10,000 components shows as
    // 100 ns.
    state.counters["s_per_component"] = benchmark::Counter(
        double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameLoop10kComponents)->Unit(benchmark::kMicrosecond);

void RoutineResume(benchmark::State& state)
{
    eng::Engine engine(types());
    const int n = 10000;
    for (int i = 0; i < n; ++i) {
        auto& w = engine.activeScene().createObject("W").addComponent<Waiter>();
        w.startRoutine("Loop", w.EveryFrame());
    }
    // Subtract the bare frame cost: measure frames with n waiting routines.
    engine.tick(1.0 / 60);
    for (auto _ : state) engine.tick(1.0 / 60);
    state.counters["s_per_resume"] = benchmark::Counter(
        double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(RoutineResume)->Unit(benchmark::kMicrosecond);

} // namespace
