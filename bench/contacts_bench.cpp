// The contact pass: 2,000 moving bodies among 10,000 static boxes, alone and as a whole physics step.

#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.hpp"
#include "harness.hpp"

namespace ts::bench {
namespace {

using benchmark::Counter;

constexpr double step = 0.02;

ContactSceneShape shape_of(const benchmark::State& state)
{
    ContactSceneShape shape;
    shape.statics = static_cast<int>(state.range(0));
    shape.bodies = static_cast<int>(state.range(1));
    shape.width = static_cast<float>(state.range(2));
    shape.height = static_cast<float>(state.range(3));
    return shape;
}

void per_step(benchmark::State& state)
{
    state.counters["per_step"] = Counter(1, Counter::kIsIterationInvariantRate | Counter::kInvert);
}

// Contacts::step by itself; the bodies are moved between steps outside the timing, and turn back when they
// walk into a solid, as Patrol does.
void BM_ContactsStep(benchmark::State& state)
{
    ContactSceneShape shape = shape_of(state);
    shape.patrol = false;
    auto scene = contact_scene(shape);
    std::vector<Object*> colliders(scene->objects().begin(), scene->objects().end());
    std::vector<Object*> bodies;
    for (Object* o : colliders)
        if (o->body)
            bodies.push_back(o);
    // Bodies come after the static boxes in scene order.
    const int first_body = bodies.empty() ? 0 : bodies.front()->index();
    std::vector<float> speed(bodies.size());
    for (std::size_t i = 0; i < bodies.size(); ++i)
        speed[i] = (i % 2 ? 1.0f : -1.0f) * (1 + static_cast<float>(i % 4));

    Contacts contacts;
    std::vector<ContactEvent> events;
    auto move = [&] {
        for (const ContactEvent& e : events)
            if (e.kind == ContactEvent::Kind::Collision)
                for (Object* o : {e.a, e.b})
                    if (o->body)
                        speed[static_cast<std::size_t>(o->index() - first_body)] *= -1;
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            float& x = bodies[i]->local_position.x;
            x += speed[i] * static_cast<float>(step);
            if (x < 0 || x > shape.width)
                speed[i] = -speed[i];
        }
    };
    contacts.step(colliders, true, events);
    for (int i = 0; i < 100; ++i) {
        move();
        contacts.step(colliders, false, events);
    }

    std::size_t event_total = 0;
    HeapWindow timed;
    for (auto _ : state) {
        state.PauseTiming();
        move();
        state.ResumeTiming();
        contacts.step(colliders, false, events);
        event_total += events.size();
    }
    HeapCounts during = timed.now();
    per_step(state);
    state.counters["pairs"] = static_cast<double>(contacts.pair_count());
    state.counters["events_per_step"] = Counter(static_cast<double>(event_total), Counter::kAvgIterations);
    state.counters["allocs_per_step"] = Counter(static_cast<double>(during.allocations), Counter::kAvgIterations);
}

// One frame of exactly one physics step through the engine: the bodies' Patrol fixed updates, the
// active-collider list, the contact pass and the delivery of its events to the bodies' components.
void BM_PhysicsStepEngine(benchmark::State& state)
{
    ContactSceneShape shape = shape_of(state);
    Rig rig([&] { return contact_scene(shape); });
    rig.engine.set_time_scale(1);
    for (int i = 0; i < 100; ++i)
        rig.engine.frame(step);
    auto steps = [&] {
        long long n = 0;
        for (Object* o : rig.scene().objects())
            if (auto* p = o->get_component<Patrol>())
                n += p->Steps;
        return n;
    };
    long long steps_before = steps();
    HeapWindow timed;
    for (auto _ : state)
        rig.engine.frame(step);
    HeapCounts during = timed.now();
    per_step(state);
    // Each Patrol counts the physics steps it saw: one per frame, or the figure is not per step.
    state.counters["steps_per_frame"] = static_cast<double>(steps() - steps_before) /
                                        static_cast<double>(shape.bodies) / static_cast<double>(state.iterations());
    state.counters["allocs_per_step"] = Counter(static_cast<double>(during.allocations), Counter::kAvgIterations);
}

// Arguments: static boxes, bodies, width, height of the area. A side-view level is wide and low; the
// square area puts ten times more boxes in each slice of x, the sweep's worst case.
void contact_shapes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"statics", "bodies", "w", "h"});
    b->Args({10000, 2000, 2000, 20});
    b->Args({10000, 2000, 200, 200});
    b->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_ContactsStep)->Apply(contact_shapes);
BENCHMARK(BM_PhysicsStepEngine)->Apply(contact_shapes);

} // namespace
} // namespace ts::bench
