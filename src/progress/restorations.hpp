#pragma once

#include "platform/game.hpp"

// The restorations of the bedrooms, the washrooms, the close-up views and the salon's end scene: each brings
// its freshly loaded scene into line with the saved progress at creation, and then does nothing more.

namespace ts {

// ---- SaveRoom0: the first room only keeps the screen awake and sets the frame rate ----
class SaveRoom0 : public Component {
public:
    void awake() override;
    static void describe(TypeBuilder<SaveRoom0>& t);
};

// ---- SaveRoom1: Room1, lists above 10, five entry positions, its table and flower from stage 1 ----
class SaveRoom1 : public Component {
public:
    Ref<Object> Player;
    Ref<Object> Camera;
    float XposTableRoom1 = 0;
    float XposWC1 = 0;
    float XposSalon = 0;
    float XposRoom1Cabin = 0;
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
    Ref<Object> TableRoom1Disable;
    Ref<Object> TableRoom1Enale;
    Ref<Object> FlowerRoom1Enale;

    void awake() override;
    static void describe(TypeBuilder<SaveRoom1>& t);
};

// ---- SaveRoom2: Room2, its laboratory and table by stage 7; item 8's slot read from "KeySave" ----
class SaveRoom2 : public Component {
public:
    Ref<Object> Player;
    Ref<Object> Camera;
    float XposTableRoom2 = 0;
    float XposWC2 = 0;
    Ref<Object> key_1;
    Ref<Object> key_2;
    Ref<Object> key_3;
    Ref<Object> key_4;
    Ref<Object> key_5;
    Ref<Object> key_6;
    Ref<Object> key_7;
    Ref<Object> key_8;
    Ref<Object> Room2LabratoryEnable;
    Ref<Object> Room2LabratoryDisable;
    Ref<Object> TableRoom2Enable;
    Ref<Object> TableRoom2Disable;

    void awake() override;
    static void describe(TypeBuilder<SaveRoom2>& t);
};

// ---- SaveWc1: WC1, the shower by its flag, lists and the balcony door from item 2's use (above 20) ----
class SaveWc1 : public Component {
public:
    Ref<Object> Player;
    Ref<Object> Camera;
    float XposRoom1 = 0;
    float XposBalcon = 0;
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
    Ref<Object> ShowerParticleUp;
    Ref<Object> ShowerParticleDown;
    Ref<Object> ShowerSound;
    Ref<Object> WcTooBalconClose;
    Ref<Object> WcTooBalconOpen;
    Ref<Object> FireCapsul;

    void awake() override;
    static void describe(TypeBuilder<SaveWc1>& t);
};

// ---- SaveWc2: WC2, lists only above 21, no slot for item 8 ----
class SaveWc2 : public Component {
public:
    Ref<Object> Player;
    Ref<Object> Camera;
    float XposRoom2 = 0;
    float XposBalcon = 0;
    List<Ref<Object>> EnableObjects;
    List<Ref<Object>> DesibleObjects;
    Ref<Object> key_1;
    Ref<Object> key_2;
    Ref<Object> key_3;
    Ref<Object> key_4;
    Ref<Object> key_5;
    Ref<Object> key_6;
    Ref<Object> key_7;

    void awake() override;
    static void describe(TypeBuilder<SaveWc2>& t);
};

// ---- SaveBox: the electricity box close-up, the slots only ----
class SaveBox : public Component {
public:
    Ref<Object> key_1;
    Ref<Object> key_2;
    Ref<Object> key_3;
    Ref<Object> key_4;
    Ref<Object> key_5;
    Ref<Object> key_6;
    Ref<Object> key_7;
    Ref<Object> key_8;

    void awake() override;
    static void describe(TypeBuilder<SaveBox>& t);
};

// ---- SaveOperationTable: the operation table close-up, the slots only ----
class SaveOperationTable : public Component {
public:
    Ref<Object> key_1;
    Ref<Object> key_2;
    Ref<Object> key_3;
    Ref<Object> key_4;
    Ref<Object> key_5;
    Ref<Object> key_6;
    Ref<Object> key_7;
    Ref<Object> key_8;

    void awake() override;
    static void describe(TypeBuilder<SaveOperationTable>& t);
};

// ---- SaveTableRoom1: the Room1 table close-up switches its lists on every entry ----
class SaveTableRoom1 : public Component {
public:
    List<Ref<Object>> EnableObjects;
    List<Ref<Object>> DesibleObjects;

    void awake() override;
    static void describe(TypeBuilder<SaveTableRoom1>& t);
};

// ---- SaveTableRoom2: the Room2 table close-up, its wire cut once item 6 is used ----
class SaveTableRoom2 : public Component {
public:
    Ref<Object> key_1;
    Ref<Object> key_2;
    Ref<Object> key_3;
    Ref<Object> key_4;
    Ref<Object> key_5;
    Ref<Object> key_6;
    Ref<Object> key_7;
    Ref<Object> key_8;
    Ref<Object> Wire;
    Ref<Object> WireCutted;

    void awake() override;
    static void describe(TypeBuilder<SaveTableRoom2>& t);
};

// ---- SaveSalonEnd: the salon's end scene, item 9 in the bar in place of the Mp5 ----
class SaveSalonEnd : public Component {
public:
    Ref<Object> key_9;
    Ref<Object> Mp5;

    void awake() override;
    static void describe(TypeBuilder<SaveSalonEnd>& t);
};

} // namespace ts
