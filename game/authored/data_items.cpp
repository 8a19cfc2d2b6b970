#include "game/authored/data_items.hpp"

#include "game/authored/data_notes.hpp"
#include "game/base/component_helpers.hpp"
#include "game/base/type_notes.hpp"
#include "game/base/why.hpp"
#include "game/items/item_helpers.hpp"

namespace ts {

namespace {
/// An item's key names it in the store: an empty one would share the state of every other unnamed item.
void check_key(const Component& self, const std::string& key)
{
    if (key.empty())
        raise_config_error(&self, "ItemKey", -1, "is empty: the item's state needs a key of its own");
}
} // namespace

// ---- PickItem ----

// Taken in an earlier visit: the pickup is gone (the room's restoration shows its slot).
void PickItem::awake()
{
    check_key(*this, ItemKey);
    if (engine().store().get_int(ItemKey) != item_state::Absent)
        object().hide();
}

void PickItem::start() { find_at_start(*this, _GetKey, "_GetKey"); }

// An item already taken is not taken again: a second reach during the wait, or a pickup sharing a used item's key,
// would otherwise put a used item back into the bar.
void PickItem::Get()
{
    check_key(*this, ItemKey);
    if (const int state = engine().store().get_int(ItemKey); state != item_state::Absent) {
        trace_tap_not_acted_on(*this, [&] {
            return "already taken: its key \"" + ItemKey + "\" holds " + std::to_string(state) +
                   (state == item_state::Held ? " (in the bar)" : " (used)");
        });
        return;
    }
    start_sequence(&PickItem::GetTime);
}

// The key is written before the wait: the item counts as taken from the moment the player reaches it.
Sequence PickItem::GetTime()
{
    Object& into = slot(_GetKey, Number); // a slot outside the bar fails before the key is written
    engine().store().set_int(ItemKey, item_state::Held);
    co_await wait(1.3);
    into.show();
    object().hide();
    if (KeySound.is_set())
        KeySound->show();
}

void PickItem::describe(TypeBuilder<PickItem>& t)
{
    t.declare(OwnGameType{});
    t.declare(Summary{"an item taken by the dispatch (tag \"PickItem\") into its slot; its key holds 1 from then on"});
    t.field("Number", &PickItem::Number).as(FieldRole::SlotNumber).as(Does{"the item's slot, its own"});
    t.field("ItemKey", &PickItem::ItemKey)
        .as(Does{"the item's own key: 1 once taken (stored at once, the slot shown 1.3 s later); at creation a "
                 "non-zero key hides the pickup, and a pickup reached while it is non-zero takes nothing"});
    t.field("KeySound", &PickItem::KeySound)
        .as(FieldRole::Optional)
        .as(ShownInRun{})
        .as(Does{"shown as the item goes into the bar"});
    t.private_field("_GetKey", &PickItem::_GetKey);
    t.op("Get", &PickItem::Get);
    t.sequence("GetTime", &PickItem::GetTime);
}

// ---- UseItem ----

// Used in an earlier visit: the lock is gone and what it opened stands open.
void UseItem::awake()
{
    check_key(*this, ItemKey);
    if (engine().store().get_int(ItemKey) < item_state::Used)
        return;
    object().hide();
    if (EnableObject.is_set())
        EnableObject->show();
}

void UseItem::start()
{
    find_at_start(*this, _GetKey, "_GetKey");
    find_at_start(*this, _GetDialogs, "_GetDialogs");
}

void UseItem::Use()
{
    if (selected_else_speak(*this, _GetKey, Number, _GetDialogs, {KeyDialogs, KeyDialogNumber},
                            {NormalDialogs, NormalNumber}))
        start_sequence(&UseItem::Go);
}

// The used item leaves the bar and the selection with it, so no tap can use it twice.
Sequence UseItem::Go()
{
    co_await wait(0.2);
    Object& held = slot(_GetKey, Number);
    engine().store().set_int(ItemKey, item_state::Used);
    if (KeySound.is_set())
        KeySound->show();
    if (EnableObject.is_set())
        EnableObject->show();
    held.hide();
    _GetKey->Disable();
    object().hide();
}

void UseItem::describe(TypeBuilder<UseItem>& t)
{
    t.declare(OwnGameType{});
    t.declare(
        Summary{"a lock (tag \"UseItem\") the selected item opens in place; the item's key holds 2 from then on"});
    t.field("Number", &UseItem::Number).as(FieldRole::SlotNumber).as(Does{"the slot of the item that opens it"});
    t.field("ItemKey", &UseItem::ItemKey)
        .as(Does{"the item's key (its PickItem's): 2 once used; at creation 2 hides the lock and shows "
                 "EnableObject"});
    t.field("NormalDialogs", &UseItem::NormalDialogs).as(Does{"lines spoken in turn while the item is not held"});
    t.private_field("NormalNumber", &UseItem::NormalNumber).as(Does{"the next NormalDialogs line"});
    t.field("KeyDialogs", &UseItem::KeyDialogs)
        .as(Does{"lines spoken in turn while the item is held but not selected"});
    t.private_field("KeyDialogNumber", &UseItem::KeyDialogNumber).as(Does{"the next KeyDialogs line"});
    t.field("EnableObject", &UseItem::EnableObject)
        .as(FieldRole::Optional)
        .as(ShownInRun{})
        .as(Does{"what the lock opens: shown 0.2 s after the use, as the lock hides"});
    t.field("KeySound", &UseItem::KeySound)
        .as(FieldRole::Optional)
        .as(ShownInRun{})
        .as(Does{"shown as the item is used"});
    t.private_field("_GetKey", &UseItem::_GetKey);
    t.private_field("_GetDialogs", &UseItem::_GetDialogs);
    t.op("Use", &UseItem::Use);
    t.sequence("Go", &UseItem::Go);
}

} // namespace ts
