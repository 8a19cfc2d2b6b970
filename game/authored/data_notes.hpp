#pragma once

// What the data-restored rooms' types share: the states an item's own key holds, and the note by which the
// content check knows a restoration that belongs to no fixed scene name.

#include <string_view>

namespace ts {

namespace item_state {
/// Never taken (a key never written reads so).
inline constexpr int Absent = 0;
/// In the inventory bar.
inline constexpr int Held = 1;
/// Used on its lock: gone from the bar for good.
inline constexpr int Used = 2;
} // namespace item_state

/// A note on a type: objects of a scene that show it at work and check clean beside what every room holds, for
/// the reference.
struct SceneFragment {
    std::string_view json;
};

/// A note on each type of a game of the author's own, which a game of the demo's kind has no need of: the
/// check's list of unused types leaves these out for a content that places none of them, and the others for
/// one that places nothing else.
struct OwnGameType {};

/// A note on a restoration that any scene may hold (its lists say what it restores): Continue may load a scene
/// holding one, and the content check pairs the departures of the doors with its arrivals.
struct DataRestoration {};

} // namespace ts
