#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/reflect/names.hpp"
#include "engine/text.hpp"
#include "game/names/scenes.hpp"
#include "game/names/tags.hpp"
#include "game/player/dispatch_table.hpp"
#include "game/rooms/restoration_helpers.hpp"
#include "authoring/scene_check.hpp"

// What the player can never reach, what never shows, and names that pair with nothing: a tag the game never
// compares with, a departure the next room does not answer, a Continue point that is not the room entered.

namespace ts::check {

namespace {

const std::vector<std::string_view>& known_tags()
{
    static const std::vector<std::string_view> all(std::begin(tags::All), std::end(tags::All));
    return all;
}

bool same_letters(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

/// The arrival places of the restorations of scene `scene`; `restored` says whether any type restores it.
std::vector<std::string_view> places_of(const Registry& registry, std::string_view scene, bool& restored)
{
    std::vector<std::string_view> out;
    restored = false;
    for (const TypeInfo* t : registry.types()) {
        const RestoresScene* r = t->note<RestoresScene>();
        if (!r || r->scene != scene)
            continue;
        restored = true;
        for (const FieldInfo& f : t->fields)
            if (const ArrivalFrom* a = f.note<ArrivalFrom>())
                out.insert(out.end(), a->places.begin(), a->places.end());
    }
    return out;
}

const FieldInfo* field_of_role(const TypeInfo& type, FieldRole role)
{
    for (const FieldInfo& f : type.fields)
        if (f.kind == FieldKind::Text && f.settable && role_of(f) == role)
            return &f;
    return nullptr;
}

bool is_continuable(std::string_view scene)
{
    return std::find(scenes::Continuable.begin(), scenes::Continuable.end(), scene) != scenes::Continuable.end();
}

} // namespace

/// A tag that is none the game compares with matches nothing: a pickup so tagged is never taken, a door never
/// sees its player. A tag in another case is warned of on its own (check_tag_case).
void SceneCheck::check_unknown_tag(const Object& o)
{
    const std::string& tag = o.tag();
    if (tag.empty() || tag == "Untagged" ||
        std::find(known_tags().begin(), known_tags().end(), tag) != known_tags().end() ||
        std::any_of(known_tags().begin(), known_tags().end(), [&](std::string_view k) { return same_letters(k, tag); }))
        return;
    std::string hint = did_you_mean(tag, known_tags());
    report(object_path(o) + "/tag", quote(o.id()) + " is tagged " + quote(tag) +
                                        ", a tag the game never compares with, so nothing answers it" +
                                        (hint.empty() ? " (the tags: " + joined(known_tags()) + ")" : hint));
}

/// A way out stores the departure ("ThisLevel") that the next room's restoration places the player by, and the
/// scene Continue loads ("SaveLevel"). A departure the next room's restoration does not know leaves the player
/// at the x the scene file gives; a Continue point other than the room entered starts a continued game in
/// another room than the one the player was in.
void SceneCheck::check_departure(Component& c, const std::string& at, ItemFlow& items)
{
    const TypeInfo& type = c.type();
    const FieldInfo* next = nullptr;
    for (const FieldInfo& f : type.fields)
        if (f.kind == FieldKind::Text && f.settable && role_of(f) == FieldRole::SceneName)
            next = next ? nullptr : &f; // only a way out with one scene it loads
    if (!next)
        return;
    const std::string& next_scene = next->as<FieldKind::Text>(c);
    if (!content_scenes_.contains(next_scene))
        return; // reported as a scene name
    const std::string who = quote(c.object().id()) + "'s " + type.name;
    if (c.object().collider) {
        const Box b = c.object().world_box();
        items.rooms[scene_.name()].ways_out.push_back({next_scene, {b.min_x, b.max_x}});
    }

    if (const FieldInfo* from = field_of_role(type, FieldRole::ThisLevel)) {
        const std::string& place = from->as<FieldKind::Text>(c);
        bool restored = false;
        std::vector<std::string_view> places = places_of(registry_, next_scene, restored);
        const bool known = std::find(arrivals_.begin(), arrivals_.end(), place) != arrivals_.end();
        // A place no restoration knows at all is warned of with the name; a room without arrival places
        // (a close-up, a menu) places nobody.
        if (restored && known && !places.empty() && std::find(places.begin(), places.end(), place) == places.end() &&
            !repeats_load_error(at))
            items.unanswered.push_back(
                {LoadError{file_, at + "/fields/" + from->name,
                           who + " stores " + quote(place) + " under \"ThisLevel\", but the restoration of " +
                               quote(next_scene) + ", the scene it loads, places the player only on arrival from " +
                               joined(places) + ": the player arrives at the x the scene file gives" +
                               did_you_mean(place, places)},
                 scene_.name(), next_scene});
    }
    if (const FieldInfo* save = field_of_role(type, FieldRole::SaveLevel)) {
        const std::string& saved = save->as<FieldKind::Text>(c);
        if (is_continuable(next_scene) && is_continuable(saved) && saved != next_scene && saved != scene_.name())
            warn(at + "/fields/" + save->name, who + " loads " + quote(next_scene) + " but stores " + quote(saved) +
                                                   " under \"SaveLevel\": a game continued after it starts in " +
                                                   quote(saved) +
                                                   ", neither the room the player "
                                                   "left (" +
                                                   quote(scene_.name()) + ") nor the one it went to");
    }
}

/// A cutscene or a door whose trigger area is hidden from the start, by itself or a parent, that no component
/// names (no restoration's list, lock or switch can show it) never starts.
void SceneCheck::check_never_shown(const Object& o)
{
    const Component* waits = waits_for_player(o);
    if (!waits || !has_player_ || !o.collider)
        return;
    const Object* hidden = nullptr;
    for (const Object* p = &o; p; p = p->parent()) {
        if (p->active_self())
            continue;
        if (switched_.contains(p))
            return;
        hidden = hidden ? hidden : p;
    }
    if (!hidden)
        return;
    warn(object_path(o),
         quote(o.id()) + "'s " + waits->type().name + " waits for the player to walk into it, but " +
             (hidden == &o ? std::string("it is") : "it is under " + quote(hidden->id()) + ", which is") +
             " hidden from the start (\"active\": false) and no component shows it, so it never acts");
}

std::vector<float> SceneCheck::player_origins() const
{
    std::vector<float> origins = {player_->world_position().x};
    for (const Object* o : scene_.objects())
        for (const auto& c : o->components())
            if (c->type().note<RestoresScene>())
                for (const FieldInfo& f : c->type().fields)
                    if (f.note<ArrivalFrom>() && f.kind == FieldKind::Float)
                        origins.push_back(f.as<FieldKind::Float>(*c));
    return origins;
}

std::vector<std::pair<float, float>> SceneCheck::walk_stretches(const std::vector<float>& origins) const
{
    std::vector<std::pair<float, float>> stretches; // of the player's collider, in x
    if (player_->collider->trigger)
        return stretches;
    const Box pb = player_->world_box();
    const float px = player_->world_position().x;
    const float below = px - pb.min_x, above = pb.max_x - px;
    for (float x : origins) {
        float lo = -std::numeric_limits<float>::infinity(), hi = std::numeric_limits<float>::infinity();
        for (const Object* w : scene_.objects()) {
            if (w == player_ || !w->collider || w->collider->trigger || w->tag() != tags::Wall || !shown_at_start(*w))
                continue;
            const Box b = w->world_box();
            if ((b.min_x + b.max_x) / 2 <= x)
                lo = std::max(lo, b.max_x);
            else
                hi = std::min(hi, b.min_x);
        }
        // A place inside a wall, or between walls narrower than the player, still has the player there.
        lo = std::min(lo, x - below);
        hi = std::max(hi, x + above);
        if (std::find(stretches.begin(), stretches.end(), std::pair(lo, hi)) == stretches.end())
            stretches.emplace_back(lo, hi);
    }
    return stretches;
}

/// An arrival place beyond the outermost wall on either side of the player's start puts the player outside
/// the room: the walls keep it from ever coming in.
void SceneCheck::check_arrivals()
{
    if (!player_ || !player_->collider || player_->collider->trigger || may_move(*player_))
        return;
    float left = std::numeric_limits<float>::infinity(), right = -left;
    const Object* left_wall = nullptr;
    const Object* right_wall = nullptr;
    for (const Object* w : scene_.objects()) {
        if (w == player_ || !w->collider || w->collider->trigger || w->tag() != tags::Wall || !shown_at_start(*w))
            continue;
        const Box b = w->world_box();
        if (b.min_x < left)
            left = b.min_x, left_wall = w;
        if (b.max_x > right)
            right = b.max_x, right_wall = w;
    }
    const float px = player_->world_position().x;
    if (!left_wall || !(left < px && px < right))
        return;
    const Box pb = player_->world_box();
    const float below = px - pb.min_x, above = pb.max_x - px;
    for (const Object* o : scene_.objects()) {
        auto components = o->components();
        for (std::size_t k = 0; k < components.size(); ++k) {
            Component& c = *components[k];
            if (!c.type().note<RestoresScene>())
                continue;
            for (const FieldInfo& f : c.type().fields) {
                const ArrivalFrom* from = f.note<ArrivalFrom>();
                if (!from || f.kind != FieldKind::Float)
                    continue;
                const float x = f.as<FieldKind::Float>(c);
                const Object* wall = x + above <= left ? left_wall : x - below >= right ? right_wall : nullptr;
                if (!wall)
                    continue;
                const Box wb = wall->world_box();
                warn(object_path(*o) + "/components/" + std::to_string(k) + "/fields/" + f.name,
                     quote(o->id()) + "'s " + c.type().name + " places the player at x " + x_text(x) +
                         " on arrival from " + joined(from->places) + " (" + quote(f.name) + "), beyond the wall " +
                         quote(wall->id()) + " (x " + span_text(wb.min_x, wb.max_x) +
                         "): the player stands outside the room's walls and can never walk in");
            }
        }
    }
}

/// The dispatch acts when the player's collider touches the tapped object's (or one bearing its name): an
/// examinable, a pickup or a lock above or below the player, or beyond the walls from every place the player
/// starts or arrives at, is walked to and never acted on.
void SceneCheck::check_dispatch_reach()
{
    if (!player_ || !player_->collider || may_move(*player_))
        return;
    const Box pb = player_->world_box();
    const std::vector<std::pair<float, float>> stretches = walk_stretches(player_origins());
    for (const Object* o : scene_.objects()) {
        const DispatchRow* row = dispatch_row(o->tag());
        if (!row || !o->collider || o->body || may_move(*o) || !carries(*o, row->component))
            continue;
        bool in_y = false, in_x = stretches.empty();
        for (const Object* same : scene_.objects()) {
            if (same->name() != o->name() || !same->collider || may_move(*same))
                continue;
            const Box b = same->world_box();
            if (b.max_y > pb.min_y && b.min_y < pb.max_y) {
                in_y = true;
                in_x = in_x || std::any_of(stretches.begin(), stretches.end(),
                                           [&](const auto& st) { return b.max_x > st.first && b.min_x < st.second; });
            }
        }
        if (in_y && in_x)
            continue;
        const Box b = o->world_box();
        const std::string who = quote(o->id()) + " is tagged " + quote(o->tag()) +
                                ", so the player walks to it for its " + std::string(row->component) +
                                ", but never touches it and a tap on it does nothing: its collider spans ";
        if (!in_y) {
            warn(object_path(*o) + "/collider", who + "y " + span_text(b.min_y, b.max_y) +
                                                    ", and the player, who walks along x only, y " +
                                                    span_text(pb.min_y, pb.max_y));
            continue;
        }
        std::string reached;
        for (const auto& [lo, hi] : stretches)
            reached += (reached.empty() ? "" : ", ") + span_text(lo, hi);
        warn(object_path(*o) + "/collider", who + "x " + span_text(b.min_x, b.max_x) +
                                                ", and the player, between the walls from its start and its arrival "
                                                "places, x " +
                                                reached);
    }
}

// A departure the next room does not answer leaves the player at the room's start x: warned of unless that x
// is beside a way back (within 3 units, a few steps, of its collider), where the author put the start for this
// arrival.
void check_unanswered(const ItemFlow& items, ContentReport& out)
{
    constexpr float kBeside = 3;
    for (const ItemFlow::Unanswered& u : items.unanswered) {
        auto room = items.rooms.find(u.next_scene);
        if (room != items.rooms.end() &&
            std::any_of(room->second.ways_out.begin(), room->second.ways_out.end(), [&](const auto& way) {
                return way.first == u.from_scene && room->second.start_x > way.second.first - kBeside &&
                       room->second.start_x < way.second.second + kBeside;
            }))
            continue;
        out.warnings.push_back(u.where);
    }
}

} // namespace ts::check
