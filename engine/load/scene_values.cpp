/*
 * Turns JSON values into checked C++ values: booleans, texts, integers, floats, vectors, enums and
 * colors. Each reader tests the JSON type first, then the range, and reports a mismatch through
 * `expected`, which sends the wanted form and the found value to the `Path`. The vector readers
 * share `read_numbers`, which applies one scalar reader per entry. Displayed texts also depend on
 * a per-thread `ShownTextScope`, which must be alive during the read for keys to resolve and uses
 * to be recorded.
 */
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>

#include "engine/load/detail/scene_format.hpp"
#include "engine/load/loader.hpp"
#include "engine/load/texts.hpp"
#include "engine/reflect/names.hpp"
#include "engine/reflect/reflect.hpp"

namespace ts::scene_format {

using json::quote;
using json::show;

// Readers rely on control not coming back from here: they go on to use the value without another
// check, and `read_enum` ends on this call with no return.
void expected(const Path& at, std::string_view what, Json found)
{
    at.fail("expected " + std::string(what) + ", found " + show(found));
}

void fail_unknown_key(Path& at, std::string_view key, std::string_view noun, std::span<const std::string_view> known)
{
    at.fail("unknown key " + quote(key) + " in " + std::string(noun) + " (known keys: " + joined(known) + ")");
}

void fail_missing_key(const Path& at, std::string_view key, std::string_view noun)
{
    at.fail("missing " + quote(key) + " in " + std::string(noun));
}

bool read_bool(const Path& at, Json v)
{
    if (!v.is_boolean())
        expected(at, "true or false", v);
    return v.boolean();
}

std::string_view read_text(const Path& at, Json v)
{
    if (!v.is_string())
        expected(at, "a text", v);
    return v.text();
}

namespace {
thread_local ShownTextScope* shown_texts = nullptr;
} // namespace

// Scopes nest: `outer_` takes the previous scope before the body replaces it, and the destructor
// puts it back. They must therefore end in reverse order, on the thread that created them.
ShownTextScope::ShownTextScope(const StringTables* t, std::vector<TextUse>* u) : tables(t), uses(u), outer_(shown_texts)
{
    shown_texts = this;
}

ShownTextScope::~ShownTextScope() { shown_texts = outer_; }

// Accepts a literal string or an object such as {"text": "menu.start"}, whose key is looked up in
// the scope's tables. The view returned for a key points into the table's own string, so the
// tables must outlive it.
std::string_view read_shown_text(Path& at, Json v)
{
    const ShownTextScope* scope = shown_texts;
    if (v.is_string()) {
        // A literal is recorded with an empty key, which tells it apart from a looked-up text; an
        // empty literal is not recorded.
        if (scope && scope->uses && !v.text().empty())
            scope->uses->push_back(TextUse{at.pointer(), "", std::string(v.text())});
        return v.text();
    }
    if (!v.is_object())
        expected(at, "a text", v);
    std::optional<std::string_view> key;
    for_each_member(at, v, [&](std::string_view name, Json k) {
        if (name != "text")
            at.fail("unknown key " + quote(name) + " in a text reference (known keys: \"text\")");
        key = read_text(at, k);
        if (key->empty())
            expected(at, "the key of a text of the string tables", k);
    });
    // Reached with no key when the object is empty.
    if (!key)
        at.fail("missing \"text\" in a text reference");
    const StringTables* tables = scope ? scope->tables : nullptr;
    if (!tables || tables->empty())
        at.fail("the text " + quote(*key) +
                " is named by key, but the content has no string tables (text/<language>.json)");
    const std::string* found = tables->find(*key);
    if (!found)
        at.fail("no text " + quote(*key) + " in text/" + tables->language() + ".json");
    // `scope` needs no null check here, because non-null `tables` can only have come from it.
    if (scope->uses)
        scope->uses->push_back(TextUse{at.pointer(), std::string(*key), *found});
    return *found;
}

// Gives nullopt instead of wrapping: 3000000000 fits 64 bits but exceeds INT_MAX.
std::optional<int> as_int(Json v)
{
    if (auto i = v.int64(); i && *i >= INT_MIN && *i <= INT_MAX)
        return static_cast<int>(*i);
    return std::nullopt;
}

int read_int(const Path& at, Json v)
{
    if (!v.is_integer())
        expected(at, "an integer", v);
    // A second step, so that an integer that is too large gets a different message from a value
    // that is no integer.
    auto i = as_int(v);
    if (!i)
        expected(at, "an integer that fits 32 bits", v);
    return *i;
}

float read_float(const Path& at, Json v)
{
    if (!v.is_number())
        expected(at, "a number", v);
    double d = v.number();
    // Must precede the cast, since converting a double beyond float range is undefined; 1e39 is
    // rejected here.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX))
        expected(at, "a finite number within float range", v);
    return static_cast<float>(d);
}

float read_at_least_zero(const Path& at, Json v)
{
    float f = read_float(at, v);
    if (f < 0)
        expected(at, "a number that is not negative", v);
    return f;
}

float read_positive(const Path& at, Json v)
{
    float f = read_float(at, v);
    // Tests the narrowed float, so a tiny positive input such as 1e-50 has already become 0 and is
    // refused.
    if (!(f > 0))
        expected(at, "a positive number", v);
    return f;
}

float read_alpha(const Path& at, Json v)
{
    float f = read_float(at, v);
    if (f < 0 || f > 1)
        expected(at, "an alpha from 0 to 1", v);
    return f;
}

namespace {

// A numeric array of `min` to `max` entries, each checked in place.
template <class F>
void read_numbers(Path& at, Json v, std::size_t min, std::size_t max, std::string_view what, float* out, F&& read_one)
{
    // The size check bounds the writes below: `out` must have room for `max` entries. With fewer,
    // the remaining slots keep what the caller put there.
    if (!v.is_array() || v.size() < min || v.size() > max)
        expected(at, what, v);
    std::size_t i = 0;
    for (Json e : v.elements()) {
        PathScope s(at, i);
        out[i++] = read_one(at, e);
    }
}

} // namespace

Vec2 read_vec2(Path& at, Json v)
{
    float xy[2];
    read_numbers(at, v, 2, 2, "[x, y]", xy, read_float);
    return {xy[0], xy[1]};
}

Vec2 read_size(Path& at, Json v)
{
    float wh[2];
    read_numbers(at, v, 2, 2, "[w, h]", wh, read_at_least_zero);
    return {wh[0], wh[1]};
}

Vec2 read_fade(Path& at, Json v)
{
    float ab[2];
    read_numbers(at, v, 2, 2, "[from alpha, to alpha]", ab, read_alpha);
    return {ab[0], ab[1]};
}

Vec3 read_vec3(Path& at, Json v, float default_z)
{
    // The third slot is preset because the array may stop at two: [1, 2] with `default_z` 5 gives
    // {1, 2, 5}.
    float xyz[3] = {0, 0, default_z};
    read_numbers(at, v, 2, 3, "[x, y] or [x, y, z]", xyz, read_float);
    return {xyz[0], xyz[1], xyz[2]};
}

int read_enum(const Path& at, Json v, const EnumInfo& e)
{
    if (v.is_string()) {
        if (auto value = e.parse(v.text()))
            return *value;
    } else if (auto i = as_int(v)) {
        // A number must equal a listed value exactly; with values 1 and 2, the number 3 is
        // refused.
        for (auto& [name, value] : e.values)
            if (value == *i)
                return *i;
    }
    expected(at, "one of " + enum_names(e, 120) + " (" + std::string(e.type_name) + ") or one of their numbers", v);
}

std::uint32_t read_color(const Path& at, Json v)
{
    if (v.is_string()) {
        std::string_view s = v.text();
        std::uint32_t rgb = 0;
        if (s.size() == 7 && s[0] == '#') {
            // Parsing stops at the first non-hex character, so the end pointer is compared too:
            // "#12g456" stops after two digits and fails. "#ff8000" gives 0xff8000, with the top
            // eight bits zero.
            auto r = std::from_chars(s.data() + 1, s.data() + 7, rgb, 16);
            // from_chars takes no sign or prefix for an unsigned base-16 value, so all six must be digits.
            if (r.ec == std::errc{} && r.ptr == s.data() + 7)
                return rgb;
        }
    }
    expected(at, "a color \"#rrggbb\"", v);
}

// Checks only that the value is an array; its length and entries are left to the caller.
Json::Elements read_array(const Path& at, Json v, std::string_view what)
{
    if (!v.is_array())
        expected(at, what, v);
    return v.elements();
}

} // namespace ts::scene_format
