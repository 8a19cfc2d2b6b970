#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math.hpp"

namespace ts {

class Object;

struct ContactEvent {
    enum class Kind : std::uint8_t { Exit, Enter, Stay, Collision };
    Kind kind;
    Object* a; // the earlier of the two in scene order
    Object* b;
};

/// The contact pass of one physics step: a broadphase over the colliders' world boxes (a grid of the resting
/// others, else a sort-and-sweep), driven
/// by the bodies alone, this step's overlaps diffed against the last step's, and solids pushing bodies out
/// along x.
class Contacts {
public:
    /// Computes this step's events into `out` (cleared first), in a fixed order: exits, then enters, stays and
    /// collisions by pair. `colliders` are the active colliders; `membership_changed` says the set differs
    /// from the last step's.
    ///
    /// With `changed`, only the bodies and the colliders at those positions of `colliders` are read: the
    /// caller knows that no other one moved, changed its collider or became a body since the last step.
    /// Without it, every collider is read.
    void step(std::span<Object* const> colliders, bool membership_changed, std::vector<ContactEvent>& out,
              const std::vector<std::uint32_t>* changed = nullptr);
    /// Forgets every contact (a new scene).
    void clear();

    std::size_t pair_count() const { return current_.size(); }

private:
    struct Entry {
        Box box;
        Object* object;
        std::uint32_t index; // scene order, so that pairs are keyed without reaching into the object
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
    /// An entry that overlaps the sweep line, with what the sweep tests copied in.
    struct Active {
        float max_x;
        float min_y;
        float max_y;
        std::uint32_t at;
    };

    /// A grid cell's copy of an other collider's box; `at` indexes `others_`.
    struct Cell {
        Box box;
        std::uint32_t at;
    };

    bool sort_lists(bool rebuild, bool others_changed);
    /// Reads collider `i` into its entry; true when it is not a body and differs from its last entry, or
    /// when its body flag changed.
    bool refresh(std::uint32_t i, Object* o);
    void find_pairs();
    bool build_grid();
    /// Queries the grid for the bodies for which `query` holds, and meets them with the other bodies.
    template <class Query> void find_pairs_grid(Query query);
    template <class Query> void sweep_bodies(Query query);
    /// Whether the body at scene index `index` moved or was pushed since the last step.
    bool body_moved(std::uint32_t index) const;
    /// Sorts the pairs from `from` on by key.
    void sort_pairs(std::size_t from = 0);
    void add(const Entry& x, const Entry& y);
    int cell_x(float x) const;
    int cell_y(float y) const;

    std::vector<Entry> entries_;            // in the order of `colliders`
    std::vector<std::uint32_t> body_slots_; // the entries that are bodies, read in every step
    std::vector<float> min_x_;              // entries' left edges, what the sorts compare
    // Entry indices by left edge, bodies apart from the rest: only bodies drive the sweep.
    std::vector<std::uint32_t> body_order_;
    std::vector<std::uint32_t> other_order_;
    std::vector<Entry> bodies_; // the entries in those orders, read in sequence by the sweep
    std::vector<Entry> others_;
    std::vector<Active> active_bodies_;
    std::vector<Active> active_others_;
    // The other colliders bucketed in a uniform grid, built once they stop changing, so that a step in
    // which only bodies move reads the cells around each body and nothing else of the rest.
    bool grid_built_ = false;
    bool grid_usable_ = false;
    float grid_x0_ = 0;
    float grid_y0_ = 0;
    float grid_inv_ = 1;
    int grid_nx_ = 1;
    int grid_ny_ = 1;
    std::vector<std::uint32_t> cell_start_;
    std::vector<Cell> cells_;
    std::vector<std::uint32_t> wide_; // others too large or unbounded for the grid, tested against every body
    std::vector<Pair> current_;
    std::vector<Pair> previous_;
    std::vector<Pair> sorted_;             // the other buffer of the sorts and of the merge
    std::vector<std::uint64_t> sort_keys_; // packed keys and places of a small sort
    // While the other colliders rest, a body that did not move keeps last step's pairs: only the moved
    // bodies are tested again. By scene index, sorted; the pushed ones are those a solid pushed out.
    std::vector<std::uint32_t> moved_bodies_;
    std::vector<std::uint32_t> pushed_bodies_;
};

} // namespace ts
