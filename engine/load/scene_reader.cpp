// A scene file's objects, their components and buttons, and game.json.

#include <algorithm>
#include <exception>
#include <iterator>
#include <new>

#include "engine/load/detail/scene_format.hpp"
#include "engine/load/loader.hpp"
#include "engine/load/media_budget.hpp"
#include "engine/reflect/names.hpp"
#include "engine/reflect/reflect.hpp"
#include "engine/run/animator.hpp"
#include "engine/run/component.hpp"
#include "engine/run/object.hpp"
#include "engine/run/parts.hpp"
#include "engine/run/scene.hpp"
#include "engine/text.hpp"

namespace ts {

using namespace scene_format;
using json::quote;
using json::Segment;
using json::show;

namespace {

class SceneBuilder;

/// What the data should have written for a list field, by element type.
template <class T> constexpr std::string_view array_of = "an array of object ids";
template <> constexpr std::string_view array_of<bool> = "an array of true/false";
template <> constexpr std::string_view array_of<int> = "an array of integers";
template <> constexpr std::string_view array_of<float> = "an array of numbers";
template <> constexpr std::string_view array_of<std::string> = "an array of texts";

/// An object while its keys are read.
struct ObjectReading {
    SceneBuilder& builder;
    Object& object;
    int self;  // entry index
    int depth; // 1 at the top level
};

/// Builds a scene in two passes: every object first, then the fields and buttons, whose references may
/// point at any object of the file.
class SceneBuilder {
public:
    SceneBuilder(const Registry& registry, Scene& scene, Path& path, const ContentFiles* files, SceneReading& out)
        : registry_(registry), scene_(scene), path_(path), files_(files), out_(out)
    {
    }

    const ContentFiles* files() const { return files_; }

    void build(Json objects)
    {
        {
            PathScope s(path_, "objects");
            Json::Elements list = read_array(path_, objects, "an array of objects");
            entries_.reserve(objects.size());
            ids_.reserve(objects.size());
            std::size_t i = 0;
            for (Json node : list) {
                PathScope si(path_, i);
                add_object(node, nullptr, -1, i++, 1);
            }
        }
        for (const Entry& e : entries_)
            configure(e);
    }

    void add_object(Json node, Object* parent, int parent_entry, std::size_t index, int depth);
    void add_components(ObjectReading& r, Json list);
    void add_children(ObjectReading& r, Json list);
    void add_camera(ObjectReading& r, Json v);

private:
    struct Entry {
        Object* object;
        int parent;        // entry index, -1 at the top level
        std::size_t index; // position in the parent's list
        std::size_t first_component;
        std::size_t component_count;
        std::optional<Json> button;
        // Parts whose data did not read: a reference to them only repeats that mistake.
        bool animator_unread = false;
        bool text_unread = false;
        bool visual_unread = false;
    };
    struct PendingComponent {
        Component* component;
        std::optional<Json> fields; // none when the data sets none
    };

    template <class F> bool recover(std::string_view object, F&& read, std::string_view unread_below = {});
    void configure(const Entry& e);
    void set_fields(Component& c, Json fields);
    void set_field(Component& c, const FieldInfo& f, Json v);
    template <class T, class F> void fill(List<T>& list, Json v, std::string_view what, F&& read_one);
    /// A field's value, or a list's element, for a member of type T (a text as the view into the document).
    template <class T> decltype(auto) read_value(Json v);
    static void describe_fields(Component& c);
    template <class T> static void describe_list(List<Ref<T>>& list, const Component& c, const char* name);
    static std::string field_list(const TypeInfo& type);
    static std::string operation_list(const Object& o);

    int entry_by_id(Json v);
    Object& object_by_id(Json v) { return *entries_[static_cast<std::size_t>(entry_by_id(v))].object; }
    Object* object_ref(Json v) { return v.is_null() ? nullptr : &object_by_id(v); }
    [[noreturn]] void fail_echo() const { throw json::Failure{path_.pointer(), {}, json::Reach::Echo}; }
    Animator* animator_ref(Json v);
    TextElement* text_ref(Json v);
    void bind_button(const Entry& e, Json v);

    std::span<const Segment> segments_of(int entry) const;
    std::string pointer_of(int entry) const;

    const Registry& registry_;
    Scene& scene_;
    Path& path_;
    const ContentFiles* files_;
    SceneReading& out_;
    std::vector<Entry> entries_;
    std::vector<PendingComponent> components_;
    // Keys view the ids inside the document, which outlives the builder.
    std::unordered_map<std::string_view, int> ids_;
    int camera_entry_ = -1;
    mutable std::vector<Segment> segments_;
};

// "id" is read before the object exists, and "button" once every object does.
constexpr Key<ObjectReading> object_keys[] = {
    {"id", nullptr, true},
    {"name", [](Path& at, Json x, ObjectReading& r) { r.object.set_name(std::string(read_shown_text(at, x))); }},
    {"tag", [](Path& at, Json x, ObjectReading& r) { r.object.set_tag(std::string(read_text(at, x))); }},
    {"active", [](Path& at, Json x, ObjectReading& r) { r.object.set_initial_active(read_bool(at, x)); }},
    {"position", [](Path& at, Json x, ObjectReading& r) { r.object.local_position = read_vec3(at, x, 0); }},
    {"scale", [](Path& at, Json x, ObjectReading& r) { r.object.local_scale = read_vec3(at, x, 1); }},
    {"collider", [](Path& at, Json x, ObjectReading& r) { r.object.collider = read_collider(at, x); }},
    {"body", [](Path& at, Json x, ObjectReading& r) { r.object.body = read_bool(at, x); }},
    {"animator", [](Path& at, Json x, ObjectReading& r) { r.object.animator = read_animator(at, x, r.object); }},
    {"text", [](Path& at, Json x, ObjectReading& r) { r.object.text = read_text_element(at, x); }},
    {"sound", [](Path& at, Json x, ObjectReading& r) { r.object.sound = read_sound(at, x, r.builder.files()); }},
    {"visual", [](Path& at, Json x, ObjectReading& r) { r.object.visual = read_visual(at, x, r.builder.files()); }},
    {"camera", [](Path&, Json x, ObjectReading& r) { r.builder.add_camera(r, x); }},
    {"button"},
    // Components before children: an object's components are counted before its children add theirs.
    {"components", [](Path&, Json x, ObjectReading& r) { r.builder.add_components(r, x); }},
    {"children", [](Path&, Json x, ObjectReading& r) { r.builder.add_children(r, x); }},
};

/// Runs `read`; a mistake in it is recorded, with the id of its object, and the walk goes on past it: the
/// value `read` was for (at the path, or `unread_below` it) stays at its default. False when it failed.
template <class F> bool SceneBuilder::recover(std::string_view object, F&& read, std::string_view unread_below)
{
    try {
        read();
        return true;
    } catch (json::Failure& f) {
        if (f.reach == json::Reach::File)
            throw;
        if (f.reach == json::Reach::Value)
            out_.errors.push_back(LoadError{out_.file, std::move(f.path), std::move(f.message), std::string(object)});
        out_.unread.push_back(path_.pointer() + std::string(unread_below));
        return false;
    }
}

// An object that cannot be read (not an object, without an id, nested too deep) is kept as one without parts
// and inactive, so that the objects after it keep their positions; its children are not read.
void SceneBuilder::add_object(Json node, Object* parent, int parent_entry, std::size_t index, int depth)
{
    const std::size_t first_error = out_.errors.size();
    std::optional<Members<ObjectReading, std::size(object_keys)>> m;
    std::string_view id;
    const int self = static_cast<int>(entries_.size());
    const bool readable = recover({}, [&] {
        if (depth > max_object_depth)
            path_.fail("objects nested deeper than " + std::to_string(max_object_depth) + " levels");
        m.emplace(path_, node, "scene object", object_keys, [&](std::string_view key) {
            recover({}, [&] { fail_unknown_key(path_, key, "scene object", key_names(object_keys)); });
        });
        Json id_value = *m->get("id");
        PathScope s(path_, "id");
        id = read_text(path_, id_value);
        if (id.empty())
            expected(path_, "a non-empty id", id_value);
        auto [it, fresh] = ids_.try_emplace(id, self);
        if (!fresh)
            path_.fail_file("duplicate id " + quote(id) + " (first used at " + pointer_of(it->second) + ")");
    });
    if (!readable) {
        Object& o = scene_.create_object({}, parent);
        o.set_initial_active(false);
        entries_.push_back({&o, parent_entry, index, components_.size(), 0, std::nullopt});
        return;
    }
    // The unknown keys were met before the id was read.
    for (std::size_t i = first_error; i < out_.errors.size(); ++i)
        out_.errors[i].object = id;

    Object& o = scene_.create_object(std::string(id), parent);
    entries_.push_back({&o, parent_entry, index, components_.size(), 0, m->get("button")});
    ObjectReading reading{*this, o, self, depth};
    m->read(path_, reading, [&](std::string_view key, auto&& read_key) {
        if (recover(id, read_key))
            return;
        Entry& e = entries_[static_cast<std::size_t>(self)];
        e.animator_unread = e.animator_unread || key == "animator";
        e.text_unread = e.text_unread || key == "text";
        e.visual_unread = e.visual_unread || key == "visual";
    });
    if (o.animator && !entries_[static_cast<std::size_t>(self)].visual_unread)
        recover(
            id, [&] { check_clips(path_, o); }, "/animator");
}

void SceneBuilder::add_camera(ObjectReading& r, Json v)
{
    if (camera_entry_ >= 0)
        path_.fail("a second camera (the scene's camera is on " +
                   quote(entries_[static_cast<std::size_t>(camera_entry_)].object->id()) + "); a scene has one");
    r.object.camera = read_camera(path_, v);
    camera_entry_ = r.self;
}

constexpr Key<int> component_keys[] = {{"type", nullptr, true}, {"fields"}};

/// Holds the place of a component that cannot be read, so that the others keep their positions in the file:
/// it has no fields and does nothing. Only a scene read past its mistakes holds one, and such a scene is never
/// played.
class Unreadable final : public Component {};

const TypeInfo& unreadable_type()
{
    static const TypeInfo type = [] {
        TypeInfo t;
        t.create = [] { return std::unique_ptr<Component>(new Unreadable()); };
        t.cpp_type = &typeid(Unreadable);
        return t;
    }();
    return type;
}

void SceneBuilder::add_components(ObjectReading& r, Json v)
{
    for_each_element(path_, read_array(path_, v, "an array of components"), [&](Json body) {
        std::optional<Json> fields;
        const TypeInfo* type = nullptr;
        bool readable = recover(r.object.id(), [&] {
            Members m(path_, body, "component", component_keys);
            Json type_value = *m.get("type");
            {
                PathScope st(path_, "type");
                type = registry_.find(read_text(path_, type_value));
                if (!type)
                    path_.fail("unknown component type " + show(type_value));
            }
            fields = m.get("fields");
            if (fields && !fields->is_object()) {
                PathScope sf(path_, "fields");
                expected(path_, "an object of field values", *fields);
            }
        });
        if (!readable) {
            type = &unreadable_type();
            fields.reset();
        }
        Component& c = r.object.add_component(Registry::instantiate(*type));
        components_.push_back({&c, fields});
    });
    Entry& e = entries_[static_cast<std::size_t>(r.self)];
    e.component_count = components_.size() - e.first_component;
}

void SceneBuilder::add_children(ObjectReading& r, Json v)
{
    Json::Elements children = read_array(path_, v, "an array of objects");
    std::size_t i = 0;
    for (Json child : children) {
        PathScope s(path_, i);
        add_object(child, &r.object, r.self, i++, r.depth + 1);
    }
}

void SceneBuilder::configure(const Entry& e)
{
    // Most objects have nothing to check here, so their path is only built when needed.
    bool path_set = false;
    auto enter = [&] {
        if (!path_set)
            path_.assign(segments_of(static_cast<int>(&e - entries_.data())));
        path_set = true;
    };
    for (std::size_t i = 0; i < e.component_count; ++i) {
        const PendingComponent& pc = components_[e.first_component + i];
        if (pc.fields) {
            enter();
            PathScope sc(path_, "components");
            PathScope si(path_, i);
            PathScope sf(path_, "fields");
            set_fields(*pc.component, *pc.fields);
        }
        describe_fields(*pc.component);
    }
    if (e.button) {
        enter();
        PathScope s(path_, "button");
        recover(e.object->id(), [&] { bind_button(e, *e.button); });
    }
}

void SceneBuilder::set_fields(Component& c, Json fields)
{
    const TypeInfo& type = c.type();
    for_each_member(path_, fields, [&](std::string_view name, Json value) {
        recover(c.object().id(), [&] {
            const FieldInfo* f = type.find_field(name);
            if (!f)
                path_.fail("unknown field " + quote(name) + " of " + type.name + field_list(type));
            if (!f->settable)
                path_.fail("field " + quote(name) + " of " + type.name +
                           " is private: it is found or computed at start, not set by the data");
            set_field(c, *f, value);
        });
    });
}

std::string SceneBuilder::field_list(const TypeInfo& type)
{
    std::vector<std::string_view> names;
    for (const FieldInfo& f : type.fields)
        if (f.settable)
            names.push_back(f.name);
    return names.empty() ? " (it has no settable fields)" : " (fields: " + joined(names, 160) + ")";
}

constexpr Key<int> button_keys[] = {{"call", nullptr, true}, {"arg"}, {"target"}};

template <class T> decltype(auto) SceneBuilder::read_value(Json v)
{
    if constexpr (std::is_same_v<T, bool>)
        return read_bool(path_, v);
    else if constexpr (std::is_same_v<T, int>)
        return read_int(path_, v);
    else if constexpr (std::is_same_v<T, float>)
        return read_float(path_, v);
    else if constexpr (std::is_same_v<T, std::string>)
        return read_shown_text(path_, v);
    else if constexpr (std::is_same_v<T, Vec2>)
        return read_vec2(path_, v);
    else if constexpr (std::is_same_v<T, Ref<Object>>)
        return Ref<Object>(object_ref(v));
    else if constexpr (std::is_same_v<T, Ref<Animator>>)
        return Ref<Animator>(animator_ref(v));
    else
        return Ref<TextElement>(text_ref(v));
}

void SceneBuilder::set_field(Component& c, const FieldInfo& f, Json v)
{
    visit_field(
        c, f,
        Overloaded{
            [&](EnumMember<Component> e) {
                if (!e.names() || !f.set_enum)
                    path_.fail("field " + quote(f.name) + " has no enumeration description");
                e.set(read_enum(path_, v, *e.names()));
            },
            [&](FoundMember) { path_.fail("field " + quote(f.name) + " is found at start, not set by the data"); },
            [&]<class T>(List<T>& list) { fill(list, v, array_of<T>, [&](Json e) { return read_value<T>(e); }); },
            [&]<class T>(Ref<T>& ref) { ref.bind(read_value<Ref<T>>(v).get()); },
            [&]<class T>(T& member) { member = read_value<T>(v); },
        });
}

template <class T, class F> void SceneBuilder::fill(List<T>& list, Json v, std::string_view what, F&& read_one)
{
    Json::Elements items = read_array(path_, v, what);
    auto& out = list.items();
    out.clear();
    if constexpr (requires { out.reserve(std::size_t{}); })
        out.reserve(v.size());
    for_each_element(path_, items, [&](Json e) { out.emplace_back(read_one(e)); });
}

// Names every reference and list, set or not, so that a configuration error at run time says whose it is.
void SceneBuilder::describe_fields(Component& c)
{
    for (const FieldInfo& f : c.type().fields) {
        if (!f.name_member) // a value, with nothing to name
            continue;
        const char* name = f.name.c_str();
        visit_field(c, f,
                    Overloaded{
                        [&]<class T>(List<Ref<T>>& list) { describe_list(list, c, name); },
                        [&](auto&& member) {
                            if constexpr (requires { member.describe(&c, name); })
                                member.describe(&c, name);
                        },
                    });
    }
}

template <class T> void SceneBuilder::describe_list(List<Ref<T>>& list, const Component& c, const char* name)
{
    list.describe(&c, name);
    int i = 0;
    for (Ref<T>& r : list)
        r.describe(&c, name, i++);
}

int SceneBuilder::entry_by_id(Json v)
{
    if (!v.is_string())
        expected(path_, "an object id or null", v);
    auto it = ids_.find(v.text());
    if (it == ids_.end()) {
        // The ids in file order, so that of two as near the first is named.
        std::vector<std::string_view> known;
        known.reserve(entries_.size());
        for (const Entry& e : entries_)
            known.push_back(e.object->id());
        path_.fail("expected the id of an object of this scene, found " + show(v) + did_you_mean(v.text(), known));
    }
    return it->second;
}

Animator* SceneBuilder::animator_ref(Json v)
{
    if (v.is_null())
        return nullptr;
    const Entry& e = entries_[static_cast<std::size_t>(entry_by_id(v))];
    if (!e.object->animator) {
        if (e.animator_unread)
            fail_echo();
        path_.fail("expected the id of an object with an animator, found " + show(v) + ", which has none");
    }
    return e.object->animator.get();
}

TextElement* SceneBuilder::text_ref(Json v)
{
    if (v.is_null())
        return nullptr;
    const Entry& e = entries_[static_cast<std::size_t>(entry_by_id(v))];
    if (!e.object->text) {
        if (e.text_unread)
            fail_echo();
        path_.fail("expected the id of an object with a text element, found " + show(v) + ", which has none");
    }
    return e.object->text.get();
}

void SceneBuilder::bind_button(const Entry& e, Json v)
{
    Members m(path_, v, "button", button_keys);
    Json call = *m.get("call");
    Object* target = e.object;
    if (auto x = m.get("target")) {
        PathScope s(path_, "target");
        target = &object_by_id(*x);
    }

    std::string_view name;
    Component* component = nullptr;
    const OperationInfo* op = nullptr;
    {
        PathScope s(path_, "call");
        name = read_text(path_, call);
        for (const auto& c : target->components())
            if ((op = c->type().find_operation(name))) {
                component = c.get();
                break;
            }
        if (!op)
            path_.fail("no component of " + quote(target->id()) + " has an operation " + quote(name) +
                       operation_list(*target));
    }

    OperationArg arg;
    arg.kind = op->arg;
    std::optional<Json> given = m.get("arg");
    auto need = [&](std::string_view what) -> Json {
        if (!given)
            path_.fail("missing \"arg\": " + quote(name) + " takes " + std::string(what));
        return *given;
    };
    switch (op->arg) {
    case OperationArg::Kind::None:
        if (given) {
            PathScope s(path_, "arg");
            path_.fail(quote(name) + " takes no argument, found " + show(*given));
        }
        break;
    case OperationArg::Kind::Int: {
        Json x = need(op->enum_info ? "an integer or a name" : "an integer");
        PathScope s(path_, "arg");
        arg.int_value = op->enum_info ? read_enum(path_, x, *op->enum_info) : read_int(path_, x);
        break;
    }
    case OperationArg::Kind::Float: {
        Json x = need("a number");
        PathScope s(path_, "arg");
        arg.float_value = read_float(path_, x);
        break;
    }
    case OperationArg::Kind::Text: {
        Json x = need("a text");
        PathScope s(path_, "arg");
        arg.text = read_text(path_, x);
        break;
    }
    }
    e.object->button = std::make_unique<ButtonBinding>(ButtonBinding{component, op, std::move(arg)});
}

std::string SceneBuilder::operation_list(const Object& o)
{
    std::string out;
    for (const auto& c : o.components())
        for (const OperationInfo& op : c->type().operations) {
            out += out.empty() ? " (it has: " : ", ";
            out += op.name;
        }
    json::shorten(out, 160);
    return out.empty() ? " (it has no operations)" : out + ")";
}

// The path of an entry's object, in a buffer reused from object to object.
std::span<const Segment> SceneBuilder::segments_of(int entry) const
{
    segments_.clear();
    for (int e = entry; e >= 0; e = entries_[static_cast<std::size_t>(e)].parent) {
        const Entry& x = entries_[static_cast<std::size_t>(e)];
        segments_.push_back({{}, x.index, true});
        segments_.push_back({x.parent < 0 ? "objects" : "children", 0, false});
    }
    std::reverse(segments_.begin(), segments_.end());
    return segments_;
}

std::string SceneBuilder::pointer_of(int entry) const
{
    json::Path p;
    p.assign(segments_of(entry));
    return p.pointer();
}

std::string stem_of(std::string_view file_name)
{
    std::size_t slash = file_name.find_last_of("/\\");
    if (slash != std::string_view::npos)
        file_name.remove_prefix(slash + 1);
    std::size_t dot = file_name.rfind('.');
    if (dot != std::string_view::npos && dot > 0)
        file_name = file_name.substr(0, dot);
    return std::string(file_name);
}

template <class F> std::optional<LoadError> guarded(std::string_view file_name, F&& f)
{
    try {
        f();
        return std::nullopt;
    } catch (const json::Failure& failure) {
        return LoadError{std::string(file_name), failure.path, failure.message};
    } catch (const std::bad_alloc&) {
        return LoadError{std::string(file_name), "", "out of memory"};
    } catch (const std::exception& e) {
        return LoadError{std::string(file_name), "", std::string("cannot load: ") + e.what()};
    }
}

int read_screen_side(const Path& at, Json v)
{
    int i = read_int(at, v);
    if (i < 1 || i > max_screen_side)
        expected(at, "a positive number of pixels, at most " + std::to_string(max_screen_side), v);
    return i;
}

void check_screen_area(const Path& at, const GameInfo& g)
{
    long long pixels = static_cast<long long>(g.screen_width) * g.screen_height;
    if (pixels > max_screen_pixels)
        at.fail("a screen of " + std::to_string(g.screen_width) + " x " + std::to_string(g.screen_height) + " is " +
                std::to_string(pixels) + " pixels, more than the " + std::to_string(max_screen_pixels) +
                " a screen may have");
}

constexpr Key<int> scene_keys[] = {{"name", nullptr, true}, {"title"}, {"objects"}};

constexpr Key<GameInfo> screen_keys[] = {
    {"width", [](Path& at, Json x, GameInfo& g) { g.screen_width = read_screen_side(at, x); }},
    {"height", [](Path& at, Json x, GameInfo& g) { g.screen_height = read_screen_side(at, x); }},
};

constexpr Key<GameInfo> game_keys[] = {
    {"title", [](Path& at, Json x, GameInfo& g) { g.title = read_text(at, x); }},
    {"first_scene",
     [](Path& at, Json x, GameInfo& g) {
         g.first_scene = read_text(at, x);
         if (g.first_scene.empty())
             expected(at, "the name of a scene", x);
     },
     true},
    {"screen",
     [](Path& at, Json x, GameInfo& g) {
         read_part(at, x, "screen", screen_keys, g);
         check_screen_area(at, g);
     }},
    {"languages",
     [](Path& at, Json x, GameInfo& g) {
         for_each_element(at, read_array(at, x, "an array of language names"), [&](Json e) {
             std::string_view name = read_text(at, e);
             if (!is_language_name(name))
                 expected(at, "a language name of letters, digits and \"-\" (\"en\", \"pt-BR\")", e);
             if (std::find(g.languages.begin(), g.languages.end(), name) != g.languages.end())
                 at.fail("the language " + quote(name) + " is listed twice");
             g.languages.emplace_back(name);
         });
     }},
    {"scenes",
     [](Path& at, Json x, GameInfo& g) {
         g.scenes = read_text(at, x);
         std::filesystem::path p(g.scenes);
         bool outside = std::any_of(p.begin(), p.end(), [](const std::filesystem::path& part) { return part == ".."; });
         if (g.scenes.empty() || p.is_absolute() || outside)
             expected(at, "a folder inside the content folder", x);
     }},
};

} // namespace

std::string LoadError::text() const
{
    std::string out = file;
    out += ": ";
    if (!path.empty())
        out += path;
    if (!object.empty())
        out += (path.empty() ? "" : " ") + std::string("(object ") + quote(object) + ")";
    if (!path.empty() || !object.empty())
        out += ": ";
    out += message;
    // Callers print it as one line, whatever the file name or the data held.
    for (char& c : out)
        if (c == '\n' || c == '\r')
            c = ' ';
    return out;
}

namespace {

// Reads a scene file; the texts a player reads are noted in `out.texts` only when `note_texts` (the check asks,
// a play does not: a path per text would cost every load).
SceneReading read_scene(std::string_view file_name, std::string_view bytes, const Registry& registry,
                        const ContentFiles* files, const StringTables* texts, bool note_texts)
{
    SceneReading out;
    out.file = std::string(file_name);
    ShownTextScope shown(texts, note_texts ? &out.texts : nullptr);
    std::optional<LoadError> stop = guarded(file_name, [&] {
        json::Document doc(bytes);
        Json root = doc.root();
        Path path;
        Members m(path, root, "scene", scene_keys);
        std::string stem = stem_of(file_name);
        {
            Json name = *m.get("name");
            PathScope s(path, "name");
            if (!name.is_string() || name.text() != stem)
                expected(path, quote(stem) + " (the file's name)", name);
        }
        auto scene = std::make_unique<Scene>(stem);
        if (auto title = m.get("title")) {
            PathScope s(path, "title");
            scene->set_title(std::string(read_shown_text(path, *title)));
        }
        SceneBuilder builder(registry, *scene, path, files, out);
        if (auto objects = m.get("objects"))
            builder.build(*objects);
        scene->finish_building();
        // What the scene's pictures and sounds take decoded, all at once while it plays.
        if (files)
            for (std::string& problem : scene_budget_problems(media_of(*scene, *files)))
                out.errors.push_back(LoadError{out.file, "", std::move(problem)});
        out.scene = std::move(scene);
    });
    if (stop) {
        out.errors.push_back(std::move(*stop));
        out.scene.reset();
    }
    return out;
}

} // namespace

SceneReading read_scene_bytes(std::string_view file_name, std::string_view bytes, const Registry& registry,
                              const ContentFiles* files, const StringTables* texts)
{
    return read_scene(file_name, bytes, registry, files, texts, true);
}

SceneLoad load_scene_bytes(std::string_view file_name, std::string_view bytes, const Registry& registry,
                           const ContentFiles* files, const StringTables* texts)
{
    SceneReading reading = read_scene(file_name, bytes, registry, files, texts, false);
    SceneLoad out;
    if (reading.errors.empty()) {
        out.scene = std::move(reading.scene);
        return out;
    }
    // The refusal gives the first mistake as the game has always named it: file, path and what.
    LoadError first = std::move(reading.errors.front());
    first.object.clear();
    if (std::size_t more = reading.errors.size() - 1)
        first.message += " (and " + std::to_string(more) + (more == 1 ? " more error)" : " more errors)");
    out.error = std::move(first);
    return out;
}

std::optional<GameInfo> parse_game_info(std::string_view file_name, std::string_view bytes, LoadError& error)
{
    GameInfo info;
    auto failed = guarded(file_name, [&] {
        json::Document doc(bytes);
        Path path;
        read_part(path, doc.root(), "game description", game_keys, info);
    });
    if (failed) {
        error = std::move(*failed);
        return std::nullopt;
    }
    return info;
}

} // namespace ts
