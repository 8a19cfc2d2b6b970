#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/game.hpp"

// Small pieces that component types of every part share: a reference bound at start, the pointer's state,
// the place keys stored before a scene change, the references an action needs looked up before it acts.

namespace ts {

/// Binds `ref` at start to the scene's first component of type C, naming `field` in a configuration error.
template <class C> void find_at_start(Component& self, Ref<C>& ref, const char* field)
{
    ref.bind(self.find_first<C>());
    ref.describe(&self, field);
}

/// A tap on an item object counts only while the primary pointer is down.
inline bool pointer_down(const Component& c) { return c.engine().input.pointer_held; }

struct PlaceKey {
    std::string_view key;
    std::string_view value;
};

/// Stores the place texts in the order given.
inline void store_place_keys(Store& store, std::initializer_list<PlaceKey> places)
{
    for (const PlaceKey& p : places)
        store.set_text(p.key, p.value);
}

/// Dereferences each of `refs` in the order given, so that an action whose reference is unset fails, with the
/// message of the first unset one, before it has stored, shown, hidden or loaded anything.
template <class... R> void require_set(const R&... refs) { ((void)*refs, ...); }

} // namespace ts
