#pragma once

// Reading the parts of a scene file: values checked in place, key tables, and the parts an object holds.
// Internal to the loader.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/load/detail/json.hpp"
#include "engine/math.hpp"

namespace ts {

struct EnumInfo;
class Animator;
class Object;
struct Collider;
struct TextElement;
struct Sound;
struct Visual;
struct Camera;
class ContentFiles;
class StringTables;
struct TextUse;

namespace scene_format {

using json::Json;
using json::Member;
using json::Path;
using json::PathScope;

constexpr int max_object_depth = 256;

// ---------------------------------------------------------------------------------------------------------
// Values

[[noreturn]] void expected(const Path& at, std::string_view what, Json found);

bool read_bool(const Path& at, Json v);
std::string_view read_text(const Path& at, Json v);
/// A text the player reads: a literal, or `{"text": "key"}`, the running language's text of that key in the
/// string tables of the innermost ShownTextScope. Each one read is noted there (literals only when not empty).
std::string_view read_shown_text(Path& at, Json v);

/// The string tables texts are looked up in while a file is read on this thread, and where each text read
/// is noted (either may be null: no tables, nothing noted).
class ShownTextScope {
public:
    ShownTextScope(const StringTables* tables, std::vector<TextUse>* uses);
    ~ShownTextScope();
    ShownTextScope(const ShownTextScope&) = delete;
    ShownTextScope& operator=(const ShownTextScope&) = delete;

    const StringTables* tables;
    std::vector<TextUse>* uses;

private:
    ShownTextScope* outer_;
};
std::optional<int> as_int(Json v);
int read_int(const Path& at, Json v);
float read_float(const Path& at, Json v);
float read_at_least_zero(const Path& at, Json v);
float read_positive(const Path& at, Json v);
float read_alpha(const Path& at, Json v);
Vec2 read_vec2(Path& at, Json v);
Vec2 read_size(Path& at, Json v);
Vec2 read_fade(Path& at, Json v);
Vec3 read_vec3(Path& at, Json v, float default_z);
/// A name of the enumeration or one of its numbers.
int read_enum(const Path& at, Json v, const EnumInfo& e);
std::uint32_t read_color(const Path& at, Json v);
/// The elements of an array, or a failure naming `what` was expected.
Json::Elements read_array(const Path& at, Json v, std::string_view what);

// ---------------------------------------------------------------------------------------------------------
// Key tables

/// A key of a part and how its value is read into the part's `T`. Keys without `read` are read by the part's
/// own code, out of the table's order (a value that needs another first).
template <class T> struct Key {
    std::string_view name;
    void (*read)(Path& at, Json value, T& out) = nullptr;
    bool required = false;
};

[[noreturn]] void fail_unknown_key(Path& at, std::string_view key, std::string_view noun,
                                   std::span<const std::string_view> known);

/// The keys of a table, for a message that lists them.
template <class T, std::size_t N> std::vector<std::string_view> key_names(const Key<T> (&keys)[N])
{
    std::vector<std::string_view> out;
    for (const Key<T>& k : keys)
        out.push_back(k.name);
    return out;
}
[[noreturn]] void fail_missing_key(const Path& at, std::string_view key, std::string_view noun);

/// The members of an object checked against a part's key table as they are visited: each key must be one of
/// the table's and given once, and every required key must be there.
template <class T, std::size_t N> class Members {
public:
    Members(Path& at, Json v, std::string_view noun, const Key<T> (&keys)[N])
        : Members(at, v, noun, keys, [&](std::string_view key) { fail_unknown_key(at, key, noun, key_names(keys)); })
    {
    }
    /// As above, but a key not in the table is handed to `unknown(key)` (the path at the key) and passed over,
    /// so that a reader going on past mistakes can report it and read the others.
    template <class U> Members(Path& at, Json v, std::string_view noun, const Key<T> (&keys)[N], U&& unknown)
        : keys_(keys)
    {
        static_assert(N <= 32, "a key table is matched with a 32-bit mask");
        if (!v.is_object())
            expected(at, std::string("an object (") + std::string(noun) + ")", v);
        for (Member m : v.members()) {
            std::size_t k = index_of(m.key);
            if (k == N || (given_ >> k & 1u)) {
                PathScope s(at, m.key);
                if (k < N)
                    json::fail_duplicate_key(at, m.key);
                unknown(m.key);
                continue;
            }
            given_ |= 1u << k;
            values_[k] = m.value;
        }
        for (std::size_t k = 0; k < N; ++k)
            if (keys[k].required && !(given_ >> k & 1u))
                fail_missing_key(at, keys[k].name, noun);
    }

    std::optional<Json> get(std::string_view key) const
    {
        std::size_t k = index_of(key);
        if (k == N || !(given_ >> k & 1u))
            return std::nullopt;
        return values_[k];
    }

    /// Reads every given key that has a `read` into `out`, in the table's order.
    void read(Path& at, T& out) const
    {
        read(at, out, [](std::string_view, auto&& read_key) { read_key(); });
    }
    /// The same, each key read by `guard(key, read_key)` with the path at the key, so that a reader going on
    /// past mistakes can leave that key's value out and read the others.
    template <class G> void read(Path& at, T& out, G&& guard) const
    {
        for (std::size_t k = 0; k < N; ++k)
            if (keys_[k].read && (given_ >> k & 1u)) {
                PathScope s(at, keys_[k].name);
                guard(keys_[k].name, [&] { keys_[k].read(at, values_[k], out); });
            }
    }

private:
    std::size_t index_of(std::string_view key) const
    {
        // Most keys differ in length or first letter, which settles the comparison without a library call.
        for (std::size_t k = 0; k < N; ++k) {
            std::string_view name = keys_[k].name;
            if (name.size() == key.size() && (key.empty() || name[0] == key[0]) && name == key)
                return k;
        }
        return N;
    }

    const Key<T> (&keys_)[N];
    std::uint32_t given_ = 0;
    Json values_[N];
};

/// Reads a part whose keys are all read by its table.
template <class T, std::size_t N>
void read_part(Path& at, Json v, std::string_view noun, const Key<T> (&keys)[N], T& out)
{
    Members<T, N>(at, v, noun, keys).read(at, out);
}

/// Runs `f(key, value)` on each member of a free-form object (named states, flags, field values), refusing a
/// key given twice; the path is inside the member while `f` runs.
template <class F> void for_each_member(Path& at, Json object, F&& f)
{
    json::UniqueKeys seen;
    for (Member m : object.members()) {
        PathScope s(at, m.key);
        seen.add(at, m.key);
        f(m.key, m.value);
    }
}

/// Runs `f(element)` on each element of an array with the path inside it.
template <class F> void for_each_element(Path& at, Json::Elements list, F&& f)
{
    std::size_t i = 0;
    for (Json e : list) {
        PathScope s(at, i++);
        f(e);
    }
}

// ---------------------------------------------------------------------------------------------------------
// The parts of an object

std::unique_ptr<Animator> read_animator(Path& at, Json v, Object& owner);
std::unique_ptr<Collider> read_collider(Path& at, Json v);
std::unique_ptr<TextElement> read_text_element(Path& at, Json v);
/// With `files`, the sound's file must be a sound of that content folder; without, only its name is checked.
std::unique_ptr<Sound> read_sound(Path& at, Json v, const ContentFiles* files);
/// With `files`, the image must be a PNG of that content folder, and its frame or sheet lie inside it.
std::unique_ptr<Visual> read_visual(Path& at, Json v, const ContentFiles* files);
/// Clips show cells of their object's sheet, so they are held against it once both are read.
void check_clips(Path& at, const Object& o);
std::unique_ptr<Camera> read_camera(Path& at, Json v);

} // namespace scene_format
} // namespace ts
