#include "game/items/use_targets.hpp"

#include "game/base/type_notes.hpp"
#include "game/items/item_helpers.hpp"
#include "game/names/keys.hpp"

namespace ts {

namespace {
constexpr std::string_view Off = "Off";
} // namespace

// ---- ItemLock ----

void ItemLock::start()
{
    find_at_start(*this, _Getkey, "_Getkey");
    find_at_start(*this, _GetDialogs, "_GetDialogs");
}

bool ItemLock::item_selected()
{
    return selected_else_speak(*this, _Getkey, Number, _GetDialogs, {KeyDialogs, KeyDialogNumber},
                               {NormalDialogs, NormalNumber});
}

template <class T> void ItemLock::describe_lock(TypeBuilder<T>& t)
{
    t.field("Number", &ItemLock::Number).as(FieldRole::SlotNumber);
    t.field("SaveKeyNumber", &ItemLock::SaveKeyNumber).as(FieldRole::UsedStageValue);
    t.field("NormalDialogs", &ItemLock::NormalDialogs);
    t.private_field("NormalNumber", &ItemLock::NormalNumber);
    t.field("KeyDialogs", &ItemLock::KeyDialogs);
    t.private_field("KeyDialogNumber", &ItemLock::KeyDialogNumber);
    t.private_field("_Getkey", &ItemLock::_Getkey);
    t.private_field("_GetDialogs", &ItemLock::_GetDialogs);
}

// ---- SceneLock ----

// What the leaving uses is looked up before the place keys are stored, so a lock missing any of it changes
// nothing.
bool SceneLock::item_selected_places_stored(const Ref<Object>* sound)
{
    if (!item_selected())
        return false;
    (void)slot(_Getkey, Number);
    if (sound)
        require_set(*sound);
    require_set(_BlackAnim);
    store_place_keys(engine().store(),
                     {{keys::SaveLevel, SaveLevel}, {keys::NextLevel, NextLevel}, {keys::ThisLevel, ThisLevel}});
    return true;
}

Sequence SceneLock::leave(std::string_view counter, const Ref<Object>* sound, double seconds)
{
    slot(_Getkey, Number).hide();
    engine().store().set_int(counter, SaveKeyNumber);
    if (sound)
        (*sound)->show();
    _BlackAnim->play(Off);
    co_await wait(seconds);
    engine().load_scene(NextLevel);
}

template <class T> void SceneLock::describe_leaving(TypeBuilder<T>& t)
{
    t.field("SaveLevel", &SceneLock::SaveLevel).as(FieldRole::SaveLevel);
    t.field("NextLevel", &SceneLock::NextLevel).as(FieldRole::SceneName);
    t.field("ThisLevel", &SceneLock::ThisLevel).as(FieldRole::ThisLevel);
    t.field("_BlackAnim", &SceneLock::_BlackAnim);
    t.plays("_BlackAnim", {Off});
}

// ---- UseKey ----

void UseKey::Use()
{
    if (item_selected())
        start_sequence(&UseKey::Go);
}

// The step runs on after the own object is hidden: the opened state shows and the item leaves the bar. What it
// shows and hides is looked up first, so a lock missing either changes nothing.
Sequence UseKey::Go()
{
    co_await wait(0.2);
    Object& opened = *EnableObject;
    Object& held = slot(_Getkey, Number);
    if (HaveSave)
        engine().store().set_int(keys::KeySave, SaveKeyNumber);
    object().hide();
    opened.show();
    held.hide();
}

void UseKey::describe(TypeBuilder<UseKey>& t)
{
    t.declare(Summary{"a lock opened in place by the selected main-line item, through the dispatch"});
    describe_lock(t);
    t.field("HaveSave", &UseKey::HaveSave);
    t.field("EnableObject", &UseKey::EnableObject).as(ShownInRun{});
    t.op("Use", &UseKey::Use);
    t.sequence("Go", &UseKey::Go);
}

// ---- UseKey1 ----

void UseKey1::tapped()
{
    if (pointer_down(*this) && item_selected())
        start_sequence(&UseKey1::Go);
}

// KeySound lies outside the own object, so it is still shown after the hide. What the step shows and hides is
// looked up first, so a lock missing any of it changes nothing.
Sequence UseKey1::Go()
{
    co_await wait(0.2);
    if (HaveSave)
        require_set(KeySound);
    Object& opened = *EnableObject;
    Object& held = slot(_Getkey, Number);
    if (HaveSave) {
        engine().store().set_int(keys::KeySave, SaveKeyNumber);
        KeySound->show();
    }
    object().hide();
    opened.show();
    held.hide();
}

void UseKey1::describe(TypeBuilder<UseKey1>& t)
{
    t.declare(Summary{"a lock opened in place by a tap on it while its item is selected"});
    describe_lock(t);
    t.field("HaveSave", &UseKey1::HaveSave);
    t.field("EnableObject", &UseKey1::EnableObject).as(ShownInRun{});
    t.field("KeySound", &UseKey1::KeySound).as(ShownInRun{});
    t.sequence("Go", &UseKey1::Go);
}

// ---- UseKey2 ----

void UseKey2::Use2()
{
    if (item_selected_places_stored(nullptr))
        start_sequence(&UseKey2::Go);
}

Sequence UseKey2::Go() { return leave(keys::KeySave2, nullptr, 1); }

void UseKey2::describe(TypeBuilder<UseKey2>& t)
{
    t.declare(Summary{"item 2 used through the dispatch; \"KeySave2\", fade and NextLevel 1 s later"});
    describe_lock(t);
    describe_leaving(t);
    t.op("Use2", &UseKey2::Use2);
    t.sequence("Go", &UseKey2::Go);
}

// ---- UseKey8 ----

void UseKey8::Use8()
{
    if (item_selected_places_stored(nullptr))
        start_sequence(&UseKey8::Go);
}

Sequence UseKey8::Go() { return leave(keys::KeySave8, nullptr, 1); }

void UseKey8::describe(TypeBuilder<UseKey8>& t)
{
    t.declare(Summary{"as UseKey2 for item 8, under \"KeySave8\""});
    describe_lock(t);
    describe_leaving(t);
    t.op("Use8", &UseKey8::Use8);
    t.sequence("Go", &UseKey8::Go);
}

// ---- UseKeyL ----

void UseKeyL::Use()
{
    if (item_selected_places_stored(&KeySound))
        start_sequence(&UseKeyL::Go);
}

Sequence UseKeyL::Go() { return leave(keys::KeySave, &KeySound, 2); }

void UseKeyL::describe(TypeBuilder<UseKeyL>& t)
{
    t.declare(Summary{"a main-line item used through the dispatch; \"KeySave\" always, sound, NextLevel 2 s later"});
    describe_lock(t);
    t.field("KeySound", &UseKeyL::KeySound);
    describe_leaving(t);
    t.op("Use", &UseKeyL::Use);
    t.sequence("Go", &UseKeyL::Go);
}

// ---- UseKeyLearn ----

void UseKeyLearn::UseLearn()
{
    if (!item_selected())
        return;
    // Everything the step uses is looked up before the place keys are stored.
    (void)slot(_Getkey, Number);
    require_set(KeySound, Tik, TikSound, _BlackAnim);
    store_place_keys(engine().store(),
                     {{keys::SaveLevelL, SaveLevelL}, {keys::NextLevelL, NextLevelL}, {keys::ThisLevelL, ThisLevelL}});
    start_sequence(&UseKeyLearn::Go);
}

Sequence UseKeyLearn::Go()
{
    slot(_Getkey, Number).hide();
    engine().store().set_int(keys::KeySaveLearn, SaveKeyNumber);
    KeySound->show();
    Tik->show();
    TikSound->show();
    _BlackAnim->play(Off);
    co_await wait(2);
    engine().load_scene(NextLevelL);
}

void UseKeyLearn::describe(TypeBuilder<UseKeyLearn>& t)
{
    t.declare(Summary{"the learning pair's lock; its own \"L\" place keys, a tick, NextLevelL 2 s later"});
    describe_lock(t);
    t.field("KeySound", &UseKeyLearn::KeySound).as(ShownInRun{});
    t.field("SaveLevelL", &UseKeyLearn::SaveLevelL);
    t.field("NextLevelL", &UseKeyLearn::NextLevelL).as(FieldRole::SceneName);
    t.field("ThisLevelL", &UseKeyLearn::ThisLevelL);
    t.field("_BlackAnim", &UseKeyLearn::_BlackAnim);
    t.field("Tik", &UseKeyLearn::Tik).as(ShownInRun{});
    t.field("TikSound", &UseKeyLearn::TikSound).as(ShownInRun{});
    t.op("UseLearn", &UseKeyLearn::UseLearn);
    t.sequence("Go", &UseKeyLearn::Go);
    t.plays("_BlackAnim", {Off});
}

} // namespace ts
