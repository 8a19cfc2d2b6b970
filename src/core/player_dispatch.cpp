// The dispatch of Player: what happens when the player reaches the tapped object or is tapped again on
// the object it stands at.

#include "core/player.hpp"
#include "core/tags.hpp"
#include "items/pickups.hpp"
#include "items/use_targets.hpp"

namespace ts {

namespace {
// The scenes put the named component on every object of the tag; a missing one is a configuration error.
template <class T> T& carried(Object& o, const char* type)
{
    T* c = o.get_component<T>();
    if (!c)
        raise_config_error(nullptr, "", -1, "object \"" + o.id() + "\" tagged \"" + o.tag() + "\" carries no " + type);
    return *c;
}
} // namespace

void Player::stop()
{
    _Animator->set_flag(player_anim::Walk, false);
    _Animator->set_flag(player_anim::Run, false);
    CurrentSpeed = 0;
    Move = false;
    StepSound1->hide();
    StepSound2->hide();
}

void Player::wrong_item()
{
    _GetKey->Disable();
    ShowDialog();
}

// Every row tests the tag anew and every matching row runs; in each, the operation comes first, then the
// look or reach animation, then DontMove.
void Player::SndDialog()
{
    const bool selected = _GetKey->KeyPressed;
    Object* hit = Hit.get();
    auto is = [&](std::string_view tag) { return hit && hit->tag() == tag; };
    auto matches = [&](int number) { return number == _GetKey->KeyPressedNumber; };
    auto act = [&](auto&& operation, Sequence (Player::*animation)()) {
        operation();
        start_sequence(animation);
        DontMove = true;
    };

    if (selected) {
        if (is(tags::Item))
            wrong_item();
        if (is(tags::Ui))
            stop();
        if (is(tags::UseKey)) {
            auto& t = carried<UseKey>(*hit, "UseKey");
            matches(t.Number) ? act([&] { t.Use(); }, &Player::SeeAnimate) : wrong_item();
        }
        if (is(tags::UseKey2)) {
            auto& t = carried<UseKey2>(*hit, "UseKey2");
            matches(t.Number) ? act([&] { t.Use2(); }, &Player::SeeAnimate) : wrong_item();
        }
        if (is(tags::UseKey8)) {
            auto& t = carried<UseKey8>(*hit, "UseKey8");
            matches(t.Number) ? act([&] { t.Use8(); }, &Player::SeeAnimate) : wrong_item();
        }
        if (is(tags::UseKeyL)) {
            auto& t = carried<UseKeyL>(*hit, "UseKeyL");
            matches(t.Number) ? act([&] { t.Use(); }, &Player::SeeAnimate) : wrong_item();
        }
        if (is(tags::UseKeyG)) {
            auto& t = carried<UseKeyL>(*hit, "UseKeyL");
            matches(t.Number) ? act([&] { t.Use(); }, &Player::GetAnimate) : wrong_item();
        }
        if (is(tags::UseKeyLearn)) {
            auto& t = carried<UseKeyLearn>(*hit, "UseKeyLearn");
            matches(t.Number) ? act([&] { t.UseLearn(); }, &Player::SeeAnimate) : wrong_item();
        }
    } else {
        if (is(tags::Ui))
            stop();
        if (is(tags::Item))
            act([&] { carried<SendDialogs>(*hit, "SendDialogs").SND(); }, &Player::SeeAnimate);
        if (is(tags::Key))
            act([&] { carried<SendKey>(*hit, "SendKey").Get(); }, &Player::GetAnimate);
        if (is(tags::Key2))
            act([&] { carried<SendKey2>(*hit, "SendKey2").Get(); }, &Player::GetAnimate);
        if (is(tags::KeyL))
            act([&] { carried<SendKey2>(*hit, "SendKey2").Get(); }, &Player::GetAnimate);
        if (is(tags::Key8))
            act([&] { carried<SendKey8>(*hit, "SendKey8").Get(); }, &Player::GetAnimate);
        if (is(tags::KeyLearn))
            act([&] { carried<SendKey2Learn>(*hit, "SendKey2Learn").Get(); }, &Player::GetAnimate);
        if (is(tags::UseKey))
            act([&] { carried<UseKey>(*hit, "UseKey").Use(); }, &Player::SeeAnimate);
        if (is(tags::UseKeyL))
            act([&] { carried<UseKeyL>(*hit, "UseKeyL").Use(); }, &Player::SeeAnimate);
        if (is(tags::UseKeyG))
            act([&] { carried<UseKeyL>(*hit, "UseKeyL").Use(); }, &Player::SeeAnimate);
        if (is(tags::UseKey2))
            act([&] { carried<UseKey2>(*hit, "UseKey2").Use2(); }, &Player::SeeAnimate);
        if (is(tags::UseKey8))
            act([&] { carried<UseKey8>(*hit, "UseKey8").Use8(); }, &Player::SeeAnimate);
        if (is(tags::UseKeyLearn))
            act([&] { carried<UseKeyLearn>(*hit, "UseKeyLearn").UseLearn(); }, &Player::SeeAnimate);
    }
    if (is(tags::ItemClick))
        DontMove = true;
}

// An empty list, or an index past it, says nothing and leaves the box alone.
void Player::ShowDialog()
{
    if (write_next_line(*_GetDialogs, Dialogs, NumberDialogs))
        _GetDialogs->Restart();
}

// The height of the tap picks the animation; a tap exactly at a threshold plays none.
Sequence Player::SeeAnimate()
{
    if (Target.y < MinYPosition)
        _Animator->play(player_anim::SeeDown);
    if (Target.y > MinYPosition && Target.y < MaxYPosition)
        _Animator->play(player_anim::See);
    if (Target.y > MaxYPosition)
        _Animator->play(player_anim::SeeUp);
    co_return;
}

Sequence Player::GetAnimate()
{
    if (Target.y < MinYPosition)
        _Animator->play(player_anim::GetDown);
    if (Target.y > MinYPosition && Target.y < MaxYPosition)
        _Animator->play(player_anim::Get);
    if (Target.y > MaxYPosition)
        _Animator->play(player_anim::GetUp);
    co_return;
}

} // namespace ts
