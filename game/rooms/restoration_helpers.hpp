#pragma once

#include <array>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/game.hpp"
#include "game/base/screen.hpp"
#include "game/names/places.hpp"

// What every scene's restoration does at creation, written once: the arrival position, the list switch and the
// item slot ladder, and the blocks of fields that carry them. Each restoration calls these in its own order,
// with its own additions.

namespace ts {

/// One pass over a restoration's steps. The restorations run their steps twice: a looking pass that only looks
/// up every object the steps would move, show or hide, in the same order, and then the pass that does it. A
/// restoration with a reference left unset fails in the first, with the same message, before the room has
/// changed at all. The store is not written in between, so both passes take the same branches.
class Pass {
public:
    explicit Pass(bool acts) : acts_(acts) {}
    /// Whether this pass changes the room (and asks the display for what the room wants).
    bool acts() const { return acts_; }
    void show(const Ref<Object>& r) const
    {
        Object& o = *r;
        if (acts_)
            o.show();
    }
    void hide(const Ref<Object>& r) const
    {
        Object& o = *r;
        if (acts_)
            o.hide();
    }

private:
    bool acts_;
};

/// Runs `steps` (taking a `const Pass&`) as the looking pass and then as the acting one.
template <class F> void in_two_passes(F&& steps)
{
    steps(Pass(false));
    steps(Pass(true));
}

/// A note on a restoration's x field: the player arrives at that x when "ThisLevel" names one of `places`.
/// The restoration's start and the content checker both read it.
struct ArrivalFrom {
    std::vector<std::string_view> places;
    ArrivalFrom(std::initializer_list<std::string_view> p) : places(p) {}
};

// ---- the blocks of fields that the restorations share, each listed once by its describe function ----

/// The player and the camera that the arrival places move.
struct ArrivalRefs {
    Ref<Object> Player;
    Ref<Object> Camera;

    template <class T> static void describe_refs(TypeBuilder<T>& t)
    {
        t.field("Player", &ArrivalRefs::Player);
        t.field("Camera", &ArrivalRefs::Camera);
    }
};

/// The lists a room switches once its stage is reached.
struct StageLists {
    List<Ref<Object>> EnableObjects;
    List<Ref<Object>> DesibleObjects;

    template <class T> static void describe_lists(TypeBuilder<T>& t)
    {
        t.field("EnableObjects", &StageLists::EnableObjects);
        t.field("DesibleObjects", &StageLists::DesibleObjects);
    }
    /// Shows every object of `EnableObjects` in list order, then hides every object of `DesibleObjects`.
    void switch_lists(const Pass& pass) const;
};

/// The bar's slot objects of items 1 to 7, as the scene holds them: all a scene without item 8's slot has.
struct SevenItemSlots {
    Ref<Object> key_1;
    Ref<Object> key_2;
    Ref<Object> key_3;
    Ref<Object> key_4;
    Ref<Object> key_5;
    Ref<Object> key_6;
    Ref<Object> key_7;

    template <class T> static void describe_seven_slots(TypeBuilder<T>& t)
    {
        t.field("key_1", &SevenItemSlots::key_1);
        t.field("key_2", &SevenItemSlots::key_2);
        t.field("key_3", &SevenItemSlots::key_3);
        t.field("key_4", &SevenItemSlots::key_4);
        t.field("key_5", &SevenItemSlots::key_5);
        t.field("key_6", &SevenItemSlots::key_6);
        t.field("key_7", &SevenItemSlots::key_7);
    }
    /// `slots()[N - 1]` is `key_N`, as `ItemLadder` takes them; null for item 8.
    std::array<Ref<Object>*, 8> slots() { return {&key_1, &key_2, &key_3, &key_4, &key_5, &key_6, &key_7, nullptr}; }
};

/// The bar's slot objects of items 1 to 8, as the scene holds them.
struct ItemSlots : SevenItemSlots {
    Ref<Object> key_8;

    template <class T> static void describe_slots(TypeBuilder<T>& t)
    {
        describe_seven_slots(t);
        t.field("key_8", &ItemSlots::key_8);
    }
    /// `slots()[N - 1]` is `key_N`, as `ItemLadder` takes them.
    std::array<Ref<Object>*, 8> slots() { return {&key_1, &key_2, &key_3, &key_4, &key_5, &key_6, &key_7, &key_8}; }
};

/// Places the player, then the camera, at the x of the restoration's field whose `ArrivalFrom` names the
/// departure that "ThisLevel" (read afresh for each place) holds; each keeps its own y and z.
void place_on_arrival(const Component& self, const ArrivalRefs& refs, const Pass& pass);

/// The stage counter that the ladder reads item `item`'s rungs from (1 to 8); empty for any other number.
std::string_view ladder_counter(int item);

/// The item slot ladder over a restoration's `key_1` … `key_8`: for each item, the rung at which it is in the
/// bar (its stage counter equals N × 10: the slot is shown) and the rung at which it has been used (above it:
/// hidden). Each rung tests its counter on a fresh read; a member adds its own objects where a rung held.
class ItemLadder {
public:
    enum class Rung {
        Item1Taken = 1,
        Item1Used,
        Item2Taken,
        Item2Used,
        Item3Taken,
        Item3Used,
        Item4Taken,
        Item4Used,
        Item5Taken,
        Item5Used,
        Item6Taken,
        Item6Used,
        Item7Taken,
        Item7Used,
        Item8Taken,
        Item8Used,
    };

    /// `slots[N - 1]` is the member's `key_N`; null where the member has no such field.
    ItemLadder(const Component& self, std::array<Ref<Object>*, 8> slots, const Pass& pass);

    /// Applies one rung and says whether its test held.
    bool apply(Rung r) const;
    /// Applies the rungs `first` to `last`, in order.
    void run(Rung first, Rung last) const;

private:
    const Component& self_;
    std::array<Ref<Object>*, 8> slots_;
    const Pass& pass_;
};

} // namespace ts
