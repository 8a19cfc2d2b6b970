#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/load/hints.hpp"
#include "engine/load/loader.hpp"
#include "engine/reflect/reflect.hpp"
#include "engine/run/engine.hpp"
#include "engine/save/store.hpp"
#include "engine/save/store_file.hpp"
#include "engine/save/store_lock.hpp"
#include "frontend/display.hpp"
#include "frontend/sounds.hpp"
#include "frontend/view.hpp"

namespace ts {

struct GameOptions {
    std::filesystem::path content_dir;
    std::filesystem::path store_path;
    /// The settings file a front end keeps beside the store: it must never be one of the store's files (a link
    /// from one to the other), which is checked before anything is read.
    std::optional<std::filesystem::path> settings_path;
    /// Every observable event, one line each (the runner's trace); none, and nothing is traced.
    std::function<void(std::string_view)> trace;
    /// Where the sounds play, from the first scene's creation on (through `SceneSounds`, so that music and
    /// ambience go on across scene loads); none, and nothing is heard.
    SoundSink* sound = nullptr;
    /// Called after each save of the store's file succeeded (a front end that must flush it further).
    std::function<void()> saved;
    /// For a front end that brings each scene's pictures and sounds in while the game runs: whether the
    /// scene's files are there (`Content::set_ready`); none, and they always are. The first scene's must be.
    std::function<bool(std::string_view scene)> scene_ready;
    /// Called once the store is read, before the first scene loads: the front end reads its settings and sets
    /// the running language (choose_language). A problem it gives (a language asked for that the content
    /// lacks) refuses the game with it.
    std::function<std::optional<std::string>(Content&)> before_first_scene;
};

/// The engine wiring every playing front end shares: the content and its component types, the store and its
/// file, the engine with its display services, and the frame that takes the front end's input.
class GameSession {
public:
    /// Opens the content, takes the store's lock, reads the store and creates the first scene; null with
    /// `problem` set when that fails, and `exit_code` (when given) set to what the front end exits with:
    /// kStoreInUse when another running game holds the store, else kBadInput. The store and the settings file
    /// being one file is refused before either is read, and nothing is written.
    static std::unique_ptr<GameSession> open(const GameOptions& options, Display& display, std::ostream& err,
                                             std::string& problem, int* exit_code = nullptr);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    Engine& engine() { return *engine_; }
    const Engine& engine() const { return *engine_; }
    const Store& store() const { return store_; }
    const GameInfo& info() const { return content_->info(); }
    const Content& content() const { return *content_; }
    /// Makes `language` the running one from the next scene load on, when the content has it; the progress
    /// store is not touched.
    bool set_language(std::string_view language) { return content_->set_language(language); }
    /// The content's hints (`hints.json`) in the running language; none when it has none or the file cannot be
    /// read (said on `err`).
    const Hints* hints() const
    {
        auto it = hints_.find(content_->texts().language());
        return it == hints_.end() ? nullptr : &it->second;
    }
    const std::filesystem::path& store_path() const { return store_file_->path(); }
    /// The letterbox of the content in an output of this size.
    Letterbox letterbox(int output_width, int output_height) const
    {
        return Letterbox::fit(info().screen_width, info().screen_height, output_width, output_height);
    }

    /// Runs one frame of `dt` seconds with the front end's input, then settles the sounds after a scene load
    /// (of this frame, or one the front end made before it); nothing once the game has quit.
    void step(double dt, const Input& input);
    /// Saves the store if it changed (when the app is sent to the background).
    void save();
    /// Quits as the game would (the store is persisted) and stops every sound. Returns whether the progress is
    /// all on disk; when it is not, that has been said on the error stream.
    bool close();
    bool done() const { return display_.quit_requested(); }
    /// Whether the engine holds a scene load until that scene's files are there (`Engine::load_held`): no
    /// frame runs meanwhile, and a front end holds its presentation (the screen as the fade left it). Applies
    /// the load first when they have come, and settles the sounds after it.
    bool waiting_for_scene();

private:
    GameSession(Display& display, std::ostream& err) : display_(display), err_(err) {}
    bool write_store(bool last = false);

    WatchedDisplay display_;
    std::ostream& err_;
    std::function<void()> saved_;
    std::unique_ptr<Registry> registry_;
    std::unique_ptr<Content> content_;
    std::map<std::string, Hints, std::less<>> hints_; // by language, read once each ("" without tables)
    Store store_;
    std::optional<StoreFile> store_file_;
    StoreLock lock_;
    std::unique_ptr<Engine> engine_;
    std::optional<SceneSounds> sounds_;
    bool closed_ = false;
};

} // namespace ts
