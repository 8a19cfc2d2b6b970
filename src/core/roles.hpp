#pragma once

#include <cstdint>

// What the game says of a field's value beyond its type, for the content checker: a description marks a
// field with `.as(FieldRole::SlotNumber)` after listing it.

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

} // namespace ts
