// The per-frame cost of a busy scene and of resuming waiting sequences.

#include <benchmark/benchmark.h>

#include "alloc_counter.hpp"
#include "harness.hpp"

namespace ts::bench {
namespace {

constexpr double frame_time = 1.0 / 60;
// Enough frames for every body to cross triggers, so the contact lists reach their working size.
constexpr int warm_up_frames = 600;
// Long enough to hold several turns of every animator, whose state changes come every 90 frames.
constexpr int counted_frames = 300;

using benchmark::Counter;

void per_item(benchmark::State& state, const char* name, double items)
{
    // Items per second inverted: seconds per item, shown with an SI prefix (n = nanoseconds).
    state.counters[name] = Counter(items, Counter::kIsIterationInvariantRate | Counter::kInvert);
}

// A frame of 10,000 objects with an update and a late update each, 1,000 trigger boxes and 100 moving
// bodies (half moved by a component, half by an animator move), at 60 frames a second.
void BM_FrameStep(benchmark::State& state)
{
    FrameSceneShape shape;
    shape.objects = static_cast<int>(state.range(0));
    shape.animated_bodies = state.range(1) != 0;
    shape.triggers = shape.objects / 10;
    shape.bodies = shape.objects / 100;
    Rig rig([&] { return frame_scene(shape); });
    for (int i = 0; i < warm_up_frames; ++i)
        rig.engine.frame(frame_time);

    HeapWindow steady;
    for (int i = 0; i < counted_frames; ++i)
        rig.engine.frame(frame_time);
    HeapCounts after_warm_up = steady.now();

    HeapWindow timed;
    for (auto _ : state)
        rig.engine.frame(frame_time);
    HeapCounts during = timed.now();

    long long contacts = 0;
    for (Object* o : rig.scene().objects())
        if (auto* c = o->get_component<ContactCount>())
            contacts += c->Count;
    auto frames = static_cast<double>(warm_up_frames + counted_frames + state.iterations());

    per_item(state, "per_object", shape.objects);
    state.counters["allocs_per_frame"] = static_cast<double>(after_warm_up.allocations) / counted_frames;
    state.counters["allocs_per_frame_timed"] =
        Counter(static_cast<double>(during.allocations), Counter::kAvgIterations);
    state.counters["bytes_per_frame_timed"] = Counter(static_cast<double>(during.bytes), Counter::kAvgIterations);
    state.counters["contact_calls_per_frame"] = static_cast<double>(contacts) / frames;
}
// The second argument 0 moves every body by a component, which tells the animators' share apart.
BENCHMARK(BM_FrameStep)
    ->ArgNames({"objects", "animated"})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Args({10000, 0})
    ->Unit(benchmark::kMicrosecond);

// 10,000 sequences, each looping on `co_await wait(0)`: every frame resumes each of them once.
void BM_SequenceResume(benchmark::State& state)
{
    int objects = static_cast<int>(state.range(0));
    int copies = static_cast<int>(state.range(1));
    Rig rig([&] { return sequence_scene(objects, copies); });
    for (int i = 0; i < 10; ++i)
        rig.engine.frame(frame_time);

    auto resumes = [&] {
        long long n = 0;
        for (Object* o : rig.scene().objects())
            n += o->get_component<Looper>()->Resumes;
        return n;
    };
    long long before = resumes();
    HeapWindow timed;
    for (auto _ : state)
        rig.engine.frame(frame_time);
    HeapCounts during = timed.now();
    double runs = static_cast<double>(objects) * copies;

    per_item(state, "per_resume", runs);
    state.counters["resumes_per_frame"] =
        static_cast<double>(resumes() - before) / static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = Counter(static_cast<double>(during.allocations), Counter::kAvgIterations);
}
BENCHMARK(BM_SequenceResume)->Args({10000, 1})->Args({100, 100})->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace ts::bench
