#pragma once

#include <cstddef>
#include <string_view>

namespace ts {

/// The length of a UTF-8 text in UTF-16 code units, the measure text elements are judged by: a character
/// outside the Basic Multilingual Plane counts 2, and every byte that is not part of a well-formed
/// sequence counts 1.
std::size_t utf16_length(std::string_view utf8);

} // namespace ts
