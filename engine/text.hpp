#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ts {

/// The length of a UTF-8 text in UTF-16 code units, the measure text elements are judged by: a character
/// outside the Basic Multilingual Plane counts 2, and every byte that is not part of a well-formed
/// sequence counts 1.
std::size_t utf16_length(std::string_view utf8);

/// Whether the text is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool is_valid_utf8(std::string_view text);

/// The text as one printable line, for traces, check results and error messages: line breaks, tabs and other
/// control characters, the Unicode line and paragraph separators and bytes that are not well-formed UTF-8 are
/// written as escapes (`\n`, `\r`, `\t`, `\xNN`, `\u2028`), so that whatever a name or value holds, one event
/// stays one line. Other text, backslashes included, is kept as it is.
std::string one_line(std::string_view text);

/// The known name nearest to `name` by edits of single letters (case counts as half an edit), when it is close
/// enough to be a slip: at most one edit in four letters, and at least one. Empty when none is.
std::string nearest_name(std::string_view name, const std::vector<std::string_view>& known);

/// "; did you mean "X"?" for the nearest known name, or nothing: the tail of an error about a misspelt name.
std::string did_you_mean(std::string_view name, const std::vector<std::string_view>& known);

} // namespace ts
