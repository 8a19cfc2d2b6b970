#include "engine/run/contacts.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/run/object.hpp"

namespace ts {

void Contacts::clear()
{
    entries_.clear();
    body_slots_.clear();
    body_order_.clear();
    other_order_.clear();
    current_.clear();
    previous_.clear();
    moved_bodies_.clear();
    pushed_bodies_.clear();
    grid_built_ = false;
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

bool Contacts::refresh(std::uint32_t i, Object* o)
{
    Box box = o->world_box();
    bool body = o->body;
    bool trigger = o->collider->trigger;
    // Field by field and without branches: a whole-entry temporary costs a store-forwarding stall, and
    // the body flags come in no order that the predictor could learn.
    Entry& e = entries_[i];
    bool differs = (e.object != o) | (e.trigger != trigger) | !same_box(e.box, box);
    bool changed = (e.body != body) | (!body & differs);
    e.box = box;
    e.object = o;
    e.index = static_cast<std::uint32_t>(o->index());
    e.body = body;
    e.trigger = trigger;
    // A NaN edge would stall the insertion sort; such a box is off the lists anyway.
    min_x_[i] = box.min_x == box.min_x ? box.min_x : -INFINITY;
    return changed;
}

void Contacts::step(std::span<Object* const> colliders, bool membership_changed, std::vector<ContactEvent>& out,
                    const std::vector<std::uint32_t>* changed)
{
    out.clear();
    // With the same colliders as last step, each entry is compared with its old self: static boxes mostly
    // stay where they are, and then their list stays as it was.
    bool rebuild = membership_changed || entries_.size() != colliders.size() ||
                   body_order_.size() + other_order_.size() != colliders.size();
    bool others_changed = false;
    const std::size_t n = colliders.size();
    if (rebuild || !changed) {
        entries_.resize(n);
        min_x_.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            // The objects and their colliders are scattered: fetched a few entries ahead, in two stages.
            if (i + 16 < n)
                __builtin_prefetch(colliders[i + 16]);
            if (i + 8 < n)
                __builtin_prefetch(colliders[i + 8]->collider.get());
            others_changed |= refresh(static_cast<std::uint32_t>(i), colliders[i]);
        }
    } else {
        moved_bodies_.clear();
        for (std::uint32_t i : body_slots_) {
            const Entry before = entries_[i];
            others_changed |= refresh(i, colliders[i]);
            const Entry& now = entries_[i];
            if (!same_box(before.box, now.box) || before.object != now.object || before.trigger != now.trigger ||
                !now.body)
                moved_bodies_.push_back(now.index);
        }
        // A body among them was read with the bodies already.
        for (std::uint32_t i : *changed)
            if (i < n && !entries_[i].body)
                others_changed |= refresh(i, colliders[i]);
    }
    if (!sort_lists(rebuild, others_changed)) {
        rebuild = true;
        sort_lists(true, true);
    }
    if (rebuild) {
        body_slots_.clear();
        for (std::uint32_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].body)
                body_slots_.push_back(i);
    }

    std::swap(previous_, current_);
    current_.clear();
    // A step that moved an other collider sweeps; the grid is built at the first step after that.
    bool grid_was_used = grid_built_ && grid_usable_;
    if (rebuild || others_changed)
        grid_built_ = false;
    else if (!grid_built_) {
        grid_built_ = true;
        grid_usable_ = build_grid();
    }
    // Worth it while few bodies moved: past an eighth of them a full query costs less than the lookups.
    bool few_moved = (moved_bodies_.size() + pushed_bodies_.size()) * 8 <= body_slots_.size();
    if (grid_built_ && grid_usable_ && grid_was_used && changed && !rebuild && !others_changed && few_moved) {
        // Nothing but bodies can have moved: last step's pairs between resting sides stand, and only the
        // moved bodies are tested again. With none moved, the pairs stay as they were and need no sort.
        moved_bodies_.insert(moved_bodies_.end(), pushed_bodies_.begin(), pushed_bodies_.end());
        std::sort(moved_bodies_.begin(), moved_bodies_.end());
        for (const Pair& p : previous_)
            if (!body_moved(static_cast<std::uint32_t>(p.key >> 32)) && !body_moved(static_cast<std::uint32_t>(p.key)))
                current_.push_back(p);
        if (!moved_bodies_.empty()) {
            // The kept pairs are in order already: the new ones are sorted apart and merged in.
            const std::size_t kept = current_.size();
            find_pairs_grid([this](const Entry& b) { return body_moved(b.index); });
            sort_pairs(kept);
            sorted_.resize(current_.size());
            std::merge(current_.begin(), current_.begin() + static_cast<std::ptrdiff_t>(kept),
                       current_.begin() + static_cast<std::ptrdiff_t>(kept), current_.end(), sorted_.begin());
            std::swap(current_, sorted_);
        }
    } else {
        if (grid_built_ && grid_usable_)
            find_pairs_grid([](const Entry&) { return true; });
        else
            find_pairs();
        sort_pairs();
    }
    pushed_bodies_.clear();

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
        pushed_bodies_.push_back(static_cast<std::uint32_t>(body == p.a ? p.key >> 32 : p.key & 0xffffffffu));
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
// By key, in radix passes over the bits that scene indices use; keys are unique, so stability is moot.
void Contacts::sort_pairs(std::size_t from)
{
    const std::size_t count = current_.size() - from;
    if (count < 2)
        return;
    if (from > 0 || count < 256) {
        // Keys and places packed into one word each and sorted as plain integers, then the pairs moved once:
        // cheaper than moving whole pairs about, while the count fits in the bits the indices leave.
        std::uint32_t most = 0;
        for (std::size_t i = from; i < current_.size(); ++i)
            most |= static_cast<std::uint32_t>(current_[i].key >> 32) | static_cast<std::uint32_t>(current_[i].key);
        const int bits = std::bit_width(most);
        const int place_bits = std::bit_width(count);
        if (2 * bits + place_bits > 64) {
            std::sort(current_.begin() + static_cast<std::ptrdiff_t>(from), current_.end());
            return;
        }
        sort_keys_.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            std::uint64_t key = current_[from + i].key;
            sort_keys_[i] = (((key >> 32) << bits | (key & 0xffffffffu)) << place_bits) | i;
        }
        std::sort(sort_keys_.begin(), sort_keys_.end());
        sorted_.resize(count);
        const std::uint64_t place_mask = (std::uint64_t{1} << place_bits) - 1;
        for (std::size_t i = 0; i < count; ++i)
            sorted_[i] = current_[from + (sort_keys_[i] & place_mask)];
        std::copy(sorted_.begin(), sorted_.end(), current_.begin() + static_cast<std::ptrdiff_t>(from));
        return;
    }
    std::uint32_t most = 0;
    for (const Pair& p : current_)
        most |= static_cast<std::uint32_t>(p.key >> 32) | static_cast<std::uint32_t>(p.key);
    int bits = 0;
    while (bits < 32 && (most >> bits) != 0)
        ++bits;
    // The two indices packed side by side; at most 64 bits.
    auto packed = [bits](std::uint64_t key) { return ((key >> 32) << bits) | (key & 0xffffffffu); };
    // Digits about as wide as the count of pairs, so that the buckets cost no more than the pairs.
    constexpr int kMostDigit = 11;
    int digit = std::bit_width(current_.size());
    digit = digit < 6 ? 6 : (digit > kMostDigit ? kMostDigit : digit);
    const std::size_t buckets = std::size_t{1} << digit;
    const std::uint64_t mask = buckets - 1;
    sorted_.resize(current_.size());
    std::uint32_t counts[std::size_t{1} << kMostDigit];
    for (int shift = 0; shift < 2 * bits; shift += digit) {
        std::fill(counts, counts + buckets, 0u);
        for (const Pair& p : current_)
            ++counts[(packed(p.key) >> shift) & mask];
        std::uint32_t sum = 0;
        for (std::size_t b = 0; b < buckets; ++b) {
            std::uint32_t here = counts[b];
            counts[b] = sum;
            sum += here;
        }
        for (const Pair& p : current_)
            sorted_[counts[(packed(p.key) >> shift) & mask]++] = p;
        std::swap(current_, sorted_);
    }
}

void Contacts::add(const Entry& x, const Entry& y)
{
    bool x_first = x.index < y.index;
    const Entry& first = x_first ? x : y;
    const Entry& second = x_first ? y : x;
    std::uint64_t key = (static_cast<std::uint64_t>(first.index) << 32) | second.index;
    current_.push_back({key, first.object, second.object, x.trigger || y.trigger});
}

void Contacts::find_pairs()
{
    std::size_t crossed_others = 0;
    std::size_t crossed_bodies = 0;
    active_others_.resize(others_.size());
    active_bodies_.resize(bodies_.size());
    std::size_t next = 0; // the first other collider that the line has not reached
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

int Contacts::cell_x(float x) const
{
    // Clamped before the conversion, so that far and infinite edges land in the border cells.
    float f = (x - grid_x0_) * grid_inv_;
    f = f > 0 ? f : 0;
    f = f < static_cast<float>(grid_nx_ - 1) ? f : static_cast<float>(grid_nx_ - 1);
    return static_cast<int>(f);
}

int Contacts::cell_y(float y) const
{
    float f = (y - grid_y0_) * grid_inv_;
    f = f > 0 ? f : 0;
    f = f < static_cast<float>(grid_ny_ - 1) ? f : static_cast<float>(grid_ny_ - 1);
    return static_cast<int>(f);
}

// Buckets the other colliders into square cells about as large as a typical box; false when their boxes
// give no sensible cell size, and the sweep is used instead.
bool Contacts::build_grid()
{
    cell_start_.clear();
    cells_.clear();
    wide_.clear();
    auto finite = [](const Box& b) {
        return std::isfinite(b.min_x) && std::isfinite(b.min_y) && std::isfinite(b.max_x) && std::isfinite(b.max_y);
    };
    double extent_sum = 0;
    std::size_t finite_count = 0;
    for (const Entry& e : others_)
        if (finite(e.box)) {
            extent_sum += std::max(double(e.box.max_x) - e.box.min_x, double(e.box.max_y) - e.box.min_y);
            ++finite_count;
        }
    if (finite_count == 0)
        return false;
    double typical = extent_sum / static_cast<double>(finite_count);
    // The bounds of the boxes of about typical size: far or huge ones only clamp into the border cells.
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    std::size_t regular = 0;
    for (const Entry& e : others_) {
        const Box& b = e.box;
        if (!finite(b) || double(b.max_x) - b.min_x > 8 * typical || double(b.max_y) - b.min_y > 8 * typical)
            continue;
        x0 = std::min(x0, double(b.min_x));
        y0 = std::min(y0, double(b.min_y));
        x1 = std::max(x1, double(b.max_x));
        y1 = std::max(y1, double(b.max_y));
        ++regular;
    }
    if (regular == 0)
        return false;
    double cell = std::max(typical, std::sqrt((x1 - x0) * (y1 - y0) / static_cast<double>(regular)));
    if (!(cell > 0) || !std::isfinite(cell) || !std::isfinite(x1 - x0) || !std::isfinite(y1 - y0))
        return false;
    const double most = 4.0 * static_cast<double>(others_.size()) + 64;
    while (((x1 - x0) / cell + 1) * ((y1 - y0) / cell + 1) > most)
        cell *= 2;
    grid_x0_ = static_cast<float>(x0);
    grid_y0_ = static_cast<float>(y0);
    grid_inv_ = static_cast<float>(1 / cell);
    if (!(grid_inv_ > 0) || !std::isfinite(grid_inv_))
        return false;
    grid_nx_ = static_cast<int>((x1 - x0) / cell) + 1;
    grid_ny_ = static_cast<int>((y1 - y0) / cell) + 1;

    // Counted, then placed: one array for all cells, column by column as the bodies come in x order.
    const std::size_t cell_total = static_cast<std::size_t>(grid_nx_) * static_cast<std::size_t>(grid_ny_);
    cell_start_.assign(cell_total + 1, 0);
    constexpr int kMostCells = 16;
    auto span = [&](const Box& b, int& ax, int& ay, int& bx, int& by) {
        ax = cell_x(b.min_x);
        ay = cell_y(b.min_y);
        bx = cell_x(b.max_x);
        by = cell_y(b.max_y);
        return finite(b) && (bx - ax + 1) * (by - ay + 1) <= kMostCells;
    };
    int ax, ay, bx, by;
    for (const Entry& e : others_)
        if (span(e.box, ax, ay, bx, by))
            for (int x = ax; x <= bx; ++x)
                for (int y = ay; y <= by; ++y)
                    ++cell_start_[static_cast<std::size_t>(x) * grid_ny_ + y + 1];
    for (std::size_t c = 0; c < cell_total; ++c)
        cell_start_[c + 1] += cell_start_[c];
    cells_.resize(cell_start_[cell_total]);
    std::vector<std::uint32_t> fill(cell_start_.begin(), cell_start_.end() - 1);
    for (std::uint32_t i = 0; i < others_.size(); ++i) {
        const Box& b = others_[i].box;
        if (!span(b, ax, ay, bx, by)) {
            wide_.push_back(i);
            continue;
        }
        for (int x = ax; x <= bx; ++x)
            for (int y = ay; y <= by; ++y)
                cells_[fill[static_cast<std::size_t>(x) * grid_ny_ + y]++] = {b, i};
    }
    return true;
}

// Each body reads the cells its box covers; a box in several cells is taken only in the cell that holds the
// lower left corner of the overlap, which both boxes cover. The bodies meet each other in a sweep.
bool Contacts::body_moved(std::uint32_t index) const
{
    return std::binary_search(moved_bodies_.begin(), moved_bodies_.end(), index);
}

template <class Query> void Contacts::find_pairs_grid(Query query)
{
    auto overlap = [](const Box& o, const Box& b) {
        return unsigned(o.min_x < b.max_x) + (b.min_x < o.max_x) + (o.min_y < b.max_y) + (b.min_y < o.max_y) == 4;
    };
    const Entry* others = others_.data();
    for (const Entry& b : bodies_) {
        if (!query(b))
            continue;
        const Box box = b.box;
        int ax = cell_x(box.min_x), ay = cell_y(box.min_y), bx = cell_x(box.max_x), by = cell_y(box.max_y);
        if (static_cast<std::size_t>(bx - ax + 1) * static_cast<std::size_t>(by - ay + 1) > 64) {
            // A body larger than many cells tests every other collider once instead.
            for (std::uint32_t i = 0; i < others_.size(); ++i)
                if (overlap(others[i].box, box))
                    add(others[i], b);
            continue;
        }
        for (std::uint32_t w : wide_)
            if (overlap(others[w].box, box))
                add(others[w], b);
        for (int x = ax; x <= bx; ++x)
            for (int y = ay; y <= by; ++y) {
                const std::size_t c = static_cast<std::size_t>(x) * grid_ny_ + y;
                for (std::uint32_t k = cell_start_[c], end = cell_start_[c + 1]; k < end; ++k) {
                    const Cell& item = cells_[k];
                    if (!overlap(item.box, box))
                        continue;
                    if (cell_x(std::max(item.box.min_x, box.min_x)) == x &&
                        cell_y(std::max(item.box.min_y, box.min_y)) == y)
                        add(others[item.at], b);
                }
            }
    }
    sweep_bodies(query);
}

// The bodies among themselves: in left-edge order, each body meets the later ones that start before its right
// edge, which are exactly those the full sweep's line would find crossing it. Pairs are sorted afterwards,
// so the order they are found in is moot.
template <class Query> void Contacts::sweep_bodies(Query query)
{
    const Entry* bodies = bodies_.data();
    const std::size_t n = bodies_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Box box = bodies[i].box;
        const bool first = query(bodies[i]);
        for (std::size_t j = i + 1; j < n && bodies[j].box.min_x < box.max_x; ++j) {
            const Box& o = bodies[j].box;
            if (unsigned(o.min_y < box.max_y) + (box.min_y < o.max_y) == 2 && (first || query(bodies[j])))
                add(bodies[i], bodies[j]);
        }
    }
}

} // namespace ts
