#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/load/loader.hpp"

// The check of what a player reads: the string tables against each other and against the texts that use
// them, texts left literal in a content of several languages, and texts too long for their boxes.

namespace ts {

class Registry;

/// The smallest size a front end may make a text to fit its box, as a share of the size the data gives it
/// (a text element's `size`, a label's share of its visual): below it a line is no longer comfortably read on
/// a phone. The check holds every text to fitting at this size.
inline constexpr float kSmallestTextShare = 0.75f;

/// How wide a line of `text` is written at size 1 (an em), by the widths of a common sans-serif typeface's
/// letters: narrow, wide, capitals and the rest. An estimate for the check, which has no font.
float estimated_width(std::string_view text);

/// The room `text` takes at `size`, wrapped at `width` as the front ends wrap (at each newline, and at the
/// last space before a line would pass the width): its height, by the front ends' line spacing.
float estimated_height(std::string_view text, float size, float width);

struct TextReport {
    std::vector<LoadError> problems;
    std::vector<LoadError> warnings;
};

/// Checks the texts of `content` in each of its languages (it reads every scene and the hints once per
/// language, and leaves the running language as it found it):
/// - mistakes: a key one table has and another lacks (the scenes that use it do not load in that language);
/// - warnings, of what plays but looks unintended: in a content of two languages or more, a text a player
///   reads written as a literal (an object's name, a text element's value, a visual's label, an element of a
///   component's text list that is not a list of scene or place names, a hint's tier); a text that does not fit its box
///   at kSmallestTextShare of its size in some language (a text element's box, a label's visual, and for the lines a
///   component speaks, the dialog box's text element; the front ends make it smaller still, so it fits, hard to read);
///   a key no text uses (the keys under "language." and "ui." are the front ends' own).
TextReport check_texts(Content& content, const Registry& registry);

} // namespace ts
