#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/run/component.hpp"
#include "engine/run/contacts.hpp"
#include "engine/run/object.hpp"

namespace ts {

class Engine;
struct SequenceRun;

/// Bump allocation for what one scene creates: blocks lie in creation order, which is scene order, and are
/// all freed with the arena. The frame's walks over objects and components then read memory in sequence.
class Arena {
public:
    explicit Arena(std::size_t first_chunk = std::size_t{16} << 10) : chunk_size_(first_chunk) {}
    ~Arena();
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;
    /// A block of `size` bytes aligned for any fundamental type.
    void* allocate(std::size_t size);
    /// Whether `p` lies in a block of any live arena.
    static bool owned(const void* p);

private:
    std::vector<std::pair<char*, char*>> chunks_;
    char* next_ = nullptr;
    char* end_ = nullptr;
    std::size_t chunk_size_;
};

/// One component that a walk of the frame calls, with its type's callback.
struct CallbackRun {
    void (*call)(Component&);
    Component* component;
};

/// One loaded scene: its objects in depth-first scene order, their components and running sequences.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    /// What the player is told the scene is called ("The closet"), in the running language; empty when the
    /// scene has no title (a splash, a cutscene).
    const std::string& title() const { return title_; }
    void set_title(std::string title) { title_ = std::move(title); }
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
    void start_run(Component& owner, const SequenceInfo& info);
    void stop_runs(Component& owner, const SequenceInfo* only);
    void destroy_runs();
    /// Files a run that has just suspended for `seconds`.
    void enqueue_wait(SequenceRun& run, double seconds);
    /// Resumes the runs whose wait has passed in frame `frame` at scene time `now`, in start order; false
    /// when a scene load became pending.
    bool resume_due(std::uint64_t frame, double now);

    std::string name_;
    std::string title_;
    Engine* engine_ = nullptr;
    // Objects, and the components of each type, together in scene order; declared before the objects so
    // that they outlive them.
    Arena object_arena_;
    std::vector<std::pair<const TypeInfo*, std::unique_ptr<Arena>>> component_arenas_;
    /// The arena for components of `type` (null: made outside the registry).
    Arena& component_arena(const TypeInfo* type);
    /// The scene being built, whose arenas take the components made meanwhile.
    static Scene* building_;
    std::vector<Object*> order_; // owns the objects, which live in `object_arena_`
    std::unordered_map<std::string_view, Object*> by_id_;
    Object* camera_ = nullptr;

    // Components per callback, in scene order, so the frame visits only those that do work.
    std::vector<Component*> updates_;
    std::vector<Component*> fixed_updates_;
    std::vector<Component*> late_updates_;

    // Of the lists above, the components active in hierarchy and started, in scene order: what a walk
    // calls while nothing is shown, hidden or started. Rebuilt when the engine's count of such changes moved.
    std::vector<CallbackRun> update_runs_;
    std::vector<CallbackRun> fixed_runs_;
    std::vector<CallbackRun> late_runs_;
    // The scene-order serials of their entries, beside them, so that a patch finds a place without reading
    // the components.
    std::vector<int> update_orders_;
    std::vector<int> fixed_orders_;
    std::vector<int> late_orders_;
    std::size_t unstarted_updates_ = 0;         // active components with an update that have not started
    std::uint64_t runs_at_ = ~std::uint64_t{0}; // the engine's change count they were built at
    /// Brings the run lists up to date unless they are at change count `changes`: patched where only a few
    /// components were shown, hidden or started since, rebuilt otherwise.
    void refresh_runs(std::uint64_t changes);
    void rebuild_runs();
    void patch_runs();
    // A component's `listed_` bits: the run lists it is on, whether it is counted in unstarted_updates_, and
    // whether it is on any of the per-callback lists at all (a component added after the build never is).
    static constexpr std::uint8_t kListedUpdate = 1;
    static constexpr std::uint8_t kListedLate = 2;
    static constexpr std::uint8_t kListedFixed = 4;
    static constexpr std::uint8_t kUnstartedUpdate = 8;
    static constexpr std::uint8_t kWalked = 16;
    /// Notes that a component's active or started flag changed, for the next refresh of the run lists.
    void touch(Component& c)
    {
        if (!(c.listed_ & kWalked))
            return;
        if (touched_.size() < touched_cap_)
            touched_.push_back(&c);
        else
            touched_overflow_ = true;
    }
    // The components touched since the last refresh, up to a share of the lists past which a rebuild costs
    // less than the patches; capacity reserved, so that a frame allocates nothing.
    std::vector<Component*> touched_;
    std::size_t touched_cap_ = 0;
    bool touched_overflow_ = true;

public:
    /// A patch of a run list: the entry at `at` taken out (`component` null), or `component` put in before it.
    struct RunEdit {
        std::size_t at;
        Component* component;
        int order;
    };
    /// Entries [from, to) of a run list moving `by` places.
    struct RunStretch {
        std::size_t from;
        std::size_t to;
        std::ptrdiff_t by;
    };

private:
    std::vector<RunEdit> edits_;
    std::vector<RunStretch> stretches_;
    std::vector<Component*> pending_start_;
    std::vector<Object*> pending_awake_;
    bool live_ = false;           // the engine has begun to create the scene
    bool colliders_dirty_ = true; // the set of active colliders changed
    std::vector<Object*> animated_;
    std::vector<Object*> colliders_;
    std::vector<Object*> active_colliders_;    // rebuilt in the physics step after a show or hide
    std::vector<Object*> moved_;               // objects marked moved since the last physics step
    std::vector<std::uint32_t> changed_slots_; // the non-body colliders below them, as contact slots

    // Every run ever started in the scene, finished ones reused by later starts. A waiting run is filed
    // once: under "next frame" when its deadline is already reached, else in a heap by deadline, so that a
    // frame touches only the runs that wake in it. A filing names the wait it was made for; once the run
    // has ended or waits again, the filing is stale and skipped.
    struct Filed {
        double deadline;
        std::uint64_t serial; // start order, which is also the order of resumption
        std::uint64_t frame;  // the frame in which the run suspended
        SequenceRun* run;
        std::uint32_t wait;
    };
    std::vector<std::unique_ptr<SequenceRun>> runs_;
    std::vector<SequenceRun*> free_runs_;
    std::vector<Filed> next_frame_;
    std::vector<Filed> timed_; // a min-heap by deadline
    std::vector<Filed> due_;   // the resume phase's working list
    std::size_t stale_timed_ = 0;
    std::uint64_t next_serial_ = 0;

    Contacts contacts_;
};

/// One running instance of a sequence.
struct SequenceRun {
    enum class State : std::uint8_t { Running, Waiting, Done };
    Sequence::Handle handle;
    Component* owner = nullptr;
    Scene* scene = nullptr;
    const SequenceInfo* info = nullptr;
    std::uint64_t serial = 0; // start order within the scene
    std::uint32_t wait = 0;   // counts the waits of this slot, so that older filings are told apart
    State state = State::Done;
    /// Set while a step runs when its sequence must end at the next wait.
    bool cancelled = false;
    bool in_heap = false; // its current wait is filed in the heap
    // The owner's runs in start order.
    SequenceRun* prev_of_owner = nullptr;
    SequenceRun* next_of_owner = nullptr;
};

template <class T> T* Component::find_first() const { return scene().find_first<T>(); }

} // namespace ts
