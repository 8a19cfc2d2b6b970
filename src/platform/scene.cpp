/*
 * Builds a scene's object tables, answers lookups and picks in them, and carries its awakes and
 * coroutine sequences. Objects are created parents first, then one finish_building pass derives
 * the id map, the active flags and the per-callback lists. Showing an object of a live scene
 * queues it for awake; hiding it stops its components' sequences. A sequence runs in steps:
 * resume_run enters the coroutine, Wait::await_suspend marks it Waiting, and any other outcome
 * ends it. Ended runs stay listed until sweep_runs.
 */
#include "platform/scene.hpp"

#include <algorithm>

#include "platform/engine.hpp"

namespace ts {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene()
{
    // Coroutine frames refer to components, so they go first.
    destroy_runs();
}

// Finds nothing until finish_building has filled the map.
Object* Scene::find(std::string_view id) const
{
    auto it = by_id_.find(id);
    return it == by_id_.end() ? nullptr : it->second;
}

Object& Scene::create_object(std::string id, Object* parent)
{
    storage_.push_back(std::make_unique<Object>(*this, std::move(id)));
    Object& o = *storage_.back();
    // Taken before the push, so it equals the object's position in order_, starting at 0.
    o.index_ = static_cast<int>(order_.size());
    order_.push_back(&o);
    if (parent)
        parent->add_child(o);
    return o;
}

void Scene::finish_building()
{
    by_id_.clear();
    by_id_.reserve(order_.size());
    // Numbers components across the whole scene: if the first object has two, they get 0 and 1,
    // and the next object's begin at 2.
    int serial = 0;
    for (Object* o : order_) {
        for (auto& c : o->components_)
            c->order_ = serial++;
        // emplace keeps the existing entry, so with a repeated id the first object in scene order
        // is the one found.
        by_id_.emplace(o->id(), o);
        // Relies on parents preceding children in order_: the parent's flag must already be final
        // here.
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
        }
    }
}

Object* Scene::pick(Vec2 world) const
{
    Object* best = nullptr;
    for (Object* o : colliders_) {
        if (!o->active_in_hierarchy_ || !o->world_box().contains(world))
            continue;
        // The >= lets a later object win a tie: with orders 2, 5, 5 the third is picked.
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
    if (o.sound) {
        if (e.tracing())
            e.emit((active ? "sound start " : "sound stop ") + o.id());
        if (e.on_sound)
            e.on_sound(o, active);
    }
    if (!active) {
        for (auto& c : o.components_)
            if (c->running_sequences_ > 0)
                stop_runs(*c, nullptr);
    } else if (live_ && !o.awoken_) {
        // awoken_ stays false after an interrupted awake, so showing the object again queues it
        // for its remaining components.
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
        // Marked before the call, so a component whose awake hides the object is not woken twice.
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
        // Skips objects hidden again since queuing, and the second entry of one shown, hidden and
        // shown again.
        if (o->active_in_hierarchy_ && !o->awoken_)
            awake_object(*o);
    }
    pending_awake_.clear();
}

SequenceRun* Scene::start_run(Component& owner, const SequenceInfo& info)
{
    auto run = std::make_unique<SequenceRun>();
    run->owner = &owner;
    run->info = &info;
    run->handle = info.create(owner).release();
    run->handle.promise().run = run.get();
    ++owner.running_sequences_;
    SequenceRun* r = run.get();
    // Listed before its first step, so stop_runs can find it if that step hides the owner.
    runs_.push_back(std::move(run));
    if (engine().tracing())
        engine().emit("sequence start " + owner.object().id() + "." + info.name);
    resume_run(*r);
    // The first step has already run, so the returned run may be Done; it stays valid until the
    // next sweep.
    return r;
}

void Scene::resume_run(SequenceRun& run)
{
    run.state = SequenceRun::State::Running;
    engine().run_guarded(run.owner, [&] {
        run.handle.resume();
        // The exchange empties the promise's error, so it is rethrown once, inside the guard.
        if (auto error = std::exchange(run.handle.promise().error, nullptr))
            std::rethrow_exception(error);
    });
    // A step that ended the run (its object hidden, stopped, or a configuration error) left it Running.
    if (run.handle.done() || run.state != SequenceRun::State::Waiting)
        finish_run(run);
}

void Scene::finish_run(SequenceRun& run)
{
    // A second call must not lower the owner's count again.
    if (run.state == SequenceRun::State::Done && !run.handle)
        return;
    run.handle.destroy();
    run.handle = {};
    run.state = SequenceRun::State::Done;
    --run.owner->running_sequences_;
    runs_dirty_ = true;
    if (attached() && engine().tracing())
        engine().emit("sequence end " + run.owner->object().id() + "." + run.info->name);
}

void Scene::stop_runs(Component& owner, const SequenceInfo* only)
{
    // Goes by index and finish_run erases nothing, so positions hold throughout the loop.
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        SequenceRun& r = *runs_[i];
        if (r.owner != &owner || r.state == SequenceRun::State::Done || (only && r.info != only))
            continue;
        if (r.state == SequenceRun::State::Waiting)
            finish_run(r);
        else
            r.cancelled = true; // its step is on the stack: it ends at its next wait
    }
}

void Scene::sweep_runs()
{
    if (!runs_dirty_)
        return;
    std::erase_if(runs_, [](const std::unique_ptr<SequenceRun>& r) { return r->state == SequenceRun::State::Done; });
    runs_dirty_ = false;
}

void Scene::destroy_runs()
{
    for (auto& r : runs_)
        if (r->handle) {
            r->handle.destroy();
            r->handle = {};
            r->state = SequenceRun::State::Done;
        }
    runs_.clear();
}

void Wait::await_suspend(Sequence::Handle handle) const noexcept
{
    SequenceRun& run = *handle.promise().run;
    if (run.cancelled)
        return; // stays Running: the scheduler ends it when the step returns
    Engine& e = run.owner->engine();
    run.state = SequenceRun::State::Waiting;
    // At scene time 2.0, a wait of 0.5 seconds gives a deadline of 2.5.
    run.deadline = e.scene_time() + seconds;
    run.suspended_frame = e.frame_count();
}

} // namespace ts
