#include "game/components.hpp"

#include "core/followers.hpp"
#include "core/game_manager.hpp"
#include "core/player.hpp"
#include "inventory/comments.hpp"
#include "inventory/dialog_triggers.hpp"
#include "inventory/dialogs.hpp"
#include "inventory/get_key.hpp"
#include "items/card_reader_target.hpp"
#include "items/pickups.hpp"
#include "items/use_targets.hpp"

namespace ts {

void register_components(Registry& r)
{
    // Game core
    r.add<GameManager>("GameManager");
    r.add<Player>("Player");
    r.add<Follow>("Follow");
    r.add<Followup>("Followup");
    r.add<Parallax>("Parallax");
    r.add<Sleep>("Sleep");
    // Inventory and dialogs
    r.add<GetKey>("GetKey");
    r.add<GetDialogs>("GetDialogs");
    r.add<SendDialogs>("SendDialogs");
    r.add<GetCm>("GetCm");
    r.add<SendCm>("SendCm");
    r.add<TellRingtone>("TellRingtone");
    r.add<ContinueTitle>("ContinueTitle");
    // Items and locks
    r.add<SendKey>("SendKey");
    r.add<SendKey1>("SendKey1");
    r.add<SendKey2>("SendKey2");
    r.add<SendKey8>("SendKey8");
    r.add<SendKey2Learn>("SendKey2Learn");
    r.add<UseKey>("UseKey");
    r.add<UseKey1>("UseKey1");
    r.add<UseKey2>("UseKey2");
    r.add<UseKey8>("UseKey8");
    r.add<UseKeyL>("UseKeyL");
    r.add<UseKeyLearn>("UseKeyLearn");
    r.add<UseKeyC>("UseKeyC");
}

} // namespace ts
