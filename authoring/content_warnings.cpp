#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/reflect/names.hpp"
#include "game/base/game_manager.hpp"
#include "game/names/tags.hpp"
#include "game/player/followers.hpp"
#include "game/player/player.hpp"
#include "game/readout.hpp"
#include "game/rooms/restoration_helpers.hpp"
#include "authoring/camera_reach.hpp"
#include "authoring/data_room_check.hpp"
#include "authoring/scene_check.hpp"

// What plays as written but looks unintended: each warning names the object by its id.

namespace ts::check {

namespace {

// 48 dp on a 6-inch phone held sideways.
constexpr float kFingertip = 0.85f;

} // namespace

/// A tag the game compares with, but written in another case: compared exactly, it never matches.
void SceneCheck::check_tag_case(const Object& o)
{
    const std::string& tag = o.tag();
    if (tag.empty() || std::find(std::begin(tags::All), std::end(tags::All), tag) != std::end(tags::All))
        return;
    auto same_letters = [&](std::string_view known) {
        return known.size() == tag.size() && std::equal(known.begin(), known.end(), tag.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               });
    };
    auto known = std::find_if(std::begin(tags::All), std::end(tags::All), same_letters);
    if (known != std::end(tags::All))
        warn(object_path(o) + "/tag", quote(o.id()) + " is tagged " + quote(tag) + ", which the game never matches: " +
                                          "tags are compared exactly; did you mean " + quote(*known) + "?");
}

void SceneCheck::check_touch_size(const Object& o)
{
    if (!tap_acts_on(o, has_player_))
        return;
    const Box b = o.world_box();
    const float w = b.max_x - b.min_x, h = b.max_y - b.min_y;
    if (std::min(w, h) < kFingertip) {
        char size[64];
        std::snprintf(size, sizeof size, "%g x %g", static_cast<double>(w), static_cast<double>(h));
        warn(object_path(o) + "/collider", quote(o.id()) + " is tapped, but its collider is " + size +
                                               " units, smaller than a fingertip (0.85 units on either side)");
    }
}

/// The hotspot reveal labels every object a tap acts on by its name for the player; without one (or with an
/// empty one), it would show the object's id. A scene of menus and the pause menu's buttons are left alone: the reveal
/// is offered only in play.
void SceneCheck::check_shown_name(const Object& o)
{
    if (!has_manager_ || !tap_acts_on(o, has_player_) || (o.has_name() && !o.name().empty()))
        return;
    for (const Object* x = &o; x; x = x->parent())
        if (x == pause_menu_)
            return;
    warn(object_path(o), quote(o.id()) + " is tapped, but has no name for the player (\"name\"): the hotspot "
                                         "reveal would label it by its id");
}

/// Doors, switches and every other component that waits for something to walk into its object need a
/// trigger area there: without a collider nothing enters, and a solid one stops a solid player at its edge.
void SceneCheck::check_trigger_area(const Object& o)
{
    if (o.body)
        return;
    auto waits = std::find_if(o.components().begin(), o.components().end(),
                              [](const auto& c) { return (c->type().callbacks & CbTrigger) != 0; });
    if (waits == o.components().end())
        return;
    const std::string& type = (*waits)->type().name;
    if (!o.collider)
        warn(object_path(o),
             quote(o.id()) + "'s " + type + " waits for a body to walk into it, but the object has no collider");
    else if (!o.collider->trigger && player_ && player_->collider && !player_->collider->trigger)
        warn(object_path(o) + "/collider", quote(o.id()) + "'s " + type +
                                               " waits for the player to walk into it, but its collider is "
                                               "solid (\"trigger\": false), so the solid player stops at its edge");
}

/// A tappable object shown at start that the pick finds nowhere in its box: another object's collider
/// of a higher picking order (or the same, later in the scene) covers all of it, and no component names
/// that cover, so nothing hides it (a darkness that a switch takes away is left alone); a body moves away.
void SceneCheck::check_covered(const Object& o)
{
    if (!tap_acts_on(o, has_player_) || !o.active_in_hierarchy())
        return;
    constexpr int kSamples = 9;
    const Box b = o.world_box();
    const Object* cover = nullptr;
    for (int i = 0; i < kSamples; ++i)
        for (int j = 0; j < kSamples; ++j) {
            const Vec2 w{b.min_x + (b.max_x - b.min_x) * (static_cast<float>(i) + 0.5f) / kSamples,
                         b.min_y + (b.max_y - b.min_y) * (static_cast<float>(j) + 0.5f) / kSamples};
            const Object* top = scene_.pick(w);
            if (top == &o)
                return;
            if (top && (switched_.contains(top) || top->body))
                return;
            if (top)
                cover = top;
        }
    if (cover)
        warn(object_path(o) + "/collider", quote(o.id()) + " is tapped, but the collider of " + quote(cover->id()) +
                                               " covers all of it, so a tap never finds it");
}

void SceneCheck::check_player(const Object& o)
{
    if (o.tag() != tags::Player)
        warn(object_path(o) + "/tag", "the player " + quote(o.id()) + " is tagged " + quote(o.tag()) +
                                          ", not \"Player\": the triggers it walks into do not take it for the player");
    if (!o.body)
        warn(object_path(o), "the player " + quote(o.id()) +
                                 " has no body (\"body\": true): it enters no trigger, so no door or fixture sees it");
}

/// The pause menu still shown once the first frame has run: the manager hides it at start only while the
/// game runs, and shows it when the scene starts paused.
void SceneCheck::check_pause_menu(const GameManager& manager, const std::string& at)
{
    const Object* menu = manager.PouseMenu.get();
    if (!menu)
        return;
    const bool manager_starts = shown_at_start(manager.object());
    const GameState state = manager.CurrentState;
    const bool shown = manager_starts
                           ? state == GameState::PouseGame || (state != GameState::InGame && shown_at_start(*menu))
                           : shown_at_start(*menu);
    if (shown)
        warn(at + "/fields/PouseMenu", "the pause menu " + quote(menu->id()) + " of " + quote(manager.object().id()) +
                                           " is shown at the start of the scene");
}

void SceneCheck::check_room()
{
    if (!has_player_)
        return;
    if (!scene_.main_camera())
        warn("/objects", "a playable room (it has a Player) without a camera: nothing of it is drawn");
    check_restoration();
    check_camera_reach();
    check_trigger_reach();
    check_arrivals();
    check_dispatch_reach();
}

std::string x_text(float x)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", std::round(static_cast<double>(x) * 100) / 100);
    return buf;
}

/// What the camera shows as the player walks from wall to wall (`camera_reach`, as the preview's overlay draws
/// it) against the x span of the room's art there (parallax layers move with the camera): past it the screen
/// shows the clear colour. A side without a wall, or a target that walks through walls, lets the camera go on
/// without end.
void SceneCheck::check_camera_reach()
{
    const Object* camera = scene_.main_camera();
    std::optional<CameraReach> reach = camera ? camera_reach(scene_, screen_.width, screen_.height) : std::nullopt;
    std::optional<std::pair<float, float>> art = art_span(scene_);
    if (!reach || !art)
        return;
    // Parallax layers stand elsewhere once the camera has moved to either stop.
    auto art_at = [&](const std::optional<float>& centre) {
        return centre ? art_span(scene_, *centre).value_or(*art) : *art;
    };
    const std::pair<float, float> at_left = art_at(reach->centre_min), at_right = art_at(reach->centre_max);
    constexpr float kSlack = 0.01f;
    const bool left_past = !reach->left || *reach->left < at_left.first - kSlack;
    const bool right_past = !reach->right || *reach->right > at_right.second + kSlack;
    if (!left_past && !right_past)
        return;
    auto edge = [&](const std::optional<float>& x, const char* open) {
        return x ? x_text(*x) : reach->walls_stop ? std::string(open) : std::string("without end");
    };
    std::string how = !reach->follows     ? "standing where it is"
                      : reach->walls_stop ? "following the player from wall to wall"
                                          : "following its target through the walls (only a body with a solid "
                                            "collider stops at a wall)";
    std::string sides = left_past && right_past ? "on both sides" : left_past ? "on the left" : "on the right";
    warn(object_path(*camera) + "/camera", "the camera " + quote(camera->id()) + " shows x " +
                                               edge(reach->left, "without end (no wall on the left)") + " to " +
                                               edge(reach->right, "without end (no wall on the right)") + " " + how +
                                               ", past the art of the room (x " + x_text(art->first) + " to " +
                                               x_text(art->second) + ") " + sides + ", where the screen shows nothing");
}

/// A room's restoration is the component whose type restores the room's scene (`RestoresScene`): it brings
/// the room into line with the saved progress and places the player on arrival. Another scene's one reads
/// the wrong lists and arrival places.
void SceneCheck::check_restoration()
{
    bool own = false, foreign = false;
    for (const Object* o : scene_.objects()) {
        auto components = o->components();
        for (std::size_t k = 0; k < components.size(); ++k) {
            const RestoresScene* r = components[k]->type().note<RestoresScene>();
            if (!r)
                continue;
            if (r->scene == scene_.name()) {
                own = true;
                continue;
            }
            foreign = true;
            warn(object_path(*o) + "/components/" + std::to_string(k),
                 quote(o->id()) + "'s " + components[k]->type().name + " is the restoration of the scene " +
                     quote(r->scene) + ", not of this scene " + quote(scene_.name()) +
                     ": it restores another room's objects and arrival places");
        }
    }
    if (own || foreign || holds_data_restoration(scene_))
        return;
    std::string which;
    for (const TypeInfo* t : registry_.types())
        if (const RestoresScene* r = t->note<RestoresScene>(); r && r->scene == scene_.name())
            which = t->name;
    // A room of a name no type restores, without a pickup or a lock, has nothing saved to bring back.
    auto stores_stage = [](const Component& c) {
        return std::any_of(c.type().fields.begin(), c.type().fields.end(), [](const FieldInfo& f) {
            return role_of(f) == FieldRole::StageValue || role_of(f) == FieldRole::UsedStageValue;
        });
    };
    if (which.empty() && std::none_of(scene_.objects().begin(), scene_.objects().end(), [&](const Object* o) {
            return std::any_of(o->components().begin(), o->components().end(),
                               [&](const auto& c) { return stores_stage(*c); });
        }))
        return;
    warn("/objects", "a playable room (it has a Player) without its restoration: nothing brings " +
                         quote(scene_.name()) + " into line with the saved progress or places the player on arrival" +
                         (which.empty() ? "; no component type restores a scene of that name"
                                        : " (the scene's restoration is " + which + ")"));
}

/// Whether something may carry the object elsewhere: an animator state with a move on it or an ancestor, or a
/// follower.
bool may_move(const Object& o)
{
    for (const Object* a = &o; a; a = a->parent()) {
        if (a->animator && std::any_of(a->animator->states.begin(), a->animator->states.end(),
                                       [](const AnimState& st) { return st.move.has_value(); }))
            return true;
        if (a->get_component<Follow>() || a->get_component<Followup>() || a->get_component<Parallax>())
            return true;
    }
    return false;
}

/// The first component of `o` that waits for the player in its trigger collider: a cutscene it starts, or a
/// door or fixture it lets work.
const Component* waits_for_player(const Object& o)
{
    for (const auto& c : o.components()) {
        const StartsOnTag* starts = c->type().note<StartsOnTag>();
        const WatchesTag* watches = c->type().note<WatchesTag>();
        if ((starts && starts->tag == tags::Player) || (watches && watches->tag == tags::Player))
            return c.get();
    }
    return nullptr;
}

std::string span_text(float from, float to)
{
    auto end = [](float x) { return std::isinf(x) ? std::string("without end") : x_text(x); };
    return end(from) + " to " + end(to);
}

/// The player walks along x only, and a solid player stops at the walls: from its start and from each arrival
/// place of the room's restorations (the x of their `ArrivalFrom` fields) its collider covers the floor
/// between the nearest wall on either side. A trigger that waits for the player outside every such stretch,
/// or above or below the player's collider, is never entered. Nothing is said where the player, or the
/// trigger, may be carried elsewhere (an animator state that moves it, a follower) or where walls do not stop
/// the player (its collider is a trigger).
void SceneCheck::check_trigger_reach()
{
    if (!player_ || !player_->collider || may_move(*player_))
        return;
    const Box pb = player_->world_box();
    const std::vector<std::pair<float, float>> stretches = walk_stretches(player_origins());

    for (const Object* o : scene_.objects()) {
        const Component* waits = waits_for_player(*o);
        if (!waits || !o->collider || o->body || may_move(*o))
            continue;
        const Box b = o->world_box();
        const std::string who =
            quote(o->id()) + "'s " + waits->type().name +
            " waits for the player to walk into it, but the player never gets there: its collider spans ";
        if (!(b.max_y > pb.min_y && b.min_y < pb.max_y)) {
            warn(object_path(*o) + "/collider", who + "y " + span_text(b.min_y, b.max_y) +
                                                    ", and the player, who walks along x only, y " +
                                                    span_text(pb.min_y, pb.max_y));
            continue;
        }
        if (stretches.empty() || std::any_of(stretches.begin(), stretches.end(),
                                             [&](const auto& st) { return b.max_x > st.first && b.min_x < st.second; }))
            continue;
        std::string reached;
        for (const auto& [lo, hi] : stretches)
            reached += (reached.empty() ? "" : ", ") + span_text(lo, hi);
        warn(object_path(*o) + "/collider", who + "x " + span_text(b.min_x, b.max_x) +
                                                ", and the player, between the walls from its start and " +
                                                "its arrival places, x " + reached);
    }
}

/// An object that a component shows while it runs but that sits under an object inactive from the start that
/// no component names: an inactive parent hides all below it, and only a component (a lock, a restoration's
/// list, a switch, this one) can show that parent, so the object never appears. Every object field counts
/// as one that may show what it names; the component's own object and its parents are active while it runs.
void SceneCheck::check_hidden_shown(Component& c, const std::string& at)
{
    auto check_one = [&](const Object* shown, const std::string& path, const std::string& field) {
        if (!shown)
            return;
        for (const Object* p = shown->parent(); p; p = p->parent()) {
            if (p->active_self() || switched_.contains(p))
                continue;
            bool carries_component = false;
            for (const Object* a = &c.object(); a; a = a->parent())
                carries_component = carries_component || a == p;
            if (carries_component)
                continue;
            warn(path, quote(shown->id()) + " never appears: " + quote(c.object().id()) + "'s " + c.type().name +
                           " shows it (" + quote(field) + "), but it is under " + quote(p->id()) +
                           ", which is inactive from the start and which no component shows");
            return;
        }
    };
    for (const FieldInfo& f : c.type().fields) {
        if (!f.note<ShownInRun>())
            continue;
        const std::string path = at + "/fields/" + f.name;
        if (f.kind == FieldKind::ObjectRef)
            check_one(f.as<FieldKind::ObjectRef>(c).get(), path, f.name);
        if (f.kind == FieldKind::ObjectList) {
            const auto& list = f.as<FieldKind::ObjectList>(c);
            for (int i = 0; i < list.size(); ++i)
                check_one(list.at(i).get(), path + "/" + std::to_string(i), f.name);
        }
    }
}

} // namespace ts::check
