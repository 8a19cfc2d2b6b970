// A content's hints: rules of where they apply and their three tiers, read from hints.json.

#include "engine/load/hints.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/load/detail/json.hpp"
#include "engine/load/detail/scene_format.hpp"
#include "engine/save/store.hpp"

namespace ts {

namespace {

constexpr std::size_t max_hints_bytes = std::size_t{1} << 20;

using namespace scene_format;

std::int32_t read_key_int(const Path& at, Json v)
{
    const int i = read_int(at, v);
    return static_cast<std::int32_t>(i);
}

HintCondition read_condition(Path& at, std::string_view key, Json v)
{
    HintCondition c;
    c.key = key;
    if (v.is_string()) {
        c.text = std::string(v.text());
    } else if (v.is_number()) {
        c.equals = read_key_int(at, v);
    } else if (v.is_object()) {
        bool any = false;
        for_each_member(at, v, [&](std::string_view bound, Json n) {
            if (bound == "at_least")
                c.at_least = read_key_int(at, n);
            else if (bound == "below")
                c.below = read_key_int(at, n);
            else
                at.fail("expected \"at_least\" or \"below\", found " + json::quote(bound));
            any = true;
        });
        if (!any)
            expected(at, "a bound (\"at_least\", \"below\")", v);
    } else {
        expected(at, "an integer, a text, or bounds ({\"at_least\": N, \"below\": M})", v);
    }
    return c;
}

HintRule read_rule(Path& at, Json v)
{
    static constexpr Key<HintRule> keys[] = {{"scene"}, {"when"}, {"tiers", nullptr, true}};
    Members m(at, v, "hint", keys);
    HintRule rule;
    rule.path = at.pointer();
    if (auto scene = m.get("scene")) {
        PathScope s(at, "scene");
        if (scene->is_array())
            for_each_element(at, scene->elements(), [&](Json e) { rule.scenes.emplace_back(read_text(at, e)); });
        else
            rule.scenes.emplace_back(read_text(at, *scene));
    }
    if (auto when = m.get("when")) {
        PathScope s(at, "when");
        if (!when->is_object())
            expected(at, "an object of progress keys and what they hold", *when);
        for_each_member(at, *when,
                        [&](std::string_view key, Json c) { rule.when.push_back(read_condition(at, key, c)); });
    }
    {
        Json tiers = *m.get("tiers");
        PathScope s(at, "tiers");
        if (!tiers.is_array() || tiers.size() != 3)
            expected(at, "three texts: a nudge, a direction, the answer", tiers);
        std::size_t i = 0;
        for_each_element(at, tiers.elements(), [&](Json e) {
            rule.tiers[i] = std::string(read_shown_text(at, e));
            if (rule.tiers[i].empty())
                expected(at, "a text that is not empty", e);
            ++i;
        });
    }
    return rule;
}

bool holds(const HintCondition& c, const Store& store)
{
    if (c.text)
        return store.get_text(c.key) == *c.text;
    const std::int32_t v = store.get_int(c.key);
    return (!c.equals || v == *c.equals) && (!c.at_least || v >= *c.at_least) && (!c.below || v < *c.below);
}

} // namespace

std::optional<Hints> parse_hints(std::string_view bytes, LoadError& error, const StringTables* texts)
{
    Hints hints;
    ShownTextScope shown(texts, &hints.texts);
    try {
        json::Document doc(bytes);
        Path path;
        static constexpr Key<Hints> keys[] = {{"hints", nullptr, true}};
        Members m(path, doc.root(), "hints file", keys);
        PathScope s(path, "hints");
        Json list = *m.get("hints");
        for_each_element(path, read_array(path, list, "a list of hints"),
                         [&](Json rule) { hints.rules.push_back(read_rule(path, rule)); });
    } catch (const json::Failure& failure) {
        error = LoadError{std::string(Hints::file), failure.path, failure.message};
        return std::nullopt;
    }
    return hints;
}

std::optional<Hints> read_hints(const ContentFiles& files, LoadError& error, const StringTables* texts)
{
    std::string why;
    if (!files.resolve(Hints::file, why))
        return std::nullopt; // no hints file: no hints
    std::FILE* f = files.open(Hints::file, why);
    if (!f) {
        error = LoadError{std::string(Hints::file), "", why};
        return std::nullopt;
    }
    std::string bytes(max_hints_bytes + 1, '\0');
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
    const bool bad = std::ferror(f) != 0;
    std::fclose(f);
    if (bad || got > max_hints_bytes) {
        error = LoadError{std::string(Hints::file), "",
                          bad ? "cannot be read" : "larger than " + std::to_string(max_hints_bytes >> 20) + " MiB"};
        return std::nullopt;
    }
    bytes.resize(got);
    return parse_hints(bytes, error, texts);
}

const HintRule* hint_for(const Hints& hints, std::string_view scene, const Store& store)
{
    for (const HintRule& r : hints.rules) {
        if (!r.scenes.empty() && std::find(r.scenes.begin(), r.scenes.end(), scene) == r.scenes.end())
            continue;
        if (std::all_of(r.when.begin(), r.when.end(), [&](const HintCondition& c) { return holds(c, store); }))
            return &r;
    }
    return nullptr;
}

} // namespace ts
