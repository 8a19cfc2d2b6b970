#pragma once

#include "platform/game.hpp"

// The restorations of the balcony, the electricity room, the infirmary, the operation room, the roof and the
// store room: the shared entry, lists and slot ladder, each with its own flags and objects.

namespace ts {

// ---- SaveBalcon: the balcony, its glass broken once item 8 is used; no lists ----
class SaveBalcon : public Component {
public:
    Ref<Object> Player;
    Ref<Object> Camera;
    float XposWC1 = 0;
    float XposWC2 = 0;
    float XposBalconWindow = 0;
    Ref<Object> key_1;
    Ref<Object> key_2;
    Ref<Object> key_3;
    Ref<Object> key_4;
    Ref<Object> key_5;
    Ref<Object> key_6;
    Ref<Object> key_7;
    Ref<Object> key_8;
    Ref<Object> BalconGlass;
    Ref<Object> BaloconWc2Glass;
    Ref<Object> FireCapsul2;

    void awake() override;
    static void describe(TypeBuilder<SaveBalcon>& t);
};

// ---- SaveElec: the electricity room, lists from 40, the power on once item 7 is used ----
class SaveElec : public Component {
public:
    Ref<Object> Player;
    Ref<Object> Camera;
    float XposSalon = 0;
    float XposElecBox = 0;
    List<Ref<Object>> EnableObjects;
    List<Ref<Object>> DesibleObjects;
    Ref<Object> key_1;
    Ref<Object> key_2;
    Ref<Object> key_3;
    Ref<Object> key_4;
    Ref<Object> key_5;
    Ref<Object> key_6;
    Ref<Object> key_7;
    Ref<Object> key_8;
    Ref<Object> ElecOff;
    Ref<Object> ElecOn;
    Ref<Object> ElecWireOff;
    Ref<Object> ElecWireOn;
    Ref<Object> ElecCable;
    Ref<Object> ElecCableOn;
    Ref<Object> ElecCableBreakOn;
    Ref<Object> ElecCableOnCm;
    Ref<Object> ElecCableOffCm;

    void awake() override;
    static void describe(TypeBuilder<SaveElec>& t);
};

// ---- SaveInf: the infirmary, the ringing telephone first, lists from 50, the cabin open from 41 ----
class SaveInf : public Component {
public:
    Ref<Object> Player;
    Ref<Object> Camera;
    float XposSalon = 0;
    float XposInfCabin = 0;
    List<Ref<Object>> EnableObjects;
    List<Ref<Object>> DesibleObjects;
    Ref<Object> key_1;
    Ref<Object> key_2;
    Ref<Object> key_3;
    Ref<Object> key_4;
    Ref<Object> key_5;
    Ref<Object> key_6;
    Ref<Object> key_7;
    Ref<Object> key_8;
    Ref<Object> TellRingtone;
    Ref<Object> InfFireCapsule;
    Ref<Object> InfCabinDoor;
    Ref<Object> infCabinKey;

    void awake() override;
    static void describe(TypeBuilder<SaveInf>& t);
};

// ---- SaveOperation: the operation room, its light by the light switch's flag, lists from 60 ----
class SaveOperation : public Component {
public:
    Ref<Object> Player;
    Ref<Object> Camera;
    float XposSalon = 0;
    float XposOperationTable = 0;
    List<Ref<Object>> EnableObjects;
    List<Ref<Object>> DesibleObjects;
    Ref<Object> key_1;
    Ref<Object> key_2;
    Ref<Object> key_3;
    Ref<Object> key_4;
    Ref<Object> key_5;
    Ref<Object> key_6;
    Ref<Object> key_7;
    Ref<Object> key_8;
    Ref<Object> Light;

    void awake() override;
    static void describe(TypeBuilder<SaveOperation>& t);
};

// ---- SaveRoof: the roof, lists above 10 ----
class SaveRoof : public Component {
public:
    Ref<Object> Player;
    Ref<Object> Camera;
    float XposSalon = 0;
    float XposStore = 0;
    List<Ref<Object>> EnableObjects;
    List<Ref<Object>> DesibleObjects;
    Ref<Object> key_1;
    Ref<Object> key_2;
    Ref<Object> key_3;
    Ref<Object> key_4;
    Ref<Object> key_5;
    Ref<Object> key_6;
    Ref<Object> key_7;
    Ref<Object> key_8;

    void awake() override;
    static void describe(TypeBuilder<SaveRoof>& t);
};

// ---- SaveStore: the store room, its darkness by the switch's flag, lists above 10 ----
class SaveStore : public Component {
public:
    Ref<Object> Player;
    Ref<Object> Camera;
    float XposSalon = 0;
    List<Ref<Object>> EnableObjects;
    List<Ref<Object>> DesibleObjects;
    Ref<Object> key_1;
    Ref<Object> key_2;
    Ref<Object> key_3;
    Ref<Object> key_4;
    Ref<Object> key_5;
    Ref<Object> key_6;
    Ref<Object> key_7;
    Ref<Object> key_8;
    Ref<Object> Dark;
    Ref<Object> Ptk;

    void awake() override;
    static void describe(TypeBuilder<SaveStore>& t);
};

} // namespace ts
