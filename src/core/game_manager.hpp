#pragma once

#include <string>

#include "platform/game.hpp"

namespace ts {

enum class GameState : int { InGame = 0, PouseGame = 1, GameOver = 2, InCutScene = 3 };

extern const EnumInfo GameStateInfo;

/// Holds the one game state of the running scene and owns the pause menu.
class GameManager : public Component {
public:
    GameState CurrentState = GameState::InGame;
    Ref<Object> PouseMenu;

    /// Used by the in-scene cutscenes to hold the state and hand it back.
    void GetState(GameState State);
    void Btn_Continue();
    /// Leaves for the main menu; the time scale stays as it is until the menu starts.
    void Btn_MainMenu(std::string NameLvl);

    void start() override;
    void update() override;

    static void describe(TypeBuilder<GameManager>& t);

private:
    void Refresh();
};

} // namespace ts
