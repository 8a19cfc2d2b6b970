#pragma once

#include <string>

#include "engine/game.hpp"

// What each field of a component type does, in one line, for `tapstage types` and docs/components.md; for a
// restoration, which key and threshold each of its lists, slots and objects reads.

namespace ts {

/// The line of `f` of `type`: its `Does` note, else the reference's own line; empty only for a field nobody has
/// described yet.
std::string field_text(const TypeInfo& type, const FieldInfo& f);

} // namespace ts
