#include "items/pickups.hpp"

#include "items/item_helpers.hpp"
#include "progress/keys.hpp"

namespace ts {

namespace {
// The end of a dispatched pickup: the item shows up in the bar and the pickup vanishes with its sound.
// The step goes on after the own object is hidden, so the sound is still shown.
void arrive_in_bar(const Ref<GetKey>& bar, int number, Object& pickup, const Ref<Object>& sound)
{
    slot(bar, number).show();
    pickup.hide();
    sound->show();
}
} // namespace

// ---- SendKey ----

void SendKey::Get() { start_sequence("GetTime"); }

void SendKey::start() { find_at_start(*this, _GetKey, "_GetKey"); }

// The counter is written before the wait: the item counts as taken from the moment the player reaches it.
Sequence SendKey::GetTime()
{
    if (HaveSave)
        engine().store().set_int(keys::KeySave, SaveKeyNumber);
    co_await wait(1.3);
    arrive_in_bar(_GetKey, Number, object(), KeySound);
}

void SendKey::describe(TypeBuilder<SendKey>& t)
{
    t.field("Number", &SendKey::Number).as(FieldRole::SlotNumber);
    t.field("SaveKeyNumber", &SendKey::SaveKeyNumber).as(FieldRole::StageValue);
    t.field("HaveSave", &SendKey::HaveSave);
    t.field("KeySound", &SendKey::KeySound);
    t.private_field("_GetKey", &SendKey::_GetKey);
    t.op("Get", &SendKey::Get);
    t.sequence("GetTime", &SendKey::GetTime);
}

// ---- SendKey1 ----

void SendKey1::start() { find_at_start(*this, _GetKey, "_GetKey"); }

// Only a tap that takes the item makes the pickup vanish: one that does not count must not lose the item.
void SendKey1::tapped()
{
    if (!pointer_down(*this))
        return;
    slot(_GetKey, Number).show();
    KeySound->show();
    if (HaveSave) {
        engine().store().set_int(keys::KeySave, SaveKeyNumber);
        EnableObject->show();
    }
    object().hide();
}

void SendKey1::describe(TypeBuilder<SendKey1>& t)
{
    t.field("Number", &SendKey1::Number).as(FieldRole::SlotNumber);
    t.field("SaveKeyNumber", &SendKey1::SaveKeyNumber).as(FieldRole::StageValue);
    t.field("HaveSave", &SendKey1::HaveSave);
    t.field("KeySound", &SendKey1::KeySound);
    t.private_field("_GetKey", &SendKey1::_GetKey);
    t.field("EnableObject", &SendKey1::EnableObject);
}

// ---- SendKey2 ----

void SendKey2::Get() { start_sequence("GetTime2"); }

void SendKey2::start() { find_at_start(*this, _GetKey, "_GetKey"); }

Sequence SendKey2::GetTime2()
{
    if (HaveSave)
        engine().store().set_int(keys::KeySave2, SaveKeyNumber);
    co_await wait(1.5);
    arrive_in_bar(_GetKey, Number, object(), KeySound);
}

void SendKey2::describe(TypeBuilder<SendKey2>& t)
{
    t.field("Number", &SendKey2::Number).as(FieldRole::SlotNumber);
    t.field("SaveKeyNumber", &SendKey2::SaveKeyNumber).as(FieldRole::StageValue);
    t.field("HaveSave", &SendKey2::HaveSave);
    t.field("KeySound", &SendKey2::KeySound);
    t.private_field("_GetKey", &SendKey2::_GetKey);
    t.op("Get", &SendKey2::Get);
    t.sequence("GetTime2", &SendKey2::GetTime2);
}

// ---- SendKey8 ----

void SendKey8::Get() { start_sequence("GetTime8"); }

void SendKey8::start() { find_at_start(*this, _GetKey, "_GetKey"); }

Sequence SendKey8::GetTime8()
{
    if (HaveSave)
        engine().store().set_int(keys::KeySave8, SaveKeyNumber);
    co_await wait(1.5);
    arrive_in_bar(_GetKey, Number, object(), KeySound);
}

void SendKey8::describe(TypeBuilder<SendKey8>& t)
{
    t.field("Number", &SendKey8::Number).as(FieldRole::SlotNumber);
    t.field("SaveKeyNumber", &SendKey8::SaveKeyNumber).as(FieldRole::StageValue);
    t.field("HaveSave", &SendKey8::HaveSave);
    t.field("KeySound", &SendKey8::KeySound);
    t.private_field("_GetKey", &SendKey8::_GetKey);
    t.op("Get", &SendKey8::Get);
    t.sequence("GetTime8", &SendKey8::GetTime8);
}

// ---- SendKey2Learn ----

void SendKey2Learn::Get() { start_sequence("GetTime2L"); }

void SendKey2Learn::start() { find_at_start(*this, _GetKey, "_GetKey"); }

Sequence SendKey2Learn::GetTime2L()
{
    if (HaveSave)
        engine().store().set_int(keys::KeySaveLearn, SaveKeyNumber);
    co_await wait(1.5);
    arrive_in_bar(_GetKey, Number, object(), KeySound);
}

void SendKey2Learn::describe(TypeBuilder<SendKey2Learn>& t)
{
    t.field("Number", &SendKey2Learn::Number).as(FieldRole::SlotNumber);
    t.field("SaveKeyNumber", &SendKey2Learn::SaveKeyNumber).as(FieldRole::StageValue);
    t.field("HaveSave", &SendKey2Learn::HaveSave);
    t.field("KeySound", &SendKey2Learn::KeySound);
    t.private_field("_GetKey", &SendKey2Learn::_GetKey);
    t.op("Get", &SendKey2Learn::Get);
    t.sequence("GetTime2L", &SendKey2Learn::GetTime2L);
}

} // namespace ts
