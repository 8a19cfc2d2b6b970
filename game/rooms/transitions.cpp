#include "game/rooms/transitions.hpp"

#include "game/base/component_helpers.hpp"
#include "game/base/type_notes.hpp"
#include "game/names/keys.hpp"
#include "game/names/tags.hpp"

namespace ts {

namespace {
constexpr std::string_view See = "See";
constexpr std::string_view Off = "Off";
} // namespace

// ---- LoadScene ----

// The keys are written at the tap, so progress points on even if the load never comes; what the run plays and
// shows is looked up before them, so a door missing any of it stores nothing.
void LoadScene::tapped()
{
    if (!in_range_else_trace())
        return;
    require_set(_SeeDoorAnim, _BlackOffAnim, OpenDoorSound);
    store_place_keys(engine().store(),
                     {{keys::SaveLevel, SaveLevel}, {keys::NextLevel, NextLevel}, {keys::ThisLevel, ThisLevel}});
    start_sequence(&LoadScene::LoadLevel);
}

Sequence LoadScene::LoadLevel()
{
    _SeeDoorAnim->play(See);
    _BlackOffAnim->play(Off);
    OpenDoorSound->show();
    co_await wait(0.5);
    engine().load_scene(NextLevel);
}

void LoadScene::describe(TypeBuilder<LoadScene>& t)
{
    t.declare(Summary{"a door used by a tap while the player stands in its trigger area; loads 0.5 s later"});
    t.declare(WatchesTag{tags::Player});
    t.field("SaveLevel", &LoadScene::SaveLevel).as(FieldRole::SaveLevel);
    t.field("NextLevel", &LoadScene::NextLevel).as(FieldRole::SceneName);
    t.field("ThisLevel", &LoadScene::ThisLevel).as(FieldRole::ThisLevel);
    t.private_field("PlayerInRange", &LoadScene::PlayerInRange);
    t.field("_SeeDoorAnim", &LoadScene::_SeeDoorAnim);
    t.field("_BlackOffAnim", &LoadScene::_BlackOffAnim);
    t.field("OpenDoorSound", &LoadScene::OpenDoorSound).as(ShownInRun{});
    t.sequence("LoadLevel", &LoadScene::LoadLevel);
    t.plays("_SeeDoorAnim", {See});
    t.plays("_BlackOffAnim", {Off});
}

// ---- LoadExit ----

void LoadExit::tapped()
{
    if (!pointer_down(*this))
        return;
    require_set(_BlackOffAnim);
    store_place_keys(engine().store(),
                     {{keys::SaveLevel, SaveLevel}, {keys::NextLevel, NextLevel}, {keys::ThisLevel, ThisLevel}});
    start_sequence(&LoadExit::LoadLevel);
}

Sequence LoadExit::LoadLevel()
{
    _BlackOffAnim->play(Off);
    co_await wait(1);
    engine().load_scene(NextLevel);
}

void LoadExit::describe(TypeBuilder<LoadExit>& t)
{
    t.declare(Summary{"a button or exit that works from anywhere; loads 1 s later"});
    t.field("SaveLevel", &LoadExit::SaveLevel).as(FieldRole::SaveLevel);
    t.field("NextLevel", &LoadExit::NextLevel).as(FieldRole::SceneName);
    t.field("ThisLevel", &LoadExit::ThisLevel).as(FieldRole::ThisLevel);
    t.field("_BlackOffAnim", &LoadExit::_BlackOffAnim);
    t.sequence("LoadLevel", &LoadExit::LoadLevel);
    t.plays("_BlackOffAnim", {Off});
}

// ---- LoadMenu ----

// "SaveLevel" stays as the last door left it, so a later continue returns there.
void LoadMenu::tapped()
{
    if (!pointer_down(*this))
        return;
    require_set(ButtonSound, _BlackOffAnim);
    store_place_keys(engine().store(), {{keys::NextLevel, NextLevel}, {keys::ThisLevel, ThisLevel}});
    start_sequence(&LoadMenu::LoadLevel);
}

Sequence LoadMenu::LoadLevel()
{
    ButtonSound->show();
    _BlackOffAnim->play(Off);
    co_await wait(1);
    engine().load_scene(NextLevel);
}

void LoadMenu::describe(TypeBuilder<LoadMenu>& t)
{
    t.declare(Summary{"a button that leaves without moving the continue point; loads 1 s later"});
    t.field("NextLevel", &LoadMenu::NextLevel).as(FieldRole::SceneName);
    t.field("ThisLevel", &LoadMenu::ThisLevel).as(FieldRole::ThisLevel);
    t.field("ButtonSound", &LoadMenu::ButtonSound).as(ShownInRun{});
    t.field("_BlackOffAnim", &LoadMenu::_BlackOffAnim);
    t.sequence("LoadLevel", &LoadMenu::LoadLevel);
    t.plays("_BlackOffAnim", {Off});
}

// ---- LoadNextLevel ----

void LoadNextLevel::awake() { engine().display().keep_awake(); }

// Every physics step with an "Item" inside starts a further run, the step of its entry included; the first
// run to finish loads the scene and so ends the others.
void LoadNextLevel::start_while_item(const Object& other)
{
    if (other.tag() == tags::Item)
        start_sequence(&LoadNextLevel::Load);
}

void LoadNextLevel::trigger_enter(Object& other) { start_while_item(other); }
void LoadNextLevel::trigger_stay(Object& other) { start_while_item(other); }

Sequence LoadNextLevel::Load()
{
    co_await wait(static_cast<double>(TimeDelayOff));
    _BlackAnim->play(Off);
    co_await wait(static_cast<double>(TimeDelayNext));
    engine().load_scene(NameLevel);
}

void LoadNextLevel::describe(TypeBuilder<LoadNextLevel>& t)
{
    t.declare(Summary{"a trigger area that leaves by itself while an \"Item\" is inside, after two delays"});
    t.field("NameLevel", &LoadNextLevel::NameLevel).as(FieldRole::SceneName);
    t.field("TimeDelayOff", &LoadNextLevel::TimeDelayOff);
    t.field("TimeDelayNext", &LoadNextLevel::TimeDelayNext);
    t.field("_BlackAnim", &LoadNextLevel::_BlackAnim);
    t.sequence("Load", &LoadNextLevel::Load);
    t.plays("_BlackAnim", {Off});
}

} // namespace ts
