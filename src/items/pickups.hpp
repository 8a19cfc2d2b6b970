#pragma once

#include "inventory/get_key.hpp"
#include "platform/game.hpp"

namespace ts {

// ---- SendKey: a main-line item taken by the dispatch; "KeySave" at once, the slot 1.3 s later ----
class SendKey : public Component {
public:
    int Number = 0;
    int SaveKeyNumber = 0;
    bool HaveSave = false;
    Ref<Object> KeySound;

    void Get();

    void start() override;
    static void describe(TypeBuilder<SendKey>& t);

private:
    Ref<GetKey> _GetKey;

    Sequence GetTime();
};

// ---- SendKey1: a main-line item taken at once by a tap on it, wherever the player stands ----
class SendKey1 : public Component {
public:
    int Number = 0;
    int SaveKeyNumber = 0;
    bool HaveSave = false;
    Ref<Object> KeySound;

    void start() override;
    void tapped() override;
    static void describe(TypeBuilder<SendKey1>& t);

private:
    Ref<GetKey> _GetKey;

public:
    Ref<Object> EnableObject;
};

// ---- SendKey2: item 2, taken by the dispatch; "KeySave2" at once, the slot 1.5 s later ----
class SendKey2 : public Component {
public:
    int Number = 0;
    int SaveKeyNumber = 0;
    bool HaveSave = false;
    Ref<Object> KeySound;

    void Get();

    void start() override;
    static void describe(TypeBuilder<SendKey2>& t);

private:
    Ref<GetKey> _GetKey;

    Sequence GetTime2();
};

// ---- SendKey8: item 8, taken by the dispatch; "KeySave8" at once, the slot 1.5 s later ----
class SendKey8 : public Component {
public:
    int Number = 0;
    int SaveKeyNumber = 0;
    bool HaveSave = false;
    Ref<Object> KeySound;

    void Get();

    void start() override;
    static void describe(TypeBuilder<SendKey8>& t);

private:
    Ref<GetKey> _GetKey;

    Sequence GetTime8();
};

// ---- SendKey2Learn: the learning pair's item, taken by the dispatch; "KeySaveLearn", the slot 1.5 s later ----
class SendKey2Learn : public Component {
public:
    int Number = 0;
    int SaveKeyNumber = 0;
    bool HaveSave = false;
    Ref<Object> KeySound;

    void Get();

    void start() override;
    static void describe(TypeBuilder<SendKey2Learn>& t);

private:
    Ref<GetKey> _GetKey;

    Sequence GetTime2L();
};

} // namespace ts
