#include "progress/restorations.hpp"

#include "progress/keys.hpp"
#include "progress/restoration.hpp"

namespace ts {

// ---- SaveRoom0 ----

void SaveRoom0::awake()
{
    keep_screen_awake(*this);
    frame_rate_at_refresh_rate(*this);
}

void SaveRoom0::describe(TypeBuilder<SaveRoom0>&) {}

// ---- SaveRoom1 ----

void SaveRoom1::awake()
{
    using enum ItemLadder::Step;
    const Store& store = engine().store();
    const Entries entry{store, Player, Camera};

    keep_screen_awake(*this);
    if (store.get_int(keys::KeySave) > 10)
        switch_lists(EnableObjects, DesibleObjects);
    entry.at(departures::TableRoom1, XposTableRoom1);
    entry.at(departures::WC1, XposWC1);
    entry.at(departures::Salon, XposSalon);
    entry.at(departures::Room1Cabinin, XposRoom1Cabin);
    entry.at(departures::WishCard, XposTableRoom1);
    if (store.get_int(keys::KeySave) > 0) {
        TableRoom1Disable->hide();
        TableRoom1Enale->show();
        FlowerRoom1Enale->show();
    }
    ItemLadder(*this, slots_of(*this)).run(S1, S16);
}

void SaveRoom1::describe(TypeBuilder<SaveRoom1>& t)
{
    t.field("Player", &SaveRoom1::Player);
    t.field("Camera", &SaveRoom1::Camera);
    t.field("XposTableRoom1", &SaveRoom1::XposTableRoom1);
    t.field("XposWC1", &SaveRoom1::XposWC1);
    t.field("XposSalon", &SaveRoom1::XposSalon);
    t.field("XposRoom1Cabin", &SaveRoom1::XposRoom1Cabin);
    t.field("EnableObjects", &SaveRoom1::EnableObjects);
    t.field("DesibleObjects", &SaveRoom1::DesibleObjects);
    slot_fields(t);
    t.field("TableRoom1Disable", &SaveRoom1::TableRoom1Disable);
    t.field("TableRoom1Enale", &SaveRoom1::TableRoom1Enale);
    t.field("FlowerRoom1Enale", &SaveRoom1::FlowerRoom1Enale);
}

// ---- SaveRoom2 ----

// At exactly 70 neither the below-70 step nor S14 touches the table: it keeps its scene state.
void SaveRoom2::awake()
{
    using enum ItemLadder::Step;
    const Store& store = engine().store();
    const Entries entry{store, Player, Camera};
    const ItemLadder ladder(*this, slots_of(*this));

    keep_screen_awake(*this);
    if (store.get_int(keys::KeySave) >= 70) {
        Room2LabratoryEnable->show();
        Room2LabratoryDisable->hide();
    }
    if (store.get_int(keys::KeySave) < 70) {
        TableRoom2Enable->hide();
        TableRoom2Disable->show();
        Room2LabratoryEnable->hide();
        Room2LabratoryDisable->show();
    }
    entry.at(departures::TableRoom2, XposTableRoom2);
    entry.at(departures::WC2, XposWC2);
    ladder.run(S1, S13);
    if (ladder.step(S14)) {
        TableRoom2Enable->show();
        TableRoom2Disable->hide();
    }
    // Item 8's slot follows "KeySave" here, unlike the ladder's S15 and S16.
    if (store.get_int(keys::KeySave) == 80)
        key_8->show();
    if (store.get_int(keys::KeySave) > 80)
        key_8->hide();
}

void SaveRoom2::describe(TypeBuilder<SaveRoom2>& t)
{
    t.field("Player", &SaveRoom2::Player);
    t.field("Camera", &SaveRoom2::Camera);
    t.field("XposTableRoom2", &SaveRoom2::XposTableRoom2);
    t.field("XposWC2", &SaveRoom2::XposWC2);
    slot_fields(t);
    t.field("Room2LabratoryEnable", &SaveRoom2::Room2LabratoryEnable);
    t.field("Room2LabratoryDisable", &SaveRoom2::Room2LabratoryDisable);
    t.field("TableRoom2Enable", &SaveRoom2::TableRoom2Enable);
    t.field("TableRoom2Disable", &SaveRoom2::TableRoom2Disable);
}

// ---- SaveWc1 ----

void SaveWc1::awake()
{
    using enum ItemLadder::Step;
    const Store& store = engine().store();
    const Entries entry{store, Player, Camera};
    const ItemLadder ladder(*this, slots_of(*this));

    keep_screen_awake(*this);
    if (store.get_int(keys::SaveShowerOnOff) == 1) {
        ShowerParticleUp->show();
        ShowerParticleDown->show();
        ShowerSound->show();
    }
    if (store.get_int(keys::SaveShowerOnOff) == 0) {
        ShowerParticleUp->hide();
        ShowerParticleDown->hide();
        ShowerSound->hide();
    }
    entry.at(departures::Room1, XposRoom1);
    entry.at(departures::Balcon, XposBalcon);
    if (store.get_int(keys::KeySave2) > 20)
        switch_lists(EnableObjects, DesibleObjects);
    ladder.run(S1, S3);
    if (ladder.step(S4)) {
        WcTooBalconClose->hide();
        WcTooBalconOpen->show();
        FireCapsul->show();
    }
    ladder.run(S5, S14);
    if (ladder.step(S15)) {
        WcTooBalconClose->hide();
        WcTooBalconOpen->show();
        FireCapsul->hide();
    }
    if (ladder.step(S16)) {
        FireCapsul->hide();
        WcTooBalconClose->hide();
        WcTooBalconOpen->show();
    }
}

void SaveWc1::describe(TypeBuilder<SaveWc1>& t)
{
    t.field("Player", &SaveWc1::Player);
    t.field("Camera", &SaveWc1::Camera);
    t.field("XposRoom1", &SaveWc1::XposRoom1);
    t.field("XposBalcon", &SaveWc1::XposBalcon);
    t.field("EnableObjects", &SaveWc1::EnableObjects);
    t.field("DesibleObjects", &SaveWc1::DesibleObjects);
    slot_fields(t);
    t.field("ShowerParticleUp", &SaveWc1::ShowerParticleUp);
    t.field("ShowerParticleDown", &SaveWc1::ShowerParticleDown);
    t.field("ShowerSound", &SaveWc1::ShowerSound);
    t.field("WcTooBalconClose", &SaveWc1::WcTooBalconClose);
    t.field("WcTooBalconOpen", &SaveWc1::WcTooBalconOpen);
    t.field("FireCapsul", &SaveWc1::FireCapsul);
}

// ---- SaveWc2 ----

void SaveWc2::awake()
{
    using enum ItemLadder::Step;
    const Store& store = engine().store();
    const Entries entry{store, Player, Camera};

    keep_screen_awake(*this);
    entry.at(departures::Room2, XposRoom2);
    entry.at(departures::Balcon, XposBalcon);
    // One above WC1's threshold.
    if (store.get_int(keys::KeySave2) > 21)
        switch_lists(EnableObjects, DesibleObjects);
    ItemLadder(*this, {&key_1, &key_2, &key_3, &key_4, &key_5, &key_6, &key_7, nullptr}).run(S1, S14);
}

void SaveWc2::describe(TypeBuilder<SaveWc2>& t)
{
    t.field("Player", &SaveWc2::Player);
    t.field("Camera", &SaveWc2::Camera);
    t.field("XposRoom2", &SaveWc2::XposRoom2);
    t.field("XposBalcon", &SaveWc2::XposBalcon);
    t.field("EnableObjects", &SaveWc2::EnableObjects);
    t.field("DesibleObjects", &SaveWc2::DesibleObjects);
    t.field("key_1", &SaveWc2::key_1);
    t.field("key_2", &SaveWc2::key_2);
    t.field("key_3", &SaveWc2::key_3);
    t.field("key_4", &SaveWc2::key_4);
    t.field("key_5", &SaveWc2::key_5);
    t.field("key_6", &SaveWc2::key_6);
    t.field("key_7", &SaveWc2::key_7);
}

// ---- SaveBox ----

void SaveBox::awake()
{
    using enum ItemLadder::Step;
    keep_screen_awake(*this);
    ItemLadder(*this, slots_of(*this)).run(S1, S16);
}

void SaveBox::describe(TypeBuilder<SaveBox>& t) { slot_fields(t); }

// ---- SaveOperationTable ----

void SaveOperationTable::awake()
{
    using enum ItemLadder::Step;
    keep_screen_awake(*this);
    ItemLadder(*this, slots_of(*this)).run(S1, S16);
}

void SaveOperationTable::describe(TypeBuilder<SaveOperationTable>& t) { slot_fields(t); }

// ---- SaveTableRoom1 ----

// No test and no store read: the close-up always shows its enabled state.
void SaveTableRoom1::awake() { switch_lists(EnableObjects, DesibleObjects); }

void SaveTableRoom1::describe(TypeBuilder<SaveTableRoom1>& t)
{
    t.field("EnableObjects", &SaveTableRoom1::EnableObjects);
    t.field("DesibleObjects", &SaveTableRoom1::DesibleObjects);
}

// ---- SaveTableRoom2 ----

void SaveTableRoom2::awake()
{
    using enum ItemLadder::Step;
    const ItemLadder ladder(*this, slots_of(*this));

    keep_screen_awake(*this);
    ladder.run(S1, S11);
    if (ladder.step(S12)) {
        WireCutted->show();
        Wire->hide();
    }
    ladder.run(S13, S16);
}

void SaveTableRoom2::describe(TypeBuilder<SaveTableRoom2>& t)
{
    slot_fields(t);
    t.field("Wire", &SaveTableRoom2::Wire);
    t.field("WireCutted", &SaveTableRoom2::WireCutted);
}

// ---- SaveSalonEnd ----

void SaveSalonEnd::awake()
{
    keep_screen_awake(*this);
    if (engine().store().get_int(keys::KeySave) == 90) {
        key_9->show();
        Mp5->hide();
    }
}

void SaveSalonEnd::describe(TypeBuilder<SaveSalonEnd>& t)
{
    t.field("key_9", &SaveSalonEnd::key_9);
    t.field("Mp5", &SaveSalonEnd::Mp5);
}

} // namespace ts
