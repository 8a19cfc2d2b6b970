#include "engine/run/engine.hpp"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <limits>

#include "engine/run/component.hpp"
#include "engine/run/scene.hpp"
#include "engine/save/store.hpp"
#include "engine/text.hpp"

namespace ts {

namespace {
// The fixed-step accumulator is a sum of frame times; this absorbs its rounding.
constexpr double kTimeEpsilon = 1e-9;
// A chain of scenes that each load another at creation must not spin forever.
constexpr int kMaxLoadsPerFrame = 16;
} // namespace

Engine::Engine(SceneSource& source, Store& store, Display& display, EngineConfig config)
    : errors(&std::cerr), source_(source), store_(store), display_(display), traced_display_(*this, display),
      config_(config)
{
    store_.on_write = [this](std::string_view key, const StoreValue& value) {
        if (!trace)
            return;
        if (auto* i = std::get_if<std::int32_t>(&value))
            emit("store " + std::string(key) + " = " + std::to_string(*i));
        else
            emit("store " + std::string(key) + " = \"" + std::get<std::string>(value) + "\"");
    };
}

Engine::~Engine()
{
    store_.on_write = nullptr;
    if (scene_)
        scene_->destroy_runs();
}

void Engine::set_screen_size(int width, int height)
{
    if (width > 0 && height > 0) {
        config_.screen_width = width;
        config_.screen_height = height;
    }
}

void Engine::set_time_scale(float scale) { time_scale_ = scale < 0 ? 0 : scale; }

void Engine::emit(std::string_view what)
{
    if (!trace)
        return;
    char head[64];
    std::snprintf(head, sizeof head, "[%llu %.3f] ", static_cast<unsigned long long>(frame_), scene_time_);
    // Names and values come from content and the store: escaped, so that one event stays one line.
    std::string line = head;
    line += one_line(what);
    trace(line);
}

void Engine::report_config_error(const ConfigError& error, const Component* running)
{
    const Component* where = error.owner ? error.owner : running;
    std::string text = "configuration error in scene " + (scene_ ? scene_->name() : std::string("?"));
    if (where)
        text += ", object " + where->object().id() + ", component " + where->type().name;
    if (!error.field.empty())
        text += ", field " + error.field;
    text += ": " + error.what;
    if (where != running && running)
        text += " (reached from object " + running->object().id() + ", component " + running->type().name + ")";
    if (!reported_.insert(text).second)
        return;
    if (errors)
        *errors << one_line(text) << '\n';
    emit(text);
}

void Engine::load_scene(std::string_view name)
{
    if (!source_.has_scene(name)) {
        std::string text = "load refused: \"" + std::string(name) + "\" is not a scene of the content";
        if (errors)
            *errors << one_line(text) << '\n';
        emit(text);
        return;
    }
    pending_load_ = name;
    note_change();
    emit("load requested " + std::string(name));
}

void Engine::report(std::string_view text)
{
    if (errors)
        *errors << one_line(text) << '\n';
    emit(text);
}

void Engine::quit()
{
    save_store(SaveReason::Always);
    emit("quit");
    traced_display_.quit();
}

void Engine::TracedDisplay::keep_awake()
{
    inner_.keep_awake();
    engine_.emit("display keep awake");
}

void Engine::TracedDisplay::set_target_frame_rate(int fps)
{
    inner_.set_target_frame_rate(fps);
    engine_.emit("display frame rate " + std::to_string(fps));
}

void Engine::TracedDisplay::quit()
{
    inner_.quit();
    engine_.emit("display quit");
}

namespace {
// Where the main camera looks and its half height; a scene without a camera looks at the origin.
struct View {
    Vec2 centre{};
    float half_height = 5;
};

View view_of(const Scene* scene)
{
    View v;
    if (Object* c = scene ? scene->main_camera() : nullptr) {
        Vec3 p = c->world_position();
        v = {{p.x, p.y}, c->camera->half_height};
    }
    return v;
}
} // namespace

Vec2 Engine::screen_to_world(Vec2 px) const
{
    View v = view_of(scene_.get());
    float unit = 2 * v.half_height / static_cast<float>(config_.screen_height);
    return {v.centre.x + (px.x - config_.screen_width / 2.0f) * unit,
            v.centre.y + (config_.screen_height / 2.0f - px.y) * unit};
}

Vec2 Engine::world_to_screen(Vec2 w) const
{
    View v = view_of(scene_.get());
    float per_unit = static_cast<float>(config_.screen_height) / (2 * v.half_height);
    return {config_.screen_width / 2.0f + (w.x - v.centre.x) * per_unit,
            config_.screen_height / 2.0f - (w.y - v.centre.y) * per_unit};
}

void Engine::save_store(SaveReason reason)
{
    if (!store_.changed())
        return;
    // After a failed save the end of a frame tries again only once the store has been written since: a full
    // disk is not hammered every frame. Scene loads and quitting always try.
    if (reason == SaveReason::FrameEnd && failed_save_writes_ && *failed_save_writes_ == store_.writes())
        return;
    if (!persist || persist()) {
        store_.mark_saved();
        failed_save_writes_.reset();
    } else {
        failed_save_writes_ = store_.writes();
    }
}

bool Engine::load_scene_now(std::string_view name, std::string* error)
{
    if (!source_.has_scene(name)) {
        if (error)
            *error = "\"" + std::string(name) + "\" is not a scene of the content";
        return false;
    }
    pending_load_.clear();
    load_held_ = false;
    if (!replace_scene(name, error))
        return false;
    // A scene may ask for another while it is created.
    apply_pending_loads();
    return true;
}

bool Engine::replace_scene(std::string_view name, std::string* error)
{
    std::string why;
    std::unique_ptr<Scene> next = source_.load(name, why);
    if (!next) {
        std::string text = "scene \"" + std::string(name) + "\" cannot be loaded: " + why;
        if (errors)
            *errors << one_line(text) << '\n';
        emit(text);
        if (error)
            *error = text;
        return false;
    }
    save_store(SaveReason::Always);
    if (scene_) {
        scene_->destroy_runs();
        if (on_sound)
            for (Object* o : scene_->objects())
                if (o->sound && o->active_in_hierarchy())
                    on_sound(*o, false);
    }
    scene_ = std::move(next);
    scene_->engine_ = this;
    scene_time_ = 0;
    accumulator_ = 0;
    tap_.reset();
    events_.clear();
    emit("scene " + scene_->name());
    activate_scene();
    return true;
}

void Engine::apply_pending_load()
{
    std::string name = std::exchange(pending_load_, {});
    replace_scene(name, nullptr);
}

// Creation: awake in scene order for what is still active when its turn comes, then start.
void Engine::activate_scene()
{
    Scene& s = *scene_;
    s.live_ = true;
    for (Object* o : s.order_) {
        if (o->animator)
            o->animator->reset();
        if (o->sound && o->active_in_hierarchy()) {
            emit("sound start " + o->id());
            if (on_sound)
                on_sound(*o, true);
        }
    }
    for (Object* o : s.order_) {
        if (o->active_in_hierarchy() && !o->awoken_)
            s.awake_object(*o);
        if (load_pending())
            return;
    }
    for (Object* o : s.order_) {
        if (!o->active_in_hierarchy())
            continue;
        for (auto& c : o->components_) {
            if (c->started_ || !o->active_in_hierarchy())
                continue;
            if (!start_now(c.get()))
                return;
        }
    }
}

void Engine::frame(double real_dt)
{
    if (load_held_ && !finish_held_load())
        return;
    ++frame_;
    tap_.reset();
    if (!scene_)
        return;
    if (real_dt < 0)
        real_dt = 0;
    double scaled = real_dt * time_scale_;
    scene_time_ += scaled;
    accumulator_ += scaled;

    // A load asked for between frames (a runner's call) takes effect before anything of the old scene runs.
    bool go = !load_pending();
    int steps = 0;
    while (go && accumulator_ + kTimeEpsilon >= config_.fixed_step && steps < config_.max_steps_per_frame) {
        accumulator_ -= config_.fixed_step;
        ++steps;
        delta_time_ = static_cast<float>(config_.fixed_step);
        if (start_pending())
            physics_step();
        go = !load_pending();
    }
    if (steps == config_.max_steps_per_frame && accumulator_ >= config_.fixed_step)
        accumulator_ = 0; // a long frame drops the steps it cannot catch up
    delta_time_ = static_cast<float>(scaled);

    if (go && input.pointer_pressed) {
        if (start_pending())
            pick_and_tap();
        go = !load_pending();
    }
    if (go) {
        run_updates();
        go = !load_pending();
    }
    if (go) {
        resume_sequences();
        go = !load_pending();
    }
    if (go) {
        advance_animators(static_cast<float>(scaled));
        run_late_updates();
    }
    apply_pending_loads();
    save_store(SaveReason::FrameEnd);
}

bool Engine::apply_pending_loads()
{
    for (int i = 0; i < kMaxLoadsPerFrame && load_pending(); ++i) {
        if (!source_.ready(pending_load_)) {
            load_held_ = true;
            return false;
        }
        apply_pending_load();
    }
    return true;
}

bool Engine::finish_held_load()
{
    if (!load_held_)
        return true;
    if (!source_.ready(pending_load_))
        return false;
    load_held_ = false;
    if (!apply_pending_loads())
        return false;
    save_store(SaveReason::FrameEnd);
    return true;
}

void Engine::physics_step()
{
    Scene& s = *scene_;
    s.refresh_runs(changes_);
    std::uint64_t seen = changes_;
    std::size_t ran = run_list(s.fixed_runs_);
    if (changes_ != seen) {
        // Something was shown, hidden or asked for: the rest looks at each component again.
        if (load_pending())
            return;
        for (auto it = after_in_order(s.fixed_updates_, s.fixed_runs_[ran - 1].component); it != s.fixed_updates_.end();
             ++it)
            if (Component* c = *it; c->active() && c->started_ && !run_guarded(c, [&] { c->fixed_update(); }))
                return;
    }

    // The active colliders, in scene order; rebuilt only when one of them was shown or hidden.
    std::vector<Object*>& active = s.active_colliders_;
    if (s.colliders_dirty_) {
        active.clear();
        for (Object* o : s.colliders_)
            if (o->active_in_hierarchy())
                active.push_back(o);
    }
    if (s.colliders_dirty_) {
        for (Object* o : s.colliders_)
            o->contact_slot_ = -1;
        for (std::size_t i = 0; i < active.size(); ++i)
            active[i]->contact_slot_ = static_cast<int>(i);
    }
    // The colliders that may have moved or changed: those of the objects marked since the last step and
    // below them; the bodies are read anyway.
    std::vector<std::uint32_t>& changed = s.changed_slots_;
    changed.clear();
    auto collect = [&](auto& self, Object& o) -> void {
        if (o.contact_slot_ >= 0)
            changed.push_back(static_cast<std::uint32_t>(o.contact_slot_));
        for (Object* c : o.children_)
            self(self, *c);
    };
    for (Object* o : s.moved_) {
        o->moved_ = false;
        collect(collect, *o);
    }
    s.moved_.clear();
    s.contacts_.step(active, s.colliders_dirty_, events_, &changed);
    s.colliders_dirty_ = false;
    // A fixed update may have shown an object whose contacts begin in this very pass.
    if (!start_pending())
        return;

    auto deliver = [&](Object& self, Object& other, ContactEvent::Kind kind) {
        static constexpr std::uint32_t wanted[] = {CbTrigger, CbTrigger, CbTriggerStay, CbCollision};
        if (!(self.callbacks_ & wanted[static_cast<int>(kind)]))
            return true;
        for (auto& cp : self.components_) {
            Component* c = cp.get();
            if (!self.active_in_hierarchy())
                return true;
            bool ok = true;
            switch (kind) {
            case ContactEvent::Kind::Enter:
                ok = !(c->type_->callbacks & CbTrigger) || run_guarded(c, [&] { c->trigger_enter(other); });
                break;
            case ContactEvent::Kind::Stay:
                ok = !(c->type_->callbacks & CbTriggerStay) || run_guarded(c, [&] { c->trigger_stay(other); });
                break;
            case ContactEvent::Kind::Exit:
                ok = !(c->type_->callbacks & CbTrigger) || run_guarded(c, [&] { c->trigger_exit(other); });
                break;
            case ContactEvent::Kind::Collision:
                ok = !(c->type_->callbacks & CbCollision) || run_guarded(c, [&] { c->collision_enter(other); });
                break;
            }
            if (!ok)
                return false;
        }
        return true;
    };
    for (const ContactEvent& e : events_) {
        // Most stays reach no component that handles them: passed over before either side is looked at.
        if (e.kind == ContactEvent::Kind::Stay && !((e.a->callbacks_ | e.b->callbacks_) & CbTriggerStay))
            continue;
        // An exit reaches the side that is still active; the other events need both sides active.
        bool exit = e.kind == ContactEvent::Kind::Exit;
        if (!exit && !(e.a->active_in_hierarchy() && e.b->active_in_hierarchy()))
            continue;
        if (!deliver(*e.a, *e.b, e.kind) || !deliver(*e.b, *e.a, e.kind))
            return;
    }
}

void Engine::pick_and_tap()
{
    Vec2 world = screen_to_world(input.pointer);
    tap_ = Tap{world, scene_->pick(world)};
    Object* hit = tap_->hit;
    if (!hit)
        return;
    if (tracing())
        emit("tap " + hit->id());
    if (ButtonBinding* b = hit->button.get(); b && b->target && b->operation) {
        if (!run_guarded(b->target, [&] { b->operation->invoke(*b->target, b->arg); }))
            return;
    }
    for (auto& cp : hit->components_) {
        Component* c = cp.get();
        if (!hit->active_in_hierarchy())
            return;
        if ((c->type_->callbacks & CbTapped) && !run_guarded(c, [&] { c->tapped(); }))
            return;
    }
}

// Components shown since the scene was created start before anything else reaches them: before each
// physics step, its contact pass and the tap phase, in scene order (a start may show further objects, which
// start in the same call). Returns false when a start asked for a scene.
bool Engine::start_pending()
{
    std::vector<Component*>& pending = scene_->pending_start_;
    std::vector<Component*> due;
    bool go = true;
    while (go) {
        due.clear();
        for (Component* c : pending)
            if (!c->started_ && c->active())
                due.push_back(c);
        if (due.empty())
            break;
        std::sort(due.begin(), due.end(), [](Component* a, Component* b) { return a->order_ < b->order_; });
        for (Component* c : due) {
            if (c->started_ || !c->active())
                continue;
            if (!start_now(c)) {
                go = false;
                break;
            }
        }
    }
    std::erase_if(pending, [](Component* c) { return c->started_; });
    return go;
}

void Engine::run_updates()
{
    Scene& s = *scene_;
    // Components shown since the last frame without an update of their own start in their scene-order turn.
    std::vector<Component*> due;
    bool quiet = true; // nothing is due to start in this walk
    for (Component* c : s.pending_start_)
        if (!c->started_ && !(c->type_->callbacks & CbUpdate)) {
            due.push_back(c);
            quiet = quiet && !c->active();
        }
    std::sort(due.begin(), due.end(), [](Component* a, Component* b) { return a->order_ < b->order_; });
    std::size_t next_due = 0;
    auto start_due_before = [&](int order) {
        for (; next_due < due.size() && due[next_due]->order_ < order; ++next_due) {
            Component* c = due[next_due];
            if (c->started_ || !c->active())
                continue;
            if (!start_now(c))
                return false;
        }
        return true;
    };
    struct Sweep {
        std::vector<Component*>& pending;
        ~Sweep()
        {
            std::erase_if(pending, [](Component* c) { return c->started_; });
        }
    } sweep{s.pending_start_};

    // While nothing starts, the walk calls the started active components and nothing else, until one of them
    // shows, hides or asks for something; from there on each component is looked at in its turn.
    auto from = s.updates_.cbegin();
    s.refresh_runs(changes_);
    if (quiet && s.unstarted_updates_ == 0) {
        std::uint64_t seen = changes_;
        std::size_t ran = run_list(s.update_runs_);
        if (changes_ == seen || load_pending())
            return;
        Component* last = s.update_runs_[ran - 1].component;
        from = after_in_order(s.updates_, last);
        // The due components before it were inactive until it ran.
        while (next_due < due.size() && due[next_due]->order_ < last->order_)
            ++next_due;
    }
    for (auto it = from; it != s.updates_.cend(); ++it) {
        Component* c = *it;
        if (next_due < due.size() && !start_due_before(c->order_))
            return;
        if (!c->active())
            continue;
        if (!c->started_) {
            if (!start_now(c))
                return;
            if (!c->active())
                continue;
        }
        if (!run_guarded(c, [&] { c->update(); }))
            return;
    }
    start_due_before(std::numeric_limits<int>::max());
}

void Engine::resume_sequences() { scene_->resume_due(frame_, scene_time_); }

void Engine::advance_animators(float dt)
{
    for (Object* o : scene_->animated_)
        if (o->active_in_hierarchy())
            o->animator->advance(dt);
}

void Engine::run_late_updates()
{
    Scene& s = *scene_;
    s.refresh_runs(changes_);
    std::uint64_t seen = changes_;
    std::size_t ran = run_list(s.late_runs_);
    if (changes_ == seen || load_pending())
        return;
    for (auto it = after_in_order(s.late_updates_, s.late_runs_[ran - 1].component); it != s.late_updates_.end(); ++it)
        if (Component* c = *it; c->active() && c->started_ && !run_guarded(c, [&] { c->late_update(); }))
            return;
}

std::vector<Component*>::const_iterator Engine::after_in_order(const std::vector<Component*>& list, const Component* c)
{
    return std::upper_bound(list.begin(), list.end(), c->order_,
                            [](int order, const Component* x) { return order < x->order_; });
}

bool Engine::start_now(Component* c)
{
    c->started_ = true;
    scene_->touch(*c);
    note_change();
    return !(c->type_->callbacks & CbStart) || run_guarded(c, [&] { c->start(); });
}

std::size_t Engine::run_list(const std::vector<CallbackRun>& runs)
{
    const std::uint64_t seen = changes_;
    Component* const outer = running_;
    const CallbackRun* const list = runs.data();
    const std::size_t n = runs.size();
    std::size_t i = 0;
    // One try around the loop: a configuration error ends its own callback, and the walk goes on after it.
    while (i < n && changes_ == seen) {
        try {
            while (i < n) {
                const CallbackRun& r = list[i++];
                running_ = r.component;
                r.call(*r.component);
                if (changes_ != seen)
                    break;
            }
        } catch (const ConfigError& e) {
            report_config_error(e, list[i - 1].component);
        }
    }
    running_ = outer;
    return i;
}

} // namespace ts
