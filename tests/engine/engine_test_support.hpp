#pragma once

// A small stage for engine tests: scenes built in code from named builders, test components that log every
// callback they get, and an engine whose trace, errors and store saves are captured.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/game.hpp"

namespace ts::test {

using Log = std::vector<std::string>;

/// Every line the test components write, with the frame in which they wrote it.
class Recorder {
public:
    Engine* engine = nullptr;
    /// Lines containing one of these are not kept (e.g. ".fixed_update" when a test does not care).
    std::vector<std::string> ignore;

    void note(std::string line)
    {
        for (const std::string& i : ignore)
            if (line.find(i) != std::string::npos)
                return;
        std::uint64_t f = engine ? engine->frame_count() : 0;
        lines.push_back(line);
        history.emplace_back(f, std::move(line));
    }
    /// The lines written since the last take().
    Log take() { return std::exchange(lines, {}); }
    /// The frame of the first line equal to `line`, if any.
    std::optional<std::uint64_t> frame_of(std::string_view line) const
    {
        for (auto& [f, l] : history)
            if (l == line)
                return f;
        return std::nullopt;
    }
    bool saw(std::string_view line) const { return frame_of(line).has_value(); }
    int count(std::string_view line) const
    {
        return static_cast<int>(
            std::count_if(history.begin(), history.end(), [&](auto& h) { return h.second == line; }));
    }

    Log lines;
    std::vector<std::pair<std::uint64_t, std::string>> history;
};

/// A component that overrides every callback: it logs "<label>.<callback>" (contacts as
/// "<label>.<callback>(<other id>)") and then runs the hook a test set for that callback.
/// Its two sequences "A" and "B" play the scripts a test gives them, logging "<label>.<Name><instance>.<step>".
class Probe : public Component {
public:
    static constexpr const char* type_name = "Probe";
    using Hook = std::function<void(Probe&)>;
    using ContactHook = std::function<void(Probe&, Object&)>;

    /// One step of a script: an action, then a wait unless `wait` is empty (the run ends after the last step).
    struct Step {
        Hook act;
        std::optional<double> wait;
    };

    std::string label; // the object id unless a test names it
    Recorder* rec = nullptr;
    std::map<std::string, Hook, std::less<>> on;
    std::map<std::string, ContactHook, std::less<>> on_contact;
    std::map<std::string, std::vector<Step>, std::less<>> scripts;

    // Configuration the scene data would set, for the reflection and configuration-error tests.
    Ref<Object> Target;
    List<int> Lines;
    List<Ref<Object>> Slots;
    int Number = 0;

    void awake() override { call("awake"); }
    void start() override { call("start"); }
    void update() override { call("update"); }
    void fixed_update() override { call("fixed_update"); }
    void late_update() override { call("late_update"); }
    void trigger_enter(Object& o) override { contact("trigger_enter", o); }
    void trigger_stay(Object& o) override { contact("trigger_stay", o); }
    void trigger_exit(Object& o) override { contact("trigger_exit", o); }
    void collision_enter(Object& o) override { contact("collision_enter", o); }
    void tapped() override { call("tapped"); }

    /// Bound operations, as a button or the runner would invoke them.
    void Press(int n) { call("Press(" + std::to_string(n) + ")"); }
    void Ping() { call("Ping"); }

    Sequence A() { return play("A"); }
    Sequence B() { return play("B"); }

    void note(const std::string& what)
    {
        if (rec)
            rec->note((label.empty() ? object().id() : label) + "." + what);
    }

    static void describe(TypeBuilder<Probe>& t)
    {
        t.field("Target", &Probe::Target);
        t.field("Lines", &Probe::Lines);
        t.field("Slots", &Probe::Slots);
        t.field("Number", &Probe::Number);
        t.op("Press", &Probe::Press);
        t.op("Ping", &Probe::Ping);
        t.sequence("A", &Probe::A);
        t.sequence("B", &Probe::B);
    }

private:
    void call(std::string_view cb)
    {
        note(std::string(cb));
        // Operations are hooked by name alone: "Press", not "Press(7)".
        if (auto it = on.find(cb.substr(0, cb.find('('))); it != on.end() && it->second)
            it->second(*this);
    }
    void contact(std::string_view cb, Object& other)
    {
        note(std::string(cb) + "(" + other.id() + ")");
        if (auto it = on_contact.find(cb); it != on_contact.end() && it->second)
            it->second(*this, other);
    }
    Sequence play(std::string name)
    {
        int instance = ++instances_[name];
        const std::vector<Step> steps = scripts[name]; // a copy: a test may replace the script meanwhile
        std::string head = name + std::to_string(instance) + ".";
        for (std::size_t i = 0; i < steps.size(); ++i) {
            note(head + std::to_string(i));
            if (steps[i].act)
                steps[i].act(*this);
            if (steps[i].wait)
                co_await wait(*steps[i].wait);
        }
        note(head + "end");
    }
    std::map<std::string, int> instances_;
};

/// A step that only waits, and one that acts and then waits.
inline Probe::Step pause(double seconds) { return {nullptr, seconds}; }
inline Probe::Step act(Probe::Hook f, std::optional<double> then_wait = std::nullopt)
{
    return {std::move(f), then_wait};
}

// Hooks that tests combine.
inline Probe::Hook note(const char* what)
{
    return [what](Probe& self) { self.note(what); };
}
inline Probe::Hook both(Probe::Hook a, Probe::Hook b)
{
    return [a, b](Probe& self) {
        a(self);
        b(self);
    };
}
inline Probe::Hook when_frame(std::uint64_t f, Probe::Hook h)
{
    return [f, h](Probe& self) {
        if (self.engine().frame_count() == f)
            h(self);
    };
}
inline Probe::Hook in_frame_1(Probe::Hook h) { return when_frame(1, std::move(h)); }

/// Builds one scene in code, as the loader would from a file.
class Kit {
public:
    Kit(Scene& scene, const Registry& registry, Recorder& rec) : scene(scene), registry_(registry), rec_(rec) {}

    Object& object(std::string id, Object* parent = nullptr, bool active = true)
    {
        Object& o = scene.create_object(std::move(id), parent);
        o.set_initial_active(active);
        return o;
    }
    Object& hidden(std::string id, Object* parent = nullptr) { return object(std::move(id), parent, false); }

    template <class T> T& add(Object& o)
    {
        const TypeInfo* type = registry_.find(T::type_name);
        if (!type)
            throw std::runtime_error(std::string(T::type_name) + " is not registered");
        auto& c = static_cast<T&>(o.add_component(Registry::instantiate(*type)));
        if constexpr (requires { c.rec; })
            c.rec = &rec_;
        return c;
    }
    Probe& probe(Object& o, std::string label = {})
    {
        Probe& p = add<Probe>(o);
        p.label = std::move(label);
        return p;
    }

    Scene& scene;

private:
    const Registry& registry_;
    Recorder& rec_;
};

/// An axis-aligned collider on `o`.
inline Collider& collide(Object& o, Vec2 size, Vec2 offset = {}, bool trigger = false, int order = 0)
{
    o.collider = std::make_unique<Collider>(Collider{size, offset, trigger, order});
    return *o.collider;
}

/// Names each reference inside a list after its field and index, as the loader does once it filled the
/// list; Registry::instantiate names only the members themselves.
inline void name_list_items(Component& c)
{
    for (const FieldInfo& f : c.type().fields)
        visit_field(c, f,
                    Overloaded{
                        [&]<class T>(List<Ref<T>>& list) {
                            int i = 0;
                            for (Ref<T>& r : list)
                                r.describe(&c, f.name.c_str(), i++);
                        },
                        [](auto&&) {},
                    });
}

/// An animator state with a length and a `next` (an index), or neither.
inline AnimState anim_state(std::string name, std::optional<float> length = std::nullopt, int next = -1,
                            bool loop = false)
{
    AnimState s;
    s.name = std::move(name);
    s.length = length;
    s.next = next;
    s.loop = loop;
    return s;
}

inline constexpr double kFrame = 1.0 / 60;

/// The content (named scene builders), the store, the display and the engine, with everything observable
/// captured: `rec` for the components' lines, `trace`, `errors`, and `saves` for each store save.
class Stage : public SceneSource {
public:
    using Builder = std::function<void(Kit&)>;

    explicit Stage(EngineConfig config = {}) : engine(*this, store, display, config)
    {
        registry.add<Probe>(Probe::type_name);
        rec.engine = &engine;
        engine.errors = &errors;
        engine.trace = [this](std::string_view line) { trace.emplace_back(line); };
        engine.persist = [this] {
            ++saves;
            return true;
        };
    }

    /// A scene of the content; a null builder stands for one whose data cannot be loaded.
    void add_scene(std::string name, Builder build) { scenes_[std::move(name)] = std::move(build); }
    /// Registers the scene and makes it the running one.
    bool open(std::string name, Builder build)
    {
        add_scene(name, std::move(build));
        return engine.load_scene_now(name);
    }

    /// Runs one frame and returns the lines the components wrote in it.
    Log frame(double dt = kFrame)
    {
        rec.take();
        engine.frame(dt);
        return rec.take();
    }
    void frames(int n, double dt = kFrame)
    {
        for (int i = 0; i < n; ++i)
            engine.frame(dt);
    }
    /// Runs a frame with a tap at a screen pixel.
    Log tap(Vec2 pixel, double dt = kFrame)
    {
        engine.input.pointer_pressed = true;
        engine.input.pointer_held = true;
        engine.input.pointer = pixel;
        Log out = frame(dt);
        engine.input.pointer_pressed = false;
        engine.input.pointer_held = false;
        return out;
    }

    Object& obj(std::string_view id) const
    {
        Object* o = engine.scene() ? engine.scene()->find(id) : nullptr;
        if (!o)
            throw std::runtime_error("no object " + std::string(id) + " in the running scene");
        return *o;
    }
    Probe& probe(std::string_view id) const
    {
        Probe* p = obj(id).get_component<Probe>();
        if (!p)
            throw std::runtime_error("no probe on " + std::string(id));
        return *p;
    }
    bool traced(std::string_view needle) const
    {
        return std::any_of(trace.begin(), trace.end(), [&](auto& l) { return l.find(needle) != std::string::npos; });
    }

    bool has_scene(std::string_view name) const override { return scenes_.find(name) != scenes_.end(); }
    /// The scenes whose files have not come yet (the source says it is not ready for them).
    std::set<std::string, std::less<>> not_ready;
    bool ready(std::string_view name) override { return not_ready.find(name) == not_ready.end(); }
    std::unique_ptr<Scene> load(std::string_view name, std::string& error) override
    {
        auto it = scenes_.find(name);
        if (it == scenes_.end() || !it->second) {
            error = it == scenes_.end() ? "no such scene" : "its data is broken";
            return nullptr;
        }
        auto scene = std::make_unique<Scene>(std::string(name));
        Kit kit(*scene, registry, rec);
        it->second(kit);
        for (Object* o : scene->objects())
            for (auto& c : o->components())
                name_list_items(*c);
        scene->finish_building();
        return scene;
    }

    Registry registry;
    Store store;
    RecordingDisplay display;
    Recorder rec;
    Log trace;
    std::ostringstream errors;
    int saves = 0;
    Engine engine;

private:
    std::map<std::string, Builder, std::less<>> scenes_;
};

/// The lines that contain `needle`.
inline Log grep(const Log& lines, std::string_view needle)
{
    Log out;
    for (const std::string& l : lines)
        if (l.find(needle) != std::string::npos)
            out.push_back(l);
    return out;
}

/// The component of `c`'s scene on object `id` of type T.
template <class T = Probe> T& peer(const Component& c, std::string_view id)
{
    Object* o = c.scene().find(id);
    if (!o || !o->get_component<T>())
        throw std::runtime_error("no such peer " + std::string(id));
    return *o->get_component<T>();
}
inline Object& other(const Component& c, std::string_view id)
{
    Object* o = c.scene().find(id);
    if (!o)
        throw std::runtime_error("no object " + std::string(id));
    return *o;
}

// Hooks that act on other objects of the scene by id.
inline Probe::Hook hide(const char* id)
{
    return [id](Probe& self) { other(self, id).hide(); };
}
inline Probe::Hook show(const char* id)
{
    return [id](Probe& self) { other(self, id).show(); };
}
inline Probe::Hook start_seq(const char* id, const char* name)
{
    return [id, name](Probe& self) { peer(self, id).start_sequence(name); };
}

} // namespace ts::test
