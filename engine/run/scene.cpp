#include "engine/run/scene.hpp"

#include <algorithm>
#include <cstring>

#include "engine/run/engine.hpp"

namespace ts {

namespace {
// The chunks of every live arena, by address, so that a component's delete tells its kind of block apart.
// Never destroyed: a scene kept in a static made before the first arena is freed after every other static,
// and its components still ask here.
std::vector<std::pair<char*, char*>>& live_chunks()
{
    static auto* chunks = new std::vector<std::pair<char*, char*>>;
    return *chunks;
}
} // namespace

Scene* Scene::building_ = nullptr;

Arena::~Arena()
{
    auto& live = live_chunks();
    for (auto& chunk : chunks_) {
        live.erase(std::lower_bound(live.begin(), live.end(), chunk));
        ::operator delete (chunk.first, std::align_val_t{alignof(std::max_align_t)});
    }
}

void* Arena::allocate(std::size_t size)
{
    constexpr std::size_t align = alignof(std::max_align_t);
    size = (size + align - 1) & ~(align - 1);
    if (static_cast<std::size_t>(end_ - next_) < size) {
        // Chunks grow with the scene up to a size whose unused tail costs little.
        std::size_t bytes = std::max(chunk_size_, size);
        chunk_size_ = std::min(chunk_size_ * 2, std::size_t{256} << 10);
        next_ = static_cast<char*>(::operator new (bytes, std::align_val_t{align}));
        end_ = next_ + bytes;
        chunks_.emplace_back(next_, end_);
        auto& live = live_chunks();
        live.insert(std::upper_bound(live.begin(), live.end(), chunks_.back()), chunks_.back());
    }
    void* p = next_;
    next_ += size;
    return p;
}

bool Arena::owned(const void* p)
{
    auto* c = static_cast<const char*>(p);
    auto& live = live_chunks();
    auto it =
        std::upper_bound(live.begin(), live.end(), c, [](const char* x, const auto& chunk) { return x < chunk.first; });
    return it != live.begin() && c < std::prev(it)->second;
}

Arena& Scene::component_arena(const TypeInfo* type)
{
    for (auto& [t, arena] : component_arenas_)
        if (t == type)
            return *arena;
    // Most types have a few components in a scene; a common one grows its chunks.
    component_arenas_.emplace_back(type, std::make_unique<Arena>(std::size_t{2} << 10));
    return *component_arenas_.back().second;
}

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene()
{
    // Coroutine frames refer to components, so they go first.
    destroy_runs();
    if (building_ == this)
        building_ = nullptr;
    for (Object* o : order_)
        o->~Object();
}

Object* Scene::find(std::string_view id) const
{
    auto it = by_id_.find(id);
    return it == by_id_.end() ? nullptr : it->second;
}

Object& Scene::create_object(std::string id, Object* parent)
{
    Object& o = *new (object_arena_.allocate(sizeof(Object))) Object(*this, std::move(id));
    // The components made for the scene's objects from here on lie together too.
    building_ = this;
    o.index_ = static_cast<int>(order_.size());
    order_.push_back(&o);
    if (parent)
        parent->add_child(o);
    return o;
}

void Scene::finish_building()
{
    if (building_ == this)
        building_ = nullptr;
    by_id_.clear();
    by_id_.reserve(order_.size());
    int serial = 0;
    for (Object* o : order_) {
        for (auto& c : o->components_)
            c->order_ = serial++;
        by_id_.emplace(o->id(), o);
        bool parent_active = o->parent_ == nullptr || o->parent_->active_in_hierarchy_;
        o->active_in_hierarchy_ = o->active_self_ && parent_active;
        for (auto& c : o->components_)
            c->active_ = o->active_in_hierarchy_;
        if (o->camera && !camera_)
            camera_ = o;
        if (o->collider)
            colliders_.push_back(o);
        if (o->animator) {
            o->animator->owner = o;
            animated_.push_back(o);
        }
        for (auto& c : o->components_) {
            std::uint32_t cb = c->type_->callbacks;
            if (cb & CbUpdate)
                updates_.push_back(c.get());
            if (cb & CbFixedUpdate)
                fixed_updates_.push_back(c.get());
            if (cb & CbLateUpdate)
                late_updates_.push_back(c.get());
            if (cb & (CbUpdate | CbFixedUpdate | CbLateUpdate))
                c->listed_ = kWalked;
        }
    }
    update_runs_.reserve(updates_.size());
    fixed_runs_.reserve(fixed_updates_.size());
    late_runs_.reserve(late_updates_.size());
    update_orders_.reserve(updates_.size());
    fixed_orders_.reserve(fixed_updates_.size());
    late_orders_.reserve(late_updates_.size());
    touched_cap_ = (updates_.size() + fixed_updates_.size() + late_updates_.size()) / 8 + 16;
    touched_.reserve(touched_cap_);
    edits_.reserve(touched_cap_);
    stretches_.reserve(touched_cap_ + 1);
}

namespace {
void call_update(Component& c) { c.update(); }
void call_late_update(Component& c) { c.late_update(); }
void call_fixed_update(Component& c) { c.fixed_update(); }

struct RunList {
    std::vector<CallbackRun>& runs;
    std::vector<int>& orders;
    std::uint32_t callback;
    std::uint8_t bit;
    void (*TypeInfo::*member)(Component&);
    void (*fallback)(Component&);
    CallbackRun entry(Component& c) const { return {c.type().*member ? c.type().*member : fallback, &c}; }
};

using Edit = Scene::RunEdit;
using Stretch = Scene::RunStretch;

// Applies `edits` (in order of `at`) to the list in place: the stretches between them move by as many
// places as the edits before them put in or took out. Those that move left move at once, from the first
// on; those that move right wait for the next one that does not and then move from the last back, so that
// none overwrites one not yet moved. The new entries go into the gaps last.
void apply(const RunList& list, const std::vector<Edit>& edits, std::vector<Stretch>& waiting)
{
    const std::size_t n = list.runs.size();
    std::ptrdiff_t grow = 0;
    for (const Edit& e : edits)
        grow += e.component ? 1 : -1;
    const std::size_t m = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(n) + grow);
    if (m > n) {
        list.runs.resize(m);
        list.orders.resize(m);
    }
    CallbackRun* runs = list.runs.data();
    int* orders = list.orders.data();
    auto move = [&](const Stretch& s) {
        if (s.by == 0 || s.from == s.to)
            return;
        std::size_t dest = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(s.from) + s.by);
        std::memmove(runs + dest, runs + s.from, (s.to - s.from) * sizeof(CallbackRun));
        std::memmove(orders + dest, orders + s.from, (s.to - s.from) * sizeof(int));
    };
    waiting.clear();
    auto flush = [&] {
        for (auto it = waiting.rbegin(); it != waiting.rend(); ++it)
            move(*it);
        waiting.clear();
    };
    std::size_t from = 0;
    std::ptrdiff_t by = 0;
    auto stretch = [&](std::size_t to) {
        if (by > 0) {
            waiting.push_back({from, to, by});
        } else {
            flush();
            move({from, to, by});
        }
    };
    for (const Edit& e : edits) {
        stretch(e.at);
        from = e.component ? e.at : e.at + 1;
        by += e.component ? 1 : -1;
    }
    stretch(n);
    flush();
    // Each new entry goes where the stretch before it ends.
    by = 0;
    for (const Edit& e : edits) {
        if (e.component) {
            std::size_t at = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(e.at) + by);
            runs[at] = list.entry(*e.component);
            orders[at] = e.order;
        }
        by += e.component ? 1 : -1;
    }
    list.runs.resize(m);
    list.orders.resize(m);
}
} // namespace

void Scene::refresh_runs(std::uint64_t changes)
{
    if (runs_at_ == changes)
        return;
    bool first = runs_at_ == ~std::uint64_t{0};
    runs_at_ = changes;
    if (first || touched_overflow_)
        rebuild_runs();
    else if (!touched_.empty())
        patch_runs();
    touched_.clear();
    touched_overflow_ = false;
}

void Scene::rebuild_runs()
{
    unstarted_updates_ = 0;
    update_runs_.clear();
    update_orders_.clear();
    for (Component* c : updates_) {
        c->listed_ &= static_cast<std::uint8_t>(~(kListedUpdate | kUnstartedUpdate));
        if (!c->active_)
            continue;
        if (!c->started_) {
            ++unstarted_updates_;
            c->listed_ |= kUnstartedUpdate;
        } else {
            update_runs_.push_back({c->type_->run_update ? c->type_->run_update : &call_update, c});
            update_orders_.push_back(c->order_);
            c->listed_ |= kListedUpdate;
        }
    }
    auto gather = [](std::vector<CallbackRun>& out, std::vector<int>& orders, const std::vector<Component*>& list,
                     std::uint8_t bit, auto member, auto fallback) {
        out.clear();
        orders.clear();
        for (Component* c : list) {
            c->listed_ &= static_cast<std::uint8_t>(~bit);
            if (c->active_ && c->started_) {
                out.push_back({c->type_->*member ? c->type_->*member : fallback, c});
                orders.push_back(c->order_);
                c->listed_ |= bit;
            }
        }
    };
    gather(late_runs_, late_orders_, late_updates_, kListedLate, &TypeInfo::run_late_update, &call_late_update);
    gather(fixed_runs_, fixed_orders_, fixed_updates_, kListedFixed, &TypeInfo::run_fixed_update, &call_fixed_update);
}

// Only the touched components can have joined or left a list: each is put in or taken out at its place in
// scene order, found among the entries' serials.
void Scene::patch_runs()
{
    std::sort(touched_.begin(), touched_.end(), [](Component* a, Component* b) { return a->order_ < b->order_; });
    touched_.erase(std::unique(touched_.begin(), touched_.end()), touched_.end());
    const RunList lists[] = {
        {update_runs_, update_orders_, CbUpdate, kListedUpdate, &TypeInfo::run_update, &call_update},
        {late_runs_, late_orders_, CbLateUpdate, kListedLate, &TypeInfo::run_late_update, &call_late_update},
        {fixed_runs_, fixed_orders_, CbFixedUpdate, kListedFixed, &TypeInfo::run_fixed_update, &call_fixed_update},
    };
    for (const RunList& list : lists) {
        edits_.clear();
        std::size_t at = 0;
        for (Component* c : touched_) {
            if (!(c->type_->callbacks & list.callback))
                continue;
            if (list.bit == kListedUpdate) {
                bool unstarted = c->active_ && !c->started_;
                if (unstarted != bool(c->listed_ & kUnstartedUpdate)) {
                    unstarted_updates_ += unstarted ? 1 : std::size_t(-1);
                    c->listed_ ^= kUnstartedUpdate;
                }
            }
            bool want = c->active_ && c->started_;
            if (want == bool(c->listed_ & list.bit))
                continue;
            c->listed_ ^= list.bit;
            at = static_cast<std::size_t>(
                std::lower_bound(list.orders.begin() + static_cast<std::ptrdiff_t>(at), list.orders.end(), c->order_) -
                list.orders.begin());
            edits_.push_back({at, want ? c : nullptr, c->order_});
        }
        if (!edits_.empty())
            apply(list, edits_, stretches_);
    }
}

Object* Scene::pick(Vec2 world) const
{
    Object* best = nullptr;
    for (Object* o : colliders_) {
        if (!o->active_in_hierarchy_ || !o->world_box().contains(world))
            continue;
        if (!best || o->collider->order >= best->collider->order)
            best = o;
    }
    return best;
}

void Scene::on_activation_changed(Object& o, bool active)
{
    if (o.collider)
        colliders_dirty_ = true;
    if (!attached())
        return;
    Engine& e = engine();
    e.note_change();
    if (o.sound) {
        if (e.tracing())
            e.emit((active ? "sound start " : "sound stop ") + o.id());
        if (e.on_sound)
            e.on_sound(o, active);
    }
    if (!active) {
        for (auto& c : o.components_)
            if (c->first_run_)
                stop_runs(*c, nullptr);
    } else if (live_ && !o.awoken_) {
        pending_awake_.push_back(&o);
    }
}

void Scene::awake_object(Object& o)
{
    for (auto& c : o.components_) {
        // An awake that hid the object or asked for a scene ends the object's awakes; the rest wake when shown.
        if (!o.active_in_hierarchy_ || engine().load_pending())
            return;
        if (c->awoken_)
            continue;
        c->awoken_ = true;
        pending_start_.push_back(c.get());
        if (c->type_->callbacks & CbAwake)
            engine().run_guarded(c.get(), [&] { c->awake(); });
    }
    o.awoken_ = true;
}

void Scene::run_pending_awakes()
{
    // Taken one at a time: an awake may show further objects.
    for (std::size_t i = 0; i < pending_awake_.size(); ++i) {
        Object* o = pending_awake_[i];
        if (o->active_in_hierarchy_ && !o->awoken_)
            awake_object(*o);
    }
    pending_awake_.clear();
}

namespace {
// Deadlines compare against a sum of frame times; this absorbs its rounding.
constexpr double kTimeEpsilon = 1e-9;

// The heap's order: the earliest deadline on top, then the earliest start.
bool later(const auto& a, const auto& b)
{
    return a.deadline != b.deadline ? a.deadline > b.deadline : a.serial > b.serial;
}
} // namespace

void Scene::start_run(Component& owner, const SequenceInfo& info)
{
    SequenceRun* r;
    if (!free_runs_.empty()) {
        r = free_runs_.back();
        free_runs_.pop_back();
    } else {
        runs_.push_back(std::make_unique<SequenceRun>());
        r = runs_.back().get();
    }
    r->owner = &owner;
    r->scene = this;
    r->info = &info;
    r->serial = next_serial_++;
    r->state = SequenceRun::State::Running;
    r->cancelled = false;
    r->handle = info.create(owner).release();
    r->handle.promise().run = r;
    r->prev_of_owner = owner.last_run_;
    r->next_of_owner = nullptr;
    (owner.last_run_ ? owner.last_run_->next_of_owner : owner.first_run_) = r;
    owner.last_run_ = r;
    if (engine().tracing())
        engine().emit("sequence start " + owner.object().id() + "." + info.name);
    resume_run(*r);
}

void Scene::resume_run(SequenceRun& run)
{
    run.state = SequenceRun::State::Running;
    engine().run_guarded(run.owner, [&] {
        run.handle.resume();
        if (auto error = std::exchange(run.handle.promise().error, nullptr))
            std::rethrow_exception(error);
    });
    // A step that ended the run (its object hidden, stopped, or a configuration error) left it Running.
    if (run.handle.done() || run.state != SequenceRun::State::Waiting)
        finish_run(run);
}

void Scene::finish_run(SequenceRun& run)
{
    if (run.state == SequenceRun::State::Done)
        return;
    if (run.state == SequenceRun::State::Waiting && run.in_heap)
        ++stale_timed_;
    run.handle.destroy();
    run.handle = {};
    run.state = SequenceRun::State::Done;
    ++run.wait; // whatever is still filed for it is stale
    Component& owner = *run.owner;
    (run.prev_of_owner ? run.prev_of_owner->next_of_owner : owner.first_run_) = run.next_of_owner;
    (run.next_of_owner ? run.next_of_owner->prev_of_owner : owner.last_run_) = run.prev_of_owner;
    run.prev_of_owner = run.next_of_owner = nullptr;
    free_runs_.push_back(&run);
    if (attached() && engine().tracing())
        engine().emit("sequence end " + owner.object().id() + "." + run.info->name);
}

void Scene::stop_runs(Component& owner, const SequenceInfo* only)
{
    for (SequenceRun* r = owner.first_run_; r;) {
        SequenceRun* next = r->next_of_owner; // finishing unlinks it
        if (!only || r->info == only) {
            if (r->state == SequenceRun::State::Waiting)
                finish_run(*r);
            else
                r->cancelled = true; // its step is on the stack: it ends at its next wait
        }
        r = next;
    }
}

void Scene::enqueue_wait(SequenceRun& run, double seconds)
{
    const Engine& e = *engine_;
    run.state = SequenceRun::State::Waiting;
    ++run.wait;
    Filed f{e.scene_time() + seconds, run.serial, e.frame_count(), &run, run.wait};
    // A deadline reached already (a wait of 0, or a tiny one) wakes in the next frame whatever time passes.
    run.in_heap = e.scene_time() + kTimeEpsilon < f.deadline;
    if (!run.in_heap) {
        next_frame_.push_back(f);
        return;
    }
    timed_.push_back(f);
    std::push_heap(timed_.begin(), timed_.end(), later<Filed, Filed>);
    // Runs that ended while waiting long leave their filings behind; past half the heap they are dropped.
    if (stale_timed_ > 64 && stale_timed_ * 2 > timed_.size()) {
        std::erase_if(timed_, [](const Filed& x) { return x.run->wait != x.wait; });
        std::make_heap(timed_.begin(), timed_.end(), later<Filed, Filed>);
        stale_timed_ = 0;
    }
}

bool Scene::resume_due(std::uint64_t frame, double now)
{
    // The next-frame list is in the order the runs suspended: those that suspended in this very frame are
    // at its end, and stay for the next.
    std::swap(due_, next_frame_);
    next_frame_.clear();
    std::size_t split = due_.size();
    while (split > 0 && due_[split - 1].frame >= frame)
        --split;
    next_frame_.assign(due_.begin() + static_cast<std::ptrdiff_t>(split), due_.end());
    due_.resize(split);
    while (!timed_.empty() && !(now + kTimeEpsilon < timed_.front().deadline)) {
        std::pop_heap(timed_.begin(), timed_.end(), later<Filed, Filed>);
        Filed f = timed_.back();
        timed_.pop_back();
        if (f.run->wait != f.wait) {
            if (stale_timed_ > 0)
                --stale_timed_;
            continue;
        }
        f.run->in_heap = false;
        if (f.frame >= frame)
            next_frame_.push_back(f); // a tiny wait begun in this frame: past its deadline, it wakes in the next
        else
            due_.push_back(f);
    }
    auto by_start = [](const Filed& a, const Filed& b) { return a.serial < b.serial; };
    if (!std::is_sorted(due_.begin(), due_.end(), by_start))
        std::sort(due_.begin(), due_.end(), by_start);
    // A step may end a later due run (a stop, a hide) or start new ones, which suspend in this frame.
    for (const Filed& f : due_) {
        SequenceRun& r = *f.run;
        if (r.wait != f.wait || r.state != SequenceRun::State::Waiting)
            continue;
        resume_run(r);
        if (engine_->load_pending())
            return false;
    }
    return true;
}

void Scene::destroy_runs()
{
    std::vector<SequenceRun*> live;
    for (auto& r : runs_)
        if (r->handle)
            live.push_back(r.get());
    std::sort(live.begin(), live.end(), [](SequenceRun* a, SequenceRun* b) { return a->serial < b->serial; });
    for (SequenceRun* r : live) {
        r->handle.destroy();
        r->handle = {};
        r->state = SequenceRun::State::Done;
        if (r->owner)
            r->owner->first_run_ = r->owner->last_run_ = nullptr;
    }
    runs_.clear();
    free_runs_.clear();
    next_frame_.clear();
    timed_.clear();
    due_.clear();
    stale_timed_ = 0;
}

void Wait::await_suspend(Sequence::Handle handle) const noexcept
{
    SequenceRun& run = *handle.promise().run;
    if (run.cancelled)
        return; // stays Running: the scheduler ends it when the step returns
    run.scene->enqueue_wait(run, seconds);
}

} // namespace ts
