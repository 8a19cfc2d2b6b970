#include "game/rooms/close_up_restorations.hpp"

#include "game/base/type_notes.hpp"
#include "game/names/scenes.hpp"

namespace ts {

using enum ItemLadder::Rung;

// ---- SaveBox ----

void SaveBox::awake()
{
    in_two_passes([&](const Pass& p) {
        if (p.acts())
            keep_screen_awake(*this);
        ItemLadder(*this, slots(), p).run(Item1Taken, Item8Used);
    });
}

void SaveBox::describe(TypeBuilder<SaveBox>& t)
{
    t.declare(Summary{"the electricity box close-up, the slots only"});
    t.declare(RestoresScene{scenes::Box});
    describe_slots(t);
}

// ---- SaveOperationTable ----

void SaveOperationTable::awake()
{
    in_two_passes([&](const Pass& p) {
        if (p.acts())
            keep_screen_awake(*this);
        ItemLadder(*this, slots(), p).run(Item1Taken, Item8Used);
    });
}

void SaveOperationTable::describe(TypeBuilder<SaveOperationTable>& t)
{
    t.declare(Summary{"the operation table close-up, the slots only"});
    t.declare(RestoresScene{scenes::TableOperation});
    describe_slots(t);
}

// ---- SaveTableRoom1 ----

// No test and no store read: the close-up always shows its enabled state.
void SaveTableRoom1::awake()
{
    in_two_passes([&](const Pass& p) { switch_lists(p); });
}

void SaveTableRoom1::describe(TypeBuilder<SaveTableRoom1>& t)
{
    t.declare(Summary{"the Room1 table close-up switches its lists on every entry"});
    t.declare(RestoresScene{scenes::TableRoom1});
    describe_lists(t);
}

// ---- SaveTableRoom2 ----

void SaveTableRoom2::awake()
{
    in_two_passes([&](const Pass& p) {
        const ItemLadder ladder(*this, slots(), p);

        if (p.acts())
            keep_screen_awake(*this);
        ladder.run(Item1Taken, Item6Taken);
        if (ladder.apply(Item6Used)) {
            p.show(WireCutted);
            p.hide(Wire);
        }
        ladder.run(Item7Taken, Item8Used);
    });
}

void SaveTableRoom2::describe(TypeBuilder<SaveTableRoom2>& t)
{
    t.declare(Summary{"the Room2 table close-up, its wire cut once item 6 is used"});
    t.declare(RestoresScene{scenes::TableRoom2});
    describe_slots(t);
    t.field("Wire", &SaveTableRoom2::Wire);
    t.field("WireCutted", &SaveTableRoom2::WireCutted);
}

} // namespace ts
