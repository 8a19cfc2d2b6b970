#include "game/menus/endings.hpp"

#include "game/base/component_helpers.hpp"
#include "game/base/starts_on_tag.hpp"
#include "game/base/type_notes.hpp"
#include "game/names/keys.hpp"
#include "game/names/tags.hpp"

namespace ts {

namespace {
constexpr std::string_view Off = "Off";
} // namespace

// ---- GameEscape ----

void GameEscape::update()
{
    if (engine().input.back_pressed)
        start_sequence(&GameEscape::Escape);
}

Sequence GameEscape::Escape()
{
    _BlackAnim->play(Off);
    co_await wait(2);
    engine().load_scene(NextLevel);
}

void GameEscape::describe(TypeBuilder<GameEscape>& t)
{
    t.declare(Summary{"the back key fades out and loads NextLevel 2 s later"});
    t.field("NextLevel", &GameEscape::NextLevel).as(FieldRole::SceneName);
    t.field("_BlackAnim", &GameEscape::_BlackAnim);
    t.sequence("Escape", &GameEscape::Escape);
    t.plays("_BlackAnim", {Off});
}

// ---- EndManager ----

void EndManager::Btn_MainMenu() { start_sequence(&EndManager::EndTime); }

Sequence EndManager::EndTime()
{
    _BlackAnim->play(Off);
    co_await wait(1.5);
    engine().load_scene(BackLevel);
}

void EndManager::describe(TypeBuilder<EndManager>& t)
{
    t.declare(Summary{"a button that fades out and loads BackLevel 1.5 s later"});
    t.field("BackLevel", &EndManager::BackLevel).as(FieldRole::SceneName);
    t.field("_BlackAnim", &EndManager::_BlackAnim);
    t.op("Btn_MainMenu", &EndManager::Btn_MainMenu);
    t.sequence("EndTime", &EndManager::EndTime);
    t.plays("_BlackAnim", {Off});
}

// ---- F ----

void F::Btn_F() { start_sequence(&F::FTime); }

Sequence F::FTime()
{
    _BlackAnim->play(Off);
    co_await wait(1.5);
    engine().load_scene(NameLevel1);
}

void F::describe(TypeBuilder<F>& t)
{
    t.declare(Summary{"a button that fades out and loads NameLevel1 1.5 s later"});
    t.field("_BlackAnim", &F::_BlackAnim);
    t.field("NameLevel1", &F::NameLevel1).as(FieldRole::SceneName);
    t.op("Btn_F", &F::Btn_F);
    t.sequence("FTime", &F::FTime);
    t.plays("_BlackAnim", {Off});
}

// ---- EndMenu ----

void EndMenu::awake() { engine().display().keep_awake(); }

void EndMenu::trigger_enter(Object& other) { start_on_tag(*this, other, &EndMenu::CutSceneEndMenu); }

// The places are recorded at the contact, so quitting during the six seconds that follow keeps them.
Sequence EndMenu::CutSceneEndMenu()
{
    require_set(_BlackOffAnim);
    store_place_keys(engine().store(), {{keys::NextLevel, NextLevel}, {keys::ThisLevel, ThisLevel}});
    co_await wait(4);
    _BlackOffAnim->play(Off);
    co_await wait(2);
    engine().load_scene(NextLevel);
}

void EndMenu::describe(TypeBuilder<EndMenu>& t)
{
    t.declare(Summary{"the ending; records the next place at the contact, loads 6 s later"});
    t.declare(StartsOnTag{tags::Item2});
    t.field("_BlackOffAnim", &EndMenu::_BlackOffAnim);
    t.field("NextLevel", &EndMenu::NextLevel).as(FieldRole::SceneName);
    t.field("ThisLevel", &EndMenu::ThisLevel).as(FieldRole::ThisLevel);
    t.sequence("CutSceneEndMenu", &EndMenu::CutSceneEndMenu);
    t.plays("_BlackOffAnim", {Off});
}

} // namespace ts
