#include "engine/run/object.hpp"

#include <cmath>

#include "engine/run/component.hpp"
#include "engine/run/engine.hpp"
#include "engine/run/scene.hpp"

namespace ts {

Object::Object(Scene& scene, std::string id) : scene_(&scene), id_(std::move(id)), name_(id_) {}

Object::~Object() = default;

void Object::add_child(Object& child)
{
    child.parent_ = this;
    children_.push_back(&child);
}

Component& Object::add_component(std::unique_ptr<Component> component)
{
    component->object_ = this;
    component->engine_ = &scene_->engine_;
    callbacks_ |= component->type_ ? component->type_->callbacks : 0;
    component->active_ = active_in_hierarchy_;
    components_.push_back(std::move(component));
    return *components_.back();
}

void Object::set_active(bool active)
{
    if (active == active_self_)
        return;
    active_self_ = active;
    if (scene_->attached() && scene_->engine().tracing())
        scene_->engine().emit((active ? "show " : "hide ") + id_);
    refresh_hierarchy(parent_ == nullptr || parent_->active_in_hierarchy_);
    // Awake runs once the whole subtree has its new flags, so game code never sees a half-updated hierarchy.
    scene_->run_pending_awakes();
}

// Recomputes the cached flag below this object; descendants change in scene order.
void Object::refresh_hierarchy(bool parent_active)
{
    bool now = active_self_ && parent_active;
    if (now == active_in_hierarchy_)
        return;
    active_in_hierarchy_ = now;
    for (auto& c : components_) {
        c->active_ = now;
        scene_->touch(*c);
    }
    scene_->on_activation_changed(*this, now);
    for (Object* c : children_)
        c->refresh_hierarchy(now);
}

Vec3 Object::world_scale_below() const
{
    Vec3 p = parent_->world_scale();
    return {p.x * local_scale.x, p.y * local_scale.y, p.z * local_scale.z};
}

Vec3 Object::world_position_below() const
{
    Vec3 p = parent_->world_position();
    Vec3 s = parent_->world_scale();
    return {p.x + local_position.x * s.x, p.y + local_position.y * s.y, p.z + local_position.z * s.z};
}

void Object::moved()
{
    if (moved_)
        return;
    moved_ = true;
    scene_->moved_.push_back(this);
}

void Object::set_world_position(Vec3 w)
{
    moved();
    if (!parent_) {
        local_position = w;
        return;
    }
    Vec3 p = parent_->world_position();
    Vec3 s = parent_->world_scale();
    // A zero parent scale leaves that axis where it is: no local position can reach the point.
    auto solve = [](float world, float origin, float scale, float keep) {
        return scale == 0 ? keep : (world - origin) / scale;
    };
    local_position = {solve(w.x, p.x, s.x, local_position.x), solve(w.y, p.y, s.y, local_position.y),
                      solve(w.z, p.z, s.z, local_position.z)};
}

void Object::set_world_x(float x)
{
    if (!parent_) {
        // What the general path gives a root, without taking its position apart and together again.
        moved();
        local_position.x = x;
        return;
    }
    Vec3 w = world_position();
    w.x = x;
    set_world_position(w);
}

} // namespace ts
