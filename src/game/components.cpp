#include "game/components.hpp"

#include "core/followers.hpp"
#include "core/game_manager.hpp"
#include "inventory/get_key.hpp"

namespace ts {

void register_components(Registry& r)
{
    // Game core
    r.add<GameManager>("GameManager");
    r.add<Follow>("Follow");
    r.add<Followup>("Followup");
    r.add<Parallax>("Parallax");
    r.add<Sleep>("Sleep");
    // Inventory and dialogs
    r.add<GetKey>("GetKey");
}

} // namespace ts
