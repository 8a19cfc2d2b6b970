#include "game/authored/data_flow.hpp"

#include <cmath>

#include "engine/reflect/names.hpp"
#include "game/authored/data_notes.hpp"
#include "game/base/component_helpers.hpp"
#include "game/base/type_notes.hpp"
#include "game/names/keys.hpp"

namespace ts {

namespace {
constexpr std::string_view Off = "Off";
/// Longer than any step of a cutscene means to be: a day.
constexpr float kLongestWait = 86400;
} // namespace

// ---- StartMenu ----

// The menu may be reached from the pause menu, which left time standing still.
void StartMenu::start() { engine().set_time_scale(1); }

void StartMenu::click()
{
    _BlackAnim->play(Off);
    if (ButtonSound.is_set())
        ButtonSound->show();
}

void StartMenu::Continue() { start_sequence(&StartMenu::ContinueTime); }

// Every key is checked before the first is written: a list mistake leaves the saved game as it was.
void StartMenu::NewGame()
{
    if (NewGameKeys.size() != NewGameValues.size())
        raise_config_error(this, "NewGameValues", -1,
                           "has " + std::to_string(NewGameValues.size()) + " entries for the " +
                               std::to_string(NewGameKeys.size()) + " of \"NewGameKeys\"; they run side by side");
    require_set(_BlackAnim); // the fade, looked up before the store is reset
    Store& store = engine().store();
    for (int i = 0; i < NewGameKeys.size(); ++i)
        store.set_int(NewGameKeys.at(i), NewGameValues.at(i));
    store.set_int(keys::SaveLevel, 0);
    store.set_int(keys::ThisLevel, 0);
    start_sequence(&StartMenu::StartT);
}

void StartMenu::Exit()
{
    if (ButtonSound.is_set())
        ButtonSound->show();
    engine().quit();
}

Sequence StartMenu::StartT()
{
    click();
    co_await wait(1.5);
    engine().load_scene(StartLevel);
}

// A saved place outside the list loads nothing: the menu stays behind the fade, and the refusal is reported.
Sequence StartMenu::ContinueTime()
{
    click();
    co_await wait(1.5);
    const std::string saved = engine().store().get_text(keys::SaveLevel);
    for (const std::string& name : ContinueScenes)
        if (!saved.empty() && saved == name) {
            engine().load_scene(name);
            co_return;
        }
    if (saved.empty() || saved == "0") {
        NewGame();
        co_return;
    }
    engine().report("continue refused: \"" + std::string(keys::SaveLevel) + "\" holds \"" + saved +
                    "\", which is not in the menu's \"ContinueScenes\" (" + joined(ContinueScenes.items()) +
                    "); the menu stays");
}

void StartMenu::describe(TypeBuilder<StartMenu>& t)
{
    t.declare(OwnGameType{});
    t.declare(Summary{"the main menu's buttons; Continue loads any scene of its list, a new game writes its keys"});
    t.field("_BlackAnim", &StartMenu::_BlackAnim).as(Does{"the fader; plays \"Off\" on each button"});
    t.field("StartLevel", &StartMenu::StartLevel)
        .as(FieldRole::SceneName)
        .as(Does{"the scene a new game loads, 1.5 s after its keys are written"});
    t.field("ButtonSound", &StartMenu::ButtonSound)
        .as(FieldRole::Optional)
        .as(ShownInRun{})
        .as(Does{"shown on each button"});
    t.field("ContinueScenes", &StartMenu::ContinueScenes)
        .as(Does{"the rooms Continue may load: \"SaveLevel\" naming one loads it 1.5 s later; empty or \"0\" "
                 "starts a new game; any other value is refused and the menu stays"});
    t.field("NewGameKeys", &StartMenu::NewGameKeys)
        .as(Does{"the keys a new game writes (every item's key, every DoneKey), with \"SaveLevel\" and "
                 "\"ThisLevel\" as 0"});
    t.field("NewGameValues", &StartMenu::NewGameValues).as(Does{"the value of each of NewGameKeys"});
    t.op("Continue", &StartMenu::Continue);
    t.op("NewGame", &StartMenu::NewGame);
    t.op("Exit", &StartMenu::Exit);
    t.sequence("StartT", &StartMenu::StartT);
    t.sequence("ContinueTime", &StartMenu::ContinueTime);
    t.plays("_BlackAnim", {Off});
}

// ---- StatesCutscene ----

void StatesCutscene::start()
{
    if (HoldPlayer)
        find_at_start(*this, _GameManager, "_GameManager");
}

// A second entry while it plays, or after, starts nothing: the cutscene plays once per visit.
void StatesCutscene::begin()
{
    if (Played)
        return;
    check_steps();
    Played = true;
    start_sequence(&StatesCutscene::Play);
}

void StatesCutscene::check_steps() const
{
    if (Animators.size() != States.size() || Animators.size() != Waits.size())
        raise_config_error(this, "Waits", -1,
                           "\"Animators\", \"States\" and \"Waits\" run side by side but have " +
                               std::to_string(Animators.size()) + ", " + std::to_string(States.size()) + " and " +
                               std::to_string(Waits.size()) + " entries");
    for (int i = 0; i < Waits.size(); ++i)
        if (!std::isfinite(Waits.at(i)) || Waits.at(i) < 0 || Waits.at(i) > kLongestWait)
            raise_config_error(this, "Waits", i,
                               "is " + std::to_string(static_cast<double>(Waits.at(i))) + " s, not from 0 to a day");
    for (int i = 0; i < Animators.size(); ++i)
        (void)*Animators.at(i);
    if (!NextLevel.empty())
        (void)*_BlackAnim;
    if (HoldPlayer)
        (void)*_GameManager;
}

// The key is stored before the scene changes or the player is let go, so a cutscene seen counts as seen. An
// empty SaveLevel leaves Continue's place as it was.
Sequence StatesCutscene::Play()
{
    if (HoldPlayer)
        _GameManager->GetState(GameState::InCutScene);
    for (int i = 0; i < States.size(); ++i) {
        Animators.at(i)->play(States.at(i));
        co_await wait(Waits.at(i));
    }
    if (!DoneKey.empty())
        engine().store().set_int(DoneKey, 1);
    if (!NextLevel.empty()) {
        if (!SaveLevel.empty())
            engine().store().set_text(keys::SaveLevel, SaveLevel);
        store_place_keys(engine().store(), {{keys::NextLevel, NextLevel}, {keys::ThisLevel, ThisLevel}});
        _BlackAnim->play(Off);
        co_await wait(1);
        engine().load_scene(NextLevel);
        co_return;
    }
    if (HoldPlayer)
        _GameManager->GetState(GameState::InGame);
}

template <class T> void StatesCutscene::describe_steps(TypeBuilder<T>& t)
{
    t.field("HoldPlayer", &StatesCutscene::HoldPlayer)
        .as(Does{"true: the scene's GameManager holds \"InCutScene\" while it plays (the player stands still) "
                 "and gives \"InGame\" back at its end, unless it loads a scene"});
    t.field("Animators", &StatesCutscene::Animators).as(Does{"step i plays States[i] on Animators[i] ..."});
    t.field("States", &StatesCutscene::States).as(Does{"... a state that animator defines ..."});
    t.field("Waits", &StatesCutscene::Waits).as(Does{"... then waits Waits[i] seconds (0 to a day)"});
    t.field("DoneKey", &StatesCutscene::DoneKey)
        .as(Does{"stored as 1 after the last step (empty: none); a room's PlayedKeys hides it next time"});
    t.field("SaveLevel", &StatesCutscene::SaveLevel)
        .as(Does{"stored under \"SaveLevel\" before NextLevel loads; empty leaves Continue's place as it is"});
    t.field("NextLevel", &StatesCutscene::NextLevel)
        .as(Does{"after the steps: fade and load this scene 1 s later; empty stays in the scene"});
    t.field("ThisLevel", &StatesCutscene::ThisLevel)
        .as(Does{"stored under \"ThisLevel\" before NextLevel loads: the departure the next room answers"});
    t.field("_BlackAnim", &StatesCutscene::_BlackAnim)
        .as(FieldRole::Optional)
        .as(Does{"the fader, needed with NextLevel; plays \"Off\""});
    t.private_field("Played", &StatesCutscene::Played).as(Does{"set once it has begun in this visit"});
    t.sequence("Play", &StatesCutscene::Play);
}

// ---- PlayCutscene ----

void PlayCutscene::trigger_enter(Object& other)
{
    if (other.tag() == StartTag)
        begin();
}

void PlayCutscene::describe(TypeBuilder<PlayCutscene>& t)
{
    t.declare(OwnGameType{});
    t.declare(Summary{"the data's own states played in turn when an object of StartTag walks in, once; then "
                      "stays or loads NextLevel"});
    t.field("StartTag", &PlayCutscene::StartTag)
        .as(Does{"the tag of the object whose entry into the trigger collider starts it"});
    describe_steps(t);
}

// ---- PlayAtStart ----

void PlayAtStart::start()
{
    StatesCutscene::start();
    begin();
}

void PlayAtStart::describe(TypeBuilder<PlayAtStart>& t)
{
    t.declare(OwnGameType{});
    t.declare(Summary{"the data's own states played in turn as the scene starts (a title card, the credits); then "
                      "stays or loads NextLevel"});
    describe_steps(t);
}

} // namespace ts
