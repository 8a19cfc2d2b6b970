#pragma once

#include <string_view>

#include "game/names/tags.hpp"
#include "game/player/player.hpp"

// The player's interaction dispatch as data: for each tag, the component the player takes from the tapped
// object, the operation it calls there and the look or reach animation that follows. Player::SndDialog runs
// these rows; the content check and `tapstage types` read them.

namespace ts {

struct DispatchRow {
    std::string_view tag;
    /// The registered name of the component type that every object of the tag must carry.
    std::string_view component;
    /// Its bound operation that the dispatch calls.
    std::string_view operation;
    /// The player's animation with no item selected; null when the row is not taken then.
    Sequence (Player::*with_none)();
    /// The animation while an item is selected, taken only when the selected slot is the component's
    /// `Number` (otherwise the player speaks a wrong-item line); null when the row is not taken then.
    Sequence (Player::*with_item)();
};

inline constexpr DispatchRow dispatch_table[] = {
    {tags::Item, "SendDialogs", "SND", &Player::SeeAnimate, nullptr},
    {tags::Key, "SendKey", "Get", &Player::GetAnimate, nullptr},
    {tags::Key2, "SendKey2", "Get", &Player::GetAnimate, nullptr},
    {tags::KeyL, "SendKey2", "Get", &Player::GetAnimate, nullptr},
    {tags::Key8, "SendKey8", "Get", &Player::GetAnimate, nullptr},
    {tags::KeyLearn, "SendKey2Learn", "Get", &Player::GetAnimate, nullptr},
    {tags::UseKey, "UseKey", "Use", &Player::SeeAnimate, &Player::SeeAnimate},
    {tags::UseKey2, "UseKey2", "Use2", &Player::SeeAnimate, &Player::SeeAnimate},
    {tags::UseKey8, "UseKey8", "Use8", &Player::SeeAnimate, &Player::SeeAnimate},
    {tags::UseKeyL, "UseKeyL", "Use", &Player::SeeAnimate, &Player::SeeAnimate},
    {tags::UseKeyG, "UseKeyL", "Use", &Player::SeeAnimate, &Player::GetAnimate},
    {tags::UseKeyLearn, "UseKeyLearn", "UseLearn", &Player::SeeAnimate, &Player::SeeAnimate},
    {tags::PickItem, "PickItem", "Get", &Player::GetAnimate, nullptr},
    {tags::UseItem, "UseItem", "Use", &Player::SeeAnimate, &Player::SeeAnimate},
};

/// The row of `tag`, or null when the dispatch takes no component from objects of that tag.
constexpr const DispatchRow* dispatch_row(std::string_view tag)
{
    for (const DispatchRow& r : dispatch_table)
        if (r.tag == tag)
            return &r;
    return nullptr;
}

} // namespace ts
