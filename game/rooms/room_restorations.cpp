#include "game/rooms/room_restorations.hpp"

#include "game/base/type_notes.hpp"
#include "game/names/keys.hpp"
#include "game/names/scenes.hpp"

namespace ts {

using enum ItemLadder::Rung;

// ---- SaveRoom0 ----

void SaveRoom0::awake()
{
    keep_screen_awake(*this);
    frame_rate_at_refresh_rate(*this);
}

void SaveRoom0::describe(TypeBuilder<SaveRoom0>& t)
{
    t.declare(Summary{"the first room only keeps the screen awake and sets the frame rate"});
    t.declare(RestoresScene{scenes::Room0});
}

// ---- SaveRoom1 ----

void SaveRoom1::awake()
{
    in_two_passes([&](const Pass& p) {
        const Store& store = engine().store();

        if (p.acts())
            keep_screen_awake(*this);
        if (store.get_int(keys::KeySave) > 10)
            switch_lists(p);
        place_on_arrival(*this, *this, p);
        if (store.get_int(keys::KeySave) > 0) {
            p.hide(TableRoom1Disable);
            p.show(TableRoom1Enale);
            p.show(FlowerRoom1Enale);
        }
        ItemLadder(*this, slots(), p).run(Item1Taken, Item8Used);
    });
}

void SaveRoom1::describe(TypeBuilder<SaveRoom1>& t)
{
    t.declare(Summary{"Room1, lists above 10, five arrival places, its table and flower from stage 1"});
    t.declare(RestoresScene{scenes::Room1});
    describe_refs(t);
    t.field("XposTableRoom1", &SaveRoom1::XposTableRoom1).as(ArrivalFrom{departures::TableRoom1, departures::WishCard});
    t.field("XposWC1", &SaveRoom1::XposWC1).as(ArrivalFrom{departures::WC1});
    t.field("XposSalon", &SaveRoom1::XposSalon).as(ArrivalFrom{departures::Salon});
    t.field("XposRoom1Cabin", &SaveRoom1::XposRoom1Cabin).as(ArrivalFrom{departures::Room1Cabinin});
    describe_lists(t);
    describe_slots(t);
    t.field("TableRoom1Disable", &SaveRoom1::TableRoom1Disable);
    t.field("TableRoom1Enale", &SaveRoom1::TableRoom1Enale);
    t.field("FlowerRoom1Enale", &SaveRoom1::FlowerRoom1Enale);
}

// ---- SaveRoom2 ----

// At exactly 70 neither the below-70 step nor the rung of item 7's use touches the table: it keeps its
// scene state.
void SaveRoom2::awake()
{
    in_two_passes([&](const Pass& p) {
        const Store& store = engine().store();
        const ItemLadder ladder(*this, slots(), p);

        if (p.acts())
            keep_screen_awake(*this);
        if (store.get_int(keys::KeySave) >= 70) {
            p.show(Room2LabratoryEnable);
            p.hide(Room2LabratoryDisable);
        }
        if (store.get_int(keys::KeySave) < 70) {
            p.hide(TableRoom2Enable);
            p.show(TableRoom2Disable);
            p.hide(Room2LabratoryEnable);
            p.show(Room2LabratoryDisable);
        }
        place_on_arrival(*this, *this, p);
        ladder.run(Item1Taken, Item7Taken);
        if (ladder.apply(Item7Used)) {
            p.show(TableRoom2Enable);
            p.hide(TableRoom2Disable);
        }
        // Item 8's slot follows "KeySave" here, unlike the ladder's rungs of item 8.
        if (store.get_int(keys::KeySave) == 80)
            p.show(key_8);
        if (store.get_int(keys::KeySave) > 80)
            p.hide(key_8);
    });
}

void SaveRoom2::describe(TypeBuilder<SaveRoom2>& t)
{
    t.declare(Summary{"Room2, its laboratory and table by stage 7; item 8's slot read from \"KeySave\""});
    t.declare(RestoresScene{scenes::Room2});
    describe_refs(t);
    t.field("XposTableRoom2", &SaveRoom2::XposTableRoom2).as(ArrivalFrom{departures::TableRoom2});
    t.field("XposWC2", &SaveRoom2::XposWC2).as(ArrivalFrom{departures::WC2});
    describe_slots(t);
    t.field("Room2LabratoryEnable", &SaveRoom2::Room2LabratoryEnable);
    t.field("Room2LabratoryDisable", &SaveRoom2::Room2LabratoryDisable);
    t.field("TableRoom2Enable", &SaveRoom2::TableRoom2Enable);
    t.field("TableRoom2Disable", &SaveRoom2::TableRoom2Disable);
}

// ---- SaveWc1 ----

void SaveWc1::awake()
{
    in_two_passes([&](const Pass& p) {
        const Store& store = engine().store();
        const ItemLadder ladder(*this, slots(), p);

        if (p.acts())
            keep_screen_awake(*this);
        if (store.get_int(keys::SaveShowerOnOff) == 1) {
            p.show(ShowerParticleUp);
            p.show(ShowerParticleDown);
            p.show(ShowerSound);
        }
        if (store.get_int(keys::SaveShowerOnOff) == 0) {
            p.hide(ShowerParticleUp);
            p.hide(ShowerParticleDown);
            p.hide(ShowerSound);
        }
        place_on_arrival(*this, *this, p);
        if (store.get_int(keys::KeySave2) > 20)
            switch_lists(p);
        ladder.run(Item1Taken, Item2Taken);
        if (ladder.apply(Item2Used)) {
            p.hide(WcTooBalconClose);
            p.show(WcTooBalconOpen);
            p.show(FireCapsul);
        }
        ladder.run(Item3Taken, Item7Used);
        if (ladder.apply(Item8Taken)) {
            p.hide(WcTooBalconClose);
            p.show(WcTooBalconOpen);
            p.hide(FireCapsul);
        }
        if (ladder.apply(Item8Used)) {
            p.hide(FireCapsul);
            p.hide(WcTooBalconClose);
            p.show(WcTooBalconOpen);
        }
    });
}

void SaveWc1::describe(TypeBuilder<SaveWc1>& t)
{
    t.declare(Summary{"WC1, the shower by its flag, lists and the balcony door from item 2's use (above 20)"});
    t.declare(RestoresScene{scenes::WC1});
    describe_refs(t);
    t.field("XposRoom1", &SaveWc1::XposRoom1).as(ArrivalFrom{departures::Room1});
    t.field("XposBalcon", &SaveWc1::XposBalcon).as(ArrivalFrom{departures::Balcon});
    describe_lists(t);
    describe_slots(t);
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
    in_two_passes([&](const Pass& p) {
        const Store& store = engine().store();

        if (p.acts())
            keep_screen_awake(*this);
        place_on_arrival(*this, *this, p);
        // One above WC1's threshold.
        if (store.get_int(keys::KeySave2) > 21)
            switch_lists(p);
        ItemLadder(*this, slots(), p).run(Item1Taken, Item7Used);
    });
}

void SaveWc2::describe(TypeBuilder<SaveWc2>& t)
{
    t.declare(Summary{"WC2, lists only above 21, no slot for item 8"});
    t.declare(RestoresScene{scenes::WC2});
    describe_refs(t);
    t.field("XposRoom2", &SaveWc2::XposRoom2).as(ArrivalFrom{departures::Room2});
    t.field("XposBalcon", &SaveWc2::XposBalcon).as(ArrivalFrom{departures::Balcon});
    describe_lists(t);
    describe_seven_slots(t);
}

// ---- SaveBalcon ----

void SaveBalcon::awake()
{
    in_two_passes([&](const Pass& p) {
        const ItemLadder ladder(*this, slots(), p);

        if (p.acts())
            keep_screen_awake(*this);
        place_on_arrival(*this, *this, p);
        ladder.run(Item1Taken, Item8Taken);
        if (ladder.apply(Item8Used)) {
            p.hide(BalconGlass);
            p.show(BaloconWc2Glass);
            p.show(FireCapsul2);
        }
    });
}

void SaveBalcon::describe(TypeBuilder<SaveBalcon>& t)
{
    t.declare(Summary{"the balcony, its glass broken once item 8 is used; no lists"});
    t.declare(RestoresScene{scenes::Balcon});
    describe_refs(t);
    t.field("XposWC1", &SaveBalcon::XposWC1).as(ArrivalFrom{departures::WC1});
    t.field("XposWC2", &SaveBalcon::XposWC2).as(ArrivalFrom{departures::WC2});
    t.field("XposBalconWindow", &SaveBalcon::XposBalconWindow).as(ArrivalFrom{departures::BalconWindow});
    describe_slots(t);
    t.field("BalconGlass", &SaveBalcon::BalconGlass);
    t.field("BaloconWc2Glass", &SaveBalcon::BaloconWc2Glass);
    t.field("FireCapsul2", &SaveBalcon::FireCapsul2);
}

// ---- SaveElec ----

void SaveElec::awake()
{
    in_two_passes([&](const Pass& p) {
        const Store& store = engine().store();
        const ItemLadder ladder(*this, slots(), p);

        if (p.acts())
            keep_screen_awake(*this);
        place_on_arrival(*this, *this, p);
        if (store.get_int(keys::KeySave) >= 40)
            switch_lists(p);
        ladder.run(Item1Taken, Item7Taken);
        if (ladder.apply(Item7Used)) {
            p.hide(ElecOff);
            p.hide(ElecCable);
            p.show(ElecCableOn);
            p.show(ElecCableBreakOn);
            p.show(ElecOn);
            p.show(ElecCableOnCm);
            p.hide(ElecCableOffCm);
            p.show(ElecWireOn);
            p.hide(ElecWireOff);
        }
        ladder.run(Item8Taken, Item8Used);
    });
}

void SaveElec::describe(TypeBuilder<SaveElec>& t)
{
    t.declare(Summary{"the electricity room, lists from 40, the power on once item 7 is used"});
    t.declare(RestoresScene{scenes::Elec});
    describe_refs(t);
    t.field("XposSalon", &SaveElec::XposSalon).as(ArrivalFrom{departures::Salon});
    t.field("XposElecBox", &SaveElec::XposElecBox).as(ArrivalFrom{departures::Box});
    describe_lists(t);
    describe_slots(t);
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
    in_two_passes([&](const Pass& p) {
        const Store& store = engine().store();
        const ItemLadder ladder(*this, slots(), p);

        if (store.get_int(keys::Ringtone) > 0)
            p.show(TellRingtone);
        if (store.get_int(keys::Ringtone) == 0)
            p.hide(TellRingtone);
        if (p.acts())
            keep_screen_awake(*this);
        place_on_arrival(*this, *this, p);
        if (store.get_int(keys::KeySave) >= 50)
            switch_lists(p);
        ladder.run(Item1Taken, Item1Used);
        if (ladder.apply(Item2Taken))
            p.hide(InfFireCapsule);
        if (ladder.apply(Item2Used))
            p.hide(InfFireCapsule);
        ladder.run(Item3Taken, Item4Taken);
        if (ladder.apply(Item4Used)) {
            p.show(InfCabinDoor);
            p.hide(infCabinKey);
        }
        ladder.run(Item5Taken, Item8Used);
    });
}

void SaveInf::describe(TypeBuilder<SaveInf>& t)
{
    t.declare(Summary{"the infirmary, the ringing telephone first, lists from 50, the cabin open from 41"});
    t.declare(RestoresScene{scenes::Inf});
    describe_refs(t);
    t.field("XposSalon", &SaveInf::XposSalon).as(ArrivalFrom{departures::Salon});
    t.field("XposInfCabin", &SaveInf::XposInfCabin).as(ArrivalFrom{departures::InfCabinin});
    describe_lists(t);
    describe_slots(t);
    t.field("TellRingtone", &SaveInf::TellRingtone);
    t.field("InfFireCapsule", &SaveInf::InfFireCapsule);
    t.field("InfCabinDoor", &SaveInf::InfCabinDoor);
    t.field("infCabinKey", &SaveInf::infCabinKey);
}

// ---- SaveOperation ----

void SaveOperation::awake()
{
    in_two_passes([&](const Pass& p) {
        const Store& store = engine().store();

        if (p.acts())
            keep_screen_awake(*this);
        if (store.get_int(keys::SaveLightOnOff) == 1)
            p.show(Light);
        if (store.get_int(keys::SaveLightOnOff) == 0)
            p.hide(Light);
        place_on_arrival(*this, *this, p);
        if (store.get_int(keys::KeySave) >= 60)
            switch_lists(p);
        ItemLadder(*this, slots(), p).run(Item1Taken, Item8Used);
    });
}

void SaveOperation::describe(TypeBuilder<SaveOperation>& t)
{
    t.declare(Summary{"the operation room, its light by the light switch's flag, lists from 60"});
    t.declare(RestoresScene{scenes::Operation});
    describe_refs(t);
    t.field("XposSalon", &SaveOperation::XposSalon).as(ArrivalFrom{departures::Salon});
    t.field("XposOperationTable", &SaveOperation::XposOperationTable).as(ArrivalFrom{departures::TableOperation});
    describe_lists(t);
    describe_slots(t);
    t.field("Light", &SaveOperation::Light);
}

// ---- SaveRoof ----

void SaveRoof::awake()
{
    in_two_passes([&](const Pass& p) {
        const Store& store = engine().store();

        if (p.acts())
            keep_screen_awake(*this);
        place_on_arrival(*this, *this, p);
        if (store.get_int(keys::KeySave) > 10)
            switch_lists(p);
        ItemLadder(*this, slots(), p).run(Item1Taken, Item8Used);
    });
}

void SaveRoof::describe(TypeBuilder<SaveRoof>& t)
{
    t.declare(Summary{"the roof, lists above 10"});
    t.declare(RestoresScene{scenes::Roof});
    describe_refs(t);
    t.field("XposSalon", &SaveRoof::XposSalon).as(ArrivalFrom{departures::Salon});
    t.field("XposStore", &SaveRoof::XposStore).as(ArrivalFrom{departures::Store});
    describe_lists(t);
    describe_slots(t);
}

// ---- SaveStore ----

void SaveStore::awake()
{
    in_two_passes([&](const Pass& p) {
        const Store& store = engine().store();
        const ItemLadder ladder(*this, slots(), p);

        if (p.acts())
            keep_screen_awake(*this);
        if (store.get_int(keys::SaveStoreDark) == 0)
            p.hide(Dark);
        if (store.get_int(keys::SaveStoreDark) == 1)
            p.show(Dark);
        place_on_arrival(*this, *this, p);
        if (store.get_int(keys::KeySave) > 10)
            switch_lists(p);
        ladder.run(Item1Taken, Item2Used);
        if (ladder.apply(Item3Taken))
            p.hide(Ptk);
        if (ladder.apply(Item3Used))
            p.hide(Ptk);
        ladder.run(Item4Taken, Item8Used);
    });
}

// "ThisLevel", like every other scene reached from the salon.
void SaveStore::describe(TypeBuilder<SaveStore>& t)
{
    t.declare(Summary{"the store room, its darkness by the switch's flag, lists above 10"});
    t.declare(RestoresScene{scenes::Store});
    describe_refs(t);
    t.field("XposSalon", &SaveStore::XposSalon).as(ArrivalFrom{departures::Salon});
    describe_lists(t);
    describe_slots(t);
    t.field("Dark", &SaveStore::Dark);
    t.field("Ptk", &SaveStore::Ptk);
}

// ---- SaveSalonEnd ----

void SaveSalonEnd::awake()
{
    in_two_passes([&](const Pass& p) {
        if (p.acts())
            keep_screen_awake(*this);
        if (engine().store().get_int(keys::KeySave) == 90) {
            p.show(key_9);
            p.hide(Mp5);
        }
    });
}

void SaveSalonEnd::describe(TypeBuilder<SaveSalonEnd>& t)
{
    t.declare(Summary{"the salon's end scene, item 9 in the bar in place of the Mp5"});
    t.declare(RestoresScene{scenes::SalonEnd});
    t.field("key_9", &SaveSalonEnd::key_9);
    t.field("Mp5", &SaveSalonEnd::Mp5);
}

} // namespace ts
