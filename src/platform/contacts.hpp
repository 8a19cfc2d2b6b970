#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/math.hpp"

namespace ts {

class Object;

struct ContactEvent {
    enum class Kind : std::uint8_t { Exit, Enter, Stay, Collision };
    Kind kind;
    Object* a; // the earlier of the two in scene order
    Object* b;
};

/// The contact pass of one physics step: a sort-and-sweep broadphase over the colliders' world boxes, this
/// step's overlaps diffed against the last step's, and solids pushing bodies out along x.
class Contacts {
public:
    /// Computes this step's events into `out` (cleared first), in a fixed order: exits, then enters, stays and
    /// collisions by pair. `colliders` are the active colliders; `membership_changed` says the set differs
    /// from the last step's.
    void step(std::span<Object* const> colliders, bool membership_changed, std::vector<ContactEvent>& out);
    /// Forgets every contact (a new scene).
    void clear();

    std::size_t pair_count() const { return current_.size(); }

private:
    struct Entry {
        Box box;
        Object* object;
        bool body;
        bool trigger;
    };
    struct Pair {
        std::uint64_t key; // scene indices of both sides
        Object* a;
        Object* b;
        bool trigger;
        bool separated = false; // a solid pushed the body out: the next overlap is a new collision
        friend bool operator<(const Pair& l, const Pair& r) { return l.key < r.key; }
    };

    void find_pairs();

    std::vector<Entry> entries_;
    std::vector<std::uint32_t> order_;
    std::vector<std::uint32_t> active_bodies_;
    std::vector<std::uint32_t> active_others_;
    std::vector<Pair> current_;
    std::vector<Pair> previous_;
};

} // namespace ts
