#pragma once

#include <string>

#include "engine/game.hpp"
#include "game/base/game_manager.hpp"

// The scene flow of a game of the author's own: a main menu whose Continue goes to any scene the data lists,
// and a cutscene that plays the author's own states on the author's own animators.

namespace ts {

// ---- StartMenu: the main menu's buttons; Continue loads any scene of its list, a new game resets its keys ----
class StartMenu : public Component {
public:
    Ref<Animator> _BlackAnim;
    std::string StartLevel;
    Ref<Object> ButtonSound;
    List<std::string> ContinueScenes;
    List<std::string> NewGameKeys;
    List<int> NewGameValues;

    void start() override;
    void Continue();
    void NewGame();
    void Exit();
    static void describe(TypeBuilder<StartMenu>& t);

private:
    Sequence ContinueTime();
    Sequence StartT();
    void click();
};

// ---- StatesCutscene: what the two cutscenes of the data's own states share: the steps, the record, the way on ----
class StatesCutscene : public Component {
public:
    bool HoldPlayer = false;
    List<Ref<Animator>> Animators;
    List<std::string> States;
    List<float> Waits;
    std::string DoneKey;
    std::string SaveLevel;
    std::string NextLevel;
    std::string ThisLevel;
    Ref<Animator> _BlackAnim;

    void start() override;

protected:
    bool Played = false;
    Ref<GameManager> _GameManager;
    Sequence Play();
    /// Starts the steps once per visit; every step's fields are checked before the first one runs.
    void begin();
    template <class T> static void describe_steps(TypeBuilder<T>& t);

private:
    void check_steps() const;
};

// ---- PlayCutscene: the data's own states played in turn when an object of StartTag walks in; once ----
class PlayCutscene : public StatesCutscene {
public:
    std::string StartTag = "Player";

    void trigger_enter(Object& other) override;
    static void describe(TypeBuilder<PlayCutscene>& t);
};

// ---- PlayAtStart: the data's own states played in turn as the scene starts (a title card, the credits) ----
class PlayAtStart : public StatesCutscene {
public:
    void start() override;
    static void describe(TypeBuilder<PlayAtStart>& t);
};

} // namespace ts
