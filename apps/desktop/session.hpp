#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include <SDL.h>

#include "engine/run/display.hpp"
#include "engine/run/engine.hpp"
#include "frontend/comfort.hpp"
#include "frontend/recorder.hpp"
#include "frontend/session.hpp"
#include "frontend/settings.hpp"
#include "apps/desktop/pointer.hpp"

namespace ts {

/// The display services as a desktop applies them: the screen saver, the frame rate, the window's display.
class DesktopDisplay : public Display {
public:
    void keep_awake() override;
    void set_target_frame_rate(int fps) override;
    int refresh_rate() const override;
    void quit() override;

    /// The frames a second the loop runs at: what the game asked for, else the display's refresh rate.
    int frame_rate() const { return target_ > 0 ? target_ : refresh_rate(); }

    SDL_Window* window = nullptr;

private:
    int target_ = 0;
};

/// The progress store's file for a game when no path is given: "progress.json" in a folder of the user's
/// preferences folder named by store_folder_name (the title is never used as a path). The first time that
/// folder holds no progress, what an earlier version kept under the bare title (when the title was a plain
/// folder name) is copied in; the earlier files stay where they are.
std::optional<std::filesystem::path> default_store_path(const std::string& title,
                                                        const std::filesystem::path& content_dir);

/// The content folder to play when none is named: the demo.
std::filesystem::path default_content_dir();

struct SessionOptions {
    std::filesystem::path content_dir;
    std::optional<std::filesystem::path> store_path; // default: default_store_path(title, content_dir)
    bool trace = false;
    /// Where the sounds play, from the first scene's creation on; none, and nothing is heard.
    SoundSink* sound = nullptr;
    /// The language asked for with --lang: it must be one of the content's. Without, the settings' choice, else
    /// the locale's language, else the content's first.
    std::optional<std::string> language;
};

/// One game being played in a window: the shared game session, and the SDL input that reaches it. Events go
/// in through `handle`, each frame runs through `step`; drawing and sound belong to the caller.
class Session {
public:
    /// Opens the content, reads the store and creates the first scene; null with `problem` set when that fails,
    /// and `exit_code` (when given) set as GameSession::open sets it.
    static std::unique_ptr<Session> open(const SessionOptions& options, DesktopDisplay& display, std::ostream& err,
                                         std::string& problem, int* exit_code = nullptr);
    ~Session();

    Engine& engine() { return game_->engine(); }
    const Store& store() const { return game_->store(); }
    const GameInfo& info() const { return game_->info(); }
    const Content& content() const { return game_->content(); }
    /// The running language from the next scene load on (the settings' choice, applied).
    bool set_language(std::string_view language) { return game_->set_language(language); }
    const std::filesystem::path& store_path() const { return game_->store_path(); }
    /// The pause button in drawable pixels while it is shown.
    std::optional<Rect> pause_button() const { return pause_button_; }
    /// Fast-forward, the reveal, tap feedback, the log of lines and the settings of this session.
    Comfort& comfort() { return comfort_; }
    const Comfort& comfort() const { return comfort_; }
    /// Writes the settings to their file beside the store; `last` at quit, when no later save will try again.
    bool save_settings(std::ostream& err, bool last = false);
    const std::filesystem::path& settings_path() const { return settings_file_->path(); }

    /// Records the session from here on into `path`.
    bool record_to(const std::filesystem::path& path, std::string& problem);

    void set_view(const WindowGeometry& window);
    /// Pointer, touch and back-key events become the next frame's input; a request to close the window
    /// quits the game.
    void handle(const SDL_Event& event);
    /// Runs one displayed frame: one engine frame of `dt` seconds with the input gathered since the previous
    /// one, or while fast-forward runs several, each exactly a frame of normal speed (and recorded as such).
    void step(double dt);
    /// Saves the store if it changed (when the app is sent to the background).
    void save();
    /// Quits as the game would (the store is persisted) and closes the recording. Returns whether the progress
    /// is all on disk.
    bool close();
    bool done() const { return game_->done(); }

private:
    Session(DesktopDisplay& display) : display_(display) {}
    void place_pause_button();
    void place_controls();

    DesktopDisplay& display_;
    std::unique_ptr<GameSession> game_;
    std::string content_name_;
    Letterbox letterbox_ = Letterbox::fit(1, 1, 1, 1);
    std::optional<Rect> pause_button_;
    PointerInput pointer_;
    std::ofstream record_file_;
    std::optional<Recorder> recorder_;
    std::optional<SettingsFile> settings_file_;
    Comfort comfort_{Settings{}, true};
    int output_w_ = 1, output_h_ = 1;
    bool closed_ = false;
};

} // namespace ts
