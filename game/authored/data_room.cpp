#include "game/authored/data_room.hpp"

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

void RestoreRoom::check_pairs() const
{
    same_length(*this, "ArriveFrom", ArriveFrom, "ArriveX", ArriveX);
    same_length(*this, "ItemKeys", ItemKeys, "ItemSlots", ItemSlots);
    same_length(*this, "StageKeys", StageKeys, "StageFrom", StageFrom);
    same_length(*this, "StageKeys", StageKeys, "StageShow", StageShow);
    same_length(*this, "StageKeys", StageKeys, "StageHide", StageHide);
    same_length(*this, "SwitchKeys", SwitchKeys, "SwitchObjects", SwitchObjects);
    same_length(*this, "PlayedKeys", PlayedKeys, "PlayedHide", PlayedHide);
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
    for (int i = 0; i < ArriveFrom.size(); ++i)
        if (!from.empty() && from == ArriveFrom.at(i)) {
            Player->set_world_x(ArriveX.at(i));
            Camera->set_world_x(ArriveX.at(i));
            break;
        }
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

void RestoreRoom::describe(TypeBuilder<RestoreRoom>& t)
{
    t.declare(Summary{"a room restored from its own lists: arrivals by departure, items, stages, switches, "
                      "cutscenes played once; any scene name, and Continue's place"});
    t.declare(DataRestoration{});
    t.field("Player", &RestoreRoom::Player);
    t.field("Camera", &RestoreRoom::Camera);
    t.field("ArriveFrom", &RestoreRoom::ArriveFrom);
    t.field("ArriveX", &RestoreRoom::ArriveX);
    t.field("ItemKeys", &RestoreRoom::ItemKeys);
    t.field("ItemSlots", &RestoreRoom::ItemSlots);
    t.field("StageKeys", &RestoreRoom::StageKeys);
    t.field("StageFrom", &RestoreRoom::StageFrom);
    t.field("StageShow", &RestoreRoom::StageShow).as(FieldRole::Optional);
    t.field("StageHide", &RestoreRoom::StageHide).as(FieldRole::Optional);
    t.field("SwitchKeys", &RestoreRoom::SwitchKeys);
    t.field("SwitchObjects", &RestoreRoom::SwitchObjects);
    t.field("PlayedKeys", &RestoreRoom::PlayedKeys);
    t.field("PlayedHide", &RestoreRoom::PlayedHide);
}

// ---- RoomDoor ----

void RoomDoor::tapped()
{
    if (!in_range_else_trace())
        return;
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
    t.declare(Summary{"a door used by a tap while the player stands in it; free place names; loads 0.5 s later"});
    t.declare(WatchesTag{tags::Player});
    t.field("SaveLevel", &RoomDoor::SaveLevel);
    t.field("NextLevel", &RoomDoor::NextLevel).as(FieldRole::SceneName);
    t.field("ThisLevel", &RoomDoor::ThisLevel);
    t.private_field("PlayerInRange", &RoomDoor::PlayerInRange);
    t.field("_SeeDoorAnim", &RoomDoor::_SeeDoorAnim);
    t.field("_BlackOffAnim", &RoomDoor::_BlackOffAnim);
    t.field("OpenDoorSound", &RoomDoor::OpenDoorSound).as(ShownInRun{});
    t.sequence("LoadLevel", &RoomDoor::LoadLevel);
    t.plays("_SeeDoorAnim", {See});
    t.plays("_BlackOffAnim", {Off});
}

} // namespace ts
