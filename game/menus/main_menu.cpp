#include "game/menus/main_menu.hpp"

#include <string>

#include "engine/reflect/names.hpp"
#include "game/base/component_helpers.hpp"
#include "game/base/type_notes.hpp"
#include "game/names/keys.hpp"
#include "game/names/scenes.hpp"
#include "game/rooms/new_game.hpp"

namespace ts {

namespace {
constexpr std::string_view Off = "Off";
} // namespace

// The menu may be reached from the pause menu, which left time standing still.
void UiManager::start() { engine().set_time_scale(1); }

void UiManager::Continue() { start_sequence(&UiManager::ContinueTime); }

void UiManager::LoadScene()
{
    require_set(_BlackAnim, ButtonSound); // before the store is reset
    reset_for_new_game(engine().store());
    start_sequence(&UiManager::StartT);
}

void UiManager::About() { start_sequence(&UiManager::StartAbout); }

// No fade and no wait: the click sound is shown and the application quits at once.
void UiManager::Exit()
{
    ButtonSound->show();
    engine().quit();
}

Sequence UiManager::StartT()
{
    require_set(_BlackAnim, ButtonSound);
    _BlackAnim->play(Off);
    ButtonSound->show();
    co_await wait(3);
    engine().load_scene(StartLevel);
}

Sequence UiManager::StartAbout()
{
    require_set(_BlackAnim, ButtonSound);
    _BlackAnim->play(Off);
    ButtonSound->show();
    co_await wait(3);
    engine().load_scene(scenes::AboutMenu);
}

// A place outside the list that is not empty either (another letter case, a spot's name) loads nothing: the
// menu stays behind the fade, and the refusal is reported.
Sequence UiManager::ContinueTime()
{
    require_set(_BlackAnim, ButtonSound);
    _BlackAnim->play(Off);
    ButtonSound->show();
    co_await wait(2);
    const std::string saved = engine().store().get_text(keys::SaveLevel);
    for (std::string_view name : scenes::Continuable) {
        if (saved == name) {
            engine().load_scene(name);
            co_return;
        }
    }
    if (saved.empty() || saved == "0")
        LoadScene();
    else
        engine().report("continue refused: \"" + std::string(keys::SaveLevel) + "\" holds \"" + saved +
                        "\", which is not a place to continue in (" + joined(scenes::Continuable) +
                        "); the menu stays");
}

void UiManager::describe(TypeBuilder<UiManager>& t)
{
    t.declare(Summary{"the main menu's buttons: continue the saved game, start a new one, the about screen, quit"});
    t.declare(LoadsScene{scenes::AboutMenu, "for its about button"});
    t.field("_BlackAnim", &UiManager::_BlackAnim);
    t.field("StartLevel", &UiManager::StartLevel).as(FieldRole::SceneName);
    t.field("ButtonSound", &UiManager::ButtonSound).as(ShownInRun{});
    t.op("Continue", &UiManager::Continue);
    t.op("LoadScene", &UiManager::LoadScene);
    t.op("About", &UiManager::About);
    t.op("Exit", &UiManager::Exit);
    t.sequence("StartT", &UiManager::StartT);
    t.sequence("StartAbout", &UiManager::StartAbout);
    t.sequence("ContinueTime", &UiManager::ContinueTime);
    t.plays("_BlackAnim", {Off});
}

} // namespace ts
