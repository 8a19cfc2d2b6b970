// The dispatch of Player: what happens when the player reaches the tapped object or is tapped again on
// the object it stands at.

#include "game/base/component_helpers.hpp"
#include "game/base/type_notes.hpp"
#include "game/base/why.hpp"
#include "game/names/tags.hpp"
#include "game/player/dispatch_table.hpp"
#include "game/player/player.hpp"

namespace ts {

namespace {
// The scenes put the row's component on every object of the tag; a missing one is a configuration error.
Component& carried(Object& o, std::string_view type)
{
    for (const auto& c : o.components())
        if (c->type().name == type)
            return *c;
    raise_config_error(nullptr, "", -1,
                       "object \"" + o.id() + "\" tagged \"" + o.tag() + "\" carries no " + std::string(type));
}

void call(Component& c, std::string_view operation)
{
    const OperationInfo* op = c.type().find_operation(operation);
    if (!op)
        raise_config_error(&c, "", -1, "no operation " + std::string(operation));
    op->invoke(c, {});
}

/// The item a use target opens with: its slot number field.
int item_of(Component& c)
{
    for (const FieldInfo& f : c.type().fields)
        if (const FieldRole* role = f.note<FieldRole>(); role && *role == FieldRole::SlotNumber)
            return f.as<FieldKind::Int>(c);
    raise_config_error(&c, "", -1, "this component describes no slot number");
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

// The box is looked up before the selection is cleared, so a scene without one changes nothing.
void Player::wrong_item()
{
    require_set(_GetDialogs);
    _GetKey->Disable();
    ShowDialog();
}

// A tag names at most one row of the table; the row's operation comes first, then the look or reach animation,
// then DontMove.
void Player::SndDialog()
{
    const bool selected = _GetKey->KeyPressed;
    Object* hit = Hit.get();
    auto is = [&](std::string_view tag) { return hit && hit->tag() == tag; };

    if (is(tags::Ui))
        stop();
    if (selected && is(tags::Item)) {
        trace_tap_not_acted_on(engine(), *hit, [&] {
            return "item " + std::to_string(_GetKey->KeyPressedNumber) + " selected; a tagged \"" +
                   std::string(tags::Item) + "\" object takes no item";
        });
        wrong_item();
    }
    if (const DispatchRow* row = hit ? dispatch_row(hit->tag()) : nullptr) {
        if (Sequence(Player::*animation)() = selected ? row->with_item : row->with_none) {
            Component& target = carried(*hit, row->component);
            if (selected && item_of(target) != _GetKey->KeyPressedNumber) {
                trace_tap_not_acted_on(target, [&] {
                    return "item " + std::to_string(_GetKey->KeyPressedNumber) + " selected, " +
                           std::string(row->component) + " expects item " + std::to_string(item_of(target));
                });
                wrong_item();
            } else {
                call(target, row->operation);
                start_sequence(animation);
                DontMove = true;
                busy_with_ = animation == &Player::SeeAnimate ? "SeeAnimate" : "GetAnimate";
            }
        } else if (!(selected && is(tags::Item))) { // that one is explained above
            trace_tap_not_acted_on(engine(), *hit, [&] {
                return selected ? "item " + std::to_string(_GetKey->KeyPressedNumber) + " selected; " +
                                      std::string(row->component) + " is used with no item selected"
                                : std::string(row->component) + " needs an item selected";
            });
        }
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
