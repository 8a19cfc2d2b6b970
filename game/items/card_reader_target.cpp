#include "game/items/card_reader_target.hpp"

#include "game/base/type_notes.hpp"
#include "game/items/item_helpers.hpp"
#include "game/names/keys.hpp"

namespace ts {

void UseKeyC::start()
{
    find_at_start(*this, _Getkey, "_Getkey");
    find_at_start(*this, _GetDialogs, "_GetDialogs");
}

void UseKeyC::tapped()
{
    if (!pointer_down(*this))
        return;
    if (!selected_else_speak(*this, _Getkey, Number, _GetDialogs, {KeyDialogs, KeyDialogNumber},
                             {NormalDialogs, NormalNumber}))
        return;
    // What the whole run uses is looked up before the place keys are stored, so a reader missing any of it
    // changes nothing.
    (void)slot(_Getkey, Number);
    require_set(_CamAnim, _LevelAnim, HideObject, ActiveObject, _BlackAnim);
    store_place_keys(engine().store(),
                     {{keys::SaveLevel, SaveLevel}, {keys::NextLevel, NextLevel}, {keys::ThisLevel, ThisLevel}});
    start_sequence(&UseKeyC::Go);
}

// 7.2 seconds from the tap to the load; the target never hides itself, the load ends it.
Sequence UseKeyC::Go()
{
    co_await wait(0.2);
    if (HaveSave)
        engine().store().set_int(keys::KeySave, SaveKeyNumber);
    slot(_Getkey, Number).hide();
    _CamAnim->play("CardReaderCam2");
    _LevelAnim->play("CardReader");
    co_await wait(2);
    HideObject->hide();
    ActiveObject->show();
    co_await wait(2);
    _BlackAnim->play("Off");
    co_await wait(3);
    engine().load_scene(NextLevel);
}

void UseKeyC::describe(TypeBuilder<UseKeyC>& t)
{
    t.declare(Summary{"a card reader worked by a tap while its card is selected; a staged swap, then NextLevel"});
    t.field("Number", &UseKeyC::Number).as(FieldRole::SlotNumber);
    t.field("SaveKeyNumber", &UseKeyC::SaveKeyNumber).as(FieldRole::UsedStageValue);
    t.field("HaveSave", &UseKeyC::HaveSave);
    t.field("SaveLevel", &UseKeyC::SaveLevel).as(FieldRole::SaveLevel);
    t.field("NextLevel", &UseKeyC::NextLevel).as(FieldRole::SceneName);
    t.field("ThisLevel", &UseKeyC::ThisLevel).as(FieldRole::ThisLevel);
    t.field("NormalDialogs", &UseKeyC::NormalDialogs);
    t.field("KeyDialogs", &UseKeyC::KeyDialogs);
    t.private_field("NormalNumber", &UseKeyC::NormalNumber);
    t.private_field("KeyDialogNumber", &UseKeyC::KeyDialogNumber);
    t.field("HideObject", &UseKeyC::HideObject);
    t.field("ActiveObject", &UseKeyC::ActiveObject).as(ShownInRun{});
    t.field("_CamAnim", &UseKeyC::_CamAnim);
    t.field("_LevelAnim", &UseKeyC::_LevelAnim);
    t.field("_BlackAnim", &UseKeyC::_BlackAnim);
    t.private_field("_Getkey", &UseKeyC::_Getkey);
    t.private_field("_GetDialogs", &UseKeyC::_GetDialogs);
    t.sequence("Go", &UseKeyC::Go);
    t.plays("_CamAnim", {"CardReaderCam2"});
    t.plays("_LevelAnim", {"CardReader"});
    t.plays("_BlackAnim", {"Off"});
}

} // namespace ts
