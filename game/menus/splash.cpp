#include "game/menus/splash.hpp"

#include "game/base/component_helpers.hpp"
#include "game/base/starts_on_tag.hpp"
#include "game/base/type_notes.hpp"
#include "game/names/tags.hpp"

namespace ts {

namespace {
constexpr std::string_view Off = "Off";
} // namespace

// A splash runs one timeline per contact, counted from its first physics step: an "Item" that stays does not
// start further runs (each would play the fade again from its start), and one that leaves and comes back
// starts a new one. The first run to finish loads the scene.

// ---- Logo ----

void Logo::trigger_enter(Object& other) { start_on_tag(*this, other, &Logo::Load); }

Sequence Logo::Load()
{
    co_await wait(12);
    engine().load_scene(NameLevel);
}

void Logo::describe(TypeBuilder<Logo>& t)
{
    t.declare(Summary{"waits 12 s, then loads NameLevel"});
    t.declare(StartsOnTag{tags::Item});
    t.field("NameLevel", &Logo::NameLevel).as(FieldRole::SceneName);
    t.sequence("Load", &Logo::Load);
}

// ---- Logo1 ----

void Logo1::awake() { engine().display().keep_awake(); }

void Logo1::trigger_enter(Object& other) { start_on_tag(*this, other, &Logo1::Load); }

// The sounds are shown and never hidden; each plays once when shown.
Sequence Logo1::Load()
{
    co_await wait(14.5);
    require_set(GunSound, GunReloadSound, GunShotSound, LogoSound, VeinSound, _BlackAnim);
    GunSound->show();
    co_await wait(0.5);
    GunReloadSound->show();
    co_await wait(5.5);
    GunShotSound->show();
    co_await wait(2);
    LogoSound->show();
    co_await wait(2);
    VeinSound->show();
    co_await wait(8);
    _BlackAnim->play(Off);
    co_await wait(5);
    engine().load_scene(NameLevel);
}

void Logo1::describe(TypeBuilder<Logo1>& t)
{
    t.declare(Summary{"the gun, reload, shot, logo and vein sounds, a fade at 32.5 s and the load at 37.5 s"});
    t.declare(StartsOnTag{tags::Item});
    t.field("NameLevel", &Logo1::NameLevel).as(FieldRole::SceneName);
    t.field("GunReloadSound", &Logo1::GunReloadSound).as(ShownInRun{});
    t.field("GunSound", &Logo1::GunSound).as(ShownInRun{});
    t.field("GunShotSound", &Logo1::GunShotSound).as(ShownInRun{});
    t.field("LogoSound", &Logo1::LogoSound).as(ShownInRun{});
    t.field("VeinSound", &Logo1::VeinSound).as(ShownInRun{});
    t.field("_BlackAnim", &Logo1::_BlackAnim);
    t.sequence("Load", &Logo1::Load);
    t.plays("_BlackAnim", {Off});
}

} // namespace ts
