#include "platform/contacts.hpp"

#include <algorithm>

#include "platform/object.hpp"

namespace ts {

void Contacts::clear()
{
    entries_.clear();
    order_.clear();
    current_.clear();
    previous_.clear();
}

void Contacts::step(std::span<Object* const> colliders, bool membership_changed, std::vector<ContactEvent>& out)
{
    out.clear();
    entries_.clear();
    for (Object* o : colliders)
        entries_.push_back({o->world_box(), o, o->body, o->collider->trigger});

    if (membership_changed || order_.size() != entries_.size()) {
        order_.resize(entries_.size());
        for (std::uint32_t i = 0; i < order_.size(); ++i)
            order_[i] = i;
        std::sort(order_.begin(), order_.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return entries_[a].box.min_x < entries_[b].box.min_x; });
    } else {
        // Boxes move little between steps, so last step's order is nearly sorted.
        for (std::size_t i = 1; i < order_.size(); ++i) {
            std::uint32_t v = order_[i];
            float key = entries_[v].box.min_x;
            std::size_t j = i;
            for (; j > 0 && entries_[order_[j - 1]].box.min_x > key; --j)
                order_[j] = order_[j - 1];
            order_[j] = v;
        }
    }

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

// Sweep along x; only pairs with a body are tested, so static boxes never meet each other.
void Contacts::find_pairs()
{
    active_bodies_.clear();
    active_others_.clear();
    auto test = [&](std::uint32_t a, std::uint32_t b) {
        const Entry& ea = entries_[a];
        const Entry& eb = entries_[b];
        if (!ea.box.overlaps(eb.box))
            return;
        Object* oa = ea.object;
        Object* ob = eb.object;
        if (oa->index() > ob->index())
            std::swap(oa, ob);
        std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(oa->index())) << 32) |
                            static_cast<std::uint32_t>(ob->index());
        current_.push_back({key, oa, ob, ea.trigger || eb.trigger});
    };
    auto sweep = [&](std::vector<std::uint32_t>& active, std::uint32_t idx, float min_x) {
        for (std::size_t k = 0; k < active.size();) {
            std::uint32_t other = active[k];
            if (entries_[other].box.max_x <= min_x) {
                active[k] = active.back();
                active.pop_back();
                continue;
            }
            test(other, idx);
            ++k;
        }
    };
    for (std::uint32_t idx : order_) {
        const Entry& e = entries_[idx];
        if (e.box.max_x <= e.box.min_x || e.box.max_y <= e.box.min_y)
            continue; // an empty box touches nothing
        sweep(active_bodies_, idx, e.box.min_x);
        if (e.body) {
            sweep(active_others_, idx, e.box.min_x);
            active_bodies_.push_back(idx);
        } else {
            active_others_.push_back(idx);
        }
    }
}

} // namespace ts
