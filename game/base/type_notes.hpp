#pragma once

#include <cstdint>
#include <string_view>

// What the game says of its component types beyond what the engine's description holds, as notes in each
// type's `describe`: a field's or an operation argument's role (`.as(FieldRole::SlotNumber)` after it) and
// whether the component shows the objects a field names while it runs (`.as(ShownInRun{})`), and of the type
// as a whole what it does, which tag starts it, which scenes it loads by a fixed name and which scene it
// restores (`t.declare(Summary{...})`). The content check and `tapstage types` read them.

namespace ts {

enum class FieldRole : std::uint8_t {
    Plain,
    Optional,       // a reference the component tests before use: may be left unset
    SlotNumber,     // an index into the inventory bar's lists
    SceneName,      // a scene that is loaded by this name
    SaveLevel,      // a place stored under "SaveLevel": a scene in which a game can be continued
    ThisLevel,      // a place stored under "ThisLevel": a departure that the arrival places know
    StageValue,     // the stage a pickup writes: N × 10 for the item of its slot N
    UsedStageValue, // the stage a use target writes: above N × 10 for its item N, below the next item's stage
};

/// A note on an object or object-list field: the component shows that object (each object of the list) while
/// it runs, in a sequence or on a tap or contact, after the scene has started.
struct ShownInRun {};

/// One line of what the type does.
struct Summary {
    std::string_view text;
};

/// A note on a field: one line of what it does, as the reference prints it (`.as(Does{"..."})`). The
/// reference has its own lines for the fields of the types that carry none.
struct Does {
    std::string_view text;
};

/// The tag of the object whose entry into the type's trigger starts its sequence.
struct StartsOnTag {
    std::string_view tag;
};

/// A scene the type loads by a fixed name rather than by one of its fields, and what for.
struct LoadsScene {
    std::string_view scene;
    std::string_view why;
};

/// The scene a restoration belongs to: on entering that scene it brings the scene into line with the saved
/// progress (and places the player by its arrival places). A room holds the restoration of its own name.
struct RestoresScene {
    std::string_view scene;
};

/// The tag of the object whose stay in the type's trigger collider the type follows: a door or a fixture acts
/// on a tap only while an object of that tag stands in it.
struct WatchesTag {
    std::string_view tag;
};

} // namespace ts
