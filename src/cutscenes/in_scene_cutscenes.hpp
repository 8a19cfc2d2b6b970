#pragma once

#include "core/game_manager.hpp"
#include "platform/game.hpp"

namespace ts {

// ---- CutsceneRoom0: the player's scene in the first room; holds InCutScene, hands back InGame, keeps no record ----
class CutsceneRoom0 : public Component {
public:
    Ref<Animator> _CameraAnim;
    Ref<Animator> _PlayerAnim;

private:
    Ref<GameManager> _GameManager;

public:
    Ref<Object> Player0Dialog1;
    Ref<Object> Player0Dialog2;
    Ref<Object> CutsceneObj;
    Ref<Object> SoundEffect;
    Ref<Object> SoundEffect2;

    Sequence CutSceneRoom0();

    void start() override;
    void trigger_enter(Object& other) override;
    static void describe(TypeBuilder<CutsceneRoom0>& t);
};

// ---- CutsceneRoof: the player's scene on the roof, once per game ("CutsceneRoof"); holds InCutScene ----
class CutsceneRoof : public Component {
public:
    Ref<Animator> _CameraAnim;
    Ref<Animator> _PlayerAnim;

private:
    Ref<GameManager> _GameManager;

public:
    Ref<Object> SoundEffect;
    Ref<Object> RoofDoor;
    Ref<Object> CutsceneRoofObj;

    Sequence CutSceneRof();

    void awake() override;
    void start() override;
    void trigger_enter(Object& other) override;
    static void describe(TypeBuilder<CutsceneRoof>& t);
};

} // namespace ts
