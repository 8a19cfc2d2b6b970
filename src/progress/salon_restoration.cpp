#include "progress/salon_restoration.hpp"

#include "progress/keys.hpp"
#include "progress/restoration.hpp"

namespace ts {

// ---- SaveSalon ----

void SaveSalon::awake()
{
    using enum ItemLadder::Step;
    const Store& store = engine().store();
    const Entries entry{store, Player, Camera};
    // The hub has no slot for item 1.
    const ItemLadder ladder(*this, {nullptr, &key_2, &key_3, &key_4, &key_5, &key_6, &key_7, &key_8});

    frame_rate_at_refresh_rate(*this);
    keep_screen_awake(*this);
    InfOpenDoor->show();
    entry.at(departures::Room1, XposRoom1);
    entry.at(departures::Room1Key, XposRoom1);
    entry.at(departures::Inf, XposInf);
    entry.at(departures::Elec, XposElec);
    entry.at(departures::Roof, XposRoof);
    entry.at(departures::Operation, XposOperation);
    // The card reader departure has an x of its own.
    entry.at(departures::CardReader, XposCardReader);
    entry.at(departures::SalonElecDoor, XposElec);
    entry.at(departures::SalonTell, XposSalonTell);

    if (store.get_int(keys::Ringtone) > 0) {
        TellRingtone->show();
        TellRingtone1->show();
        TellRingtone2->show();
        TellPhone->show();
        TellPhoneClose->hide();
    }
    if (store.get_int(keys::Ringtone) == 0) {
        TellRingtone->hide();
        TellRingtone1->hide();
        TellRingtone2->hide();
        TellPhone->hide();
        TellPhoneClose->show();
    }
    if (store.get_int(keys::KeySave) > 50)
        switch_lists(EnableObjects, DesibleObjects);
    // The rest is the ladder from S3, with the hub's own objects where their stage is reached.
    if (ladder.step(S3))
        InfFireCapsule->hide();
    if (ladder.step(S4))
        InfFireCapsule->hide();
    if (ladder.step(S5)) {
        ElecClose->show();
        ElecOpen->hide();
    }
    if (ladder.step(S6)) {
        ElecClose->hide();
        ElecOpen->show();
        Ptk->show();
    }
    ladder.step(S7);
    if (ladder.step(S8))
        InfCabinOpenDoor->show();
    if (ladder.step(S9))
        InfCabinOpenDoor->show();
    if (ladder.step(S10)) {
        CardReaderGreen->show();
        InfCabinOpenDoor->show();
    }
    ladder.run(S11, S13);
    if (ladder.step(S14)) {
        ElevatorLight->show();
        ElevatorOpen->show();
        ElevatorClose->hide();
    }
    ladder.run(S15, S16);
}

// Other components may close the infirmary door; the hub opens it again on every frame.
void SaveSalon::update() { InfOpenDoor->show(); }

void SaveSalon::describe(TypeBuilder<SaveSalon>& t)
{
    t.field("Player", &SaveSalon::Player);
    t.field("Camera", &SaveSalon::Camera);
    t.field("XposRoom1", &SaveSalon::XposRoom1);
    t.field("XposInf", &SaveSalon::XposInf);
    t.field("XposElec", &SaveSalon::XposElec);
    t.field("XposRoof", &SaveSalon::XposRoof);
    t.field("XposOperation", &SaveSalon::XposOperation);
    t.field("XposCardReader", &SaveSalon::XposCardReader);
    t.field("XposSalonTell", &SaveSalon::XposSalonTell);
    t.field("EnableObjects", &SaveSalon::EnableObjects);
    t.field("DesibleObjects", &SaveSalon::DesibleObjects);
    t.field("key_2", &SaveSalon::key_2);
    t.field("key_3", &SaveSalon::key_3);
    t.field("key_4", &SaveSalon::key_4);
    t.field("key_5", &SaveSalon::key_5);
    t.field("key_6", &SaveSalon::key_6);
    t.field("key_7", &SaveSalon::key_7);
    t.field("key_8", &SaveSalon::key_8);
    t.field("InfOpenDoor", &SaveSalon::InfOpenDoor);
    t.field("TellRingtone", &SaveSalon::TellRingtone);
    t.field("TellRingtone1", &SaveSalon::TellRingtone1);
    t.field("TellRingtone2", &SaveSalon::TellRingtone2);
    t.field("TellPhone", &SaveSalon::TellPhone);
    t.field("TellPhoneClose", &SaveSalon::TellPhoneClose);
    t.field("InfFireCapsule", &SaveSalon::InfFireCapsule);
    t.field("ElecClose", &SaveSalon::ElecClose);
    t.field("ElecOpen", &SaveSalon::ElecOpen);
    t.field("Ptk", &SaveSalon::Ptk);
    t.field("InfCabinOpenDoor", &SaveSalon::InfCabinOpenDoor);
    t.field("CardReaderGreen", &SaveSalon::CardReaderGreen);
    t.field("ElevatorLight", &SaveSalon::ElevatorLight);
    t.field("ElevatorOpen", &SaveSalon::ElevatorOpen);
    t.field("ElevatorClose", &SaveSalon::ElevatorClose);
}

} // namespace ts
