#include "game/switches/toggle_fixtures.hpp"

#include "game/base/component_helpers.hpp"
#include "game/base/type_notes.hpp"
#include "game/names/keys.hpp"

namespace ts {

namespace {
constexpr std::string_view GetUp = "GetUp";
constexpr std::string_view Get = "Get";
} // namespace

// ---- ClickLightOnOff ----

// The key is read again after the first start; switching on writes it only after a second, so one tap never
// starts both. A value other than 0 and 1 starts nothing.
void ClickLightOnOff::tapped()
{
    if (!in_range_else_trace())
        return;
    if (engine().store().get_int(keys::SaveLightOnOff) == 0)
        start_sequence(&ClickLightOnOff::ClickLightOn);
    if (engine().store().get_int(keys::SaveLightOnOff) == 1)
        start_sequence(&ClickLightOnOff::ClickLightOff);
}

// Switching on stores the key together with the change.
Sequence ClickLightOnOff::ClickLightOn()
{
    require_set(_LightAnim, LightKeySound, Light);
    _LightAnim->play(GetUp);
    co_await wait(1);
    LightKeySound->show();
    engine().store().set_int(keys::SaveLightOnOff, 1);
    Light->show();
    co_await wait(1);
    LightKeySound->hide();
}

// Switching off stores the key a second after the light has gone out.
Sequence ClickLightOnOff::ClickLightOff()
{
    require_set(_LightAnim, LightKeySound, Light);
    _LightAnim->play(GetUp);
    co_await wait(1);
    LightKeySound->show();
    Light->hide();
    co_await wait(1);
    LightKeySound->hide();
    engine().store().set_int(keys::SaveLightOnOff, 0);
}

void ClickLightOnOff::describe(TypeBuilder<ClickLightOnOff>& t)
{
    t.declare(Summary{"a light; the key picks switching on or off at the tap"});
    t.declare(WatchesTag{tags::Player});
    t.field("PlayerInRange", &ClickLightOnOff::PlayerInRange);
    t.field("Light", &ClickLightOnOff::Light).as(ShownInRun{});
    t.field("LightKeySound", &ClickLightOnOff::LightKeySound).as(ShownInRun{});
    t.field("_LightAnim", &ClickLightOnOff::_LightAnim);
    t.sequence("ClickLightOn", &ClickLightOnOff::ClickLightOn);
    t.sequence("ClickLightOff", &ClickLightOnOff::ClickLightOff);
    t.plays("_LightAnim", {GetUp});
}

// ---- ClickOffOn ----

void ClickOffOn::tapped()
{
    if (pointer_down(*this) && in_range_else_trace())
        start_sequence(&ClickOffOn::ClickTooOffOn);
}

// Each run reads the key after its own wait, so two taps within the wait toggle twice.
Sequence ClickOffOn::ClickTooOffOn()
{
    co_await wait(0.5);
    Store& store = engine().store();
    const int state = store.get_int(keys::SaveOffOn);
    // The objects are looked up before the value is stored, so a fixture missing one changes nothing.
    if (state == 1)
        require_set(ObjectOff, CableOff, ObjectOn, CableOn);
    else if (state == 0)
        require_set(ObjectOn, CableOn, ObjectOff, CableOff);
    if (state == 1) {
        store.set_int(keys::SaveOffOn, 0);
        ObjectOff->show();
        CableOff->show();
        ObjectOn->hide();
        CableOn->hide();
    } else if (state == 0) {
        store.set_int(keys::SaveOffOn, 1);
        ObjectOn->show();
        CableOn->show();
        ObjectOff->hide();
        CableOff->hide();
    }
}

void ClickOffOn::describe(TypeBuilder<ClickOffOn>& t)
{
    t.declare(Summary{"a switch with its cables; the key is read after the wait, no restoration reads it"});
    t.declare(WatchesTag{tags::Player});
    t.field("PlayerInRange", &ClickOffOn::PlayerInRange);
    t.field("ObjectOff", &ClickOffOn::ObjectOff).as(ShownInRun{});
    t.field("CableOff", &ClickOffOn::CableOff).as(ShownInRun{});
    t.field("ObjectOn", &ClickOffOn::ObjectOn).as(ShownInRun{});
    t.field("CableOn", &ClickOffOn::CableOn).as(ShownInRun{});
    t.sequence("ClickTooOffOn", &ClickOffOn::ClickTooOffOn);
}

// ---- ClickShowerOnOff ----

void ClickShowerOnOff::tapped()
{
    if (in_range_else_trace())
        start_sequence(&ClickShowerOnOff::ClickShower);
}

// The key reads 1 from the moment the water starts, and until the running water has fully stopped.
Sequence ClickShowerOnOff::ClickShower()
{
    // What the run will show and hide is looked up before its first change; a value other than 0 or 1 uses none.
    const int before = engine().store().get_int(keys::SaveShowerOnOff);
    require_set(_ShowerAnim);
    if (before == 0 || before == 1)
        require_set(ShowerParticleUp, ShowerSound, ShowerParticleDown);
    _ShowerAnim->play(Get);
    co_await wait(1);
    Store& store = engine().store();
    const int state = store.get_int(keys::SaveShowerOnOff);
    if (state == 0) {
        store.set_int(keys::SaveShowerOnOff, 1);
        ShowerParticleUp->show();
        co_await wait(0.5);
        ShowerSound->show();
        ShowerParticleDown->show();
    } else if (state == 1) {
        ShowerParticleUp->hide();
        co_await wait(0.2);
        ShowerSound->hide();
        ShowerParticleDown->hide();
        store.set_int(keys::SaveShowerOnOff, 0);
    }
}

void ClickShowerOnOff::describe(TypeBuilder<ClickShowerOnOff>& t)
{
    t.declare(Summary{"a shower; the water and its sound start and stop a moment apart"});
    t.declare(WatchesTag{tags::Player});
    t.field("PlayerInRange", &ClickShowerOnOff::PlayerInRange);
    t.field("ShowerParticleUp", &ClickShowerOnOff::ShowerParticleUp).as(ShownInRun{});
    t.field("ShowerParticleDown", &ClickShowerOnOff::ShowerParticleDown).as(ShownInRun{});
    t.field("ShowerSound", &ClickShowerOnOff::ShowerSound).as(ShownInRun{});
    t.field("_ShowerAnim", &ClickShowerOnOff::_ShowerAnim);
    t.sequence("ClickShower", &ClickShowerOnOff::ClickShower);
    t.plays("_ShowerAnim", {Get});
}

// ---- ClickStoreDark ----

void ClickStoreDark::tapped()
{
    if (in_range_else_trace())
        start_sequence(&ClickStoreDark::ClickDark);
}

// The switch sound plays for its second whatever the key holds.
Sequence ClickStoreDark::ClickDark()
{
    const int before = engine().store().get_int(keys::SaveStoreDark);
    require_set(_StoreAnim, ElecKeySound);
    if (before == 0 || before == 1)
        require_set(Dark);
    _StoreAnim->play(Get);
    co_await wait(1);
    ElecKeySound->show();
    Store& store = engine().store();
    const int state = store.get_int(keys::SaveStoreDark);
    if (state == 0) {
        store.set_int(keys::SaveStoreDark, 1);
        Dark->show();
    } else if (state == 1) {
        store.set_int(keys::SaveStoreDark, 0);
        Dark->hide();
    }
    co_await wait(1);
    ElecKeySound->hide();
}

void ClickStoreDark::describe(TypeBuilder<ClickStoreDark>& t)
{
    t.declare(Summary{"the store room's darkness, switched under a one-second switch sound"});
    t.declare(WatchesTag{tags::Player});
    t.field("PlayerInRange", &ClickStoreDark::PlayerInRange);
    t.field("Dark", &ClickStoreDark::Dark).as(ShownInRun{});
    t.field("ElecKeySound", &ClickStoreDark::ElecKeySound).as(ShownInRun{});
    t.field("_StoreAnim", &ClickStoreDark::_StoreAnim);
    t.sequence("ClickDark", &ClickStoreDark::ClickDark);
    t.plays("_StoreAnim", {Get});
}

} // namespace ts
