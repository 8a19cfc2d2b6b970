#include "authoring/content_check.hpp"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/game.hpp"
#include "engine/reflect/names.hpp"
#include "engine/text.hpp"
#include "game/authored/data_notes.hpp"
#include "game/base/game_manager.hpp"
#include "game/base/type_notes.hpp"
#include "game/items/get_key.hpp"
#include "game/names/keys.hpp"
#include "game/names/scenes.hpp"
#include "game/names/tags.hpp"
#include "game/player/dispatch_table.hpp"
#include "game/player/player.hpp"
#include "game/readout.hpp"
#include "game/rooms/restoration_helpers.hpp"
#include "authoring/data_room_check.hpp"
#include "authoring/scene_check.hpp"

namespace ts {

namespace check {

bool shown_at_start(const Object& o)
{
    for (const Object* p = &o; p; p = p->parent())
        if (!p->active_self())
            return false;
    return true;
}

bool carries(const Object& o, std::string_view type)
{
    return std::any_of(o.components().begin(), o.components().end(),
                       [&](const auto& c) { return c->type().name == type; });
}

FieldRole role_of(const FieldInfo& f)
{
    const FieldRole* r = f.note<FieldRole>();
    return r ? *r : FieldRole::Plain;
}

namespace {

int slot_count(const GetKey& bar) { return std::min({bar.Key.size(), bar.ImgEnable.size(), bar.KeyEnabled.size()}); }

/// Every departure that some restoration places the player for, in registry and field order.
std::vector<std::string_view> arrival_places(const Registry& registry)
{
    std::vector<std::string_view> out;
    for (const TypeInfo* t : registry.types())
        for (const FieldInfo& f : t->fields)
            if (const ArrivalFrom* a = f.note<ArrivalFrom>())
                for (std::string_view p : a->places)
                    if (std::find(out.begin(), out.end(), p) == out.end())
                        out.push_back(p);
    return out;
}

/// Types whose stage counter ("KeySaveLearn") no scene reads: a value off the scale there changes nothing.
constexpr std::string_view unread_stage_writers[] = {"SendKey2Learn", "UseKeyLearn"};

bool stage_unread(const Component& c)
{
    return std::find(std::begin(unread_stage_writers), std::end(unread_stage_writers), c.type().name) !=
           std::end(unread_stage_writers);
}

/// The members with a `HaveSave` switch write their stage value only while it is set; the others always.
bool writes_stage(Component& c)
{
    const FieldInfo* f = c.type().find_field("HaveSave");
    return !f || f->kind != FieldKind::Bool || f->as<FieldKind::Bool>(c);
}

/// A pickup stores the stage of its item in the bar; a lock (a use target) a stage of its item used.
bool has_role(const Component& c, FieldRole role)
{
    return std::any_of(c.type().fields.begin(), c.type().fields.end(),
                       [&](const FieldInfo& f) { return role_of(f) == role; });
}

/// The item a component handles: the number of its slot.
std::optional<int> item_of(Component& c)
{
    for (const FieldInfo& f : c.type().fields)
        if (role_of(f) == FieldRole::SlotNumber && f.kind == FieldKind::Int)
            return f.as<FieldKind::Int>(c);
    return std::nullopt;
}

std::string joined_quoted(const auto& names)
{
    std::vector<std::string> q;
    for (std::string_view n : names)
        q.push_back(quote(n));
    return joined(q);
}

} // namespace

namespace {

/// `inner` is `outer` or lies inside it.
bool inside(std::string_view inner, std::string_view outer)
{
    return inner.starts_with(outer) && (inner.size() == outer.size() || inner[outer.size()] == '/');
}

} // namespace

SceneCheck::SceneCheck(const CheckedScene& scene, const Names& content_scenes, const Registry& registry,
                       const ScreenSize& screen, ContentReport& out)
    : file_(scene.file), scene_(*scene.scene), unread_(scene.unread), content_scenes_(content_scenes),
      registry_(registry), screen_(screen), out_(out), arrivals_(arrival_places(registry))
{
}

// Every mistake names its object by id: a message that does not yet is led by the id of the object its path
// is in.
void SceneCheck::report(std::string path, std::string message)
{
    if (repeats_load_error(path))
        return;
    const Object* in = nullptr;
    for (const Object* o : scene_.objects()) {
        const std::string at = object_path(*o);
        if (inside(path, at) && (!in || at.size() > object_path(*in).size()))
            in = o;
    }
    if (in && message.find(quote(in->id())) == std::string::npos)
        message = quote(in->id()) + ": " + message;
    out_.problems.push_back(LoadError{file_, std::move(path), std::move(message)});
}

void SceneCheck::warn(std::string path, std::string message)
{
    if (!repeats_load_error(path))
        out_.warnings.push_back(LoadError{file_, std::move(path), std::move(message)});
}

namespace {

/// "/objects/i" followed by any number of "/children/j": an object's own path.
bool is_object_path(std::string_view p)
{
    std::string_view list = "/objects/";
    while (p.starts_with(list)) {
        p.remove_prefix(list.size());
        std::size_t digits = p.find_first_not_of("0123456789");
        if (digits == 0)
            return false;
        p.remove_prefix(digits == std::string_view::npos ? p.size() : digits);
        if (p.empty())
            return true;
        list = "/children/";
    }
    return false;
}

} // namespace

// A check at a value the reading left at its default, or inside it, only repeats that mistake, and so does any
// check of a component one of whose fields did not read, or of an object's whole that a part or a component
// of it was left out of (an object that lacks a component that did not read). Nothing of another object
// counts, nor a component's field for a check of its object.
bool SceneCheck::repeats_load_error(std::string_view path) const
{
    for (const std::string& u : unread_) {
        // A field that did not read leaves its whole component unchecked: its other fields are judged by it.
        std::string_view unit = u;
        if (std::size_t fields = unit.find("/fields/"); fields != std::string_view::npos)
            unit = unit.substr(0, fields);
        if (inside(path, unit))
            return true;
        if (!path.starts_with("/objects/") || !inside(u, path))
            continue;
        std::string_view rest = std::string_view(u).substr(path.size());
        if (rest.find("/children/") == std::string_view::npos &&
            !(is_object_path(path) && rest.find("/fields/") != std::string_view::npos))
            return true;
    }
    return false;
}

void SceneCheck::run(Names& used, ItemFlow& items)
{
    for (Object* o : scene_.objects())
        for (const auto& c : o->components()) {
            has_player_ = has_player_ || dynamic_cast<const Player*>(c.get());
            if (shown_at_start(*o))
                shown_types_.insert(c->type().name);
        }
    for (Object* o : scene_.objects())
        if (shown_at_start(*o))
            if ((bar_ = o->get_component<GetKey>()))
                break;
    // A bar whose lists did not read cannot tell which slots there are.
    if (bar_) {
        auto components = bar_->object().components();
        auto at = std::find_if(components.begin(), components.end(), [&](const auto& c) { return c.get() == bar_; });
        if (repeats_load_error(object_path(bar_->object()) + "/components/" + std::to_string(at - components.begin())))
            bar_ = nullptr;
    }
    for (Object* o : scene_.objects())
        for (const auto& c : o->components())
            for (const FieldInfo& f : c->type().fields) {
                if (f.kind == FieldKind::ObjectRef)
                    switched_.insert(f.as<FieldKind::ObjectRef>(*c).get());
                if (f.kind == FieldKind::ObjectList)
                    for (int i = 0; i < f.as<FieldKind::ObjectList>(*c).size(); ++i)
                        switched_.insert(f.as<FieldKind::ObjectList>(*c).at(i).get());
            }
    for (Object* o : scene_.objects())
        if (o->get_component<Player>()) {
            player_ = o;
            items.rooms[scene_.name()].start_x = o->world_position().x;
            break;
        }
    for (Object* o : scene_.objects())
        if (const auto* manager = o->get_component<GameManager>()) {
            has_manager_ = true;
            pause_menu_ = manager->PouseMenu.get();
            break;
        }

    check_room();

    for (Object* o : scene_.objects()) {
        check_tag(*o);
        check_unknown_tag(*o);
        check_never_shown(*o);
        check_tag_case(*o);
        check_touch_size(*o);
        check_shown_name(*o);
        check_trigger_area(*o);
        check_covered(*o);
        auto components = o->components();
        for (std::size_t k = 0; k < components.size(); ++k) {
            Component& c = *components[k];
            used.insert(c.type().name);
            std::string at = object_path(*o) + "/components/" + std::to_string(k);
            check_fields(c, at);
            check_plays(c, at);
            check_hidden_shown(c, at);
            check_fixed_loads(c, at);
            check_departure(c, at, items);
            check_values(c, at);
            check_hides_itself(c, at);
            check_fader(c, at);
            note_stage(c, at, items);
            if (auto* bar = dynamic_cast<GetKey*>(&c))
                check_bar(*bar, at);
            if (dynamic_cast<const Player*>(&c))
                check_player(*o);
            if (std::optional<int> item = item_of(c)) {
                if (has_role(c, FieldRole::StageValue))
                    items.given.insert(*item);
                else if (has_role(c, FieldRole::UsedStageValue))
                    items.locks.push_back(
                        {LoadError{file_, at,
                                   quote(o->id()) + "'s " + c.type().name + " expects item " + std::to_string(*item) +
                                       ", which no pickup in any scene gives"},
                         *item});
            }
            if (auto* manager = dynamic_cast<const GameManager*>(&c))
                check_pause_menu(*manager, at);
        }
        if (o->button)
            check_button(*o);
    }
}

// Only a scene with a player dispatches, and only on objects a tap can find; elsewhere the same tags
// serve the trigger areas of cutscenes and splashes.
void SceneCheck::check_tag(const Object& o)
{
    if (!has_player_ || !o.collider)
        return;
    const DispatchRow* row = dispatch_row(o.tag());
    if (row && !carries(o, row->component))
        report(object_path(o), "tagged " + quote(row->tag) + ", so the player's dispatch takes a " +
                                   std::string(row->component) + " from it, but it carries none");
}

// ---- fields

void SceneCheck::check_fields(Component& c, const std::string& at)
{
    const TypeInfo& type = c.type();
    for (const FieldInfo& f : type.fields) {
        std::string path = at + "/fields/" + f.name;
        if (!f.settable) {
            if (f.kind == FieldKind::ComponentRef)
                check_found(type, f, at);
            continue;
        }
        visit_field(c, f,
                    Overloaded{
                        [&]<class T>(Ref<T>& ref) { check_set(type, f, ref.is_set(), path); },
                        [&]<class T>(List<Ref<T>>& list) { check_entries(type, f, list, path); },
                        [&](int& value) { check_number(c, f, value, path); },
                        [&](List<int>& list) {
                            const auto& items = list.items();
                            for (std::size_t i = 0; i < items.size(); ++i)
                                check_number(c, f, items[i], path + "/" + std::to_string(i));
                        },
                        [&](std::string& text) { check_name(type, f.name, role_of(f), text, path); },
                        [&](List<std::string>& list) {
                            const auto& items = list.items();
                            for (std::size_t i = 0; i < items.size(); ++i)
                                check_name(type, f.name, role_of(f), items[i], path + "/" + std::to_string(i));
                        },
                        [](auto&&) {},
                    });
    }
}

void SceneCheck::check_set(const TypeInfo& type, const FieldInfo& f, bool set, const std::string& path)
{
    if (!set && role_of(f) != FieldRole::Optional)
        report(path, type.name + " needs " + quote(f.name) + ", which is not set");
}

template <class L>
void SceneCheck::check_entries(const TypeInfo& type, const FieldInfo& f, const L& list, const std::string& path)
{
    if (role_of(f) == FieldRole::Optional)
        return;
    for (int i = 0; i < list.size(); ++i)
        if (!list.at(i).is_set())
            report(path + "/" + std::to_string(i), type.name + " needs every entry of " + quote(f.name) +
                                                       ", and entry " + std::to_string(i) + " is not set");
}

/// A component found at start as the scene's first of its type.
void SceneCheck::check_found(const TypeInfo& type, const FieldInfo& f, const std::string& at)
{
    const TypeInfo* t = f.component_type ? registry_.find(*f.component_type) : nullptr;
    if (t && !shown_types_.contains(t->name))
        report(at, type.name + " finds the scene's first " + t->name + " at start (" + quote(f.name) +
                       "), but no object shown at the start carries one");
}

void SceneCheck::check_number(Component& c, const FieldInfo& f, int value, const std::string& path)
{
    const FieldRole role = role_of(f);
    if (role == FieldRole::SlotNumber) {
        // A bar's own fields count in its own lists; everyone else uses the first bar of the scene.
        auto* own = dynamic_cast<GetKey*>(&c);
        check_slot(quote(f.name), value, own ? own : bar_, path);
    } else if (role == FieldRole::StageValue || role == FieldRole::UsedStageValue) {
        if (writes_stage(c))
            check_stage(f, value, item_of(c), stage_unread(c), path);
    }
}

void SceneCheck::check_slot(const std::string& what, int slot, const GetKey* bar, const std::string& path)
{
    // Without a bar the component's own search for it is what gets reported.
    if (!bar)
        return;
    int slots = slot_count(*bar);
    if (slot >= 0 && slot < slots)
        return;
    std::string range = slots == 0 ? "which are empty" : "slots 0 to " + std::to_string(slots - 1);
    report(path, what + " is slot " + std::to_string(slot) + ", outside the lists of the inventory bar on " +
                     quote(bar->object().id()) + " (" + range + ")");
}

// The stage scale: N × 10 while item N is in the inventory bar, above it once item N has been used. A
// used stage at or past the next item's still means "used" to every reader, and a counter that nothing
// reads takes any value: both are only warned of.
void SceneCheck::check_stage(const FieldInfo& f, int value, std::optional<int> item, bool unread,
                             const std::string& path)
{
    std::string what = quote(f.name) + " is " + std::to_string(value);
    if (!item) {
        if (value < 0)
            report(path, what + ", below every stage");
        return;
    }
    const int n = *item;
    // The scale counts items 1 to 9; slot 0 has no stage, and a slot outside the bar is reported as a slot.
    if (n < 1)
        return;
    const int taken = n * 10;
    const std::string item_n = "item " + std::to_string(n);
    const std::string harmless = "; harmless, as no scene reads \"" + std::string(keys::KeySaveLearn) + "\"";
    if (role_of(f) == FieldRole::StageValue && value != taken) {
        if (unread)
            warn(path, what + ", not " + std::to_string(taken) + ", the stage of " + item_n + " in the bar" + harmless);
        else
            report(path, what + ", but taking " + item_n + " (slot " + std::to_string(n) + ") must store " +
                             std::to_string(taken) + ", the stage at which the scenes show it in the bar");
    }
    if (role_of(f) == FieldRole::UsedStageValue && (value <= taken || value >= taken + 10)) {
        const std::string used_range = std::to_string(taken + 1) + " to " + std::to_string(taken + 9);
        if (unread)
            warn(path, what + ", not a stage of " + item_n + " used (" + used_range + ")" + harmless);
        else if (value <= taken)
            report(path, what + ", but using " + item_n + " (slot " + std::to_string(n) + ") must store a stage from " +
                             used_range + ": " + std::to_string(taken) + " and below would show it in the bar again");
        else
            warn(path, what + ", past the stages of " + item_n + " used (" + used_range + "), at those of the " +
                           "next items; every scene still takes " + item_n + " as used");
    }
}

void SceneCheck::check_name(const TypeInfo& type, std::string_view field, FieldRole role, const std::string& value,
                            const std::string& path)
{
    std::string what = quote(field);
    switch (role) {
    case FieldRole::SceneName:
        check_scene(type.name + " loads the scene that " + what + " names", value, path);
        break;
    case FieldRole::SaveLevel:
        if (std::find(scenes::Continuable.begin(), scenes::Continuable.end(), value) == scenes::Continuable.end())
            report(path, what + " is " + quote(value) + ", which is not a scene in which a game can be continued (" +
                             joined(scenes::Continuable) + ")" +
                             did_you_mean(value, std::vector<std::string_view>(scenes::Continuable.begin(),
                                                                               scenes::Continuable.end())));
        else
            check_scene("the main menu's continue loads the scene that " + what + " names", value, path);
        break;
    case FieldRole::ThisLevel:
        // Stored all the same: the next scene's restoration then leaves the player where the data put it.
        if (std::find(arrivals_.begin(), arrivals_.end(), value) == arrivals_.end())
            warn(path, what + " is " + quote(value) +
                           ", which no scene's restoration knows as a place the player comes from (" +
                           joined(arrivals_) + ")" + did_you_mean(value, arrivals_));
        break;
    default:
        break;
    }
}

void SceneCheck::check_scene(const std::string& who, std::string_view name, const std::string& path)
{
    if (name.empty())
        report(path, who + ", and it is empty (the content's scenes: " + joined(content_scenes_) + ")");
    else if (!content_scenes_.contains(name))
        report(path,
               who + ", " + quote(name) + ", which the content does not have (its scenes: " + joined(content_scenes_) +
                   ")" +
                   did_you_mean(name, std::vector<std::string_view>(content_scenes_.begin(), content_scenes_.end())));
}

// ---- animator states

void SceneCheck::check_plays(Component& c, const std::string& at)
{
    const TypeInfo& type = c.type();
    for (const PlayedStates& p : type.plays) {
        const Animator* animator = nullptr;
        std::string path = at;
        std::string whose;
        if (p.field.empty()) {
            animator = c.object().animator.get();
            whose = "its own object's animator";
            if (!animator) {
                report(at,
                       type.name + " plays " + joined_quoted(p.states) + " on " + whose + ", but the object has none");
                continue;
            }
        } else {
            const FieldInfo* f = type.find_field(p.field);
            // An unset reference is reported with the fields.
            if (!f || f->kind != FieldKind::AnimatorRef || !(animator = f->as<FieldKind::AnimatorRef>(c).get()))
                continue;
            path += "/fields/" + p.field;
            whose = "the animator of " + quote(animator->owner ? animator->owner->id() : std::string("?"));
        }
        std::vector<std::string_view> missing;
        for (const std::string& s : p.states)
            if (animator->find_state(s) < 0)
                missing.push_back(s);
        if (!missing.empty()) {
            std::vector<std::string_view> has;
            for (const AnimState& s : animator->states)
                has.push_back(s.name);
            report(path, type.name + " plays " + joined_quoted(missing) + " on " + whose + ", which does not define " +
                             (missing.size() == 1 ? "it" : "them") + " (it has " + joined(has) + ")");
        }
    }
}

// ---- scenes loaded by fixed names, buttons, the inventory bar

void SceneCheck::check_fixed_loads(const Component& c, const std::string& at)
{
    for (const LoadsScene* l : c.type().notes_of<LoadsScene>())
        if (!content_scenes_.contains(l->scene))
            report(at, c.type().name + " loads the scene " + quote(l->scene) + " " + std::string(l->why) +
                           ", which the content does not have (its scenes: " + joined(content_scenes_) + ")");
}

void SceneCheck::check_button(const Object& o)
{
    const ButtonBinding& b = *o.button;
    if (!b.target || !b.operation)
        return;
    std::string path = object_path(o) + "/button/arg";
    if (const FieldRole* role = b.operation->note<FieldRole>()) {
        if (*role == FieldRole::SceneName)
            check_scene("the button's " + b.operation->name + " loads the scene it passes", b.arg.text, path);
        if (*role == FieldRole::SlotNumber) {
            auto* bar = dynamic_cast<const GetKey*>(b.target);
            int slot = b.arg.int_value;
            check_slot("the button's " + b.operation->name + " argument", slot, bar, path);
            if (bar && slot >= 0 && slot < slot_count(*bar) && !bar->ImgEnable.at(slot).is_set())
                report(path, "the button selects slot " + std::to_string(slot) + ", whose highlight " +
                                 "\"ImgEnable\" entry on " + quote(bar->object().id()) +
                                 " is not set; Enable shows it without a test");
        }
    }
}

void SceneCheck::check_bar(const GetKey& bar, const std::string& at)
{
    if (bar.Key.size() != bar.ImgEnable.size() || bar.Key.size() != bar.KeyEnabled.size())
        report(at, "the inventory bar's lists differ in length: \"Key\" " + std::to_string(bar.Key.size()) +
                       ", \"ImgEnable\" " + std::to_string(bar.ImgEnable.size()) + ", \"KeyEnabled\" " +
                       std::to_string(bar.KeyEnabled.size()));
}

} // namespace check

std::string object_path(const Object& o)
{
    if (const Object* parent = o.parent()) {
        auto children = parent->children();
        auto at = std::find(children.begin(), children.end(), &o) - children.begin();
        return object_path(*parent) + "/children/" + std::to_string(at);
    }
    int root = 0;
    for (const Object* x : o.scene().objects()) {
        if (x == &o)
            break;
        if (!x->parent())
            ++root;
    }
    return "/objects/" + std::to_string(root);
}

ContentReport check_content(const std::vector<CheckedScene>& scenes, const std::vector<std::string>& scene_names,
                            const Registry& registry, const ScreenSize& screen)
{
    using namespace check;
    ContentReport report;
    const Names content_scenes(scene_names.begin(), scene_names.end());
    Names used;
    ItemFlow items;
    for (const CheckedScene& s : scenes) {
        items.all_known = items.all_known && s.scene && s.complete;
        if (s.scene)
            SceneCheck(s, content_scenes, registry, screen, report).run(used, items);
    }
    check_data_rooms(scenes, scene_names, report);
    // A content that titles its scenes for a screen reader (the arrival's announcement) leaves a playable room
    // untitled by oversight: arriving there says nothing.
    if (std::any_of(scenes.begin(), scenes.end(),
                    [](const CheckedScene& s) { return s.scene && !s.scene->title().empty(); }))
        for (const CheckedScene& s : scenes)
            if (s.scene && s.complete && s.scene->title().empty() && has_player(*s.scene))
                report.warnings.push_back(LoadError{s.file, "/title",
                                                    "a playable room (it has a Player) without a title, where other "
                                                    "scenes have one: a screen reader says nothing on arriving"});
    // A scene that did not load whole may hold the pickup: its load error is what is reported then.
    check_unanswered(items, report);
    if (items.all_known)
        check_stage_flow(items, report);
    if (items.all_known)
        for (ItemFlow::Lock& lock : items.locks)
            if (!items.given.contains(lock.item))
                report.warnings.push_back(std::move(lock.where));
    // The types of a game of the author's own and the others are two kits: the unused of a kit are listed
    // when the content places at least one of its types.
    bool own_kit = false, other_kit = false;
    for (const TypeInfo* t : registry.types())
        if (used.contains(t->name))
            (t->note<OwnGameType>() ? own_kit : other_kit) = true;
    for (const TypeInfo* t : registry.types())
        if (!used.contains(t->name) && (t->note<OwnGameType>() ? own_kit : other_kit))
            report.unused_types.push_back(t->name);
    return report;
}

std::optional<LoadError> title_warning(const GameInfo& info)
{
    if (!title_id(info.title).empty())
        return std::nullopt;
    return LoadError{"game.json", "/title",
                     "the title \"" + info.title + "\"" +
                         " has no letter or digit to name the game's folder of saved progress by; it is kept under "
                         "\"game\" and the content folder's own mark"};
}

} // namespace ts
