#pragma once

#include <string>

#include "engine/game.hpp"
#include "game/base/game_manager.hpp"
#include "game/items/get_key.hpp"
#include "game/speech/dialogs.hpp"

namespace ts {

/// The player's animator vocabulary.
namespace player_anim {
inline constexpr std::string_view Idle = "Idle";
inline constexpr std::string_view Walk = "Walk";
inline constexpr std::string_view Run = "Run";
inline constexpr std::string_view See = "See";
inline constexpr std::string_view SeeUp = "SeeUp";
inline constexpr std::string_view SeeDown = "SeeDown";
inline constexpr std::string_view Get = "Get";
inline constexpr std::string_view GetUp = "GetUp";
inline constexpr std::string_view GetDown = "GetDown";
} // namespace player_anim

/// The player character: turns a tap into a walk along the floor, and on reaching the tapped object hands
/// over to the dispatch, which examines, takes or uses on it by its tag.
class Player : public Component {
public:
    bool Move = false;
    bool DontMove = false;
    bool PlayerInItem = false;
    /// Name of the last tapped object not tagged "Ui"; reads as empty for none.
    std::string ObjectName;

private:
    /// ObjectName names an object; clear for none (after a tap on empty space), which no name equals, the
    /// empty one included.
    bool named_ = false;
    /// The object found by the last accepted tap's point query, or none.
    Ref<Object> Hit;
    float CurrentSpeed = 0;

public:
    float Speed = 0;
    float RunSpeed = 0;

private:
    Ref<Animator> _Animator;
    Ref<GetKey> _GetKey;
    Ref<GameManager> _GameManager;
    Ref<GetDialogs> _GetDialogs;

public:
    float MinYPosition = 0;
    float MaxYPosition = 0;
    Vec2 Target{};
    List<std::string> Dialogs;

private:
    int NumberDialogs = 0;

public:
    Ref<Object> StepSound1;
    Ref<Object> StepSound2;

    /// Whether this frame's update takes the tap (walks or acts on it): the game in normal play, now and when
    /// the tap arrived, and the player not busy. Read by objects that explain a tap they leave to the player.
    bool takes_tap() const;
    /// Acts on the object of the last accepted tap, by its tag and the inventory selection.
    void SndDialog();
    /// Speaks the next wrong-item line.
    void ShowDialog();
    /// The look and reach animations, by the height of the tap.
    Sequence SeeAnimate();
    Sequence GetAnimate();

    void start() override;
    void update() override;
    void trigger_enter(Object& other) override;
    void trigger_stay(Object& other) override;
    void collision_enter(Object& other) override;

    static void describe(TypeBuilder<Player>& t);

private:
    void handle_tap(const Tap& tap);
    /// Whether `o` bears the name of the last tapped object; never after a tap on empty space.
    bool bears_object_name(const Object& o) const { return named_ && o.name() == ObjectName; }
    void walk();
    void stop();
    void wrong_item();
    /// Writes why this frame's tap is not the player's to act on, when traced.
    void trace_ignored_tap(GameState state) const;
    /// With tracing on, why walking to `hit` will do nothing: a tag nothing answers, colliders that never meet
    /// in y, or a collider the player already stands in, which the first tap only stops the player at.
    void trace_reach(const Object& hit) const;
    /// The animation the last dispatch started, named for the trace while it keeps the player busy.
    const char* busy_with_ = nullptr;
};

} // namespace ts
