#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.hpp"
#include "engine/reflect/ref.hpp"
#include "engine/run/contacts.hpp"
#include "engine/run/display.hpp"

namespace ts {

class Component;
class Object;
class Registry;
class Scene;
class Store;
struct CallbackRun;

/// The input of one frame, as the front end samples it.
struct Input {
    bool pointer_pressed = false; // a tap began this frame
    bool pointer_held = false;
    Vec2 pointer{};            // screen pixels, origin top left, y down
    bool back_pressed = false; // Escape or the device's back key, this frame
};

/// The tap of a frame, as the engine took it in the tap phase: the pointer's world point through the main
/// camera and the collider picked there (null over empty space).
struct Tap {
    Vec2 world{};
    Object* hit = nullptr;
};

/// Where scenes come from: the content's own list of scenes.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual bool has_scene(std::string_view name) const = 0;
    /// Builds the named scene, or returns null and describes what is wrong in `error`.
    virtual std::unique_ptr<Scene> load(std::string_view name, std::string& error) = 0;
    /// Whether the named scene's files are all there to load it now. A source that brings them in while the
    /// game runs (a page fetching a scene's pictures and sounds) says no until they have come; the engine then
    /// holds the load (`load_held`). Asking may start bringing them in, and must never wait.
    virtual bool ready(std::string_view) { return true; }
};

struct EngineConfig {
    int screen_width = 1280;
    int screen_height = 720;
    double fixed_step = 0.02;
    int max_steps_per_frame = 8;
};

/// The frame loop and the services the game logic reaches: time, input, the store, scene loads, display.
class Engine {
public:
    Engine(SceneSource& source, Store& store, Display& display, EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- Front end ---
    /// Replaces the running scene at once (no frame runs). Returns false and leaves the current scene when
    /// the name is not a scene of the content or its data cannot be loaded.
    bool load_scene_now(std::string_view name, std::string* error = nullptr);
    /// Runs one frame of `real_dt` seconds with the input in `input`.
    void frame(double real_dt);
    Input input;
    /// Saves the store and says whether it reached the disk; set by the front end. Called at the end of a
    /// frame in which the store changed, on a scene load and on quit. After a failed save the next try comes
    /// with the next store write, scene load or quit, not at every frame end.
    std::function<bool()> persist;
    /// Receives every observable event, already formatted with frame number and scene time.
    std::function<void(std::string_view line)> trace;
    /// Sounds starting (true) and stopping (false) as their objects change activity.
    std::function<void(Object& sound_object, bool playing)> on_sound;
    /// Configuration errors and failed loads are reported here (stderr by default).
    std::ostream* errors;
    void set_screen_size(int width, int height);

    // --- Game services ---
    Scene* scene() const { return scene_.get(); }
    Store& store() const { return store_; }
    /// The display services; every request is traced before it reaches the front end's display.
    Display& display() const { return traced_display_; }
    /// Scaled time of this frame (the fixed step inside physics steps).
    float delta_time() const { return delta_time_; }
    float time_scale() const { return time_scale_; }
    void set_time_scale(float scale);
    /// Scaled seconds since the current scene was created.
    double scene_time() const { return scene_time_; }
    std::uint64_t frame_count() const { return frame_; }
    /// Asks for a scene by name; it takes effect when the running callback or step returns. A name that is
    /// not a scene of the content is reported and the current scene stays.
    void load_scene(std::string_view name);
    bool load_pending() const { return !pending_load_.empty(); }
    /// Whether a load asked for is held because the source is not ready for its scene: the frame that asked
    /// ended without it, and until `finish_held_load` applies it no frame runs (`frame` does nothing), so the
    /// game sees the same frames as when the scene's files were there at once; only the wall time between two
    /// of them is longer, as when the display is held.
    bool load_held() const { return load_held_; }
    /// Applies a held load, as the end of the frame that asked for it would have, once the source is ready;
    /// returns whether no load is held any more.
    bool finish_held_load();
    /// Saves the store and asks the display to quit.
    void quit();
    /// Reports something the game noticed and goes on from (a saved place it cannot continue in): one line on
    /// the error stream and in the trace.
    void report(std::string_view text);

    /// This frame's tap from the moment the tap phase takes it until the frame ends; null in a frame without
    /// one and before that phase. What every reader of the tap sees: it is converted and picked once.
    const Tap* tap() const { return tap_ ? &*tap_ : nullptr; }

    Vec2 screen_to_world(Vec2 pixel) const;
    Vec2 world_to_screen(Vec2 world) const;
    int screen_width() const { return config_.screen_width; }
    int screen_height() const { return config_.screen_height; }

    // --- Engine internals used by scenes and components ---
    /// Reports a configuration error once per place, naming scene, object, component and field.
    void report_config_error(const ConfigError& error, const Component* running);
    void emit(std::string_view what);
    bool tracing() const { return static_cast<bool>(trace); }
    /// Runs one callback or sequence step of `c`, catching configuration errors. Returns false when a scene
    /// load is pending, after which nothing of the old scene may run.
    template <class F> bool run_guarded(Component* c, F&& f);
    Component* running_component() const { return running_; }
    /// Counts a show, a hide, a start or a load request: what the frame's walks stop at to look again.
    void note_change() { ++changes_; }

private:
    /// Forwards the game's display requests to the front end's display and traces each.
    class TracedDisplay final : public Display {
    public:
        TracedDisplay(Engine& engine, Display& inner) : engine_(engine), inner_(inner) {}
        void keep_awake() override;
        void set_target_frame_rate(int fps) override;
        int refresh_rate() const override { return inner_.refresh_rate(); }
        void quit() override;

    private:
        Engine& engine_;
        Display& inner_;
    };

    void activate_scene();
    bool start_pending();
    void physics_step();
    void pick_and_tap();
    void run_updates();
    void resume_sequences();
    void advance_animators(float dt);
    void run_late_updates();
    /// Calls `runs` in order, each guarded, until a call changes what runs (a show, a hide, a start or a load
    /// request); returns how many were called.
    std::size_t run_list(const std::vector<CallbackRun>& runs);
    /// Starts `c` where the start rule says it is due; false when the start asked for a scene.
    bool start_now(Component* c);
    /// The components of a per-callback list that come after `c` in scene order.
    static std::vector<Component*>::const_iterator after_in_order(const std::vector<Component*>& list,
                                                                  const Component* c);
    void apply_pending_load();
    /// Applies the loads asked for, one after another (a scene may ask for another while it is created), and
    /// holds the next while the source is not ready for it; false when one is held.
    bool apply_pending_loads();
    enum class SaveReason { FrameEnd, Always };
    void save_store(SaveReason reason);
    bool replace_scene(std::string_view name, std::string* error);

    SceneSource& source_;
    Store& store_;
    Display& display_;
    mutable TracedDisplay traced_display_;
    EngineConfig config_;
    std::unique_ptr<Scene> scene_;
    std::string pending_load_;
    bool load_held_ = false;
    Component* running_ = nullptr;
    std::uint64_t changes_ = 0; // see note_change
    float time_scale_ = 1;
    float delta_time_ = 0;
    double scene_time_ = 0;
    double accumulator_ = 0;
    std::uint64_t frame_ = 0;
    std::optional<Tap> tap_;
    std::vector<ContactEvent> events_;
    std::set<std::string> reported_;
    /// The store's write count at the last failed save; unset while saves succeed.
    std::optional<std::uint64_t> failed_save_writes_;
};

} // namespace ts

namespace ts {

template <class F> bool Engine::run_guarded(Component* c, F&& f)
{
    Component* outer = running_;
    running_ = c;
    try {
        f();
    } catch (const ConfigError& e) {
        report_config_error(e, c);
    }
    running_ = outer;
    return pending_load_.empty();
}

} // namespace ts
