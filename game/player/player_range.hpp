#pragma once

#include "engine/game.hpp"
#include "game/base/type_notes.hpp"
#include "game/base/why.hpp"
#include "game/names/tags.hpp"
#include "game/player/player.hpp"

namespace ts {

/// A fixture or door worked by a tap while the player stands in its trigger area. Colliders tagged "Player"
/// (the member's `WatchesTag`) set `PlayerInRange` on entering and clear it on leaving; other colliders change
/// nothing. Each member describes the field itself, in its own place and with its own visibility.
class PlayerRange : public Component {
public:
    bool PlayerInRange = false;

    void trigger_enter(Object& other) override { follow_player(other, true); }
    void trigger_exit(Object& other) override { follow_player(other, false); }

protected:
    /// The two-tap rule: the first tap walks the player into the trigger, the next one works it. Says whether
    /// the player is in range; when not, traces the tap as not acted on, unless the player does not take the
    /// tap either (paused, in a cutscene, busy): then the player's own line is the one reason.
    bool in_range_else_trace() const
    {
        if (!PlayerInRange && engine().tracing()) {
            const Player* player = find_first<Player>();
            if (!player || player->takes_tap())
                trace_tap_not_acted_on(*this, [&] { return why_not_in_range(player); });
        }
        return PlayerInRange;
    }

private:
    /// The player walks along x only: a trigger it never meets in y is never walked into.
    std::string why_not_in_range(const Player* player) const
    {
        if (player && player->object().collider && object().collider) {
            const Box me = player->object().world_box();
            const Box area = object().world_box();
            if (!meet_in_y(me, area))
                return "player not in range, and never will be: the player's collider (" + y_extent(me) +
                       ") never meets its trigger collider (" + y_extent(area) + ") in y";
        }
        return "player not in range (the first tap walks there)";
    }

    /// The tag is the one the type's description watches (`WatchesTag`, "Player"), as the content check reads it.
    void follow_player(const Object& other, bool inside)
    {
        const WatchesTag* watched = type().note<WatchesTag>();
        if (other.tag() == (watched ? watched->tag : tags::Player))
            PlayerInRange = inside;
    }
};

} // namespace ts
