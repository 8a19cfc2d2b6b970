#include "progress/further_restorations.hpp"

#include "progress/keys.hpp"
#include "progress/restoration.hpp"

namespace ts {

// ---- SaveBalcon ----

void SaveBalcon::awake()
{
    using enum ItemLadder::Step;
    const Entries entry{engine().store(), Player, Camera};
    const ItemLadder ladder(*this, slots_of(*this));

    keep_screen_awake(*this);
    entry.at(departures::WC1, XposWC1);
    entry.at(departures::WC2, XposWC2);
    entry.at(departures::BalconWindow, XposBalconWindow);
    ladder.run(S1, S15);
    if (ladder.step(S16)) {
        BalconGlass->hide();
        BaloconWc2Glass->show();
        FireCapsul2->show();
    }
}

void SaveBalcon::describe(TypeBuilder<SaveBalcon>& t)
{
    t.field("Player", &SaveBalcon::Player);
    t.field("Camera", &SaveBalcon::Camera);
    t.field("XposWC1", &SaveBalcon::XposWC1);
    t.field("XposWC2", &SaveBalcon::XposWC2);
    t.field("XposBalconWindow", &SaveBalcon::XposBalconWindow);
    slot_fields(t);
    t.field("BalconGlass", &SaveBalcon::BalconGlass);
    t.field("BaloconWc2Glass", &SaveBalcon::BaloconWc2Glass);
    t.field("FireCapsul2", &SaveBalcon::FireCapsul2);
}

// ---- SaveElec ----

void SaveElec::awake()
{
    using enum ItemLadder::Step;
    const Store& store = engine().store();
    const Entries entry{store, Player, Camera};
    const ItemLadder ladder(*this, slots_of(*this));

    keep_screen_awake(*this);
    entry.at(departures::Salon, XposSalon);
    entry.at(departures::Box, XposElecBox);
    if (store.get_int(keys::KeySave) >= 40)
        switch_lists(EnableObjects, DesibleObjects);
    ladder.run(S1, S13);
    if (ladder.step(S14)) {
        ElecOff->hide();
        ElecCable->hide();
        ElecCableOn->show();
        ElecCableBreakOn->show();
        ElecOn->show();
        ElecCableOnCm->show();
        ElecCableOffCm->hide();
        ElecWireOn->show();
        ElecWireOff->hide();
    }
    ladder.run(S15, S16);
}

void SaveElec::describe(TypeBuilder<SaveElec>& t)
{
    t.field("Player", &SaveElec::Player);
    t.field("Camera", &SaveElec::Camera);
    t.field("XposSalon", &SaveElec::XposSalon);
    t.field("XposElecBox", &SaveElec::XposElecBox);
    t.field("EnableObjects", &SaveElec::EnableObjects);
    t.field("DesibleObjects", &SaveElec::DesibleObjects);
    slot_fields(t);
    t.field("ElecOff", &SaveElec::ElecOff);
    t.field("ElecOn", &SaveElec::ElecOn);
    t.field("ElecWireOff", &SaveElec::ElecWireOff);
    t.field("ElecWireOn", &SaveElec::ElecWireOn);
    t.field("ElecCable", &SaveElec::ElecCable);
    t.field("ElecCableOn", &SaveElec::ElecCableOn);
    t.field("ElecCableBreakOn", &SaveElec::ElecCableBreakOn);
    t.field("ElecCableOnCm", &SaveElec::ElecCableOnCm);
    t.field("ElecCableOffCm", &SaveElec::ElecCableOffCm);
}

// ---- SaveInf ----

void SaveInf::awake()
{
    using enum ItemLadder::Step;
    const Store& store = engine().store();
    const Entries entry{store, Player, Camera};
    const ItemLadder ladder(*this, slots_of(*this));

    if (store.get_int(keys::Ringtone) > 0)
        TellRingtone->show();
    if (store.get_int(keys::Ringtone) == 0)
        TellRingtone->hide();
    keep_screen_awake(*this);
    entry.at(departures::Salon, XposSalon);
    entry.at(departures::InfCabinin, XposInfCabin);
    if (store.get_int(keys::KeySave) >= 50)
        switch_lists(EnableObjects, DesibleObjects);
    ladder.run(S1, S2);
    if (ladder.step(S3))
        InfFireCapsule->hide();
    if (ladder.step(S4))
        InfFireCapsule->hide();
    ladder.run(S5, S7);
    if (ladder.step(S8)) {
        InfCabinDoor->show();
        infCabinKey->hide();
    }
    ladder.run(S9, S16);
}

void SaveInf::describe(TypeBuilder<SaveInf>& t)
{
    t.field("Player", &SaveInf::Player);
    t.field("Camera", &SaveInf::Camera);
    t.field("XposSalon", &SaveInf::XposSalon);
    t.field("XposInfCabin", &SaveInf::XposInfCabin);
    t.field("EnableObjects", &SaveInf::EnableObjects);
    t.field("DesibleObjects", &SaveInf::DesibleObjects);
    slot_fields(t);
    t.field("TellRingtone", &SaveInf::TellRingtone);
    t.field("InfFireCapsule", &SaveInf::InfFireCapsule);
    t.field("InfCabinDoor", &SaveInf::InfCabinDoor);
    t.field("infCabinKey", &SaveInf::infCabinKey);
}

// ---- SaveOperation ----

void SaveOperation::awake()
{
    using enum ItemLadder::Step;
    const Store& store = engine().store();
    const Entries entry{store, Player, Camera};

    keep_screen_awake(*this);
    if (store.get_int(keys::SaveLightOnOff) == 1)
        Light->show();
    if (store.get_int(keys::SaveLightOnOff) == 0)
        Light->hide();
    entry.at(departures::Salon, XposSalon);
    entry.at(departures::TableOperation, XposOperationTable);
    if (store.get_int(keys::KeySave) >= 60)
        switch_lists(EnableObjects, DesibleObjects);
    ItemLadder(*this, slots_of(*this)).run(S1, S16);
}

void SaveOperation::describe(TypeBuilder<SaveOperation>& t)
{
    t.field("Player", &SaveOperation::Player);
    t.field("Camera", &SaveOperation::Camera);
    t.field("XposSalon", &SaveOperation::XposSalon);
    t.field("XposOperationTable", &SaveOperation::XposOperationTable);
    t.field("EnableObjects", &SaveOperation::EnableObjects);
    t.field("DesibleObjects", &SaveOperation::DesibleObjects);
    slot_fields(t);
    t.field("Light", &SaveOperation::Light);
}

// ---- SaveRoof ----

void SaveRoof::awake()
{
    using enum ItemLadder::Step;
    const Store& store = engine().store();
    const Entries entry{store, Player, Camera};

    keep_screen_awake(*this);
    entry.at(departures::Salon, XposSalon);
    entry.at(departures::Store, XposStore);
    if (store.get_int(keys::KeySave) > 10)
        switch_lists(EnableObjects, DesibleObjects);
    ItemLadder(*this, slots_of(*this)).run(S1, S16);
}

void SaveRoof::describe(TypeBuilder<SaveRoof>& t)
{
    t.field("Player", &SaveRoof::Player);
    t.field("Camera", &SaveRoof::Camera);
    t.field("XposSalon", &SaveRoof::XposSalon);
    t.field("XposStore", &SaveRoof::XposStore);
    t.field("EnableObjects", &SaveRoof::EnableObjects);
    t.field("DesibleObjects", &SaveRoof::DesibleObjects);
    slot_fields(t);
}

// ---- SaveStore ----

void SaveStore::awake()
{
    using enum ItemLadder::Step;
    const Store& store = engine().store();
    const Entries entry{store, Player, Camera};
    const ItemLadder ladder(*this, slots_of(*this));

    keep_screen_awake(*this);
    if (store.get_int(keys::SaveStoreDark) == 0)
        Dark->hide();
    if (store.get_int(keys::SaveStoreDark) == 1)
        Dark->show();
    // "ThisLevel", like every other scene reached from the salon.
    entry.at(departures::Salon, XposSalon);
    if (store.get_int(keys::KeySave) > 10)
        switch_lists(EnableObjects, DesibleObjects);
    ladder.run(S1, S4);
    if (ladder.step(S5))
        Ptk->hide();
    if (ladder.step(S6))
        Ptk->hide();
    ladder.run(S7, S16);
}

void SaveStore::describe(TypeBuilder<SaveStore>& t)
{
    t.field("Player", &SaveStore::Player);
    t.field("Camera", &SaveStore::Camera);
    t.field("XposSalon", &SaveStore::XposSalon);
    t.field("EnableObjects", &SaveStore::EnableObjects);
    t.field("DesibleObjects", &SaveStore::DesibleObjects);
    slot_fields(t);
    t.field("Dark", &SaveStore::Dark);
    t.field("Ptk", &SaveStore::Ptk);
}

} // namespace ts
