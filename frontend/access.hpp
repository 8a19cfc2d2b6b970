#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frontend/view.hpp"

// The accessible layer over the game: what can be tapped now, named, in reading order, for a screen reader, a
// keyboard or a switch; and the announcements of what the player is shown. Activating an entry is a tap at its
// point through the pointer rules, as a finger would make it, so the game sees nothing it would not see from a
// finger.

namespace ts {

class Comfort;
class StringTables;
class Engine;
class Object;
class LineLog;
class PrimaryPointer;

/// One thing of the accessible layer, in output pixels.
struct AccessEntry {
    enum class Role : std::uint8_t {
        Object,  ///< an object of the scene a tap acts on (a menu's button, a door, a dialog choice, ...)
        Slot,    ///< an inventory slot; `selected` while it holds the selected item
        Skip,    ///< a tap anywhere skips ahead
        Walk,    ///< a tap on the floor near an edge of the screen: the player walks that way
        Pause,   ///< the pause button (the back key)
        Control, ///< one of the comfort layer's controls or a button of its open panel
    };
    std::string name;
    Role role = Role::Object;
    Rect rect;
    /// Where activating it taps: its centre, or where the engine's pick finds it when its centre is covered.
    Vec2 tap;
    bool selected = false;

    friend bool operator==(const AccessEntry& a, const AccessEntry& b)
    {
        return a.name == b.name && a.role == b.role && a.rect.x == b.rect.x && a.rect.y == b.rect.y &&
               a.rect.w == b.rect.w && a.rect.h == b.rect.h && a.tap.x == b.tap.x && a.tap.y == b.tap.y &&
               a.selected == b.selected;
    }
};

/// The accessible layer of the scene as it stands and the comfort layer as last placed (`Comfort::place`) in
/// `box`: the skip while a tap skips ahead; else, while one of the comfort layer's panels is open, its buttons
/// only; else the inventory slots left to right, then, while the player can act, "Walk left", the objects a tap
/// acts on (the reveal's set) left to right and "Walk right" (else those objects alone), the pause button, then
/// the comfort controls that a tap works.
std::vector<AccessEntry> accessible_list(const Engine& engine, const Comfort& comfort, const Letterbox& box);

/// The name a player is told for an object: its own name, else the label drawn on it, else its text, else its id.
std::string spoken_name(const Object& o);

/// One of the front end's own words in the content's running language: the text of the key "ui." and its
/// English in lower case, each run of anything but letters and digits one "_" ("Text size" is "ui.text_size",
/// "Taken: " is "ui.taken"); without tables, or where the table lacks it, the English itself.
std::string_view ui_word(const StringTables* texts, std::string_view english);
/// `words` with its "{}" replaced by `what` ("Lower {}" and "Music": "Lower Music").
std::string ui_fill(std::string_view words, std::string_view what);

/// A tap at an output point through the pointer rules: pressed and released before the next frame.
void tap_at(PrimaryPointer& pointer, Vec2 output);

/// What a screen reader is to say, in order: every line the player is shown (from the log, as it gets it), the
/// scene's title on arrival (nothing for a scene without one), an item taken, used or selected, and what the front end
/// adds (a sound's caption).
class Announcer {
public:
    /// Notes what changed after a frame.
    void watch(const Engine& engine, const LineLog& log);
    void say(std::string words);
    /// The content's string tables, for the announcer's own words ("Taken: "), as `ui_word` finds them.
    void use_words(const StringTables* texts) { words_ = texts; }
    /// The announcements since the last call, oldest first.
    std::vector<std::string> take();
    /// The last announcements made, oldest first (kKept of them), for tests and the desktop's --trace.
    const std::deque<std::string>& recent() const { return recent_; }
    /// The captions of the sounds that started in the last frame watched (each is announced too): a sound
    /// object with a caption that became active in hierarchy, or was on arrival in a scene; loops left out.
    const std::vector<std::string>& captions_started() const { return captions_started_; }
    /// The captions of the looping sounds playing now (the telephone ringing), for as long as they play.
    const std::vector<std::string>& captions_looping() const { return captions_looping_; }

    static constexpr std::size_t kKept = 40;

private:
    std::string word(std::string_view english) const;

    const StringTables* words_ = nullptr;
    std::size_t lines_seen_ = 0;
    const void* scene_ = nullptr;
    std::string scene_name_;
    bool slots_known_ = false;
    std::vector<std::string> slots_; // the names of the items the bar shows
    std::string selected_;
    std::vector<std::string> queue_;
    std::deque<std::string> recent_;
    std::vector<const Object*> sounding_; // the captioned sound objects playing after the last frame
    std::vector<std::string> captions_started_;
    std::vector<std::string> captions_looping_;
};

} // namespace ts
