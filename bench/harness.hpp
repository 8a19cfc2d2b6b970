#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game.hpp"

// Generated scenes for the benchmarks, and an engine that runs one of them with no front end.

namespace ts::bench {

// ---- Tiny components that do a little work, so that a callback is more than an empty call ----

/// Adds the frame time to a float each frame.
class UpdateTick : public Component {
public:
    float Sum = 0;
    void update() override { Sum += engine().delta_time(); }
    static void describe(TypeBuilder<UpdateTick>& t) { t.field("Sum", &UpdateTick::Sum); }
};

/// Counts frames after all updates.
class LateTick : public Component {
public:
    float Sum = 0;
    void late_update() override { Sum += 1; }
    static void describe(TypeBuilder<LateTick>& t) { t.field("Sum", &LateTick::Sum); }
};

/// Adds a constant each frame: the cheapest update that still does work.
class ConstTick : public Component {
public:
    float Sum = 0;
    void update() override { Sum += 0.016f; }
    static void describe(TypeBuilder<ConstTick>& t) { t.field("Sum", &ConstTick::Sum); }
};

/// Moves its object Speed units a second along x in each physics step, wrapping from Wrap back to 0.
class Drift : public Component {
public:
    float Speed = 240;
    float Wrap = 2000;
    void fixed_update() override
    {
        float x = object().world_position().x + Speed * engine().delta_time();
        object().set_world_x(x >= Wrap ? x - Wrap : x);
    }
    static void describe(TypeBuilder<Drift>& t)
    {
        t.field("Speed", &Drift::Speed);
        t.field("Wrap", &Drift::Wrap);
    }
};

/// Counts trigger enters and exits; it has no stay handler.
class EnterExitCount : public Component {
public:
    int Count = 0;
    void trigger_enter(Object&) override { ++Count; }
    void trigger_exit(Object&) override { ++Count; }
    static void describe(TypeBuilder<EnterExitCount>& t) { t.field("Count", &EnterExitCount::Count); }
};

/// Starts a sequence that waits far longer than any benchmark runs.
class Sleeper : public Component {
public:
    int Woken = 0;
    void start() override { start_sequence("Sleep"); }
    Sequence sleep()
    {
        co_await wait(1e9);
        ++Woken;
    }
    static void describe(TypeBuilder<Sleeper>& t)
    {
        t.field("Woken", &Sleeper::Woken);
        t.sequence("Sleep", &Sleeper::sleep);
    }
};

/// Walks its object back and forth along x between From and To, Speed units a second, and turns back
/// when it walks into something solid.
class Patrol : public Component {
public:
    float From = 0;
    float To = 10;
    float Speed = 4;
    bool PerStep = false; // moves in fixed_update instead of update
    int Steps = 0;        // physics steps seen
    void update() override
    {
        if (!PerStep)
            move();
    }
    void fixed_update() override
    {
        ++Steps;
        if (PerStep)
            move();
    }
    void collision_enter(Object&) override { Speed = -Speed; }
    static void describe(TypeBuilder<Patrol>& t)
    {
        t.field("From", &Patrol::From);
        t.field("To", &Patrol::To);
        t.field("Speed", &Patrol::Speed);
        t.field("PerStep", &Patrol::PerStep);
        t.field("Steps", &Patrol::Steps);
    }

private:
    void move()
    {
        Vec3 p = object().world_position();
        p.x += Speed * engine().delta_time();
        if ((Speed > 0 && p.x > To) || (Speed < 0 && p.x < From))
            Speed = -Speed;
        object().set_world_position(p);
    }
};

/// Counts its trigger and collision callbacks.
class ContactCount : public Component {
public:
    int Count = 0;
    void trigger_enter(Object&) override { ++Count; }
    void trigger_stay(Object&) override { ++Count; }
    void trigger_exit(Object&) override { ++Count; }
    void collision_enter(Object&) override { ++Count; }
    static void describe(TypeBuilder<ContactCount>& t) { t.field("Count", &ContactCount::Count); }
};

/// Starts Copies runs of a sequence that does nothing but wait 0 seconds, over and over.
class Looper : public Component {
public:
    int Copies = 1;
    int Resumes = 0;
    void start() override
    {
        for (int i = 0; i < Copies; ++i)
            start_sequence("Loop");
    }
    Sequence loop()
    {
        for (;;) {
            ++Resumes;
            co_await wait(0);
        }
    }
    static void describe(TypeBuilder<Looper>& t)
    {
        t.field("Copies", &Looper::Copies);
        t.field("Resumes", &Looper::Resumes);
        t.sequence("Loop", &Looper::loop);
    }
};

/// In each late update, shows the objects it hid in the last one and hides the next Step of its Targets,
/// going round them: a steady share of the scene shown and hidden in every frame.
class Toggler : public Component {
public:
    int Step = 100;
    std::vector<Object*> Targets;
    void late_update() override
    {
        if (Targets.empty())
            return;
        for (std::size_t i = 0; i < hidden_; ++i)
            Targets[(first_ + i) % Targets.size()]->show();
        first_ = (first_ + hidden_) % Targets.size();
        hidden_ = std::min(static_cast<std::size_t>(Step), Targets.size());
        for (std::size_t i = 0; i < hidden_; ++i)
            Targets[(first_ + i) % Targets.size()]->hide();
    }
    static void describe(TypeBuilder<Toggler>& t) { t.field("Step", &Toggler::Step); }

private:
    std::size_t first_ = 0;
    std::size_t hidden_ = 0;
};

/// Fields of every simple kind, for the loader.
class Props : public Component {
public:
    int Number = 0;
    float Weight = 0;
    bool Enabled = false;
    std::string Label;
    Vec2 Offset{};
    static void describe(TypeBuilder<Props>& t)
    {
        t.field("Number", &Props::Number);
        t.field("Weight", &Props::Weight);
        t.field("Enabled", &Props::Enabled);
        t.field("Label", &Props::Label);
        t.field("Offset", &Props::Offset);
    }
};

/// The bench components above; the benchmarks measure the engine, not the game's types.
const Registry& registry();

template <class T> T& attach(Object& o, std::string_view type)
{
    return static_cast<T&>(o.add_component(Registry::instantiate(*registry().find(type))));
}

Collider& add_collider(Object& o, float w, float h, bool trigger);

/// Hands the engine one scene, built by `make` each time it is loaded.
class GeneratedSource : public SceneSource {
public:
    explicit GeneratedSource(std::function<std::unique_ptr<Scene>()> make) : make_(std::move(make)) {}
    bool has_scene(std::string_view name) const override { return name == "Bench"; }
    std::unique_ptr<Scene> load(std::string_view, std::string&) override { return make_(); }

private:
    std::function<std::unique_ptr<Scene>()> make_;
};

/// An engine with an in-memory store and no trace, running a generated scene named "Bench".
struct Rig {
    explicit Rig(std::function<std::unique_ptr<Scene>()> make);
    GeneratedSource source;
    Store store;
    RecordingDisplay display;
    Engine engine;
    Scene& scene() { return *engine.scene(); }
};

// ---- The scenes ----

struct FrameSceneShape {
    int objects = 10000;         // each with an UpdateTick and a LateTick
    int triggers = 1000;         // of those, static trigger boxes
    int bodies = 100;            // of those, moving bodies: half by Patrol, half by an animator move
    bool animated_bodies = true; // false: every body walks by Patrol
};
std::unique_ptr<Scene> frame_scene(const FrameSceneShape& shape);

/// Static boxes and moving bodies spread over a width × height area; a fifth of the boxes are solid.
struct ContactSceneShape {
    int statics = 10000;
    int bodies = 2000;
    float width = 2000;
    float height = 20;
    bool patrol = true; // bodies carry a Patrol that moves them each physics step
};
std::unique_ptr<Scene> contact_scene(const ContactSceneShape& shape);

/// `objects` root objects with one update each: a constant add, or (`reads_time`) the frame time added.
/// With `late_children`, each has a child with a late update, and the figure is per pair.
struct CallbackSceneShape {
    int objects = 10000;
    bool reads_time = false;
    bool late_children = false;
    int toggled = 0; // a last object hides this many of the others in each frame and shows them again in the next
};
std::unique_ptr<Scene> callback_scene(const CallbackSceneShape& shape);

/// 1,000 trigger boxes of 20 × 20 in 50 columns and 20 rows, 40 apart, each with an EnterExitCount; 100
/// bodies of 16 × 16 drifting +240 units a second along x and wrapping at 2,000.
std::unique_ptr<Scene> physics_scene();

/// `objects` objects, each with a Sleeper whose one wait never ends in a benchmark.
std::unique_ptr<Scene> sleeper_scene(int objects);

/// `objects` objects, each with a Looper that runs `copies` sequences.
std::unique_ptr<Scene> sequence_scene(int objects, int copies);

/// The text of a scene file named "Bench" with `objects` objects in groups of a parent and children.
std::string scene_file_text(int objects);

} // namespace ts::bench
