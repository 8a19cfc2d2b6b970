#include "game/rooms/restoration_helpers.hpp"

#include <cstdio>
#include <string>

#include "game/names/keys.hpp"

namespace ts {

void place_on_arrival(const Component& self, const ArrivalRefs& refs, const Pass& pass)
{
    const Store& store = self.engine().store();
    bool placed = false;
    for (const FieldInfo& f : self.type().fields) {
        const ArrivalFrom* from = f.note<ArrivalFrom>();
        if (!from)
            continue;
        const float x = f.as<FieldKind::Float>(const_cast<Component&>(self));
        for (std::string_view place : from->places) {
            if (store.get_text(keys::ThisLevel) != place)
                continue;
            Object& player = *refs.Player;
            Object& camera = *refs.Camera;
            if (pass.acts()) {
                player.set_world_x(x);
                camera.set_world_x(x);
            }
            placed = true;
        }
    }
    // A departure nobody answers leaves the player where the scene data put it; the trace says so (none is
    // stored in a new game).
    const std::string from = store.get_text(keys::ThisLevel);
    if (pass.acts() && !placed && !from.empty() && self.engine().tracing()) {
        std::string x = "?";
        if (const Object* player = refs.Player.get()) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(player->world_position().x));
            x = buf;
        }
        self.engine().emit("arrival from \"" + from + "\": " + self.type().name +
                           " has no arrival place for it, so the player stays at the scene's start x " + x);
    }
}

void StageLists::switch_lists(const Pass& pass) const
{
    for (const Ref<Object>& o : EnableObjects)
        pass.show(o);
    for (const Ref<Object>& o : DesibleObjects)
        pass.hide(o);
}

namespace {

// Equal to the stage: the item is in the bar, its slot is shown. Above it: used, the slot is hidden.
enum class Compare { Equals, Above };

struct RungTest {
    Compare test;
    std::string_view counter;
    int stage;
    int item;
};

constexpr std::array<RungTest, 16> kLadder = {{
    {Compare::Equals, keys::KeySave, 10, 1},
    {Compare::Above, keys::KeySave, 10, 1},
    {Compare::Equals, keys::KeySave2, 20, 2},
    {Compare::Above, keys::KeySave2, 20, 2},
    {Compare::Equals, keys::KeySave, 30, 3},
    {Compare::Above, keys::KeySave, 30, 3},
    {Compare::Equals, keys::KeySave, 40, 4},
    {Compare::Above, keys::KeySave, 40, 4},
    {Compare::Equals, keys::KeySave, 50, 5},
    {Compare::Above, keys::KeySave, 50, 5},
    {Compare::Equals, keys::KeySave, 60, 6},
    {Compare::Above, keys::KeySave, 60, 6},
    {Compare::Equals, keys::KeySave, 70, 7},
    {Compare::Above, keys::KeySave, 70, 7},
    {Compare::Equals, keys::KeySave8, 80, 8},
    {Compare::Above, keys::KeySave8, 80, 8},
}};

} // namespace

std::string_view ladder_counter(int item)
{
    for (const RungTest& r : kLadder)
        if (r.item == item)
            return r.counter;
    return {};
}

ItemLadder::ItemLadder(const Component& self, std::array<Ref<Object>*, 8> slots, const Pass& pass)
    : self_(self), slots_(slots), pass_(pass)
{
}

bool ItemLadder::apply(Rung rung) const
{
    const RungTest& r = kLadder.at(static_cast<std::size_t>(rung) - 1);
    int value = self_.engine().store().get_int(r.counter);
    bool holds = r.test == Compare::Equals ? value == r.stage : value > r.stage;
    if (!holds)
        return false;
    Ref<Object>* slot = slots_.at(static_cast<std::size_t>(r.item) - 1);
    if (!slot) {
        std::string field = "key_" + std::to_string(r.item);
        raise_config_error(&self_, field.c_str(), -1, "this restoration has no slot for that item");
    }
    if (r.test == Compare::Equals)
        pass_.show(*slot);
    else
        pass_.hide(*slot);
    return true;
}

void ItemLadder::run(Rung first, Rung last) const
{
    for (int r = static_cast<int>(first); r <= static_cast<int>(last); ++r)
        apply(static_cast<Rung>(r));
}

} // namespace ts
