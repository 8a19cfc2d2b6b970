#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/load/loader.hpp"

namespace ts {

class Store;

/// What a progress key must hold for a hint to apply: an integer (equal, or within `at_least` .. `below`), or
/// a text (equal).
struct HintCondition {
    std::string key;
    std::optional<std::int32_t> equals;
    std::optional<std::int32_t> at_least;
    std::optional<std::int32_t> below;
    std::optional<std::string> text;
};

/// One rule of a content's hints: where it applies (the scenes, none for every scene, and what the progress
/// keys hold) and its three tiers, from a nudge to the answer.
struct HintRule {
    std::vector<std::string> scenes;
    std::vector<HintCondition> when;
    std::array<std::string, 3> tiers;
    /// Where the rule is in the file ("/hints/3"), for messages.
    std::string path;
};

/// A content folder's hints file, `hints.json` beside game.json (absent: no hints).
struct Hints {
    static constexpr std::string_view file = "hints.json";
    std::vector<HintRule> rules;
    /// The tiers as the file gives them, literal or by key (`{"text": "key"}`, looked up in the running
    /// language).
    std::vector<TextUse> texts;
};

/// Reads `hints.json` of the content folder: nothing and no error when it has none; nothing with `error` (the
/// file, the JSON path and what is wrong) when it is malformed.
std::optional<Hints> read_hints(const ContentFiles& files, LoadError& error, const StringTables* texts = nullptr);
/// The same from the file's bytes.
std::optional<Hints> parse_hints(std::string_view bytes, LoadError& error, const StringTables* texts = nullptr);

/// The first rule that applies in `scene` with the progress `store` holds; none when no rule does. Reading a
/// hint changes nothing.
const HintRule* hint_for(const Hints& hints, std::string_view scene, const Store& store);

} // namespace ts
