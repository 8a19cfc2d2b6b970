#include "game/items/pickups.hpp"

#include "game/base/type_notes.hpp"
#include "game/items/item_helpers.hpp"
#include "game/names/keys.hpp"

namespace ts {

// ---- ItemPickup ----

void ItemPickup::start() { find_at_start(*this, _GetKey, "_GetKey"); }

// The counter is written before the wait: the item counts as taken from the moment the player reaches it.
// The step goes on after the own object is hidden, so the sound is still shown. The slot and the sound are
// looked up before the counter is written, so a pickup whose slot or sound is wrong changes nothing.
Sequence ItemPickup::take(std::string_view counter, double seconds)
{
    Object& taken = slot(_GetKey, Number);
    Object& sound = *KeySound;
    if (HaveSave)
        engine().store().set_int(counter, SaveKeyNumber);
    co_await wait(seconds);
    taken.show();
    object().hide();
    sound.show();
}

template <class T> void ItemPickup::describe_pickup(TypeBuilder<T>& t)
{
    t.field("Number", &ItemPickup::Number).as(FieldRole::SlotNumber);
    t.field("SaveKeyNumber", &ItemPickup::SaveKeyNumber).as(FieldRole::StageValue);
    t.field("HaveSave", &ItemPickup::HaveSave);
    t.field("KeySound", &ItemPickup::KeySound).as(ShownInRun{});
    t.private_field("_GetKey", &ItemPickup::_GetKey);
}

// ---- SendKey ----

void SendKey::Get() { start_sequence(&SendKey::GetTime); }

Sequence SendKey::GetTime() { return take(keys::KeySave, 1.3); }

void SendKey::describe(TypeBuilder<SendKey>& t)
{
    t.declare(Summary{"a main-line item taken by the dispatch; \"KeySave\" at once, the slot 1.3 s later"});
    describe_pickup(t);
    t.op("Get", &SendKey::Get);
    t.sequence("GetTime", &SendKey::GetTime);
}

// ---- SendKey1 ----

// Only a tap that takes the item makes the pickup vanish: one that does not count must not lose the item.
void SendKey1::tapped()
{
    if (!pointer_down(*this))
        return;
    // Looked up before the slot is shown, so a pickup missing any of them changes nothing.
    (void)slot(_GetKey, Number);
    require_set(KeySound);
    if (HaveSave)
        require_set(EnableObject);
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
    t.declare(Summary{"a main-line item taken at once by a tap on it, wherever the player stands"});
    describe_pickup(t);
    t.field("EnableObject", &SendKey1::EnableObject).as(ShownInRun{});
}

// ---- SendKey2 ----

void SendKey2::Get() { start_sequence(&SendKey2::GetTime2); }

Sequence SendKey2::GetTime2() { return take(keys::KeySave2, 1.5); }

void SendKey2::describe(TypeBuilder<SendKey2>& t)
{
    t.declare(Summary{"item 2, taken by the dispatch; \"KeySave2\" at once, the slot 1.5 s later"});
    describe_pickup(t);
    t.op("Get", &SendKey2::Get);
    t.sequence("GetTime2", &SendKey2::GetTime2);
}

// ---- SendKey8 ----

void SendKey8::Get() { start_sequence(&SendKey8::GetTime8); }

Sequence SendKey8::GetTime8() { return take(keys::KeySave8, 1.5); }

void SendKey8::describe(TypeBuilder<SendKey8>& t)
{
    t.declare(Summary{"item 8, taken by the dispatch; \"KeySave8\" at once, the slot 1.5 s later"});
    describe_pickup(t);
    t.op("Get", &SendKey8::Get);
    t.sequence("GetTime8", &SendKey8::GetTime8);
}

// ---- SendKey2Learn ----

void SendKey2Learn::Get() { start_sequence(&SendKey2Learn::GetTime2L); }

Sequence SendKey2Learn::GetTime2L() { return take(keys::KeySaveLearn, 1.5); }

void SendKey2Learn::describe(TypeBuilder<SendKey2Learn>& t)
{
    t.declare(Summary{"the learning pair's item, taken by the dispatch; \"KeySaveLearn\", the slot 1.5 s later"});
    describe_pickup(t);
    t.op("Get", &SendKey2Learn::Get);
    t.sequence("GetTime2L", &SendKey2Learn::GetTime2L);
}

} // namespace ts
