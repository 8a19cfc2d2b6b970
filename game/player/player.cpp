#include "game/player/player.hpp"

#include <algorithm>
#include <cstdio>

#include "game/base/type_notes.hpp"
#include "game/base/why.hpp"
#include "game/names/tags.hpp"
#include "game/player/dispatch_table.hpp"

namespace ts {

using namespace player_anim;

void Player::start()
{
    _Animator.bind(object().animator.get());
    _GetKey.bind(find_first<GetKey>());
    _GameManager.bind(find_first<GameManager>());
    _GetDialogs.bind(find_first<GetDialogs>());
    // A name the scene data gives names an object; an empty one is none.
    named_ = !ObjectName.empty();
}

void Player::update()
{
    // Any state but normal play freezes the player where it stands, without forgetting the walk.
    if (_GameManager->CurrentState != GameState::InGame) {
        _Animator->set_flag(Walk, false);
        _Animator->set_flag(Run, false);
        CurrentSpeed = 0;
        StepSound1->hide();
        StepSound2->hide();
        if (engine().tap())
            trace_ignored_tap(_GameManager->CurrentState);
        return;
    }
    if (_Animator->is_in(Idle)) {
        DontMove = false;
        busy_with_ = nullptr;
    }
    // The tap as the engine took it: the same point and the same pick that reached the tapped object. A tap
    // that arrived while the game was paused is not the player's, even when its button resumed the game.
    if (const Tap* tap = engine().tap(); tap && takes_tap())
        handle_tap(*tap);
    else if (tap)
        trace_ignored_tap(_GameManager->state_at_tap());
    walk();
}

// An Idle animator ends the busy spell at the start of the update, so a tap arriving then is taken.
bool Player::takes_tap() const
{
    return _GameManager && _GameManager->CurrentState == GameState::InGame &&
           _GameManager->state_at_tap() == GameState::InGame && (!DontMove || _Animator->is_in(Idle));
}

void Player::trace_ignored_tap(GameState state) const
{
    trace_tap_not_acted_on(*this, [&] {
        if (state != GameState::InGame) {
            std::string name = "?";
            for (const auto& [n, v] : GameStateInfo.values)
                if (v == static_cast<int>(state))
                    name = n;
            return "game state " + name + ", not InGame";
        }
        std::string why = "player busy (DontMove set)";
        if (busy_with_)
            why += ": " + std::string(busy_with_) + " playing";
        return why + ", state " + _Animator->current_name();
    });
}

void Player::trace_reach(const Object& hit) const
{
    if (PlayerInItem || !object().collider)
        return;
    // A button or a component of its own takes the tap, or waits for the player to walk in: the player only walks.
    const auto& components = hit.components();
    if ((hit.button && hit.button->operation) || std::any_of(components.begin(), components.end(), [](const auto& c) {
            return (c->type().callbacks & (CbTapped | CbTrigger)) != 0;
        }))
        return;
    const DispatchRow* row = dispatch_row(hit.tag());
    if (!row) {
        if (hit.tag() != tags::ItemClick)
            trace_tap_not_acted_on(engine(), hit, [&] {
                return "walking there; nothing answers its tag \"" + hit.tag() + "\" when the player reaches it";
            });
        return;
    }
    // The reach is the contact of the player's collider with any collider bearing the tapped object's name.
    const Box me = object().world_box();
    bool meets_in_y = false, touching = false;
    const Object* shown = nullptr;
    for (const Object* o : object().scene().objects()) {
        if (o->name() != hit.name() || !o->collider || !o->active_in_hierarchy())
            continue;
        const Box b = o->world_box();
        shown = shown ? shown : o;
        if (meet_in_y(b, me)) {
            meets_in_y = true;
            touching = touching || (b.max_x > me.min_x && b.min_x < me.max_x);
        }
    }
    if (!shown)
        return;
    if (!meets_in_y) {
        const Box b = shown->world_box();
        trace_tap_not_acted_on(engine(), hit, [&] {
            return "walking there; the player's collider (" + y_extent(me) + ") never meets its collider (" +
                   y_extent(b) + ") in y, so it is never reached";
        });
    } else if (touching) {
        trace_tap_not_acted_on(engine(), hit, [&] {
            return std::string("the player already stands in its collider, so no contact begins: this tap only "
                               "stops the player there, the next tap on it acts");
        });
    }
}

void Player::handle_tap(const Tap& tap)
{
    Target = tap.world;
    Object* hit = tap.hit;
    Hit.bind(hit);

    if (hit && hit->tag() != tags::Ui) {
        if (!bears_object_name(*hit)) {
            PlayerInItem = false;
            Move = true;
        }
        if (bears_object_name(*hit) && PlayerInItem)
            Move = false;
        ObjectName = hit->name();
        named_ = true;
    }
    if (!hit) {
        trace_tap_not_acted_on(*this, [&] {
            char where[64];
            std::snprintf(where, sizeof where, "(%.2f, %.2f)", tap.world.x, tap.world.y);
            return std::string("no object under ") + where + ", walking there";
        });
        PlayerInItem = false;
        ObjectName.clear();
        named_ = false;
        if (_Animator->is_in(GetDown)) {
            Target.x = object().world_position().x;
            Move = false;
        } else {
            Move = true;
        }
        _GetKey->Disable();
    }
    if (hit && hit->tag() != tags::Ui && engine().tracing())
        trace_reach(*hit);
    // Already standing at the tapped object: act at once.
    if (PlayerInItem && hit && bears_object_name(*hit))
        SndDialog();

    if (Move) {
        if (!_Animator->flag(Walk)) {
            StepSound1->show();
            _Animator->set_flag(Walk, true);
            CurrentSpeed = Speed;
        } else {
            _Animator->set_flag(Run, true);
            CurrentSpeed = RunSpeed;
            StepSound1->hide();
            StepSound2->show();
        }
        float x = object().world_position().x;
        Vec3 scale = object().local_scale;
        if ((Target.x < x && scale.x > 0) || (Target.x > x && scale.x < 0)) {
            scale.x = -scale.x;
            object().set_local_scale(scale);
        }
    }
}

// The walk never turns: it ends as soon as the target is no longer ahead.
void Player::walk()
{
    if (Move) {
        float x = object().world_position().x;
        float sx = object().local_scale.x;
        float step = CurrentSpeed * engine().delta_time();
        if (Target.x > x && sx > 0) {
            object().set_world_x(x + step);
        } else if (Target.x < x && sx < 0) {
            object().set_world_x(x - step);
        } else {
            Move = false;
            StepSound1->hide();
            StepSound2->hide();
        }
        return;
    }
    _Animator->set_flag(Walk, false);
    _Animator->set_flag(Run, false);
    CurrentSpeed = 0;
    StepSound1->hide();
    StepSound2->hide();
}

void Player::trigger_enter(Object& other)
{
    if (!bears_object_name(other))
        return;
    PlayerInItem = true;
    StepSound1->hide();
    Move = false;
    SndDialog();
}

void Player::trigger_stay(Object& other)
{
    if (!bears_object_name(other))
        return;
    PlayerInItem = true;
    Move = false;
    DontMove = true;
}

void Player::collision_enter(Object& other)
{
    if (other.tag() == tags::Wall)
        Move = false;
}

void Player::describe(TypeBuilder<Player>& t)
{
    t.declare(Summary{"the player character: walks to a tapped point and acts on the tapped object by its tag"});
    t.field("Move", &Player::Move);
    t.field("DontMove", &Player::DontMove);
    t.field("PlayerInItem", &Player::PlayerInItem);
    t.field("ObjectName", &Player::ObjectName);
    t.private_field("Hit", &Player::Hit);
    t.private_field("CurrentSpeed", &Player::CurrentSpeed);
    t.field("Speed", &Player::Speed);
    t.field("RunSpeed", &Player::RunSpeed);
    t.private_field("_Animator", &Player::_Animator);
    t.private_field("_GetKey", &Player::_GetKey);
    t.private_field("_GameManager", &Player::_GameManager);
    t.private_field("_GetDialogs", &Player::_GetDialogs);
    t.field("MinYPosition", &Player::MinYPosition);
    t.field("MaxYPosition", &Player::MaxYPosition);
    t.field("Target", &Player::Target);
    t.field("Dialogs", &Player::Dialogs);
    t.private_field("NumberDialogs", &Player::NumberDialogs);
    t.field("StepSound1", &Player::StepSound1).as(ShownInRun{});
    t.field("StepSound2", &Player::StepSound2).as(ShownInRun{});
    t.op("SndDialog", &Player::SndDialog);
    t.op("ShowDialog", &Player::ShowDialog);
    t.sequence("SeeAnimate", &Player::SeeAnimate);
    t.sequence("GetAnimate", &Player::GetAnimate);
    // "Idle" is only tested, never played: without it DontMove would never be released.
    t.plays("", {player_anim::Idle, player_anim::See, player_anim::SeeUp, player_anim::SeeDown, player_anim::Get,
                 player_anim::GetUp, player_anim::GetDown});
}

} // namespace ts
