#pragma once

#include <string_view>

#include "core/tags.hpp"

// Which component the player's dispatch takes from an object of each tag, as data for the content check;
// Player::SndDialog keeps its rows as code, and a test holds the two together.

namespace ts {

struct DispatchRow {
    std::string_view tag;
    /// The registered name of the component type that every object of the tag must carry.
    std::string_view component;
    /// Also taken while an inventory item is selected; otherwise only with no selection.
    bool with_item;
};

inline constexpr DispatchRow dispatch_table[] = {
    {tags::Item, "SendDialogs", false}, {tags::Key, "SendKey", false},    {tags::Key2, "SendKey2", false},
    {tags::KeyL, "SendKey2", false},    {tags::Key8, "SendKey8", false},  {tags::KeyLearn, "SendKey2Learn", false},
    {tags::UseKey, "UseKey", true},     {tags::UseKey2, "UseKey2", true}, {tags::UseKey8, "UseKey8", true},
    {tags::UseKeyL, "UseKeyL", true},   {tags::UseKeyG, "UseKeyL", true}, {tags::UseKeyLearn, "UseKeyLearn", true},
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
