// The parts an object of a scene file may hold, each read through its own key table.

#include <array>

#include "engine/load/content_files.hpp"
#include "engine/load/detail/scene_format.hpp"
#include "engine/reflect/names.hpp"
#include "engine/run/animator.hpp"
#include "engine/run/object.hpp"
#include "engine/run/parts.hpp"

namespace ts::scene_format {

using json::quote;
using json::show;

namespace {

constexpr Key<Collider> collider_keys[] = {
    {"size", [](Path& at, Json x, Collider& c) { c.size = read_size(at, x); }},
    {"offset", [](Path& at, Json x, Collider& c) { c.offset = read_vec2(at, x); }},
    {"trigger", [](Path& at, Json x, Collider& c) { c.trigger = read_bool(at, x); }},
    {"order", [](Path& at, Json x, Collider& c) { c.order = read_int(at, x); }},
};

constexpr Key<TextElement> text_keys[] = {
    {"value", [](Path& at, Json x, TextElement& t) { t.value = read_shown_text(at, x); }},
    {"size", [](Path& at, Json x, TextElement& t) { t.size = read_at_least_zero(at, x); }},
    {"box", [](Path& at, Json x, TextElement& t) { t.box = read_size(at, x); }},
};

// A file named relative to the content folder; with the folder at hand it must be there and readable.
std::string_view read_content_name(const Path& at, Json v)
{
    std::string_view name = read_text(at, v);
    if (std::string problem = content_name_problem(name); !problem.empty())
        expected(at, "a file of the content folder named relative to it (the name has " + problem + ")", v);
    return name;
}

void find_file(const Path& at, const ContentFiles& files, std::string_view name)
{
    std::string why;
    if (!files.resolve(name, why))
        at.fail(why);
}

// `N` integers of at least `least` each.
template <std::size_t N> std::array<int, N> read_ints(Path& at, Json v, std::string_view what, int least)
{
    std::array<int, N> out{};
    if (!v.is_array() || v.size() != N)
        expected(at, what, v);
    std::size_t i = 0;
    for (Json e : v.elements()) {
        PathScope s(at, i);
        out[i++] = read_int(at, e);
        if (out[i - 1] < least)
            expected(at, least > 0 ? "a positive integer" : "an integer that is not negative", e);
    }
    return out;
}

std::string pixels(std::int64_t w, std::int64_t h) { return std::to_string(w) + "x" + std::to_string(h); }

/// A sound while it is read, with the content folder its file is looked up in (none: names only).
struct SoundReading {
    Sound& sound;
    const ContentFiles* files;
};

constexpr Key<SoundReading> sound_keys[] = {
    {"tone", [](Path& at, Json x, SoundReading& r) { r.sound.tone = read_at_least_zero(at, x); }},
    {"length", [](Path& at, Json x, SoundReading& r) { r.sound.length = read_at_least_zero(at, x); }},
    {"loop", [](Path& at, Json x, SoundReading& r) { r.sound.loop = read_bool(at, x); }},
    {"caption", [](Path& at, Json x, SoundReading& r) { r.sound.caption = read_shown_text(at, x); }},
    {"noise", [](Path& at, Json x, SoundReading& r) { r.sound.noise = read_bool(at, x); }},
    {"file",
     [](Path& at, Json x, SoundReading& r) {
         r.sound.file = read_content_name(at, x);
         if (r.files) {
             find_file(at, *r.files, r.sound.file);
             std::string why;
             if (!r.files->is_sound(r.sound.file, why))
                 at.fail(quote(r.sound.file) + ": " + why);
         }
     }},
    {"volume",
     [](Path& at, Json x, SoundReading& r) {
         r.sound.volume = read_float(at, x);
         if (r.sound.volume < 0 || r.sound.volume > 1)
             expected(at, "a volume from 0 to 1", x);
     }},
    {"group",
     [](Path& at, Json x, SoundReading& r) {
         if (x.is_text("effects"))
             r.sound.group = SoundGroup::Effects;
         else if (x.is_text("music"))
             r.sound.group = SoundGroup::Music;
         else if (x.is_text("ambience"))
             r.sound.group = SoundGroup::Ambience;
         else
             expected(at, "\"effects\", \"music\" or \"ambience\"", x);
     }},
};

/// A visual while it is read: its picture is held against the image's size once the image is found.
struct VisualReading {
    Visual& visual;
    const ContentFiles* files;
    bool sized = false;
    bool framed = false;
};

void needs_image(const Path& at, const Visual& v, std::string_view key)
{
    if (v.image.empty())
        at.fail("a " + quote(key) + " needs an \"image\" in the visual");
}

// The image before its frame or sheet, so that they can be held against the image's size.
constexpr Key<VisualReading> visual_keys[] = {
    {"shape",
     [](Path& at, Json x, VisualReading& r) {
         if (x.is_text("rect"))
             r.visual.shape = Shape::Rect;
         else if (x.is_text("ellipse"))
             r.visual.shape = Shape::Ellipse;
         else
             expected(at, "\"rect\" or \"ellipse\"", x);
     }},
    {"size", [](Path& at, Json x, VisualReading& r) { r.visual.size = read_size(at, x); }},
    {"color", [](Path& at, Json x, VisualReading& r) { r.visual.color = read_color(at, x); }},
    {"alpha", [](Path& at, Json x, VisualReading& r) { r.visual.alpha = read_alpha(at, x); }},
    {"order", [](Path& at, Json x, VisualReading& r) { r.visual.order = read_int(at, x); }},
    {"label", [](Path& at, Json x, VisualReading& r) { r.visual.label = read_shown_text(at, x); }},
    {"flash", [](Path& at, Json x, VisualReading& r) { r.visual.flash = read_bool(at, x); }},
    {"image",
     [](Path& at, Json x, VisualReading& r) {
         Visual& v = r.visual;
         v.image = read_content_name(at, x);
         if (r.files) {
             find_file(at, *r.files, v.image);
             std::string why;
             auto size = r.files->png_size(v.image, why);
             if (!size)
                 at.fail(quote(v.image) + ": " + why);
             v.image_width = size->width;
             v.image_height = size->height;
             r.sized = true;
         }
     }},
    {"frame",
     [](Path& at, Json x, VisualReading& r) {
         Visual& v = r.visual;
         needs_image(at, v, "frame");
         auto [fx, fy, fw, fh] = read_ints<4>(at, x, "[x, y, w, h] in pixels", 0);
         if (fw == 0 || fh == 0)
             expected(at, "a frame of positive width and height", x);
         if (r.sized && (std::int64_t{fx} + fw > v.image_width || std::int64_t{fy} + fh > v.image_height))
             at.fail("the frame " + show(x) + " lies outside the image " + quote(v.image) + " of " +
                     pixels(v.image_width, v.image_height) + " pixels");
         v.frame = {fx, fy, fw, fh};
         r.framed = true;
     }},
    {"grid",
     [](Path& at, Json x, VisualReading& r) {
         Visual& v = r.visual;
         needs_image(at, v, "grid");
         if (r.framed)
             at.fail("a visual shows a \"frame\" or a \"grid\" cell, not both");
         auto [columns, rows] = read_ints<2>(at, x, "[columns, rows]", 1);
         if (r.sized && (v.image_width % columns != 0 || v.image_height % rows != 0))
             at.fail("a grid of " + pixels(columns, rows) + " cells does not divide the image " + quote(v.image) +
                     " of " + pixels(v.image_width, v.image_height) + " pixels into equal cells");
         v.columns = columns;
         v.rows = rows;
     }},
    {"cell",
     [](Path& at, Json x, VisualReading& r) {
         Visual& v = r.visual;
         if (!v.has_sheet())
             at.fail("a \"cell\" needs a \"grid\" in the visual");
         int cell = read_int(at, x);
         std::int64_t cells = std::int64_t{v.columns} * v.rows;
         if (cell < 0 || cell >= cells)
             expected(at,
                      "a cell from 0 to " + std::to_string(cells - 1) + " of the " + pixels(v.columns, v.rows) +
                          " sheet",
                      x);
         v.cell = cell;
     }},
    {"pivot", [](Path& at, Json x, VisualReading& r) { r.visual.pivot = read_vec2(at, x); }},
};

constexpr Key<Camera> camera_keys[] = {
    {"half_height", [](Path& at, Json x, Camera& c) { c.half_height = read_positive(at, x); }},
};

// ---------------------------------------------------------------------------------------------------------
// Animators

/// Names in file order; long lists get a hash map so that big animators stay linear.
class NameIndex {
public:
    void add(std::string_view name)
    {
        names_.push_back(name);
        if (names_.size() == hash_from)
            for (std::size_t i = 0; i < names_.size(); ++i)
                map_.emplace(names_[i], static_cast<int>(i));
        else if (names_.size() > hash_from)
            map_.emplace(name, static_cast<int>(names_.size() - 1));
    }
    int find(std::string_view name) const
    {
        if (names_.size() < hash_from) {
            for (std::size_t i = 0; i < names_.size(); ++i)
                if (names_[i] == name)
                    return static_cast<int>(i);
            return -1;
        }
        auto it = map_.find(name);
        return it == map_.end() ? -1 : it->second;
    }
    std::string list() const { return joined(names_, 120); }

private:
    static constexpr std::size_t hash_from = 16;
    std::vector<std::string_view> names_;
    std::unordered_map<std::string_view, int> map_;
};

int read_state(const Path& at, Json v, const NameIndex& states, bool allow_any)
{
    if (v.is_string()) {
        std::string_view name = v.text();
        if (allow_any && name == "*")
            return -1;
        int i = states.find(name);
        if (i >= 0)
            return i;
    }
    expected(at,
             std::string("the name of a state of this animator") + (allow_any ? " or \"*\"" : "") + " (" +
                 states.list() + ")",
             v);
}

/// An animator while it is read: its states and flags are named before the transitions that use them.
struct AnimatorReading {
    Animator& animator;
    NameIndex states;
    NameIndex flags;
};

constexpr Key<AnimClip> clip_keys[] = {
    {"frames",
     [](Path& at, Json frames, AnimClip& clip) {
         if (!frames.is_array() || frames.size() == 0)
             expected(at, "a non-empty array of cells of the visual's sheet", frames);
         clip.frames.reserve(frames.size());
         for_each_element(at, frames.elements(), [&](Json f) {
             int cell = read_int(at, f);
             if (cell < 0)
                 expected(at, "a cell number (0 or more)", f);
             clip.frames.push_back(cell);
         });
     },
     true},
    {"fps", [](Path& at, Json x, AnimClip& clip) { clip.fps = read_positive(at, x); }},
    {"loop", [](Path& at, Json x, AnimClip& clip) { clip.loop = read_bool(at, x); }},
};

// `next` may name a later state, so it is resolved once all are known.
constexpr Key<AnimState> state_keys[] = {
    {"length", [](Path& at, Json x, AnimState& s) { s.length = read_at_least_zero(at, x); }},
    {"next"},
    {"loop", [](Path& at, Json x, AnimState& s) { s.loop = read_bool(at, x); }},
    {"fade", [](Path& at, Json x, AnimState& s) { s.fade = read_fade(at, x); }},
    {"move", [](Path& at, Json x, AnimState& s) { s.move = read_vec2(at, x); }},
    {"clip",
     [](Path& at, Json x, AnimState& s) {
         AnimClip clip;
         read_part(at, x, "clip", clip_keys, clip);
         s.clip = std::move(clip);
     }},
};

void read_states(Path& at, Json all, AnimatorReading& r)
{
    if (!all.is_object())
        expected(at, "an object of named states", all);
    if (all.size() == 0)
        at.fail("an animator needs at least one state");
    Animator& a = r.animator;
    a.states.reserve(all.size());
    for_each_member(at, all, [&](std::string_view name, Json body) {
        if (name.empty() || name == "*")
            at.fail("a state cannot be named " + quote(name));
        AnimState state;
        state.name = std::string(name);
        read_part(at, body, "animator state", state_keys, state);
        a.states.push_back(std::move(state));
        r.states.add(name);
    });
    std::size_t i = 0;
    for (Member m : all.members()) {
        PathScope s(at, m.key);
        if (auto next = Members(at, m.value, "animator state", state_keys).get("next")) {
            PathScope sn(at, "next");
            a.states[i].next = read_state(at, *next, r.states, false);
        }
        ++i;
    }
}

void read_flags(Path& at, Json all, AnimatorReading& r)
{
    if (!all.is_object())
        expected(at, "an object of named flags", all);
    Animator& a = r.animator;
    a.flag_names.reserve(all.size());
    a.flags.reserve(all.size());
    for_each_member(at, all, [&](std::string_view name, Json value) {
        if (name.empty())
            at.fail("a flag needs a name");
        a.flag_names.emplace_back(name);
        a.flags.push_back(read_bool(at, value));
        r.flags.add(name);
    });
}

struct TransitionReading {
    AnimTransition& transition;
    const AnimatorReading& animator;
};

constexpr Key<TransitionReading> transition_keys[] = {
    {"from",
     [](Path& at, Json x, TransitionReading& t) { t.transition.from = read_state(at, x, t.animator.states, true); },
     true},
    {"to",
     [](Path& at, Json x, TransitionReading& t) { t.transition.to = read_state(at, x, t.animator.states, false); },
     true},
    {"when",
     [](Path& at, Json when, TransitionReading& t) {
         if (!when.is_object())
             expected(at, "an object of flag values", when);
         for_each_member(at, when, [&](std::string_view name, Json value) {
             int f = t.animator.flags.find(name);
             if (f < 0)
                 at.fail("unknown flag " + quote(name) + " (flags: " + t.animator.flags.list() + ")");
             t.transition.when.emplace_back(f, read_bool(at, value));
         });
     }},
};

void read_transitions(Path& at, Json all, AnimatorReading& r)
{
    Json::Elements list = read_array(at, all, "an array of transitions");
    r.animator.transitions.reserve(all.size());
    for_each_element(at, list, [&](Json body) {
        AnimTransition t;
        TransitionReading reading{t, r};
        read_part(at, body, "transition", transition_keys, reading);
        r.animator.transitions.push_back(std::move(t));
    });
}

// In this order: states and flags are named before the transitions and the initial state use them.
constexpr Key<AnimatorReading> animator_keys[] = {
    {"states", read_states, true},
    {"flags", read_flags},
    {"transitions", read_transitions},
    {"initial", [](Path& at, Json x, AnimatorReading& r) { r.animator.initial = read_state(at, x, r.states, false); }},
};

} // namespace

std::unique_ptr<Animator> read_animator(Path& at, Json v, Object& owner)
{
    auto a = std::make_unique<Animator>();
    a->owner = &owner;
    a->initial = 0;
    AnimatorReading reading{*a, {}, {}};
    read_part(at, v, "animator", animator_keys, reading);
    return a;
}

template <class T, std::size_t N>
std::unique_ptr<T> read_simple(Path& at, Json v, std::string_view noun, const Key<T> (&keys)[N])
{
    auto part = std::make_unique<T>();
    read_part(at, v, noun, keys, *part);
    return part;
}

std::unique_ptr<Collider> read_collider(Path& at, Json v) { return read_simple(at, v, "collider", collider_keys); }
std::unique_ptr<TextElement> read_text_element(Path& at, Json v) { return read_simple(at, v, "text", text_keys); }

std::unique_ptr<Sound> read_sound(Path& at, Json v, const ContentFiles* files)
{
    auto s = std::make_unique<Sound>();
    SoundReading reading{*s, files};
    read_part(at, v, "sound", sound_keys, reading);
    return s;
}

std::unique_ptr<Visual> read_visual(Path& at, Json v, const ContentFiles* files)
{
    auto vis = std::make_unique<Visual>();
    VisualReading reading{*vis, files};
    read_part(at, v, "visual", visual_keys, reading);
    return vis;
}

void check_clips(Path& at, const Object& o)
{
    for (const AnimState& state : o.animator->states) {
        if (!state.clip)
            continue;
        PathScope sa(at, "animator");
        PathScope ss(at, "states");
        PathScope sn(at, state.name);
        PathScope sc(at, "clip");
        if (!o.visual || !o.visual->has_sheet())
            at.fail("a clip shows cells of its object's sheet, but the object's visual has no \"image\" with a "
                    "\"grid\"");
        std::int64_t cells = std::int64_t{o.visual->columns} * o.visual->rows;
        for (std::size_t i = 0; i < state.clip->frames.size(); ++i) {
            if (state.clip->frames[i] < cells)
                continue;
            PathScope sf(at, "frames");
            PathScope si(at, i);
            at.fail("the cell " + std::to_string(state.clip->frames[i]) + " lies outside the " +
                    pixels(o.visual->columns, o.visual->rows) + " sheet " + quote(o.visual->image) + " (cells 0 to " +
                    std::to_string(cells - 1) + ")");
        }
    }
}
std::unique_ptr<Camera> read_camera(Path& at, Json v) { return read_simple(at, v, "camera", camera_keys); }

} // namespace ts::scene_format
