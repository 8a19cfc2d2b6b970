#include "frontend/settings.hpp"

#include <algorithm>
#include <string_view>

#include "engine/load/texts.hpp"
#include "engine/save/store.hpp"
#include "engine/save/store_file.hpp"

namespace ts {

namespace {

// Each setting once: its key in the file, where it lives, and its range (booleans are 0..1).
struct IntKey {
    std::string_view key;
    int Settings::*member;
    int lo, hi;
};
struct BoolKey {
    std::string_view key;
    bool Settings::*member;
};

constexpr IntKey kInts[] = {
    {"music", &Settings::music, 0, 100},
    {"effects", &Settings::effects, 0, 100},
    {"ambience", &Settings::ambience, 0, 100},
    {"text_size", &Settings::text_size, kMinTextSize, kMaxTextSize},
    {"fast_forward", &Settings::fast_forward, kMinFastForward, kMaxFastForward},
    {"window_width", &Settings::window_width, 0, 16384},
    {"window_height", &Settings::window_height, 0, 16384},
};
constexpr BoolKey kBools[] = {
    {"muted", &Settings::muted},
    {"reveal", &Settings::reveal},
    {"reduced_motion", &Settings::reduced_motion},
    {"fullscreen", &Settings::fullscreen},
    {"high_contrast", &Settings::high_contrast},
    {"captions", &Settings::captions},
    {"switch_scan", &Settings::switch_scan},
};

} // namespace

std::filesystem::path settings_path_for(const std::filesystem::path& store_path)
{
    std::filesystem::path p = store_path;
    p.replace_filename(store_path.stem().string() + ".settings.json");
    return p;
}

Settings SettingsFile::load(std::ostream& err) const
{
    Store values;
    file_.load(values, err);
    Settings s;
    // A value of the wrong type or out of its range keeps that setting's default; the others still apply.
    for (const IntKey& k : kInts) {
        auto it = values.values().find(k.key);
        if (it == values.values().end() || !std::holds_alternative<std::int32_t>(it->second))
            continue;
        const std::int32_t v = std::get<std::int32_t>(it->second);
        if (v >= k.lo && v <= k.hi)
            s.*k.member = v;
    }
    for (const BoolKey& k : kBools) {
        auto it = values.values().find(k.key);
        if (it == values.values().end() || !std::holds_alternative<std::int32_t>(it->second))
            continue;
        const std::int32_t v = std::get<std::int32_t>(it->second);
        if (v == 0 || v == 1)
            s.*k.member = v == 1;
    }
    // A language is only a name here; the content's list decides whether it is one.
    if (auto it = values.values().find("language"); it != values.values().end())
        if (const auto* name = std::get_if<std::string>(&it->second); name && is_language_name(*name))
            s.language = *name;
    return s;
}

bool SettingsFile::save(const Settings& s, std::ostream& err, bool last) const
{
    Store values;
    for (const IntKey& k : kInts)
        values.set_int(k.key, std::clamp(s.*k.member, k.lo, k.hi));
    for (const BoolKey& k : kBools)
        values.set_int(k.key, s.*k.member ? 1 : 0);
    if (!s.language.empty())
        values.set_text("language", s.language);
    return file_.save(values, err, last);
}

} // namespace ts
