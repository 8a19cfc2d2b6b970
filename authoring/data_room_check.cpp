/*
 * Cross-checks the components of loaded scenes against each other, so that keys, item slots,
 * arrivals and scene names used in one place agree with what another place provides. The
 * constructor gathers the relevant components of the scenes and indexes rooms by scene name and
 * keys by who writes them. The run then walks those lists and adds problems and warnings to the
 * caller's report, each with a JSON pointer to the field at fault. Checking doors and cutscenes
 * also records which departures lead into which room, and the last step reads that record, so it
 * must come after them. Findings about a component that failed to load whole are dropped at the
 * point of reporting.
 */
#include "authoring/data_room_check.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/game.hpp"
#include "engine/reflect/names.hpp"
#include "engine/text.hpp"
#include "game/authored/data_flow.hpp"
#include "game/authored/data_items.hpp"
#include "game/authored/data_notes.hpp"
#include "game/authored/data_room.hpp"
#include "game/items/get_key.hpp"
#include "game/names/keys.hpp"
#include "authoring/scene_check.hpp"

namespace ts {

namespace {

using check::quote;

/// The engine's "did you mean" over any container of names.
std::string meant(std::string_view name, const auto& known)
{
    // The list passed may hold strings or views; the temporary views borrow its text and are
    // needed only during this call.
    return ts::did_you_mean(name, std::vector<std::string_view>(known.begin(), known.end()));
}

// Six significant digits without trailing zeros, so 2.50 prints as 2.5. An infinite value prints
// as inf, which the arrival message shows for a side that has no wall.
std::string num(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// An unset reference becomes the text null, so messages can name an empty slot without following
// the reference.
std::string id_of(const Ref<Object>& r) { return r.is_set() ? r.get()->id() : std::string("null"); }

/// One component of the content and where it is.
template <class T> struct Found {
    // Borrowed from the caller's vector, as the component is from its scene; both must outlive the
    // check.
    const CheckedScene* scene;
    T* component;
    std::string path; // JSON pointer of the component
};

// Results come in scene, object and component order, which decides the winner wherever a later
// lookup takes the first match. The cast also accepts classes derived from T, so a search for a
// base class finds its specialised components too.
template <class T> std::vector<Found<T>> all_of(const std::vector<CheckedScene>& scenes)
{
    std::vector<Found<T>> out;
    for (const CheckedScene& s : scenes) {
        // An entry without a scene yields nothing, which is why the checks can follow the scene
        // pointer of a found component without testing it.
        if (!s.scene)
            continue;
        for (Object* o : s.scene->objects()) {
            auto components = o->components();
            // The index counts all components of the object, not just those of type T, because it
            // becomes part of the JSON pointer: a match in third place gets the path ending
            // /components/2.
            for (std::size_t k = 0; k < components.size(); ++k)
                if (auto* c = dynamic_cast<T*>(components[k].get()))
                    out.push_back({&s, c, object_path(*o) + "/components/" + std::to_string(k)});
        }
    }
    return out;
}

class DataRoomCheck {
public:
    // Both indexes must be complete before any check runs, since a room may read a key that is
    // written in a scene further down the list.
    DataRoomCheck(const std::vector<CheckedScene>& scenes, const std::vector<std::string>& scene_names,
                  ContentReport& out)
        : scene_names_(scene_names), out_(out), rooms_(all_of<RestoreRoom>(scenes)), picks_(all_of<PickItem>(scenes)),
          locks_(all_of<UseItem>(scenes)), doors_(all_of<RoomDoor>(scenes)), menus_(all_of<StartMenu>(scenes)),
          cutscenes_(all_of<StatesCutscene>(scenes))
    {
        // Assignment keeps the last RestoreRoom found under a scene name, while the list of rooms
        // still holds the others, and each of those is checked by itself.
        for (const auto& r : rooms_)
            room_of_[r.scene->scene->name()] = r.component;
        for (const auto& p : picks_)
            written_.insert(p.component->ItemKey);
        // An empty DoneKey stores nothing, so it must not count as a written key.
        for (const auto& c : cutscenes_)
            if (!c.component->DoneKey.empty())
                written_.insert(c.component->DoneKey);
    }

    void run()
    {
        for (const auto& r : rooms_)
            check_room(r);
        for (const auto& p : picks_)
            check_pickup(p);
        for (const auto& l : locks_)
            check_lock(l);
        for (const auto& d : doors_)
            check_way(*d.scene, d.path, d.component->SaveLevel, d.component->NextLevel, d.component->ThisLevel,
                      "RoomDoor");
        for (const auto& c : cutscenes_)
            check_cutscene(c);
        for (const auto& m : menus_)
            check_menu(m);
        // Has to stay last: the door and cutscene loops above fill the departures it compares
        // with. Run earlier, it would warn about arrivals that are in use.
        check_arrivals_used();
    }

private:
    // The path is tested before it is moved into the error. Without a component, the error carries
    // an empty object id and is located by file and path alone.
    void report(const CheckedScene& s, std::string path, std::string message, const Component* c = nullptr)
    {
        if (!skipped(s, path))
            out_.problems.push_back(
                LoadError{s.file, std::move(path), std::move(message), c ? c->object().id() : std::string()});
    }
    // Same filter and layout as for problems, but the entry goes into the warnings list.
    void warn(const CheckedScene& s, std::string path, std::string message, const Component* c = nullptr)
    {
        if (!skipped(s, path))
            out_.warnings.push_back(
                LoadError{s.file, std::move(path), std::move(message), c ? c->object().id() : std::string()});
    }
    /// A component that did not read whole is judged by its load error alone.
    static bool skipped(const CheckedScene& s, std::string_view path)
    {
        // Each unread pointer is cut back to its component, so one bad field silences the whole
        // component: an unread .../components/1/fields/ArriveX also drops a finding at
        // .../components/1/fields/ArriveFrom/0. An empty pointer is a prefix of any path and
        // silences the entire scene.
        return std::any_of(s.unread.begin(), s.unread.end(), [&](const std::string& u) {
            std::string_view unit = u;
            if (std::size_t f = unit.find("/fields/"); f != std::string_view::npos)
                unit = unit.substr(0, f);
            // Tested both ways round, because the unread place may lie above the finding or deeper
            // than it.
            return path.starts_with(unit) || unit.starts_with(path);
        });
    }

    template <class A, class B>
    bool same_length(const Found<RestoreRoom>& r, const char* a_name, const A& a, const char* b_name, const B& b)
    {
        // The result tells the caller whether the two lists may be read by one shared index.
        if (a.size() == b.size())
            return true;
        // The mismatch is placed on the second list. False is returned even when the report is
        // filtered out, so the row checks are still held back.
        report(*r.scene, r.path + "/fields/" + b_name,
               quote(a_name) + " has " + std::to_string(a.size()) + " entries and " + quote(b_name) + " " +
                   std::to_string(b.size()) + "; they run side by side, one row each",
               r.component);
        return false;
    }

    /// The key a room reads: something in the content must write it, or it is one of the game's own keys.
    void check_read_key(const Found<RestoreRoom>& r, const std::string& field, int i, const std::string& key)
    {
        // A key passes if a pickup or cutscene writes it or if it is a design key. Only the
        // written keys are offered as spelling suggestions below.
        if (written_.contains(key) || std::find(design_keys.begin(), design_keys.end(), key) != design_keys.end())
            return;
        std::vector<std::string_view> known(written_.begin(), written_.end());
        report(*r.scene, r.path + "/fields/" + field + "/" + std::to_string(i),
               quote(r.component->object().id()) + "'s RestoreRoom reads the key " + quote(key) +
                   ", which no pickup's \"ItemKey\" or cutscene's \"DoneKey\" in the content writes" +
                   meant(key, known),
               r.component);
    }

    void check_room(const Found<RestoreRoom>& r)
    {
        RestoreRoom& room = *r.component;
        // These flags guard the row checks further down, which index paired lists with one
        // counter; uneven lists would run past the end of the shorter one.
        const bool arrive = same_length(r, "ArriveFrom", room.ArriveFrom, "ArriveX", room.ArriveX);
        const bool items = same_length(r, "ItemKeys", room.ItemKeys, "ItemSlots", room.ItemSlots);
        bool stages = same_length(r, "StageKeys", room.StageKeys, "StageFrom", room.StageFrom);
        // The call stands before the && on purpose: with the flag first, an earlier mismatch would
        // short-circuit the call and leave the next one unreported.
        stages = same_length(r, "StageKeys", room.StageKeys, "StageShow", room.StageShow) && stages;
        stages = same_length(r, "StageKeys", room.StageKeys, "StageHide", room.StageHide) && stages;
        const bool switches = same_length(r, "SwitchKeys", room.SwitchKeys, "SwitchObjects", room.SwitchObjects);
        const bool played = same_length(r, "PlayedKeys", room.PlayedKeys, "PlayedHide", room.PlayedHide);

        if (arrive)
            check_arrival_places(r);
        if (items)
            for (int i = 0; i < room.ItemKeys.size(); ++i)
                check_item_row(r, i);
        // The stage check also tests that its keys are written, so no separate key loop is needed
        // as for the switch and played rows. Item rows demand a pickup instead.
        if (stages)
            check_stage_rows(r);
        if (switches)
            for (int i = 0; i < room.SwitchKeys.size(); ++i)
                check_read_key(r, "SwitchKeys", i, room.SwitchKeys.at(i));
        if (played)
            for (int i = 0; i < room.PlayedKeys.size(); ++i)
                check_read_key(r, "PlayedKeys", i, room.PlayedKeys.at(i));
    }

    /// Every arrival x between the walls around the player's start, and no departure answered twice.
    void check_arrival_places(const Found<RestoreRoom>& r)
    {
        RestoreRoom& room = *r.component;
        const Scene& scene = *r.scene->scene;
        // Inserting fails for a departure already seen, so a repeat is warned about at its second
        // and later rows, not at the first.
        std::set<std::string> seen;
        for (int i = 0; i < room.ArriveFrom.size(); ++i)
            if (!seen.insert(room.ArriveFrom.at(i)).second)
                warn(*r.scene, r.path + "/fields/ArriveFrom/" + std::to_string(i),
                     "the departure " + quote(room.ArriveFrom.at(i)) +
                         " is answered twice; only its first row places the player",
                     r.component);
        // The walls are searched outward from the player's start, so without a player there is
        // nothing to measure from.
        if (!room.Player.is_set())
            return;
        const float start = room.Player.get()->world_position().x;
        // Infinity stands for no wall on that side. With the start at 0 and walls at -8, 6 and 12,
        // the bounds become -8 and 6: an arrival at 5.5 passes, while 6 and 7 are reported.
        float left = -INFINITY, right = INFINITY;
        for (const Object* o : scene.objects())
            if (o->tag() == "Wall" && o->collider) {
                // The wall's own position is the bound, not the edge of its collider. A wall
                // exactly at the start's x counts as the right one.
                const float x = o->world_position().x;
                if (x < start)
                    left = std::max(left, x);
                else
                    right = std::min(right, x);
            }
        for (int i = 0; i < room.ArriveX.size(); ++i) {
            const float x = room.ArriveX.at(i);
            // The finite test is needed for NaN, which would fail both comparisons and slip
            // through as a valid place.
            if (!std::isfinite(x) || x <= left || x >= right)
                report(*r.scene, r.path + "/fields/ArriveX/" + std::to_string(i),
                       "the arrival from " + quote(i < room.ArriveFrom.size() ? room.ArriveFrom.at(i) : "?") +
                           " is at x " + num(x) + ", outside the walls around the player's start (" + num(left) +
                           " to " + num(right) + "): the player would stand stuck outside the room",
                       r.component);
        }
    }

    void check_item_row(const Found<RestoreRoom>& r, int i)
    {
        RestoreRoom& room = *r.component;
        const std::string& key = room.ItemKeys.at(i);
        const PickItem* pick = pickup_of(key);
        // Without a pickup there is no slot number to compare, so the row ends with this report.
        if (!pick) {
            std::vector<std::string_view> known;
            for (const auto& p : picks_)
                known.push_back(p.component->ItemKey);
            report(*r.scene, r.path + "/fields/ItemKeys/" + std::to_string(i),
                   "the item key " + quote(key) + " is given by no PickItem in the content" + meant(key, known),
                   r.component);
            return;
        }
        // A room without a bar, or a number outside the bar's slots, leaves no expected slot; the
        // range test also protects the indexing below.
        const GetKey* bar = bar_of(*r.scene->scene);
        if (!bar || pick->Number < 0 || pick->Number >= bar->Key.size())
            return;
        const Object* slot = bar->Key.at(pick->Number).get();
        // Compares object identity, not names: for a pickup with Number 2, the row must refer to
        // the very object in the bar's entry 2. An unset slot in the row differs as well and is
        // shown as null.
        if (slot && room.ItemSlots.at(i).get() != slot)
            report(*r.scene, r.path + "/fields/ItemSlots/" + std::to_string(i),
                   "the slot of " + quote(key) + " is " + quote(id_of(room.ItemSlots.at(i))) + ", but its pickup " +
                       "puts it in slot " + std::to_string(pick->Number) + ", the bar's " + quote(slot->id()),
                   r.component);
    }

    /// Rows of one key that touch one object run in list order, a later row winning: a row at a lower stage
    /// after one at a higher stage undoes it there, so the higher stage never shows.
    void check_stage_rows(const Found<RestoreRoom>& r)
    {
        RestoreRoom& room = *r.component;
        for (int i = 0; i < room.StageKeys.size(); ++i) {
            const std::string& key = room.StageKeys.at(i);
            check_read_key(r, "StageKeys", i, key);
            // Limited to keys that a pickup gives, as Used is the highest value these hold; a row
            // from stage 3 could not apply. Keys written by cutscenes alone are not held to this
            // limit.
            if (pickup_of(key) && room.StageFrom.at(i) > item_state::Used)
                warn(*r.scene, r.path + "/fields/StageFrom/" + std::to_string(i),
                     "the row of the item key " + quote(key) + " waits for stage " +
                         std::to_string(room.StageFrom.at(i)) + ", but an item's key holds 0, 1 (held) or 2 (used) " +
                         "only: the row never holds",
                     r.component);
            if (!room.StageShow.at(i).is_set() && !room.StageHide.at(i).is_set())
                warn(*r.scene, r.path + "/fields/StageShow/" + std::to_string(i),
                     "the stage row " + std::to_string(i) + " shows and hides nothing", r.component);
            // Compares each row with the ones after it. Say row 0 shows a lamp from stage 2 and
            // row 1 hides it from stage 1: at stage 2 both apply, row 1 runs last, and the lamp
            // stays hidden.
            for (int j = i + 1; j < room.StageKeys.size(); ++j) {
                // Rows of other keys are independent, and equal or rising stages are the accepted
                // order; only a drop in stage can undo an earlier row.
                if (room.StageKeys.at(j) != key || room.StageFrom.at(j) >= room.StageFrom.at(i))
                    continue;
                const Object* shown_i = room.StageShow.at(i).get();
                const Object* hidden_i = room.StageHide.at(i).get();
                const Object* shown_j = room.StageShow.at(j).get();
                const Object* hidden_j = room.StageHide.at(j).get();
                // A conflict needs one row to show what the other hides; two rows that both show
                // or both hide the object agree. The null tests keep two unset references from
                // matching each other.
                const Object* undone = shown_i && shown_i == hidden_j    ? shown_i
                                       : hidden_i && hidden_i == shown_j ? hidden_i
                                                                         : nullptr;
                if (undone)
                    report(*r.scene, r.path + "/fields/StageFrom/" + std::to_string(j),
                           "the stage rows of " + quote(key) + " are out of order: row " + std::to_string(j) +
                               " (from " + std::to_string(room.StageFrom.at(j)) + ") comes after row " +
                               std::to_string(i) + " (from " + std::to_string(room.StageFrom.at(i)) +
                               ") and undoes it for " + quote(undone->id()) +
                               "; list the rows from the lowest stage up",
                           r.component);
            }
        }
    }

    void check_pickup(const Found<PickItem>& p)
    {
        // Two pickups with the same key count as one item offered in several places and may share
        // a number. Different keys on one number clash.
        for (const auto& q : picks_) {
            if (q.component == p.component || q.component->Number != p.component->Number ||
                q.component->ItemKey == p.component->ItemKey)
                continue;
            report(*p.scene, p.path + "/fields/Number",
                   "the item " + quote(p.component->ItemKey) + " takes slot " + std::to_string(p.component->Number) +
                       ", which the item " + quote(q.component->ItemKey) + " (" + q.scene->file +
                       ") takes too: the two could never be held at once",
                   p.component);
            // One clash per pickup is enough. The other pickup gets its own report when its turn
            // comes in the run.
            break;
        }
    }

    void check_lock(const Found<UseItem>& l)
    {
        const UseItem& lock = *l.component;
        // When several pickups give the key, the first one found supplies the number that the lock
        // must match.
        const PickItem* pick = pickup_of(lock.ItemKey);
        if (!pick) {
            std::vector<std::string_view> known;
            for (const auto& p : picks_)
                known.push_back(p.component->ItemKey);
            report(*l.scene, l.path + "/fields/ItemKey",
                   quote(lock.object().id()) + "'s UseItem expects the item " + quote(lock.ItemKey) +
                       ", which no PickItem in the content gives" + meant(lock.ItemKey, known),
                   l.component);
        } else if (pick->Number != lock.Number)
            report(*l.scene, l.path + "/fields/Number",
                   quote(lock.object().id()) + "'s UseItem opens with slot " + std::to_string(lock.Number) +
                       ", but the item " + quote(lock.ItemKey) + " is taken into slot " + std::to_string(pick->Number),
                   l.component);
    }

    /// A door's or a cutscene's way into the next room: its departure must be one the room answers, and the place
    /// Continue keeps must be a room that restores itself and that the menu continues in.
    void check_way(const CheckedScene& s, const std::string& at, const std::string& save, const std::string& next,
                   const std::string& from, const char* type)
    {
        // Only a destination with a RestoreRoom can answer departures; for other scenes the
        // arrival test is passed over, and the Continue tests below still apply.
        if (auto room = room_of_.find(next); room != room_of_.end()) {
            // Recorded before the answer is tested and keyed by destination, so the final pass can
            // tell which of that room's answers are used.
            departures_used_[next].insert(from);
            const auto& answers = room->second->ArriveFrom.items();
            if (std::find(answers.begin(), answers.end(), from) == answers.end())
                report(s, at + "/fields/ThisLevel",
                       std::string(type) + " leaves for " + quote(next) + " from " + quote(from) +
                           ", a departure that the room's RestoreRoom does not answer (it answers " +
                           (answers.empty() ? std::string("none") : joined(answers)) + ")" + meant(from, answers) +
                           ": the player would arrive where the room's file puts it");
        }
        // An empty SaveLevel keeps no place for Continue, so nothing remains to compare.
        if (save.empty())
            return;
        // The return below avoids a second complaint about the same name from the menu test.
        if (!room_of_.contains(save)) {
            std::vector<std::string_view> rooms;
            for (const auto& [name, _] : room_of_)
                rooms.push_back(name);
            report(s, at + "/fields/SaveLevel",
                   std::string(type) + " keeps " + quote(save) + " as Continue's place, which is not a scene holding " +
                       "a RestoreRoom (those are " + joined(rooms) + ")" + meant(save, rooms));
            return;
        }
        // Each menu found is tested separately, so a place missing from two menus is reported
        // twice, naming each menu's file.
        for (const auto& m : menus_) {
            const auto& list = m.component->ContinueScenes.items();
            if (std::find(list.begin(), list.end(), save) == list.end())
                report(s, at + "/fields/SaveLevel",
                       std::string(type) + " keeps " + quote(save) + " as Continue's place, which the menu's " +
                           "\"ContinueScenes\" (" + m.scene->file + ") does not list: Continue would refuse it");
        }
        // Only a warning, and only when the destination is itself a restoring room: loading one
        // room while keeping another is possible, but Continue then starts elsewhere.
        if (room_of_.contains(next) && save != next)
            warn(s, at + "/fields/SaveLevel",
                 std::string(type) + " loads " + quote(next) + " but keeps " + quote(save) +
                     " as Continue's place: a game continued from here starts in another room");
    }

    void check_cutscene(const Found<StatesCutscene>& c)
    {
        StatesCutscene& cut = *c.component;
        // Taken from the component's own type, so messages name the actual cutscene class.
        const std::string type = cut.type().name;
        if (cut.Animators.size() != cut.States.size() || cut.Animators.size() != cut.Waits.size())
            report(*c.scene, c.path + "/fields/Waits",
                   "\"Animators\", \"States\" and \"Waits\" run side by side but have " +
                       std::to_string(cut.Animators.size()) + ", " + std::to_string(cut.States.size()) + " and " +
                       std::to_string(cut.Waits.size()) + " entries",
                   c.component);
        for (int i = 0; i < cut.Waits.size(); ++i) {
            const float w = cut.Waits.at(i);
            // Both ends of the range are allowed: 0 and 86400 pass. The finite test catches NaN,
            // which no comparison here would.
            if (!std::isfinite(w) || w < 0 || w > 86400)
                report(*c.scene, c.path + "/fields/Waits/" + std::to_string(i),
                       "a wait of " + num(w) + " s; a step waits from 0 s to a day", c.component);
        }
        // Uneven lists were reported above but do not stop this check; the shorter length keeps
        // both indexes in range, so the rows that do pair up are still examined.
        for (int i = 0; i < std::min(cut.Animators.size(), cut.States.size()); ++i) {
            const Animator* a = cut.Animators.at(i).get();
            // A negative result means the animator has no state of that name. Unset animators are
            // skipped, as there are no states to look in.
            if (a && a->find_state(cut.States.at(i)) < 0) {
                std::vector<std::string_view> has;
                for (const AnimState& st : a->states)
                    has.push_back(st.name);
                report(*c.scene, c.path + "/fields/States/" + std::to_string(i),
                       type + " plays " + quote(cut.States.at(i)) + " on the animator of " +
                           quote(a->owner ? a->owner->id() : std::string("?")) + ", which does not define it (it has " +
                           joined(has) + ")" + meant(cut.States.at(i), has),
                       c.component);
            }
        }
        // An empty NextLevel means the cutscene stays in its scene, so the fade and the way onward
        // matter only when a name is given.
        if (!cut.NextLevel.empty()) {
            if (std::find(scene_names_.begin(), scene_names_.end(), cut.NextLevel) == scene_names_.end())
                report(*c.scene, c.path + "/fields/NextLevel",
                       type + " loads " + quote(cut.NextLevel) + ", which the content does not have", c.component);
            if (!cut._BlackAnim.is_set())
                report(*c.scene, c.path + "/fields/_BlackAnim",
                       type + " loads " + quote(cut.NextLevel) + " after a fade, but \"_BlackAnim\" is not set",
                       c.component);
            check_way(*c.scene, c.path, cut.SaveLevel, cut.NextLevel, cut.ThisLevel, type.c_str());
        }
        // Concerns a PlayCutscene that stores a key and stays in its room: on a later visit, only
        // a played row of that room would keep it hidden.
        if (dynamic_cast<const PlayCutscene*>(&cut) && !cut.DoneKey.empty() && cut.NextLevel.empty()) {
            const RestoreRoom* room = room_of(*c.scene);
            bool hidden = false;
            if (room)
                for (int i = 0; i < std::min(room->PlayedKeys.size(), room->PlayedHide.size()); ++i)
                    hidden = hidden ||
                             (room->PlayedKeys.at(i) == cut.DoneKey && room->PlayedHide.at(i).get() == &cut.object());
            if (!hidden)
                warn(*c.scene, c.path + "/fields/DoneKey",
                     type + " stores " + quote(cut.DoneKey) + " once played, but the room's RestoreRoom has no " +
                         "\"PlayedKeys\" row of it hiding " + quote(cut.object().id()) +
                         ": it plays again on each visit",
                     c.component);
        }
    }

    void check_menu(const Found<StartMenu>& m)
    {
        StartMenu& menu = *m.component;
        const auto& list = menu.ContinueScenes.items();
        // Each entry gets at most one report: a scene missing from the content is not also blamed
        // for lacking a RestoreRoom.
        for (std::size_t i = 0; i < list.size(); ++i)
            if (std::find(scene_names_.begin(), scene_names_.end(), list[i]) == scene_names_.end())
                report(*m.scene, m.path + "/fields/ContinueScenes/" + std::to_string(i),
                       "Continue may load " + quote(list[i]) + ", which the content does not have (its scenes: " +
                           joined(scene_names_) + ")" + meant(list[i], scene_names_),
                       m.component);
            else if (!room_of_.contains(list[i]))
                report(*m.scene, m.path + "/fields/ContinueScenes/" + std::to_string(i),
                       "Continue may load " + quote(list[i]) + ", which holds no RestoreRoom: nothing there would " +
                           "restore the saved progress or place the player",
                       m.component);
        // Uneven lists leave some key without a value or some value without a key, so the reset
        // check below is not attempted.
        if (menu.NewGameKeys.size() != menu.NewGameValues.size()) {
            report(*m.scene, m.path + "/fields/NewGameValues",
                   "\"NewGameKeys\" has " + std::to_string(menu.NewGameKeys.size()) +
                       " entries and \"NewGameValues\" " + std::to_string(menu.NewGameValues.size()) +
                       "; they run side by side",
                   m.component);
            return;
        }
        const auto& reset = menu.NewGameKeys.items();
        // Goes through the keys that pickups and cutscenes write, and warns once for each one a
        // new game does not reset. Design keys are not covered unless one of those components
        // writes them too.
        for (const std::string& key : written_)
            if (std::find(reset.begin(), reset.end(), key) == reset.end())
                warn(*m.scene, m.path + "/fields/NewGameKeys",
                     "a new game leaves " + quote(key) + " as the last game left it; list it in \"NewGameKeys\"",
                     m.component);
    }

    /// A departure a room answers that no door or cutscene of the content stores on the way there.
    void check_arrivals_used()
    {
        for (const auto& r : rooms_) {
            // Indexing creates an empty set for a room that no door or cutscene leads to, so all
            // of its answers are then warned about.
            const auto& used = departures_used_[r.scene->scene->name()];
            for (int i = 0; i < r.component->ArriveFrom.size(); ++i)
                if (!used.contains(r.component->ArriveFrom.at(i)))
                    warn(*r.scene, r.path + "/fields/ArriveFrom/" + std::to_string(i),
                         "no door or cutscene of the content arrives in " + quote(r.scene->scene->name()) + " from " +
                             quote(r.component->ArriveFrom.at(i)),
                         r.component);
        }
    }

    // The first pickup in scene order wins, and null means that no pickup gives the key. Callers
    // depend on that null to tell item keys from other keys.
    const PickItem* pickup_of(const std::string& key) const
    {
        for (const auto& p : picks_)
            if (p.component->ItemKey == key)
                return p.component;
        return nullptr;
    }
    // Returns null for a scene without a RestoreRoom, and the scene pointer itself must be set.
    const RestoreRoom* room_of(const CheckedScene& s) const
    {
        auto r = room_of_.find(s.scene->name());
        return r == room_of_.end() ? nullptr : r->second;
    }
    // Takes the first GetKey in object order; null means the scene has no bar.
    static const GetKey* bar_of(const Scene& scene)
    {
        for (Object* o : scene.objects())
            if (const GetKey* bar = o->get_component<GetKey>())
                return bar;
        return nullptr;
    }

    /// The game's own keys, which the design's fixtures and cutscenes write.
    static constexpr std::array design_keys = {keys::SaveLightOnOff, keys::SaveShowerOnOff, keys::SaveStoreDark,
                                               keys::SaveOffOn,      keys::Ringtone,        keys::CutsceneRoof};

    // Held by reference, so the caller's list of names and its report must outlive this object.
    const std::vector<std::string>& scene_names_;
    ContentReport& out_;
    std::vector<Found<RestoreRoom>> rooms_;
    std::vector<Found<PickItem>> picks_;
    std::vector<Found<UseItem>> locks_;
    std::vector<Found<RoomDoor>> doors_;
    std::vector<Found<StartMenu>> menus_;
    std::vector<Found<StatesCutscene>> cutscenes_;
    // Scene name to its RestoreRoom; being listed here is what makes a scene count as a room that
    // Continue can restore.
    std::map<std::string, const RestoreRoom*, std::less<>> room_of_;
    // Keys that pickups or cutscenes store, filled by the constructor and only read afterwards.
    std::set<std::string, std::less<>> written_;
    // Destination room to the departures that doors and cutscenes store on the way there, filled
    // as the ways are checked.
    std::map<std::string, std::set<std::string>, std::less<>> departures_used_;
};

} // namespace

// One RestoreRoom on any object is enough, and the search stops at the first. A scene without
// objects gives false.
bool holds_data_restoration(const Scene& scene)
{
    for (const Object* o : scene.objects())
        if (o->get_component<RestoreRoom>())
            return true;
    return false;
}

// The checker is a temporary that lives for this one call, so its borrowed references need to hold
// only until the call returns. Findings are appended, leaving earlier entries in the report
// untouched.
void check_data_rooms(const std::vector<CheckedScene>& scenes, const std::vector<std::string>& scene_names,
                      ContentReport& report)
{
    DataRoomCheck(scenes, scene_names, report).run();
}

} // namespace ts
