#include "game/authored/data_room.hpp"

#include <cmath>
#include <cstdio>

#include "game/authored/data_notes.hpp"
#include "game/base/component_helpers.hpp"
#include "game/base/screen.hpp"
#include "game/base/type_notes.hpp"
#include "game/names/keys.hpp"
#include "game/names/tags.hpp"

namespace ts {

namespace {
constexpr std::string_view See = "See";
constexpr std::string_view Off = "Off";

template <class A, class B>
void same_length(const Component& self, const char* a_name, const A& a, const char* b_name, const B& b)
{
    if (a.size() != b.size())
        raise_config_error(&self, b_name, -1,
                           std::string("\"") + a_name + "\" has " + std::to_string(a.size()) + " entries and \"" +
                               b_name + "\" " + std::to_string(b.size()) + "; they run side by side");
}
} // namespace

// ---- RestoreRoom ----

namespace {
// Objects of a room "Cabin" beside what every room holds (the player "Hero", the camera, the bar whose slot 1 is
// "Slot1", the fader "Black", a hidden "Snd"); the room "Deck" answers "Cabin" and leads back as "Deck".
constexpr std::string_view kFragment = R"({"id": "Restore", "components": [{"type": "RestoreRoom", "fields": {
  "Player": "Hero", "Camera": "Camera", "ArriveFrom": ["Deck"], "ArriveX": [4.5],
  "ItemKeys": ["BrassKey"], "ItemSlots": ["Slot1"],
  "StageKeys": ["BrassKey"], "StageFrom": [2], "StageShow": ["HatchOpen"], "StageHide": [null],
  "SwitchKeys": ["SaveLightOnOff"], "SwitchObjects": ["LampGlow"],
  "PlayedKeys": ["HornBlown"], "PlayedHide": ["HornArea"]}}]},
{"id": "Key", "name": "Brass key", "tag": "PickItem", "position": [-3, 0],
 "collider": {"size": [1, 1], "trigger": true},
 "components": [{"type": "PickItem", "fields": {"Number": 1, "ItemKey": "BrassKey"}}]},
{"id": "HatchOpen", "active": false},
{"id": "LampGlow", "active": false},
{"id": "Horn", "animator": {"initial": "Quiet", "states": {"Quiet": {}, "Blow": {"length": 2}}}},
{"id": "HornArea", "position": [2, 0], "collider": {"size": [1, 2], "trigger": true},
 "components": [{"type": "PlayCutscene", "fields": {"Animators": ["Horn"], "States": ["Blow"], "Waits": [2],
   "DoneKey": "HornBlown"}}]},
{"id": "ToDeck", "name": "Hatch", "position": [6, 0], "collider": {"size": [1.4, 2], "trigger": true},
 "components": [{"type": "RoomDoor", "fields": {"SaveLevel": "Deck", "NextLevel": "Deck", "ThisLevel": "Cabin",
   "_SeeDoorAnim": "Hero", "_BlackOffAnim": "Black", "OpenDoorSound": "Snd"}}]})";
} // namespace

void RestoreRoom::check_pairs() const
{
    same_length(*this, "ArriveFrom", ArriveFrom, "ArriveX", ArriveX);
    same_length(*this, "ItemKeys", ItemKeys, "ItemSlots", ItemSlots);
    same_length(*this, "StageKeys", StageKeys, "StageFrom", StageFrom);
    same_length(*this, "StageKeys", StageKeys, "StageShow", StageShow);
    same_length(*this, "StageKeys", StageKeys, "StageHide", StageHide);
    same_length(*this, "SwitchKeys", SwitchKeys, "SwitchObjects", SwitchObjects);
    same_length(*this, "PlayedKeys", PlayedKeys, "PlayedHide", PlayedHide);
    for (int i = 0; i < ArriveX.size(); ++i)
        if (!std::isfinite(ArriveX.at(i)))
            raise_config_error(this, "ArriveX", i, "is not a finite x");
    // The references are dereferenced below; an unset one is found here, before the first change.
    (void)*Player;
    (void)*Camera;
    for (int i = 0; i < ItemSlots.size(); ++i)
        (void)*ItemSlots.at(i);
    for (int i = 0; i < SwitchObjects.size(); ++i)
        (void)*SwitchObjects.at(i);
    for (int i = 0; i < PlayedHide.size(); ++i)
        (void)*PlayedHide.at(i);
}

// The arrival first, then the items, the stages in list order, the switches and the cutscenes: a later row wins
// over an earlier one for the same object.
void RestoreRoom::awake()
{
    check_pairs();
    const Store& store = engine().store();
    keep_screen_awake(*this);
    const std::string from = store.get_text(keys::ThisLevel);
    bool placed = false;
    for (int i = 0; i < ArriveFrom.size() && !placed; ++i)
        if (!from.empty() && from == ArriveFrom.at(i)) {
            Player->set_world_x(ArriveX.at(i));
            Camera->set_world_x(ArriveX.at(i));
            placed = true;
        }
    if (!placed && !from.empty())
        trace_unanswered_arrival(from);
    for (int i = 0; i < ItemKeys.size(); ++i) {
        const int state = store.get_int(ItemKeys.at(i));
        if (state == item_state::Held)
            ItemSlots.at(i)->show();
        else if (state >= item_state::Used)
            ItemSlots.at(i)->hide();
    }
    for (int i = 0; i < StageKeys.size(); ++i) {
        if (store.get_int(StageKeys.at(i)) < StageFrom.at(i))
            continue;
        if (StageShow.at(i).is_set())
            StageShow.at(i)->show();
        if (StageHide.at(i).is_set())
            StageHide.at(i)->hide();
    }
    for (int i = 0; i < SwitchKeys.size(); ++i)
        SwitchObjects.at(i)->set_active(store.get_int(SwitchKeys.at(i)) != 0);
    for (int i = 0; i < PlayedKeys.size(); ++i)
        if (store.get_int(PlayedKeys.at(i)) != 0)
            PlayedHide.at(i)->hide();
}

// A departure the list does not name leaves the player where the scene data put it (none is stored in a new
// game, and nothing is said then).
void RestoreRoom::trace_unanswered_arrival(const std::string& from) const
{
    if (!engine().tracing())
        return;
    std::string listed;
    for (const std::string& name : ArriveFrom)
        listed += (listed.empty() ? "\"" : ", \"") + name + "\"";
    char x[32];
    std::snprintf(x, sizeof x, "%.2f", static_cast<double>(Player->world_position().x));
    engine().emit("arrival from \"" + from + "\": " + type().name + "'s ArriveFrom does not list it (" +
                  (listed.empty() ? std::string("it lists none") : "it lists " + listed) +
                  "), so the player stays at the scene's start x " + x);
}

void RestoreRoom::describe(TypeBuilder<RestoreRoom>& t)
{
    t.declare(OwnGameType{});
    t.declare(Summary{"a room restored from its own lists: arrivals by departure, items, stages, switches, "
                      "cutscenes played once; any scene name, and Continue's place"});
    t.declare(DataRestoration{});
    t.declare(SceneFragment{kFragment});
    t.field("Player", &RestoreRoom::Player).as(Does{"the player; its x is set on arrival"});
    t.field("Camera", &RestoreRoom::Camera).as(Does{"the camera's object; its x is set on arrival"});
    t.field("ArriveFrom", &RestoreRoom::ArriveFrom)
        .as(Does{"departures: when \"ThisLevel\" equals entry i, the player and camera go to ArriveX[i] "
                 "(the first match); a door's ThisLevel must be one of them"});
    t.field("ArriveX", &RestoreRoom::ArriveX).as(Does{"the x of each departure's arrival, between the walls"});
    t.field("ItemKeys", &RestoreRoom::ItemKeys)
        .as(Does{"the items' own keys (a PickItem's ItemKey): 1 (held) shows ItemSlots[i], 2 (used) hides it, "
                 "0 leaves it as the scene has it"});
    t.field("ItemSlots", &RestoreRoom::ItemSlots).as(Does{"the bar's slot object of each item of ItemKeys"});
    t.field("StageKeys", &RestoreRoom::StageKeys)
        .as(Does{"stage rows, in list order (a later row wins): when key i holds StageFrom[i] or more, "
                 "StageShow[i] is shown and StageHide[i] hidden"});
    t.field("StageFrom", &RestoreRoom::StageFrom).as(Does{"each row's threshold (an item's key: 1 held, 2 used)"});
    t.field("StageShow", &RestoreRoom::StageShow).as(FieldRole::Optional).as(Does{"shown by each row; null for none"});
    t.field("StageHide", &RestoreRoom::StageHide).as(FieldRole::Optional).as(Does{"hidden by each row; null for none"});
    t.field("SwitchKeys", &RestoreRoom::SwitchKeys)
        .as(Does{"switch flags (such as \"SaveLightOnOff\"): non-zero shows SwitchObjects[i], 0 hides it"});
    t.field("SwitchObjects", &RestoreRoom::SwitchObjects).as(Does{"the object each switch flag sets"});
    t.field("PlayedKeys", &RestoreRoom::PlayedKeys)
        .as(Does{"cutscenes played once: when key i (a cutscene's DoneKey) is non-zero, PlayedHide[i] is hidden"});
    t.field("PlayedHide", &RestoreRoom::PlayedHide).as(Does{"the cutscene's object hidden once it has played"});
}

// ---- RoomDoor ----

// What the run plays and shows is looked up before the keys are stored, so a door missing any of it stores
// nothing.
void RoomDoor::tapped()
{
    if (!in_range_else_trace())
        return;
    require_set(_SeeDoorAnim, _BlackOffAnim, OpenDoorSound);
    store_place_keys(engine().store(),
                     {{keys::SaveLevel, SaveLevel}, {keys::NextLevel, NextLevel}, {keys::ThisLevel, ThisLevel}});
    start_sequence(&RoomDoor::LoadLevel);
}

Sequence RoomDoor::LoadLevel()
{
    _SeeDoorAnim->play(See);
    _BlackOffAnim->play(Off);
    OpenDoorSound->show();
    co_await wait(0.5);
    engine().load_scene(NextLevel);
}

void RoomDoor::describe(TypeBuilder<RoomDoor>& t)
{
    t.declare(OwnGameType{});
    t.declare(Summary{"a door used by a tap while the player stands in it; free place names; loads 0.5 s later"});
    t.declare(WatchesTag{tags::Player});
    t.field("SaveLevel", &RoomDoor::SaveLevel)
        .as(Does{"stored under \"SaveLevel\": the room Continue loads, one of the menu's ContinueScenes"});
    t.field("NextLevel", &RoomDoor::NextLevel).as(FieldRole::SceneName).as(Does{"stored, then loaded"});
    t.field("ThisLevel", &RoomDoor::ThisLevel)
        .as(Does{"stored under \"ThisLevel\": a name of the author's for this departure, which the next "
                 "room's ArriveFrom lists"});
    t.private_field("PlayerInRange", &RoomDoor::PlayerInRange)
        .as(Does{"whether the player stands in the door's trigger collider"});
    t.field("_SeeDoorAnim", &RoomDoor::_SeeDoorAnim).as(Does{"plays \"See\" as the door is used"});
    t.field("_BlackOffAnim", &RoomDoor::_BlackOffAnim).as(Does{"the fader; plays \"Off\""});
    t.field("OpenDoorSound", &RoomDoor::OpenDoorSound).as(ShownInRun{}).as(Does{"shown as the door is used"});
    t.sequence("LoadLevel", &RoomDoor::LoadLevel);
    t.plays("_SeeDoorAnim", {See});
    t.plays("_BlackOffAnim", {Off});
}

} // namespace ts
