#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/load/hints.hpp"
#include "engine/run/engine.hpp"
#include "frontend/access.hpp"
#include "frontend/draw_list.hpp"
#include "frontend/line_log.hpp"
#include "frontend/pointer.hpp"
#include "frontend/settings.hpp"
#include "frontend/view.hpp"

namespace ts {

class Object;
class PrimaryPointer;

/// Whether the player can act in the running scene, as the game reads it (`game/readout.hpp`). While not,
/// fast-forward is offered.
bool player_can_act(const Engine& engine);

/// An object a tap acts on, where it lies in content pixels and the name shown for it.
struct Hotspot {
    const Object* object = nullptr;
    Rect rect;
    std::string name;
};

/// Every object in view that a tap acts on (`tap_acts_on`, as the content check decides it): active and
/// reachable by the engine's pick at some point of its collider on the screen (not wholly covered by higher
/// colliders). In scene order; reads the scene and changes nothing.
std::vector<Hotspot> tappable_objects(const Engine& engine);

/// The inventory item selected in the bar, or null when none is.
const Object* selected_item(const Engine& engine);

/// What the label of a selected slot says: the slot's name, or, for a slot without a name of its own, the name of
/// another object of the scene that shows the same picture (the thing it holds), else the id.
std::string item_name(const Engine& engine, const Object& item);

/// The player's comfort controls of every front end: fast-forward, the skip, the hotspot reveal, tap feedback,
/// the selected item's outline and name, the log of lines and the settings panel. They only read the game and
/// choose how many of its normal frames a displayed frame runs; every frame the game sees is one it would
/// see at normal speed, with the same input. The front end routes presses on `controls()` to `press` (and
/// never to the game), runs `frames()` engine frames through `before_frame`/`after_frame`, and appends
/// `draw` to what it draws.
class Comfort {
public:
    explicit Comfort(Settings settings = {}, bool desktop = false) : settings_(settings), desktop_(desktop) {}

    /// The content's languages, each by its code and the name it calls itself ("de", "Deutsch"), and the one
    /// that runs: with two or more, the settings panel offers a language row. Choosing one sets
    /// `settings().language`; the front end applies it to the content's next scene load.
    void offer_languages(std::vector<std::pair<std::string, std::string>> languages, std::string running)
    {
        languages_ = std::move(languages);
        running_ = std::move(running);
    }

    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }
    /// True once after the settings panel changed a setting (the front end applies and saves them).
    bool take_settings_changed();

    /// Places the controls for the scene as it stands in an output of `output` pixels with the content in
    /// `box`; returns their rectangles, each of which takes the presses on it away from the game.
    const std::vector<Rect>& place(const Engine& engine, const Letterbox& box, int output_w, int output_h);
    const std::vector<Rect>& controls() const { return rects_; }
    /// What control `index` of the last `place` is, as tests and the page's probe name it: "fast-forward",
    /// "reveal", "settings", "log", "close", "minus", "plus" or "toggle" and its row's name ("plus Text size"),
    /// "panel" (an open panel's face, which takes a press and does nothing) or "blocker" (the rest of the
    /// output; a press there closes the log).
    std::string control_name(std::size_t index) const;
    /// A press on control `index` of the last `place`.
    void press(std::size_t index);
    /// Whether the pointer holds control `index` down now (fast-forward runs while held), once per displayed
    /// frame of `wall_dt` seconds: held longer than kRampSeconds, fast-forward runs twice as fast.
    void hold(std::optional<std::size_t> index, double wall_dt = 0);

    /// Keys of the desktop: fast-forward on or off, the reveal, the settings panel.
    void toggle_fast_forward() { latched_ = !latched_; }
    void reveal();
    void toggle_panel() { panel_ = !panel_; }
    bool panel_open() const { return panel_; }
    bool log_open() const { return log_open_; }
    bool hint_open() const { return hint_open_; }
    /// The content's hints, offered on the pause menu (none: no hint control).
    void use_hints(const Hints* hints) { hints_ = hints; }
    /// The layer's own words from the content's string tables, in the running language: the key of each is
    /// "ui." and its English in lower case, runs of anything but letters and digits one "_" ("Text size" is
    /// "ui.text_size"); a word the table lacks stays in English.
    void use_words(const StringTables* texts)
    {
        words_ = texts;
        announcer_.use_words(texts);
    }
    /// One of the layer's words, as use_words finds it.
    std::string_view word(std::string_view english) const;

    /// How many engine frames the next displayed frame runs.
    int frames(const Engine& engine) const;
    bool fast_forward_on() const { return latched_ || (held_ && held_ == ff_index_); }

    /// Whether a tap anywhere on the game skips ahead: the player cannot act and nothing on the screen waits
    /// for a tap (no menu, and in a scene without a player no object a tap acts on).
    bool skip_offered(const Engine& engine) const;
    /// A tap on the game: where a skip is offered, it starts one (or lets the running one go on) and returns
    /// true; the tap is then the front end's and never the game's.
    bool tap_skips(const Engine& engine);
    /// Whether a skip runs on into another engine frame; it ends once the scene it began in is gone or a skip
    /// is no longer offered (the player can act, a menu or a button is up).
    bool skip_on(const Engine& engine);
    bool skipping() const { return skipping_; }
    /// "Tap to skip" is shown the first time in a session a skip is offered, until one is taken or the skip is
    /// no longer offered.
    bool skip_hint_shown() const { return hint_ == Hint::Shown; }
    /// The clock a skip's wall-time budget is measured on, in seconds: the core's steady clock unless one is set.
    void set_clock(std::function<double()> seconds) { clock_ = std::move(seconds); }
    double now() const;

    /// Before a frame's input reaches the game: a press that slid just off the door or switch that glows for
    /// its second tap, by no more than a fingertip, is moved onto it (the game sees a tap on it).
    void aim(const Engine& engine, Input& input) const;
    /// The id of the door or switch that glows for its second tap (the first walked the player into its
    /// range), or empty.
    const std::string& tap_again() const { return glowing_ ? awaiting_ : kNone; }

    /// Around each engine frame: notes a tap's mark and the object it picked, advances the timers by
    /// `dt` seconds and logs the lines shown.
    void before_frame(const Engine& engine, const Input& input);
    void after_frame(const Engine& engine, double dt);

    /// Appends the comfort layer for the scene as it stands: marks, outlines, names and the controls. With a
    /// measure, the panels' texts are fitted to their places (wrapped, then made smaller).
    void draw(const Engine& engine, const Letterbox& box, std::vector<DrawItem>& items,
              TextMeasure* measure = nullptr) const;

    const LineLog& log() const { return log_; }
    bool revealing() const { return reveal_left_ > 0; }

    /// What a screen reader calls control `index` of the last `place` ("Settings", "Raise Music, 80%",
    /// "Mute, off"); empty for what a tap does not work: fast-forward (it runs while held), an open panel's face
    /// and the blocker around it.
    std::string control_label(std::size_t index) const;
    /// The accessible layer as the last `place` found it (`accessible_list`), and a count that changes
    /// whenever the layer or its focus does.
    const std::vector<AccessEntry>& accessible() const { return access_; }
    std::uint64_t accessible_version() const { return access_version_; }
    /// The entry of the accessible layer the keyboard or the switch is on, if any.
    std::optional<std::size_t> focus() const { return focus_; }
    /// Moves the focus `step` entries on, round the list; from none, to the first (or the last going back).
    void focus_step(int step);
    void focus_on(std::size_t index);
    /// The keys of keyboard and switch play, the same in every front end: Tab or an arrow moves the focus,
    /// Enter or Space (the switch) taps the focused entry, Escape is the back key, H opens the hint (pausing
    /// the game first where it is in play).
    enum class Key : std::uint8_t { Next, Previous, Press, Back, Hint };
    void key(Key key, PrimaryPointer& pointer);
    /// Taps entry `index` of the accessible layer, as a screen reader's activation does.
    void activate(std::size_t index, PrimaryPointer& pointer);
    Announcer& announcer() { return announcer_; }
    /// How long the switch's focus stays on an entry before it steps on.
    static constexpr double kScanSeconds = 1.5;
    /// How long a sound's caption stays on the screen (with the captions setting on).
    static constexpr double kCaptionSeconds = 3;
    /// How many engine frames the pause that H asked for has to come before the hint stops waiting for it.
    static constexpr int kHintWaitFrames = 10;

    static constexpr double kRevealSeconds = 1.5;
    static constexpr double kMarkSeconds = 0.4;
    static constexpr double kRampSeconds = 2;
    /// The wall time a skip's engine frames may take of one displayed frame (at most three quarters of the
    /// frame), so that the page stays responsive.
    static constexpr double kSkipBudget = 0.012;

private:
    enum class Hint : std::uint8_t { Unseen, Shown, Done };
    enum class Control : std::uint8_t {
        FastForward,
        Reveal,
        Settings,
        Log,
        Minus,
        Plus,
        Toggle,
        Close,
        Panel,
        Blocker,
        Hint,
        More
    };
    struct Placed {
        Control control;
        int row = -1;
    };
    void add(Control control, Rect rect, int row = -1);
    void place_controls(const Engine& engine, const Letterbox& box, int output_w, int output_h);
    bool toggle_on(int row) const;
    void draw_access(const Engine& engine, const Letterbox& box, std::vector<DrawItem>& items) const;
    void change(int row, int step);
    void draw_panel(const Letterbox& box, std::vector<DrawItem>& items, TextMeasure* measure) const;
    void draw_log(const Letterbox& box, std::vector<DrawItem>& items, TextMeasure* measure) const;
    void draw_hint(const Letterbox& box, std::vector<DrawItem>& items, TextMeasure* measure) const;
    void show_tier(std::size_t tier);

    /// The language the panel shows as chosen: the setting when it is one of the content's, else the running one.
    const std::string& language_shown() const
    {
        for (const auto& l : languages_)
            if (l.first == settings_.language)
                return l.first;
        return running_;
    }

    Settings settings_;
    bool desktop_;
    std::vector<std::pair<std::string, std::string>> languages_;
    std::string running_;
    bool changed_ = false;
    std::vector<Rect> rects_;
    std::vector<Placed> placed_;
    Rect output_; // the output of the last `place`, which the open panels lie in
    std::optional<std::size_t> ff_index_;
    std::optional<std::size_t> held_;
    double held_seconds_ = 0;
    bool latched_ = false;
    bool panel_ = false;
    bool log_open_ = false;
    const Hints* hints_ = nullptr;
    const StringTables* words_ = nullptr;
    const HintRule* hint_here_ = nullptr; // the hint where the game stands, as the last `place` found it
    bool hint_open_ = false;
    std::size_t hint_tiers_ = 0; // how many of its tiers the open hint shows
    bool menu_ = false;          // the pause menu or the main menu is showing
    double reveal_left_ = 0;
    double mark_left_ = 0;
    std::optional<Vec2> mark_;        // the world point of the last walk tap
    std::string picked_;              // the id of the object the last tap picked
    const void* tap_scene_ = nullptr; // the scene the mark and the pick belong to
    std::string awaiting_;            // a door or switch tapped out of range: it glows once the player is in range
    const void* awaiting_scene_ = nullptr;
    bool glowing_ = false;
    Letterbox box_; // the letterbox of the last `place`
    static inline const std::string kNone;
    bool skipping_ = false;
    const void* skip_scene_ = nullptr; // the scene the skip began in
    double skip_time_ = 0;             // its scene time when the skip last went on
    Hint hint_ = Hint::Unseen;
    std::function<double()> clock_;
    LineLog log_;
    std::vector<AccessEntry> access_;
    std::uint64_t access_version_ = 0;
    std::optional<std::size_t> focus_;
    std::string focus_name_; // the focused entry's name, to find it again in the next list
    double scan_left_ = kScanSeconds;
    int hint_wanted_ = 0;         // H paused the game: the hint opens with the pause menu within these frames
    bool engine_in_play_ = false; // after the last frame, the game was in play and the back key pauses it
    Announcer announcer_;
    std::vector<std::pair<std::string, double>> captions_; // on the screen, with the seconds each has left
    mutable std::deque<std::string> texts_; // words the draw list points into (a deque keeps them in place)
};

class GameSession;

/// Runs one displayed frame of a game: one engine frame of `dt` seconds with `input`; while a skip runs, as
/// many as fit in the wall-time budget (`Comfort::kSkipBudget`, rechecked after each, so the skip stops
/// where it ends); or while fast-forward runs, as many as `comfort.frames` allows (rechecked before each, so
/// it stops where the player can act). The further frames have the pointer held as it is but no new press
/// and no back key. Every engine frame is one of normal speed; `each` sees each frame's input before it runs
/// (a recorder). None runs while the game waits for a scene's files (`GameSession::waiting_for_scene`), and
/// the frames stop where it starts to. Returns the frames run.
int run_display_frame(GameSession& game, Comfort& comfort, Input input, double dt,
                      const std::function<void(const Input&)>& each = nullptr);

/// The same with the input `pointer` gathered since the previous displayed frame, as every front end runs
/// it: a press on a comfort control goes to `comfort` and the control held down (fast-forward) is noted
/// before the frames run; a tap on the game while a skip is offered starts the skip and never reaches the game,
/// nor does that press while it is held.
int run_display_frame(GameSession& game, Comfort& comfort, PrimaryPointer& pointer, double dt,
                      const std::function<void(const Input&)>& each = nullptr);

/// Draws texts at `percent` of their size.
void scale_texts(std::vector<DrawItem>& items, int percent);

} // namespace ts
