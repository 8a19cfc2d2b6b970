#pragma once

#include <string>
#include <string_view>
#include <vector>

// The name an author most likely meant: the known name nearest to a misspelt one.

namespace ts {

/// The known name nearest to `name` by edits of single letters (case counts as half an edit), when it is close
/// enough to be a slip: at most one edit in four letters, and at least one. Empty when none is.
std::string nearest_name(std::string_view name, const std::vector<std::string_view>& known);

/// "; did you mean "X"?" for the nearest known name, or nothing.
std::string did_you_mean(std::string_view name, const std::vector<std::string_view>& known);

} // namespace ts
