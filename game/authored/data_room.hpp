#pragma once

#include <string>

#include "engine/game.hpp"
#include "game/player/player_range.hpp"

// A room restored from its own data rather than from a class of its own: the departures it answers, the objects
// that stages of named keys show or hide, the objects that switches' keys set and the cutscenes that play once
// are all lists in the scene. With it goes the door whose place texts are free names: the content check pairs
// each door's departure with the arrivals of the room it loads.

namespace ts {

// ---- RestoreRoom: a room brought into line with the saved progress by its own lists; any scene name ----
class RestoreRoom : public Component {
public:
    Ref<Object> Player;
    Ref<Object> Camera;
    List<std::string> ArriveFrom;
    List<float> ArriveX;
    List<std::string> ItemKeys;
    List<Ref<Object>> ItemSlots;
    List<std::string> StageKeys;
    List<int> StageFrom;
    List<Ref<Object>> StageShow;
    List<Ref<Object>> StageHide;
    List<std::string> SwitchKeys;
    List<Ref<Object>> SwitchObjects;
    List<std::string> PlayedKeys;
    List<Ref<Object>> PlayedHide;

    void awake() override;
    static void describe(TypeBuilder<RestoreRoom>& t);

private:
    /// The lists that run side by side must be of one length; a mistake is raised before anything changes.
    void check_pairs() const;
    void trace_unanswered_arrival(const std::string& from) const;
};

// ---- RoomDoor: a door used by a tap while the player stands in it; its place texts are free names ----
class RoomDoor : public PlayerRange {
public:
    std::string SaveLevel;
    std::string NextLevel;
    std::string ThisLevel;

private:
    using PlayerRange::PlayerInRange;

public:
    Ref<Animator> _SeeDoorAnim;
    Ref<Animator> _BlackOffAnim;
    Ref<Object> OpenDoorSound;

    Sequence LoadLevel();

    void tapped() override;
    static void describe(TypeBuilder<RoomDoor>& t);
};

} // namespace ts
