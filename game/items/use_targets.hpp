#pragma once

#include <string>
#include <string_view>

#include "engine/game.hpp"
#include "game/items/get_key.hpp"
#include "game/speech/dialogs.hpp"

namespace ts {

// ---- ItemLock: what the six use targets share: the item, its stage, the two line lists, the bar and the box ----
class ItemLock : public Component {
public:
    int Number = 0;
    int SaveKeyNumber = 0;
    List<std::string> NormalDialogs;

protected:
    int NormalNumber = 0;

public:
    List<std::string> KeyDialogs;

protected:
    int KeyDialogNumber = 0;
    Ref<GetKey> _Getkey;
    Ref<GetDialogs> _GetDialogs;

public:
    void start() override;

protected:
    /// The family's decision: true when the lock's item is the selected one (the use is the caller's);
    /// otherwise the next line of `KeyDialogs` while the item is held, of `NormalDialogs` when it is not.
    bool item_selected();
    /// Lists the eight shared fields, where they stand at the head of every member's fields.
    template <class T> static void describe_lock(TypeBuilder<T>& t);
};

// ---- SceneLock: a lock whose use stores the place keys, fades out and loads NextLevel ----
class SceneLock : public ItemLock {
public:
    std::string SaveLevel;
    std::string NextLevel;
    std::string ThisLevel;
    Ref<Animator> _BlackAnim;

protected:
    /// The decision; when the item is selected, the slot, `sound` (if any) and the fader are looked up and then
    /// the place keys are stored, so a lock missing any of them stores nothing.
    bool item_selected_places_stored(const Ref<Object>* sound);
    /// The end of the use: the item leaves the bar, `counter` takes the stage, `sound` (if any) is shown, the
    /// screen fades and NextLevel is loaded `seconds` later. The lock never hides itself: the load replaces it.
    Sequence leave(std::string_view counter, const Ref<Object>* sound, double seconds);
    /// Lists the place fields and the fader, and the fader's state.
    template <class T> static void describe_leaving(TypeBuilder<T>& t);
};

// ---- UseKey: a lock opened in place by the selected main-line item, through the dispatch ----
class UseKey : public ItemLock {
public:
    bool HaveSave = false;
    Ref<Object> EnableObject;

    void Use();
    Sequence Go();

    static void describe(TypeBuilder<UseKey>& t);
};

// ---- UseKey1: a lock opened in place by a tap on it while its item is selected ----
class UseKey1 : public ItemLock {
public:
    bool HaveSave = false;
    Ref<Object> EnableObject;
    Ref<Object> KeySound;

    Sequence Go();

    void tapped() override;
    static void describe(TypeBuilder<UseKey1>& t);
};

// ---- UseKey2: item 2 used through the dispatch; "KeySave2", fade and NextLevel 1 s later ----
class UseKey2 : public SceneLock {
public:
    void Use2();
    Sequence Go();

    static void describe(TypeBuilder<UseKey2>& t);
};

// ---- UseKey8: as UseKey2 for item 8, under "KeySave8" ----
class UseKey8 : public SceneLock {
public:
    void Use8();
    Sequence Go();

    static void describe(TypeBuilder<UseKey8>& t);
};

// ---- UseKeyL: a main-line item used through the dispatch; "KeySave" always, sound, NextLevel 2 s later ----
class UseKeyL : public SceneLock {
public:
    Ref<Object> KeySound;

    void Use();
    Sequence Go();

    static void describe(TypeBuilder<UseKeyL>& t);
};

// ---- UseKeyLearn: the learning pair's lock; its own "L" place keys, a tick, NextLevelL 2 s later ----
class UseKeyLearn : public ItemLock {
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

    static void describe(TypeBuilder<UseKeyLearn>& t);
};

} // namespace ts
