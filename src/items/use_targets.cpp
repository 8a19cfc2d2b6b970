#include "items/use_targets.hpp"

#include "items/item_helpers.hpp"
#include "progress/keys.hpp"

namespace ts {

// ---- UseKey ----

void UseKey::start()
{
    find_at_start(*this, _Getkey, "_Getkey");
    find_at_start(*this, _GetDialogs, "_GetDialogs");
}

void UseKey::Use()
{
    if (selected_else_speak(_Getkey, Number, _GetDialogs, {KeyDialogs, KeyDialogNumber}, {NormalDialogs, NormalNumber}))
        start_sequence("Go");
}

// The step runs on after the own object is hidden: the opened state shows and the item leaves the bar.
Sequence UseKey::Go()
{
    co_await wait(0.2);
    if (HaveSave)
        engine().store().set_int(keys::KeySave, SaveKeyNumber);
    object().hide();
    EnableObject->show();
    slot(_Getkey, Number).hide();
}

void UseKey::describe(TypeBuilder<UseKey>& t)
{
    t.field("Number", &UseKey::Number).as(FieldRole::SlotNumber);
    t.field("SaveKeyNumber", &UseKey::SaveKeyNumber).as(FieldRole::UsedStageValue);
    t.field("NormalDialogs", &UseKey::NormalDialogs);
    t.private_field("NormalNumber", &UseKey::NormalNumber);
    t.field("KeyDialogs", &UseKey::KeyDialogs);
    t.private_field("KeyDialogNumber", &UseKey::KeyDialogNumber);
    t.private_field("_Getkey", &UseKey::_Getkey);
    t.private_field("_GetDialogs", &UseKey::_GetDialogs);
    t.field("HaveSave", &UseKey::HaveSave);
    t.field("EnableObject", &UseKey::EnableObject);
    t.op("Use", &UseKey::Use);
    t.sequence("Go", &UseKey::Go);
}

// ---- UseKey1 ----

void UseKey1::start()
{
    find_at_start(*this, _Getkey, "_Getkey");
    find_at_start(*this, _GetDialogs, "_GetDialogs");
}

void UseKey1::tapped()
{
    if (!pointer_down(*this))
        return;
    if (selected_else_speak(_Getkey, Number, _GetDialogs, {KeyDialogs, KeyDialogNumber}, {NormalDialogs, NormalNumber}))
        start_sequence("Go");
}

// KeySound lies outside the own object, so it is still shown after the hide.
Sequence UseKey1::Go()
{
    co_await wait(0.2);
    if (HaveSave) {
        engine().store().set_int(keys::KeySave, SaveKeyNumber);
        KeySound->show();
    }
    object().hide();
    EnableObject->show();
    slot(_Getkey, Number).hide();
}

void UseKey1::describe(TypeBuilder<UseKey1>& t)
{
    t.field("Number", &UseKey1::Number).as(FieldRole::SlotNumber);
    t.field("SaveKeyNumber", &UseKey1::SaveKeyNumber).as(FieldRole::UsedStageValue);
    t.field("NormalDialogs", &UseKey1::NormalDialogs);
    t.private_field("NormalNumber", &UseKey1::NormalNumber);
    t.field("KeyDialogs", &UseKey1::KeyDialogs);
    t.private_field("KeyDialogNumber", &UseKey1::KeyDialogNumber);
    t.private_field("_Getkey", &UseKey1::_Getkey);
    t.private_field("_GetDialogs", &UseKey1::_GetDialogs);
    t.field("HaveSave", &UseKey1::HaveSave);
    t.field("EnableObject", &UseKey1::EnableObject);
    t.field("KeySound", &UseKey1::KeySound);
    t.sequence("Go", &UseKey1::Go);
}

// ---- UseKey2 ----

void UseKey2::start()
{
    find_at_start(*this, _Getkey, "_Getkey");
    find_at_start(*this, _GetDialogs, "_GetDialogs");
}

void UseKey2::Use2()
{
    if (!selected_else_speak(_Getkey, Number, _GetDialogs, {KeyDialogs, KeyDialogNumber},
                             {NormalDialogs, NormalNumber}))
        return;
    store_place_keys(engine().store(),
                     {{keys::SaveLevel, SaveLevel}, {keys::NextLevel, NextLevel}, {keys::ThisLevel, ThisLevel}});
    start_sequence("Go");
}

// The target never hides itself: the load replaces the whole scene.
Sequence UseKey2::Go()
{
    slot(_Getkey, Number).hide();
    engine().store().set_int(keys::KeySave2, SaveKeyNumber);
    _BlackAnim->play("Off");
    co_await wait(1);
    engine().load_scene(NextLevel);
}

void UseKey2::describe(TypeBuilder<UseKey2>& t)
{
    t.field("Number", &UseKey2::Number).as(FieldRole::SlotNumber);
    t.field("SaveKeyNumber", &UseKey2::SaveKeyNumber).as(FieldRole::UsedStageValue);
    t.field("NormalDialogs", &UseKey2::NormalDialogs);
    t.private_field("NormalNumber", &UseKey2::NormalNumber);
    t.field("KeyDialogs", &UseKey2::KeyDialogs);
    t.private_field("KeyDialogNumber", &UseKey2::KeyDialogNumber);
    t.private_field("_Getkey", &UseKey2::_Getkey);
    t.private_field("_GetDialogs", &UseKey2::_GetDialogs);
    t.field("SaveLevel", &UseKey2::SaveLevel).as(FieldRole::SaveLevel);
    t.field("NextLevel", &UseKey2::NextLevel).as(FieldRole::SceneName);
    t.field("ThisLevel", &UseKey2::ThisLevel).as(FieldRole::ThisLevel);
    t.field("_BlackAnim", &UseKey2::_BlackAnim);
    t.op("Use2", &UseKey2::Use2);
    t.sequence("Go", &UseKey2::Go);
    t.plays("_BlackAnim", {"Off"});
}

// ---- UseKey8 ----

void UseKey8::start()
{
    find_at_start(*this, _Getkey, "_Getkey");
    find_at_start(*this, _GetDialogs, "_GetDialogs");
}

void UseKey8::Use8()
{
    if (!selected_else_speak(_Getkey, Number, _GetDialogs, {KeyDialogs, KeyDialogNumber},
                             {NormalDialogs, NormalNumber}))
        return;
    store_place_keys(engine().store(),
                     {{keys::SaveLevel, SaveLevel}, {keys::NextLevel, NextLevel}, {keys::ThisLevel, ThisLevel}});
    start_sequence("Go");
}

Sequence UseKey8::Go()
{
    slot(_Getkey, Number).hide();
    engine().store().set_int(keys::KeySave8, SaveKeyNumber);
    _BlackAnim->play("Off");
    co_await wait(1);
    engine().load_scene(NextLevel);
}

void UseKey8::describe(TypeBuilder<UseKey8>& t)
{
    t.field("Number", &UseKey8::Number).as(FieldRole::SlotNumber);
    t.field("SaveKeyNumber", &UseKey8::SaveKeyNumber).as(FieldRole::UsedStageValue);
    t.field("NormalDialogs", &UseKey8::NormalDialogs);
    t.private_field("NormalNumber", &UseKey8::NormalNumber);
    t.field("KeyDialogs", &UseKey8::KeyDialogs);
    t.private_field("KeyDialogNumber", &UseKey8::KeyDialogNumber);
    t.private_field("_Getkey", &UseKey8::_Getkey);
    t.private_field("_GetDialogs", &UseKey8::_GetDialogs);
    t.field("SaveLevel", &UseKey8::SaveLevel).as(FieldRole::SaveLevel);
    t.field("NextLevel", &UseKey8::NextLevel).as(FieldRole::SceneName);
    t.field("ThisLevel", &UseKey8::ThisLevel).as(FieldRole::ThisLevel);
    t.field("_BlackAnim", &UseKey8::_BlackAnim);
    t.op("Use8", &UseKey8::Use8);
    t.sequence("Go", &UseKey8::Go);
    t.plays("_BlackAnim", {"Off"});
}

// ---- UseKeyL ----

void UseKeyL::start()
{
    find_at_start(*this, _Getkey, "_Getkey");
    find_at_start(*this, _GetDialogs, "_GetDialogs");
}

void UseKeyL::Use()
{
    if (!selected_else_speak(_Getkey, Number, _GetDialogs, {KeyDialogs, KeyDialogNumber},
                             {NormalDialogs, NormalNumber}))
        return;
    store_place_keys(engine().store(),
                     {{keys::SaveLevel, SaveLevel}, {keys::NextLevel, NextLevel}, {keys::ThisLevel, ThisLevel}});
    start_sequence("Go");
}

Sequence UseKeyL::Go()
{
    slot(_Getkey, Number).hide();
    engine().store().set_int(keys::KeySave, SaveKeyNumber);
    KeySound->show();
    _BlackAnim->play("Off");
    co_await wait(2);
    engine().load_scene(NextLevel);
}

void UseKeyL::describe(TypeBuilder<UseKeyL>& t)
{
    t.field("Number", &UseKeyL::Number).as(FieldRole::SlotNumber);
    t.field("SaveKeyNumber", &UseKeyL::SaveKeyNumber).as(FieldRole::UsedStageValue);
    t.field("NormalDialogs", &UseKeyL::NormalDialogs);
    t.private_field("NormalNumber", &UseKeyL::NormalNumber);
    t.field("KeyDialogs", &UseKeyL::KeyDialogs);
    t.private_field("KeyDialogNumber", &UseKeyL::KeyDialogNumber);
    t.private_field("_Getkey", &UseKeyL::_Getkey);
    t.private_field("_GetDialogs", &UseKeyL::_GetDialogs);
    t.field("KeySound", &UseKeyL::KeySound);
    t.field("SaveLevel", &UseKeyL::SaveLevel).as(FieldRole::SaveLevel);
    t.field("NextLevel", &UseKeyL::NextLevel).as(FieldRole::SceneName);
    t.field("ThisLevel", &UseKeyL::ThisLevel).as(FieldRole::ThisLevel);
    t.field("_BlackAnim", &UseKeyL::_BlackAnim);
    t.op("Use", &UseKeyL::Use);
    t.sequence("Go", &UseKeyL::Go);
    t.plays("_BlackAnim", {"Off"});
}

// ---- UseKeyLearn ----

void UseKeyLearn::start()
{
    find_at_start(*this, _Getkey, "_Getkey");
    find_at_start(*this, _GetDialogs, "_GetDialogs");
}

void UseKeyLearn::UseLearn()
{
    if (!selected_else_speak(_Getkey, Number, _GetDialogs, {KeyDialogs, KeyDialogNumber},
                             {NormalDialogs, NormalNumber}))
        return;
    store_place_keys(engine().store(),
                     {{keys::SaveLevelL, SaveLevelL}, {keys::NextLevelL, NextLevelL}, {keys::ThisLevelL, ThisLevelL}});
    start_sequence("Go");
}

Sequence UseKeyLearn::Go()
{
    slot(_Getkey, Number).hide();
    engine().store().set_int(keys::KeySaveLearn, SaveKeyNumber);
    KeySound->show();
    Tik->show();
    TikSound->show();
    _BlackAnim->play("Off");
    co_await wait(2);
    engine().load_scene(NextLevelL);
}

void UseKeyLearn::describe(TypeBuilder<UseKeyLearn>& t)
{
    t.field("Number", &UseKeyLearn::Number).as(FieldRole::SlotNumber);
    t.field("SaveKeyNumber", &UseKeyLearn::SaveKeyNumber).as(FieldRole::UsedStageValue);
    t.field("NormalDialogs", &UseKeyLearn::NormalDialogs);
    t.private_field("NormalNumber", &UseKeyLearn::NormalNumber);
    t.field("KeyDialogs", &UseKeyLearn::KeyDialogs);
    t.private_field("KeyDialogNumber", &UseKeyLearn::KeyDialogNumber);
    t.private_field("_Getkey", &UseKeyLearn::_Getkey);
    t.private_field("_GetDialogs", &UseKeyLearn::_GetDialogs);
    t.field("KeySound", &UseKeyLearn::KeySound);
    t.field("SaveLevelL", &UseKeyLearn::SaveLevelL);
    t.field("NextLevelL", &UseKeyLearn::NextLevelL).as(FieldRole::SceneName);
    t.field("ThisLevelL", &UseKeyLearn::ThisLevelL);
    t.field("_BlackAnim", &UseKeyLearn::_BlackAnim);
    t.field("Tik", &UseKeyLearn::Tik);
    t.field("TikSound", &UseKeyLearn::TikSound);
    t.op("UseLearn", &UseKeyLearn::UseLearn);
    t.sequence("Go", &UseKeyLearn::Go);
    t.plays("_BlackAnim", {"Off"});
}

} // namespace ts
