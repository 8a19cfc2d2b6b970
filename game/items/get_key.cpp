#include "game/items/get_key.hpp"

#include "game/base/type_notes.hpp"

namespace ts {

void GetKey::Enable(int Number)
{
    // A slot the bar does not have, or one without a highlight, or lists shorter than the slots the loop below
    // clears, is refused before anything changes, so the selection stays valid.
    Object& shown = *ImgEnable.at(Number);
    KeyEnabled.at(Number);
    if (!Key.empty()) {
        ImgEnable.at(Key.size() - 1);
        KeyEnabled.at(Key.size() - 1);
    }
    for (int i = 0; i < Key.size(); ++i) {
        if (Object* highlight = ImgEnable.at(i).get())
            highlight->hide();
        KeyEnabled.at(i) = false;
    }
    KeyPressed = true;
    KeyPressedNumber = Number;
    shown.show();
    KeyEnabled.at(Number) = true;
}

void GetKey::Disable()
{
    KeyEnabled.at(KeyPressedNumber); // before the highlight is hidden, so a failing one changes nothing
    if (Object* highlight = ImgEnable.at(KeyPressedNumber).get())
        highlight->hide();
    KeyPressed = false;
    KeyEnabled.at(KeyPressedNumber) = false;
    KeyPressedNumber = 0;
}

void GetKey::describe(TypeBuilder<GetKey>& t)
{
    t.declare(Summary{"the inventory bar: one slot object per item, the selected slot and its highlight"});
    t.field("KeyPressed", &GetKey::KeyPressed);
    t.field("KeyPressedNumber", &GetKey::KeyPressedNumber).as(FieldRole::SlotNumber);
    t.field("Key", &GetKey::Key);
    t.field("ImgEnable", &GetKey::ImgEnable).as(FieldRole::Optional).as(ShownInRun{});
    t.field("KeyEnabled", &GetKey::KeyEnabled);
    t.op("Enable", &GetKey::Enable).as(FieldRole::SlotNumber);
    t.op("Disable", &GetKey::Disable);
}

} // namespace ts
