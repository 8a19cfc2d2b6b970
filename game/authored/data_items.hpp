#pragma once

#include <string>

#include "engine/game.hpp"
#include "game/items/get_key.hpp"
#include "game/speech/dialogs.hpp"

// Items whose state lives under their own key: 0 never taken, 1 in the bar, 2 used. Any number may be held at
// once and they may be taken in any order; each pickup and lock restores itself from its key at creation.

namespace ts {

// ---- PickItem: an item taken by the dispatch into its slot; its own key holds 1 from then on ----
class PickItem : public Component {
public:
    int Number = 0;
    std::string ItemKey;
    Ref<Object> KeySound;

    void awake() override;
    void start() override;
    void Get();
    static void describe(TypeBuilder<PickItem>& t);

private:
    Ref<GetKey> _GetKey;
    Sequence GetTime();
};

// ---- UseItem: a lock the selected item opens in place; the item's key holds 2 from then on ----
class UseItem : public Component {
public:
    int Number = 0;
    std::string ItemKey;
    List<std::string> NormalDialogs;
    List<std::string> KeyDialogs;
    Ref<Object> EnableObject;
    Ref<Object> KeySound;

    void awake() override;
    void start() override;
    void Use();
    static void describe(TypeBuilder<UseItem>& t);

private:
    int NormalNumber = 0;
    int KeyDialogNumber = 0;
    Ref<GetKey> _GetKey;
    Ref<GetDialogs> _GetDialogs;
    Sequence Go();
};

} // namespace ts
