#include "progress/restoration.hpp"

#include <string>

#include "progress/keys.hpp"

namespace ts {

void keep_screen_awake(const Component& self) { self.engine().display().keep_awake(); }

void frame_rate_at_refresh_rate(const Component& self)
{
    Display& d = self.engine().display();
    d.set_target_frame_rate(d.refresh_rate());
}

void Entries::at(std::string_view departure, float x) const
{
    if (store_.get_text(keys::ThisLevel) != departure)
        return;
    player_->set_world_x(x);
    camera_->set_world_x(x);
}

void switch_lists(const List<Ref<Object>>& enable, const List<Ref<Object>>& disable)
{
    for (const Ref<Object>& o : enable)
        o->show();
    for (const Ref<Object>& o : disable)
        o->hide();
}

namespace {

// Equal to the stage: the item is in the bar, its slot is shown. Above it: used, the slot is hidden.
enum class Compare { Equals, Above };

struct Rung {
    Compare test;
    std::string_view counter;
    int stage;
    int item;
};

constexpr std::array<Rung, 16> kLadder = {{
    {Compare::Equals, keys::KeySave, 10, 1},  // S1
    {Compare::Above, keys::KeySave, 10, 1},   // S2
    {Compare::Equals, keys::KeySave2, 20, 2}, // S3
    {Compare::Above, keys::KeySave2, 20, 2},  // S4
    {Compare::Equals, keys::KeySave, 30, 3},  // S5
    {Compare::Above, keys::KeySave, 30, 3},   // S6
    {Compare::Equals, keys::KeySave, 40, 4},  // S7
    {Compare::Above, keys::KeySave, 40, 4},   // S8
    {Compare::Equals, keys::KeySave, 50, 5},  // S9
    {Compare::Above, keys::KeySave, 50, 5},   // S10
    {Compare::Equals, keys::KeySave, 60, 6},  // S11
    {Compare::Above, keys::KeySave, 60, 6},   // S12
    {Compare::Equals, keys::KeySave, 70, 7},  // S13
    {Compare::Above, keys::KeySave, 70, 7},   // S14
    {Compare::Equals, keys::KeySave8, 80, 8}, // S15
    {Compare::Above, keys::KeySave8, 80, 8},  // S16
}};

} // namespace

ItemLadder::ItemLadder(const Component& self, std::array<Ref<Object>*, 8> slots) : self_(self), slots_(slots) {}

bool ItemLadder::step(Step s) const
{
    const Rung& r = kLadder.at(static_cast<std::size_t>(s) - 1);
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
        (*slot)->show();
    else
        (*slot)->hide();
    return true;
}

void ItemLadder::run(Step first, Step last) const
{
    for (int s = static_cast<int>(first); s <= static_cast<int>(last); ++s)
        step(static_cast<Step>(s));
}

} // namespace ts
