#include "game/rooms/salon_restoration.hpp"

#include "game/base/type_notes.hpp"
#include "game/names/keys.hpp"
#include "game/names/scenes.hpp"

namespace ts {

// ---- SaveSalon ----

void SaveSalon::awake()
{
    in_two_passes([&](const Pass& p) {
        using enum ItemLadder::Rung;
        const Store& store = engine().store();
        // The hub has no slot for item 1.
        const ItemLadder ladder(*this, {nullptr, &key_2, &key_3, &key_4, &key_5, &key_6, &key_7, &key_8}, p);

        if (p.acts())
            frame_rate_at_refresh_rate(*this);
        if (p.acts())
            keep_screen_awake(*this);
        p.show(InfOpenDoor);
        place_on_arrival(*this, *this, p);

        if (store.get_int(keys::Ringtone) > 0) {
            p.show(TellRingtone);
            p.show(TellRingtone1);
            p.show(TellRingtone2);
            p.show(TellPhone);
            p.hide(TellPhoneClose);
        }
        if (store.get_int(keys::Ringtone) == 0) {
            p.hide(TellRingtone);
            p.hide(TellRingtone1);
            p.hide(TellRingtone2);
            p.hide(TellPhone);
            p.show(TellPhoneClose);
        }
        if (store.get_int(keys::KeySave) > 50)
            switch_lists(p);
        // The rest is the ladder from item 2, with the hub's own objects where their stage is reached.
        if (ladder.apply(Item2Taken))
            p.hide(InfFireCapsule);
        if (ladder.apply(Item2Used))
            p.hide(InfFireCapsule);
        if (ladder.apply(Item3Taken)) {
            p.show(ElecClose);
            p.hide(ElecOpen);
        }
        if (ladder.apply(Item3Used)) {
            p.hide(ElecClose);
            p.show(ElecOpen);
            p.show(Ptk);
        }
        ladder.apply(Item4Taken);
        if (ladder.apply(Item4Used))
            p.show(InfCabinOpenDoor);
        if (ladder.apply(Item5Taken))
            p.show(InfCabinOpenDoor);
        if (ladder.apply(Item5Used)) {
            p.show(CardReaderGreen);
            p.show(InfCabinOpenDoor);
        }
        ladder.run(Item6Taken, Item7Taken);
        if (ladder.apply(Item7Used)) {
            p.show(ElevatorLight);
            p.show(ElevatorOpen);
            p.hide(ElevatorClose);
        }
        ladder.run(Item8Taken, Item8Used);
    });
}

// Other components may close the infirmary door; the hub opens it again on every frame.
void SaveSalon::update() { InfOpenDoor->show(); }

void SaveSalon::describe(TypeBuilder<SaveSalon>& t)
{
    t.declare(Summary{"the hub's doors, telephone, card reader and elevator by stage; the infirmary door kept open"});
    t.declare(RestoresScene{scenes::Salon});
    describe_refs(t);
    t.field("XposRoom1", &SaveSalon::XposRoom1).as(ArrivalFrom{departures::Room1, departures::Room1Key});
    t.field("XposInf", &SaveSalon::XposInf).as(ArrivalFrom{departures::Inf});
    t.field("XposElec", &SaveSalon::XposElec).as(ArrivalFrom{departures::Elec, departures::SalonElecDoor});
    t.field("XposRoof", &SaveSalon::XposRoof).as(ArrivalFrom{departures::Roof});
    t.field("XposOperation", &SaveSalon::XposOperation).as(ArrivalFrom{departures::Operation});
    // The card reader departure has an x of its own.
    t.field("XposCardReader", &SaveSalon::XposCardReader).as(ArrivalFrom{departures::CardReader});
    t.field("XposSalonTell", &SaveSalon::XposSalonTell).as(ArrivalFrom{departures::SalonTell});
    describe_lists(t);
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
