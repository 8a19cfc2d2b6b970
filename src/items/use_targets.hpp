#pragma once

#include <string>

#include "inventory/dialogs.hpp"
#include "inventory/get_key.hpp"
#include "platform/game.hpp"

namespace ts {

// ---- UseKey: a lock opened in place by the selected main-line item, through the dispatch ----
class UseKey : public Component {
public:
    int Number = 0;
    int SaveKeyNumber = 0;
    List<std::string> NormalDialogs;

private:
    int NormalNumber = 0;

public:
    List<std::string> KeyDialogs;

private:
    int KeyDialogNumber = 0;
    Ref<GetKey> _Getkey;
    Ref<GetDialogs> _GetDialogs;

public:
    bool HaveSave = false;
    Ref<Object> EnableObject;

    void Use();
    Sequence Go();

    void start() override;
    static void describe(TypeBuilder<UseKey>& t);
};

// ---- UseKey1: a lock opened in place by a tap on it while its item is selected ----
class UseKey1 : public Component {
public:
    int Number = 0;
    int SaveKeyNumber = 0;
    List<std::string> NormalDialogs;

private:
    int NormalNumber = 0;

public:
    List<std::string> KeyDialogs;

private:
    int KeyDialogNumber = 0;
    Ref<GetKey> _Getkey;
    Ref<GetDialogs> _GetDialogs;

public:
    bool HaveSave = false;
    Ref<Object> EnableObject;
    Ref<Object> KeySound;

    Sequence Go();

    void start() override;
    void tapped() override;
    static void describe(TypeBuilder<UseKey1>& t);
};

// ---- UseKey2: item 2 used through the dispatch; "KeySave2", fade and NextLevel 1 s later ----
class UseKey2 : public Component {
public:
    int Number = 0;
    int SaveKeyNumber = 0;
    List<std::string> NormalDialogs;

private:
    int NormalNumber = 0;

public:
    List<std::string> KeyDialogs;

private:
    int KeyDialogNumber = 0;
    Ref<GetKey> _Getkey;
    Ref<GetDialogs> _GetDialogs;

public:
    std::string SaveLevel;
    std::string NextLevel;
    std::string ThisLevel;
    Ref<Animator> _BlackAnim;

    void Use2();
    Sequence Go();

    void start() override;
    static void describe(TypeBuilder<UseKey2>& t);
};

// ---- UseKey8: item 8 used through the dispatch; "KeySave8", fade and NextLevel 1 s later ----
class UseKey8 : public Component {
public:
    int Number = 0;
    int SaveKeyNumber = 0;
    List<std::string> NormalDialogs;

private:
    int NormalNumber = 0;

public:
    List<std::string> KeyDialogs;

private:
    int KeyDialogNumber = 0;
    Ref<GetKey> _Getkey;
    Ref<GetDialogs> _GetDialogs;

public:
    std::string SaveLevel;
    std::string NextLevel;
    std::string ThisLevel;
    Ref<Animator> _BlackAnim;

    void Use8();
    Sequence Go();

    void start() override;
    static void describe(TypeBuilder<UseKey8>& t);
};

// ---- UseKeyL: a main-line item used through the dispatch; "KeySave" always, sound, NextLevel 2 s later ----
class UseKeyL : public Component {
public:
    int Number = 0;
    int SaveKeyNumber = 0;
    List<std::string> NormalDialogs;

private:
    int NormalNumber = 0;

public:
    List<std::string> KeyDialogs;

private:
    int KeyDialogNumber = 0;
    Ref<GetKey> _Getkey;
    Ref<GetDialogs> _GetDialogs;

public:
    Ref<Object> KeySound;
    std::string SaveLevel;
    std::string NextLevel;
    std::string ThisLevel;
    Ref<Animator> _BlackAnim;

    void Use();
    Sequence Go();

    void start() override;
    static void describe(TypeBuilder<UseKeyL>& t);
};

// ---- UseKeyLearn: the learning pair's lock; its own "L" place keys, a tick, NextLevelL 2 s later ----
class UseKeyLearn : public Component {
public:
    int Number = 0;
    int SaveKeyNumber = 0;
    List<std::string> NormalDialogs;

private:
    int NormalNumber = 0;

public:
    List<std::string> KeyDialogs;

private:
    int KeyDialogNumber = 0;
    Ref<GetKey> _Getkey;
    Ref<GetDialogs> _GetDialogs;

public:
    Ref<Object> KeySound;
    std::string SaveLevelL;
    std::string NextLevelL;
    std::string ThisLevelL;
    Ref<Animator> _BlackAnim;
    Ref<Object> Tik;
    Ref<Object> TikSound;

    void UseLearn();
    Sequence Go();

    void start() override;
    static void describe(TypeBuilder<UseKeyLearn>& t);
};

} // namespace ts
