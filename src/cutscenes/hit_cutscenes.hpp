#pragma once

#include <string>

#include "platform/game.hpp"

namespace ts {

// ---- CutSceneHit: the player is hit; place keys only in the third step, with the lock ----
class CutSceneHit : public Component {
public:
    std::string SaveLevel;
    std::string NextLevel;
    std::string ThisLevel;
    Ref<Animator> _CameraAnim;
    Ref<Animator> _PlayerAnim;
    Ref<Animator> _BlackOffAnim;
    int LevelTime = 0;
    Ref<Object> SceneSound;
    Ref<Object> LockSound;

    Sequence CutSceneH();

    void awake() override;
    void trigger_enter(Object& other) override;
    static void describe(TypeBuilder<CutSceneHit>& t);
};

// ---- CutSceneHitBalcon: the hit on the balcony, with thunder and glass; fixed waits only ----
class CutSceneHitBalcon : public Component {
public:
    std::string SaveLevel;
    std::string NextLevel;
    std::string ThisLevel;
    Ref<Animator> _CameraAnim;
    Ref<Animator> _PlayerAnim;
    Ref<Animator> _BlackOffAnim;
    Ref<Object> GlassBrokeSound;
    Ref<Object> ThunderSound;
    Ref<Object> SceneSound;

    Sequence CutSceneHW();

    void awake() override;
    void trigger_enter(Object& other) override;
    static void describe(TypeBuilder<CutSceneHitBalcon>& t);
};

// ---- CutSceneHitW: the hit in the washroom; first sets the shower as "SaveShowerOnOff" has it ----
class CutSceneHitW : public Component {
public:
    std::string SaveLevel;
    std::string NextLevel;
    std::string ThisLevel;
    Ref<Animator> _CameraAnim;
    Ref<Animator> _PlayerAnim;
    Ref<Animator> _BlackOffAnim;
    int LevelTime = 0;
    Ref<Object> GlassBrokeSound;
    Ref<Object> ShowerParticleUp;
    Ref<Object> ShowerSound;
    Ref<Object> SceneSound;

    Sequence CutSceneHW();

    void awake() override;
    void trigger_enter(Object& other) override;
    static void describe(TypeBuilder<CutSceneHitW>& t);

private:
    void set_shower();
};

// ---- CutSceneExit: the second character leaves by the exit door; steps twice, gunfire, door ----
class CutSceneExit : public Component {
public:
    std::string SaveLevel;
    std::string NextLevel;
    std::string ThisLevel;
    Ref<Animator> _CameraAnim;
    Ref<Animator> _PlayerGAnim;
    Ref<Animator> _BlackOffAnim;
    Ref<Object> Mp5Sound;
    Ref<Object> StepSound;
    Ref<Object> DoorSound;
    int BlackTime = 0;
    int LevelTime = 0;

    Sequence CutSceneE();

    void awake() override;
    void trigger_enter(Object& other) override;
    static void describe(TypeBuilder<CutSceneExit>& t);
};

} // namespace ts
