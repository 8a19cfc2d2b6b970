#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/component.hpp"
#include "platform/contacts.hpp"
#include "platform/object.hpp"

namespace ts {

class Engine;
struct SequenceRun;

/// One loaded scene: its objects in depth-first scene order, their components and running sequences.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    /// The engine running the scene; only valid once the engine has taken it.
    Engine& engine() const { return *engine_; }
    bool attached() const { return engine_ != nullptr; }

    std::span<Object* const> objects() const { return order_; }
    Object* find(std::string_view id) const;
    /// The first object with a camera, or null.
    Object* main_camera() const { return camera_; }

    /// The collider under a world point: highest order first, then the last in scene order.
    Object* pick(Vec2 world) const;

    /// The first component of type T in scene order on an object active in hierarchy, or null.
    template <class T> T* find_first() const
    {
        for (Object* o : order_)
            if (o->active_in_hierarchy())
                if (auto* t = o->get_component<T>())
                    return t;
        return nullptr;
    }

    // Building, used by the loader: objects must be created in depth-first order, parents first.
    Object& create_object(std::string id, Object* parent);
    /// Freezes the scene order and the per-callback lists; called once, after the last object.
    void finish_building();

private:
    friend class Engine;
    friend class Object;
    friend class Component;
    friend struct Wait;

    void on_activation_changed(Object& o, bool active);
    void run_pending_awakes();
    void awake_object(Object& o);
    void resume_run(SequenceRun& run);
    void finish_run(SequenceRun& run);
    void sweep_runs();
    SequenceRun* start_run(Component& owner, const SequenceInfo& info);
    void stop_runs(Component& owner, const SequenceInfo* only);
    void destroy_runs();

    std::string name_;
    Engine* engine_ = nullptr;
    std::vector<std::unique_ptr<Object>> storage_;
    std::vector<Object*> order_;
    std::unordered_map<std::string_view, Object*> by_id_;
    Object* camera_ = nullptr;

    // Components per callback, in scene order, so the frame visits only those that do work.
    std::vector<Component*> updates_;
    std::vector<Component*> fixed_updates_;
    std::vector<Component*> late_updates_;
    std::vector<Component*> pending_start_;
    std::vector<Object*> pending_awake_;
    bool live_ = false;           // the engine has begun to create the scene
    bool colliders_dirty_ = true; // the set of active colliders changed
    std::vector<Object*> animated_;
    std::vector<Object*> colliders_;
    std::vector<Object*> active_colliders_; // rebuilt in the physics step after a show or hide

    // Sequences in the order they were started; finished ones are swept after the resume phase.
    std::vector<std::unique_ptr<SequenceRun>> runs_;
    bool runs_dirty_ = false;

    Contacts contacts_;
};

/// One running instance of a sequence.
struct SequenceRun {
    enum class State : std::uint8_t { Running, Waiting, Done };
    Sequence::Handle handle;
    Component* owner = nullptr;
    const SequenceInfo* info = nullptr;
    double deadline = 0;
    std::uint64_t suspended_frame = 0;
    State state = State::Running;
    /// Set while a step runs when its sequence must end at the next wait.
    bool cancelled = false;
};

template <class T> T* Component::find_first() const { return scene().find_first<T>(); }

} // namespace ts
