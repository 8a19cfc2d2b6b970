#include "core/followers.hpp"

#include <algorithm>

namespace ts {

namespace {
// The pull is a share of the remaining distance per frame, not per second, and never overshoots.
float pull(float from, float to, float share) { return from + (to - from) * std::clamp(share, 0.0f, 1.0f); }
} // namespace

// ---- Follow ----

void Follow::late_update()
{
    Vec3 p = object().world_position();
    p.x = pull(p.x, Target->world_position().x, Speed);
    object().set_world_position(p);
}

void Follow::describe(TypeBuilder<Follow>& t)
{
    t.field("Target", &Follow::Target);
    t.field("Speed", &Follow::Speed);
}

// ---- Followup ----

void Followup::update()
{
    Vec3 p = object().world_position();
    p.y = pull(p.y, Targeet->world_position().y, Speeed);
    object().set_world_position(p);
}

void Followup::describe(TypeBuilder<Followup>& t)
{
    t.field("Targeet", &Followup::Targeet);
    t.field("Speeed", &Followup::Speeed);
}

// ---- Parallax ----

void Parallax::start() { StartPos = object().world_position().x; }

void Parallax::fixed_update() { object().set_world_x(Cam->world_position().x * ParallaxEffect + StartPos); }

void Parallax::describe(TypeBuilder<Parallax>& t)
{
    t.private_field("StartPos", &Parallax::StartPos);
    t.field("Cam", &Parallax::Cam);
    t.field("ParallaxEffect", &Parallax::ParallaxEffect);
}

// ---- Sleep ----

void Sleep::awake()
{
    Display& d = engine().display();
    d.set_target_frame_rate(d.refresh_rate());
    d.keep_awake();
}

void Sleep::describe(TypeBuilder<Sleep>&) {}

} // namespace ts
