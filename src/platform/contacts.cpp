#include "platform/contacts.hpp"

#include <algorithm>
#include <cstring>

#include "platform/object.hpp"

namespace ts {

void Contacts::clear()
{
    entries_.clear();
    body_order_.clear();
    other_order_.clear();
    current_.clear();
    previous_.clear();
}

namespace {
bool same_box(const Box& a, const Box& b) { return std::memcmp(&a, &b, sizeof(Box)) == 0; }

// Last step's order is nearly sorted, since boxes move little between steps.
void insertion_sort(std::vector<std::uint32_t>& order, const std::vector<float>& key)
{
    for (std::size_t i = 1; i < order.size(); ++i) {
        std::uint32_t v = order[i];
        float k = key[v];
        std::size_t j = i;
        for (; j > 0 && key[order[j - 1]] > k; --j)
            order[j] = order[j - 1];
        order[j] = v;
    }
}
} // namespace

// Sorts the lists and copies the entries into them, the other colliders only when one of them changed;
// false when an entry is on the wrong list (its body flag changed), after which they must be rebuilt.
bool Contacts::sort_lists(bool rebuild, bool others_changed)
{
    if (rebuild) {
        body_order_.clear();
        other_order_.clear();
        for (std::uint32_t i = 0; i < entries_.size(); ++i)
            (entries_[i].body ? body_order_ : other_order_).push_back(i);
        auto by_left = [&](std::uint32_t a, std::uint32_t b) { return min_x_[a] < min_x_[b]; };
        std::sort(body_order_.begin(), body_order_.end(), by_left);
        std::sort(other_order_.begin(), other_order_.end(), by_left);
    } else {
        insertion_sort(body_order_, min_x_);
        if (others_changed)
            insertion_sort(other_order_, min_x_);
    }
    // An empty box touches nothing, so it stays off the lists.
    auto gather = [&](const std::vector<std::uint32_t>& order, std::vector<Entry>& out, bool body) {
        out.clear();
        for (std::uint32_t i : order) {
            const Entry& e = entries_[i];
            if (e.body != body)
                return false;
            if (e.box.max_x > e.box.min_x && e.box.max_y > e.box.min_y)
                out.push_back(e);
        }
        return true;
    };
    bool others_stay = !rebuild && !others_changed;
    return gather(body_order_, bodies_, true) && (others_stay || gather(other_order_, others_, false));
}

void Contacts::step(std::span<Object* const> colliders, bool membership_changed, std::vector<ContactEvent>& out)
{
    out.clear();
    // With the same colliders as last step, each entry is compared with its old self: static boxes mostly
    // stay where they are, and then their list stays as it was.
    bool rebuild = membership_changed || entries_.size() != colliders.size() ||
                   body_order_.size() + other_order_.size() != colliders.size();
    bool others_changed = false;
    entries_.resize(colliders.size());
    min_x_.resize(colliders.size());
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        Object* o = colliders[i];
        Box box = o->world_box();
        bool body = o->body;
        bool trigger = o->collider->trigger;
        // Field by field and without branches: a whole-entry temporary costs a store-forwarding stall, and
        // the body flags come in no order that the predictor could learn.
        Entry& e = entries_[i];
        bool differs = (e.object != o) | (e.trigger != trigger) | !same_box(e.box, box);
        others_changed |= (e.body != body) | (!body & differs);
        e.box = box;
        e.object = o;
        e.index = static_cast<std::uint32_t>(o->index());
        e.body = body;
        e.trigger = trigger;
        min_x_[i] = box.min_x;
    }
    if (!sort_lists(rebuild, others_changed))
        sort_lists(true, true);

    std::swap(previous_, current_);
    current_.clear();
    find_pairs();
    std::sort(current_.begin(), current_.end());

    // Exits: last step's trigger pairs that are gone (a side may also have become inactive).
    auto cur = current_.begin();
    for (const Pair& p : previous_) {
        while (cur != current_.end() && cur->key < p.key)
            ++cur;
        bool still = cur != current_.end() && cur->key == p.key;
        if (!still && p.trigger)
            out.push_back({ContactEvent::Kind::Exit, p.a, p.b});
    }
    auto prev = previous_.begin();
    for (Pair& p : current_) {
        while (prev != previous_.end() && prev->key < p.key)
            ++prev;
        bool before = prev != previous_.end() && prev->key == p.key;
        if (p.trigger) {
            out.push_back({before ? ContactEvent::Kind::Stay : ContactEvent::Kind::Enter, p.a, p.b});
            continue;
        }
        if (!before)
            out.push_back({ContactEvent::Kind::Collision, p.a, p.b});
        // A solid pushes a body out along x to touching; two bodies are left as they are.
        Object* body = p.a->body && !p.b->body ? p.a : (!p.a->body && p.b->body ? p.b : nullptr);
        if (!body)
            continue;
        Object* solid = body == p.a ? p.b : p.a;
        Box bb = body->world_box();
        Box sb = solid->world_box();
        p.separated = true;
        if (!bb.overlaps(sb))
            continue;
        float dx = (bb.min_x + bb.max_x) < (sb.min_x + sb.max_x) ? sb.min_x - bb.max_x : sb.max_x - bb.min_x;
        body->set_world_x(body->world_position().x + dx);
    }
    std::erase_if(current_, [](const Pair& p) { return p.separated; });
}

// Sweeps a line along x, stopping at each body's left edge: the other colliders and the earlier bodies
// that the line crosses overlap it in x, and so do the colliders that start before its right edge; only y is
// left to test. Static boxes never meet each other, and the loops over the crossed ones run without
// branches but for the rare hit.
void Contacts::find_pairs()
{
    std::size_t crossed_others = 0;
    std::size_t crossed_bodies = 0;
    active_others_.resize(others_.size());
    active_bodies_.resize(bodies_.size());
    std::size_t next = 0; // the first other collider that the line has not reached
    auto add = [&](const Entry& x, const Entry& y) {
        bool x_first = x.index < y.index;
        const Entry& first = x_first ? x : y;
        const Entry& second = x_first ? y : x;
        std::uint64_t key = (static_cast<std::uint64_t>(first.index) << 32) | second.index;
        current_.push_back({key, first.object, second.object, x.trigger || y.trigger});
    };
    // Drops the crossed entries that end before the line and tests the rest in y. The box is a copy so that
    // the compiler need not reload it after every store.
    auto cross = [&](std::vector<Active>& crossed, std::size_t& count, const std::vector<Entry>& list, const Entry& b) {
        const Box box = b.box;
        Active* items = crossed.data();
        std::size_t kept = 0;
        for (std::size_t k = 0, n = count; k < n; ++k) {
            Active a = items[k];
            unsigned still = a.max_x > box.min_x;
            // Summed rather than chained, which the compiler would turn into branches.
            if (still + (a.min_y < box.max_y) + (box.min_y < a.max_y) == 3)
                add(list[a.at], b);
            items[kept] = a;
            kept += still;
        }
        count = kept;
    };
    const Entry* others = others_.data();
    const std::size_t other_count = others_.size();
    for (std::uint32_t i = 0; i < bodies_.size(); ++i) {
        const Entry& b = bodies_[i];
        const Box box = b.box;
        for (; next < other_count && others[next].box.min_x <= box.min_x; ++next) {
            const Box& o = others[next].box;
            active_others_[crossed_others++] = {o.max_x, o.min_y, o.max_y, static_cast<std::uint32_t>(next)};
        }
        cross(active_others_, crossed_others, others_, b);
        for (std::size_t j = next; j < other_count && others[j].box.min_x < box.max_x; ++j) {
            const Box& o = others[j].box;
            if (unsigned(o.min_y < box.max_y) + (box.min_y < o.max_y) == 2)
                add(others[j], b);
        }
        cross(active_bodies_, crossed_bodies, bodies_, b);
        active_bodies_[crossed_bodies++] = {box.max_x, box.min_y, box.max_y, i};
    }
}

} // namespace ts
