#include "game/components.hpp"

#include "game/authored/data_flow.hpp"
#include "game/authored/data_items.hpp"
#include "game/authored/data_room.hpp"
#include "game/base/game_manager.hpp"
#include "game/cutscenes/cutscene_sequences.hpp"
#include "game/cutscenes/hit_cutscenes.hpp"
#include "game/cutscenes/in_scene_cutscenes.hpp"
#include "game/cutscenes/salon_cutscene.hpp"
#include "game/cutscenes/telephone_cutscene.hpp"
#include "game/items/card_reader_target.hpp"
#include "game/items/get_key.hpp"
#include "game/items/pickups.hpp"
#include "game/items/use_targets.hpp"
#include "game/menus/endings.hpp"
#include "game/menus/main_menu.hpp"
#include "game/menus/splash.hpp"
#include "game/player/followers.hpp"
#include "game/player/player.hpp"
#include "game/rooms/close_up_restorations.hpp"
#include "game/rooms/room_restorations.hpp"
#include "game/rooms/salon_restoration.hpp"
#include "game/rooms/transitions.hpp"
#include "game/speech/comments.hpp"
#include "game/speech/dialog_triggers.hpp"
#include "game/speech/dialogs.hpp"
#include "game/switches/staged_clicks.hpp"
#include "game/switches/toggle_fixtures.hpp"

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
    // Interactive fixtures
    r.add<ClickLightOnOff>("ClickLightOnOff");
    r.add<ClickOffOn>("ClickOffOn");
    r.add<ClickShowerOnOff>("ClickShowerOnOff");
    r.add<ClickStoreDark>("ClickStoreDark");
    r.add<Click2Get>("Click2Get");
    r.add<ClickCardReader>("ClickCardReader");
    r.add<Room1KeyClick>("Room1KeyClick");
    // Scene transitions
    r.add<LoadScene>("LoadScene");
    r.add<LoadExit>("LoadExit");
    r.add<LoadMenu>("LoadMenu");
    r.add<LoadNextLevel>("LoadNextLevel");
    // Menus and scene flow
    r.add<UiManager>("UiManager");
    r.add<Logo>("Logo");
    r.add<Logo1>("Logo1");
    r.add<GameEscape>("GameEscape");
    r.add<EndManager>("EndManager");
    r.add<F>("F");
    r.add<EndMenu>("EndMenu");
    // Cutscenes
    r.add<CutSceneElevator>("CutSceneElevator");
    r.add<CutSceneB>("CutSceneB");
    r.add<CutSceneBlack>("CutSceneBlack");
    r.add<CutSceneStart>("CutSceneStart");
    r.add<CutSceneStartTime>("CutSceneStartTime");
    r.add<Test>("Test");
    r.add<Salon2ElevatorCutscene>("Salon2ElevatorCutscene");
    r.add<RoofCutscene>("RoofCutscene");
    r.add<CutSceneSalon>("CutSceneSalon");
    r.add<CutsceneRoom0>("CutsceneRoom0");
    r.add<CutsceneRoof>("CutsceneRoof");
    r.add<CutSceneTell>("CutSceneTell");
    r.add<CutSceneHit>("CutSceneHit");
    r.add<CutSceneHitBalcon>("CutSceneHitBalcon");
    r.add<CutSceneHitW>("CutSceneHitW");
    r.add<CutSceneExit>("CutSceneExit");
    // Scene restorations
    r.add<SaveRoom0>("SaveRoom0");
    r.add<SaveRoom1>("SaveRoom1");
    r.add<SaveRoom2>("SaveRoom2");
    r.add<SaveWc1>("SaveWc1");
    r.add<SaveWc2>("SaveWc2");
    r.add<SaveBox>("SaveBox");
    r.add<SaveOperationTable>("SaveOperationTable");
    r.add<SaveTableRoom1>("SaveTableRoom1");
    r.add<SaveTableRoom2>("SaveTableRoom2");
    r.add<SaveSalonEnd>("SaveSalonEnd");
    r.add<SaveSalon>("SaveSalon");
    r.add<SaveBalcon>("SaveBalcon");
    r.add<SaveElec>("SaveElec");
    r.add<SaveInf>("SaveInf");
    r.add<SaveOperation>("SaveOperation");
    r.add<SaveRoof>("SaveRoof");
    r.add<SaveStore>("SaveStore");
    // A game of the author's own: rooms restored from data, items under their own keys
    r.add<RestoreRoom>("RestoreRoom");
    r.add<RoomDoor>("RoomDoor");
    r.add<PickItem>("PickItem");
    r.add<UseItem>("UseItem");
    r.add<StartMenu>("StartMenu");
    r.add<PlayCutscene>("PlayCutscene");
    r.add<PlayAtStart>("PlayAtStart");
}

} // namespace ts
