#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include <SDL.h>

#include "platform/display.hpp"
#include "platform/engine.hpp"
#include "platform/loader.hpp"
#include "platform/reflect.hpp"
#include "platform/store.hpp"
#include "platform/store_file.hpp"
#include "pointer.hpp"
#include "recorder.hpp"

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
    bool quit_requested() const { return quit_; }

    SDL_Window* window = nullptr;
    /// Narrates the requests, as the headless runner's trace does.
    std::function<void(std::string_view)> note;

private:
    int target_ = 0;
    bool quit_ = false;
};

/// The progress store's file for a game: in the user's preferences folder unless a path is given.
std::optional<std::filesystem::path> default_store_path(const std::string& title);

/// The content folder to play when none is named: the demo, or the sample while there is no demo.
std::filesystem::path default_content_dir();

struct SessionOptions {
    std::filesystem::path content_dir;
    std::optional<std::filesystem::path> store_path; // default: default_store_path(title)
    bool trace = false;
    /// Sounds starting and stopping, from the first scene's creation on.
    std::function<void(Object&, bool)> on_sound;
};

/// One game being played: the content, the store and its file, the engine, and the input that reaches it.
/// Events go in through `handle`, each frame runs through `step`; drawing and sound belong to the caller.
class Session {
public:
    /// Opens the content, reads the store and creates the first scene; null with `problem` set when that fails.
    static std::unique_ptr<Session> open(const SessionOptions& options, DesktopDisplay& display, std::ostream& err,
                                         std::string& problem);
    ~Session();

    Engine& engine() { return *engine_; }
    const Store& store() const { return store_; }
    const GameInfo& info() const { return content_->info(); }
    const std::filesystem::path& store_path() const { return store_file_->path(); }

    /// Records the session from here on into `path`.
    bool record_to(const std::filesystem::path& path, std::string& problem);

    void set_view(const WindowGeometry& window);
    /// Pointer, touch and back-key events become the next frame's input; a request to close the window
    /// quits the game.
    void handle(const SDL_Event& event);
    /// Runs one frame of `dt` seconds with the input gathered since the previous one.
    void step(double dt);
    /// Saves the store if it changed (when the app is sent to the background).
    void save();
    /// Quits as the game would (the store is persisted) and closes the recording.
    void close();
    bool done() const { return display_.quit_requested(); }

private:
    Session(DesktopDisplay& display, std::ostream& err);

    DesktopDisplay& display_;
    std::ostream& err_;
    Registry registry_;
    std::unique_ptr<Content> content_;
    std::string content_name_;
    Store store_;
    std::optional<StoreFile> store_file_;
    std::unique_ptr<Engine> engine_;
    PointerInput pointer_;
    std::ofstream record_file_;
    std::optional<Recorder> recorder_;
    bool closed_ = false;
};

} // namespace ts
