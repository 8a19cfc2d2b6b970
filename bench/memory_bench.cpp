// Heap memory per plain scene object (no parts, no components), built directly and through the loader.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "alloc_counter.hpp"
#include "harness.hpp"
#include "scene_loads.hpp"

namespace ts::bench {
namespace {

using benchmark::Counter;

void report(benchmark::State& state, const HeapCounts& heap, int objects)
{
    state.counters["bytes_per_object"] = static_cast<double>(heap.bytes) / objects;
    state.counters["kept_bytes_per_object"] = static_cast<double>(heap.live_bytes) / objects;
    state.counters["allocs_per_object"] = static_cast<double>(heap.allocations) / objects;
    state.counters["sizeof_Object"] = sizeof(Object);
}

// Ids of the form obj_00042 fit in a string's own buffer, as short ids in real content do.
void BM_PlainObjectMemory(benchmark::State& state)
{
    int objects = static_cast<int>(state.range(0));
    HeapCounts heap{};
    for (auto _ : state) {
        HeapWindow w;
        auto scene = std::make_unique<Scene>("Bench");
        char id[32];
        for (int i = 0; i < objects; ++i) {
            std::snprintf(id, sizeof id, "obj_%05d", i);
            scene->create_object(id, nullptr);
        }
        scene->finish_building();
        heap = w.now();
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    report(state, heap, objects);
}
BENCHMARK(BM_PlainObjectMemory)->Arg(10000)->Unit(benchmark::kMillisecond);

// What a loaded scene keeps once the document is gone.
void BM_PlainObjectMemoryLoaded(benchmark::State& state)
{
    int objects = static_cast<int>(state.range(0));
    std::string text = "{\"name\": \"Bench\", \"objects\": [";
    char buf[64];
    for (int i = 0; i < objects; ++i) {
        std::snprintf(buf, sizeof buf, "%s{\"id\": \"obj_%05d\"}", i ? ", " : "", i);
        text += buf;
    }
    text += "]}";
    const HeapCounts heap = time_scene_loads(state, text);
    state.counters["kept_bytes_per_object"] = static_cast<double>(heap.live_bytes) / objects;
    state.counters["allocs_per_object"] = static_cast<double>(heap.allocations) / objects;
}
BENCHMARK(BM_PlainObjectMemoryLoaded)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace ts::bench
