#include "core/game_manager.hpp"

namespace ts {

const EnumInfo GameStateInfo{"GameState", {{"InGame", 0}, {"PouseGame", 1}, {"GameOver", 2}, {"InCutScene", 3}}};

void GameManager::GetState(GameState State)
{
    CurrentState = State;
    Refresh();
}

void GameManager::Btn_Continue()
{
    CurrentState = GameState::InGame;
    Refresh();
}

void GameManager::Btn_MainMenu(std::string NameLvl) { engine().load_scene(NameLvl); }

void GameManager::start() { Refresh(); }

// The back key only ever pauses; resuming is the pause menu's business.
void GameManager::update()
{
    if (engine().input.back_pressed) {
        CurrentState = GameState::PouseGame;
        Refresh();
    }
}

void GameManager::Refresh()
{
    switch (CurrentState) {
    case GameState::PouseGame:
        engine().set_time_scale(0);
        PouseMenu->show();
        break;
    case GameState::InGame:
        engine().set_time_scale(1);
        PouseMenu->hide();
        break;
    case GameState::GameOver:
    case GameState::InCutScene:
        break;
    }
}

void GameManager::describe(TypeBuilder<GameManager>& t)
{
    t.field("CurrentState", &GameManager::CurrentState, GameStateInfo);
    t.field("PouseMenu", &GameManager::PouseMenu);
    t.op("GetState", &GameManager::GetState, &GameStateInfo);
    t.op("Btn_Continue", &GameManager::Btn_Continue);
    t.op("Btn_MainMenu", &GameManager::Btn_MainMenu);
}

} // namespace ts
