#pragma once

#include <array>
#include <string_view>

#include "platform/game.hpp"
#include "progress/places.hpp"
#include "progress/scenes.hpp"

// What every scene's restoration does at creation, written once: the entry position, the list switch and the
// item slot ladder. Each restoration class calls these in its own order, with its own additions.

namespace ts {

/// The display never dims while the scene runs.
void keep_screen_awake(const Component& self);
/// The target frame rate becomes the refresh rate of the display's current mode.
void frame_rate_at_refresh_rate(const Component& self);

/// The entry positions of one restoration: the player and the camera it moves.
class Entries {
public:
    Entries(const Store& store, const Ref<Object>& player, const Ref<Object>& camera)
        : store_(store), player_(player), camera_(camera)
    {
    }

    /// When "ThisLevel" (read afresh) equals `departure`: the player, then the camera, go to world x `x`,
    /// each keeping its own y and z.
    void at(std::string_view departure, float x) const;

private:
    const Store& store_;
    const Ref<Object>& player_;
    const Ref<Object>& camera_;
};

/// A member's `key_1` … `key_8`, in the order its ladder wants them.
template <class T> std::array<Ref<Object>*, 8> slots_of(T& m)
{
    return {&m.key_1, &m.key_2, &m.key_3, &m.key_4, &m.key_5, &m.key_6, &m.key_7, &m.key_8};
}

/// Describes a member's `key_1` … `key_8`, where they stand among its fields.
template <class T> void slot_fields(TypeBuilder<T>& t)
{
    t.field("key_1", &T::key_1);
    t.field("key_2", &T::key_2);
    t.field("key_3", &T::key_3);
    t.field("key_4", &T::key_4);
    t.field("key_5", &T::key_5);
    t.field("key_6", &T::key_6);
    t.field("key_7", &T::key_7);
    t.field("key_8", &T::key_8);
}

/// Shows every object of `enable` in list order, then hides every object of `disable` in list order.
void switch_lists(const List<Ref<Object>>& enable, const List<Ref<Object>>& disable);

/// The item slot ladder S1 to S16 over a restoration's `key_1` … `key_8`. Each step tests its counter on a
/// fresh read; a member adds its own objects to a step where that step's test held.
class ItemLadder {
public:
    enum class Step { S1 = 1, S2, S3, S4, S5, S6, S7, S8, S9, S10, S11, S12, S13, S14, S15, S16 };

    /// `slots[N - 1]` is the member's `key_N`; null where the member has no such field.
    ItemLadder(const Component& self, std::array<Ref<Object>*, 8> slots);

    /// Runs one step and says whether its test held.
    bool step(Step s) const;
    /// Runs the steps `first` to `last`, in order.
    void run(Step first, Step last) const;

private:
    const Component& self_;
    std::array<Ref<Object>*, 8> slots_;
};

} // namespace ts
