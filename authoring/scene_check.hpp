#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/game.hpp"
#include "game/base/type_notes.hpp"
#include "authoring/content_check.hpp"

// The check of one loaded scene, shared by the files that hold its parts: the mistakes (content_check.cpp)
// and what is only warned of (content_warnings.cpp).

namespace ts {

class GameManager;
class GetKey;

namespace check {

using Names = std::set<std::string, std::less<>>;

inline std::string quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

/// Own flag set and every ancestor's: the object takes part from the scene's start, so components that
/// look for the first of a type at start can find what it carries.
bool shown_at_start(const Object& o);

bool carries(const Object& o, std::string_view type);

FieldRole role_of(const FieldInfo& f);

/// Whether something may carry the object elsewhere: an animator state with a move on it or an ancestor, or a
/// follower.
bool may_move(const Object& o);

/// The first component of `o` that waits for the player in its trigger collider: a cutscene it starts, or a
/// door or fixture it lets work; null for none.
const Component* waits_for_player(const Object& o);

/// The stage counter a pickup or a lock of type `type` writes its stage under; empty for any other type.
std::string_view counter_of(std::string_view type);

/// An x or y for a message, to two decimals.
std::string x_text(float x);
/// "from to to", an infinite end "without end".
std::string span_text(float from, float to);

/// The items pickups give and the locks that expect one, over all scenes.
struct ItemFlow {
    std::set<int> given;
    struct Lock {
        LoadError where;
        int item;
    };
    std::vector<Lock> locks;
    /// Some scene did not load: its pickups are not known.
    bool all_known = true;
    /// Every stage value a pickup or a lock writes, with the counter it writes it under.
    struct StageWrite {
        LoadError where;
        std::string who; // "\"Box\"'s SendKey"
        std::string_view counter;
        int item;
        int value;
        bool pickup;
    };
    std::vector<StageWrite> stages;
    /// Departures that the next room's restoration does not answer, and each playable room's start x and the
    /// x spans of its ways out by the scene they load: the player arrives at the start x, which may be where
    /// the author meant it to be, beside the way back.
    struct Unanswered {
        LoadError where;
        std::string from_scene;
        std::string next_scene;
    };
    std::vector<Unanswered> unanswered;
    struct Room {
        float start_x = 0;
        std::vector<std::pair<std::string, std::pair<float, float>>> ways_out;
    };
    std::map<std::string, Room, std::less<>> rooms;
};

/// Pickups and locks whose stage counter is not the one the restorations read their item's rungs from, and the
/// counter going back that follows (value_check.cpp).
void check_stage_flow(const ItemFlow& items, ContentReport& out);

/// Departures the next room does not answer, but where its start x is not beside the way back (reach_check.cpp).
void check_unanswered(const ItemFlow& items, ContentReport& out);

class SceneCheck {
public:
    SceneCheck(const CheckedScene& scene, const Names& content_scenes, const Registry& registry,
               const ScreenSize& screen, ContentReport& out);

    void run(Names& used, ItemFlow& items);

private:
    void report(std::string path, std::string message);
    void warn(std::string path, std::string message);
    bool repeats_load_error(std::string_view path) const;

    // ---- mistakes (content_check.cpp)
    void check_tag(const Object& o);
    void check_fields(Component& c, const std::string& at);
    void check_set(const TypeInfo& type, const FieldInfo& f, bool set, const std::string& path);
    template <class L>
    void check_entries(const TypeInfo& type, const FieldInfo& f, const L& list, const std::string& path);
    void check_found(const TypeInfo& type, const FieldInfo& f, const std::string& at);
    void check_number(Component& c, const FieldInfo& f, int value, const std::string& path);
    void check_slot(const std::string& what, int slot, const GetKey* bar, const std::string& path);
    void check_stage(const FieldInfo& f, int value, std::optional<int> item, bool unread, const std::string& path);
    void check_name(const TypeInfo& type, std::string_view field, FieldRole role, const std::string& value,
                    const std::string& path);
    void check_scene(const std::string& who, std::string_view name, const std::string& path);
    void check_plays(Component& c, const std::string& at);
    void check_fixed_loads(const Component& c, const std::string& at);
    void check_button(const Object& o);
    void check_bar(const GetKey& bar, const std::string& at);

    // ---- warnings of an object (content_warnings.cpp)
    void check_tag_case(const Object& o);
    void check_touch_size(const Object& o);
    void check_shown_name(const Object& o);
    void check_trigger_area(const Object& o);
    void check_covered(const Object& o);
    void check_player(const Object& o);
    void check_pause_menu(const GameManager& manager, const std::string& at);
    void check_hidden_shown(Component& c, const std::string& at);

    // ---- warnings of the scene as a whole (content_warnings.cpp)
    void check_room();
    void check_restoration();
    void check_camera_reach();
    void check_trigger_reach();

    // ---- names, places and reach (reach_check.cpp)
    void check_unknown_tag(const Object& o);
    void check_departure(Component& c, const std::string& at, ItemFlow& items);
    void check_never_shown(const Object& o);
    void check_arrivals();
    void check_dispatch_reach();
    /// The x stretches of the player's collider between the nearest walls on either side of each of `origins`
    /// (only walls shown at the start stop it); empty when walls do not stop the player.
    std::vector<std::pair<float, float>> walk_stretches(const std::vector<float>& origins) const;
    /// The player's start x and the x of every arrival place of the scene's restorations.
    std::vector<float> player_origins() const;

    // ---- values (value_check.cpp)
    void check_values(Component& c, const std::string& at);
    void check_hides_itself(Component& c, const std::string& at);
    void check_fader(Component& c, const std::string& at);
    void note_stage(Component& c, const std::string& at, ItemFlow& items);

    const std::string& file_;
    const Scene& scene_;
    const std::vector<std::string>& unread_;
    const Names& content_scenes_;
    const Registry& registry_;
    const ScreenSize& screen_;
    ContentReport& out_;
    const std::vector<std::string_view> arrivals_;
    Names shown_types_;
    bool has_player_ = false;
    const GetKey* bar_ = nullptr;
    const Object* player_ = nullptr;
    /// Whether the scene has a game manager, and its pause menu: the reveal is offered only in play, never
    /// in a scene of menus or while the pause menu shows.
    bool has_manager_ = false;
    const Object* pause_menu_ = nullptr;
    std::set<const Object*> switched_; // named by some component's object field
};

} // namespace check
} // namespace ts
