#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Small helpers that both front ends' command lines use.

namespace ts {

/// A whole decimal number above 0, or nothing.
std::optional<int> positive_int(std::string_view s);
/// The bytes of a regular file, or nothing when it cannot be read.
std::optional<std::string> read_text_file(const std::filesystem::path& path);

} // namespace ts
