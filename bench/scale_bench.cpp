// How the frame grows with the scene: one or two callbacks per object at 1k, 10k and 100k objects, the
// physics of a field of triggers on its own, and sequences that wait without waking.

#include <benchmark/benchmark.h>

#include "alloc_counter.hpp"
#include "harness.hpp"

namespace ts::bench {
namespace {

using benchmark::Counter;

constexpr double frame_time = 1.0 / 60;

void per_item(benchmark::State& state, const char* name, double items)
{
    state.counters[name] = Counter(items, Counter::kIsIterationInvariantRate | Counter::kInvert);
}

void run_frames(benchmark::State& state, Rig& rig, double dt, int warm_up)
{
    for (int i = 0; i < warm_up; ++i)
        rig.engine.frame(dt);
    HeapWindow timed;
    for (auto _ : state)
        rig.engine.frame(dt);
    state.counters["allocs_per_frame"] = Counter(static_cast<double>(timed.now().allocations), Counter::kAvgIterations);
}

// Root objects with one update each that adds a constant.
void BM_OneCallback(benchmark::State& state)
{
    CallbackSceneShape shape;
    shape.objects = static_cast<int>(state.range(0));
    Rig rig([&] { return callback_scene(shape); });
    run_frames(state, rig, frame_time, 10);
    per_item(state, "per_object", shape.objects);
}

// The same update reading the frame time through the engine, as a native callback would.
void BM_FrameTimeCallback(benchmark::State& state)
{
    CallbackSceneShape shape;
    shape.objects = static_cast<int>(state.range(0));
    shape.reads_time = true;
    Rig rig([&] { return callback_scene(shape); });
    run_frames(state, rig, frame_time, 10);
    per_item(state, "per_object", shape.objects);
}

// Pairs of a root with an update and a child with a late update.
void BM_ParentChildCallbacks(benchmark::State& state)
{
    CallbackSceneShape shape;
    shape.objects = static_cast<int>(state.range(0));
    shape.late_children = true;
    Rig rig([&] { return callback_scene(shape); });
    run_frames(state, rig, frame_time, 10);
    per_item(state, "per_pair", shape.objects);
}

// One update per object while a last object's late update hides `toggled` of them in each frame and shows
// those it hid in the frame before: what the run lists cost to keep up to date.
void BM_ToggledCallbacks(benchmark::State& state)
{
    CallbackSceneShape shape;
    shape.objects = static_cast<int>(state.range(0));
    shape.toggled = static_cast<int>(state.range(1));
    Rig rig([&] { return callback_scene(shape); });
    run_frames(state, rig, frame_time, 10);
    per_item(state, "per_object", shape.objects);
}
BENCHMARK(BM_ToggledCallbacks)
    ->ArgNames({"objects", "toggled"})
    ->Args({10000, 0})
    ->Args({10000, 100})
    ->Args({100000, 1000})
    ->Unit(benchmark::kMicrosecond);

void sizes(benchmark::internal::Benchmark* b) { b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond); }
BENCHMARK(BM_OneCallback)->Apply(sizes);
BENCHMARK(BM_FrameTimeCallback)->Apply(sizes);
BENCHMARK(BM_ParentChildCallbacks)->Apply(sizes);

// 1,000 trigger boxes and 100 drifting bodies at 50 frames a second: one physics step a frame.
void BM_PhysicsAlone(benchmark::State& state)
{
    Rig rig(physics_scene);
    run_frames(state, rig, 0.02, 200);
    long long events = 0;
    for (Object* o : rig.scene().objects())
        if (auto* c = o->get_component<EnterExitCount>())
            events += c->Count;
    state.counters["enters_exits"] = static_cast<double>(events);
}
BENCHMARK(BM_PhysicsAlone)->Unit(benchmark::kMicrosecond);

// The same field with only the first `moving` bodies drifting; the others sit where they are (each in or
// beside a trigger) while their fixed update still places them, so the engine marks them moved.
void BM_PhysicsResting(benchmark::State& state)
{
    Rig rig(physics_scene);
    int moving = static_cast<int>(state.range(0));
    for (Object* o : rig.scene().objects())
        if (auto* d = o->get_component<Drift>(); d && moving-- <= 0)
            d->Speed = 0;
    run_frames(state, rig, 0.02, 200);
}
BENCHMARK(BM_PhysicsResting)->ArgName("moving")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Sequences that each wait once, far longer than the benchmark runs: the frame has nothing to resume.
void BM_WaitingSequences(benchmark::State& state)
{
    int objects = static_cast<int>(state.range(0));
    Rig rig([&] { return sleeper_scene(objects); });
    run_frames(state, rig, frame_time, 10);
}
BENCHMARK(BM_WaitingSequences)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace ts::bench
