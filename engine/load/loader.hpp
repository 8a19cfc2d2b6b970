#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/load/content_files.hpp"
#include "engine/load/texts.hpp"
#include "engine/run/engine.hpp"

namespace ts {

class Registry;
class Scene;

/// A mistake in the content, located by file and JSON path.
struct LoadError {
    std::string file;
    std::string path; // JSON pointer of the bad value, "" for the whole file
    std::string message;
    std::string object{}; // the id of the scene object the bad value belongs to, "" for none given
    /// "file: path: message", with ` (object "id")` after the path when the object is known.
    std::string text() const;
};

/// A text the player reads (an object's name, a text element's value, a visual's label, a text or text list
/// field), as the file gives it.
struct TextUse {
    std::string path; // JSON pointer of the value
    std::string key;  // the key of a `{"text": "key"}` reference; "" for a literal text
    std::string text; // the text as read, in the running language
};

struct SceneLoad {
    std::unique_ptr<Scene> scene;
    std::optional<LoadError> error;
};

/// Builds a scene from the bytes of a scene file. Never throws and never reads out of bounds, whatever the
/// bytes are; on any mistake the scene is not built and the error gives the first mistake's file, path and
/// what (followed by "(and N more errors)" when there are others). With `files`, every image and sound the
/// scene names must be a file of that content folder (PNG headers are read for the images' sizes, so frames
/// and sheets are held against them; nothing is decoded); without, only the names are checked.
/// Texts written as `{"text": "key"}` are looked up in `texts`, in its running language; without tables, such
/// a text is a mistake.
SceneLoad load_scene_bytes(std::string_view file_name, std::string_view bytes, const Registry& registry,
                           const ContentFiles* files = nullptr, const StringTables* texts = nullptr);

/// A scene file read on past its mistakes, for the content check.
struct SceneReading {
    std::string file;
    /// The objects as far as they read, or null when the file cannot be walked (it is not JSON, its top level
    /// is not a scene, a key or an id is given twice). A bad value is left at its default, a component that
    /// cannot be read is a placeholder without fields or callbacks, an object without a readable id one
    /// without parts, so the others keep their positions in the file. Never to be played.
    std::unique_ptr<Scene> scene;
    /// Every mistake, with the id of its object where it has one; none when the scene loads.
    std::vector<LoadError> errors;
    /// The JSON paths of what was left at its default or out: the values with a mistake, and those that
    /// depend on one (a reference to an object whose animator did not read), which are not reported again.
    std::vector<std::string> unread;
    /// Every text the player reads, literal or by key, in file order (empty literals left out).
    std::vector<TextUse> texts;
};

/// Reads a scene file as load_scene_bytes does, going on past each mistake inside an object: a component's
/// field, a component, an object's key or the object itself.
SceneReading read_scene_bytes(std::string_view file_name, std::string_view bytes, const Registry& registry,
                              const ContentFiles* files = nullptr, const StringTables* texts = nullptr);

/// The largest screen game.json may ask for: each side, and all its pixels (at four bytes a pixel, a drawing
/// surface stays far inside what one allocation and an `int` row pitch can hold).
constexpr int max_screen_side = 8192;
constexpr long long max_screen_pixels = 8192LL * 4096;

/// What game.json says.
struct GameInfo {
    std::string title;
    std::string first_scene;
    int screen_width = 1280;
    int screen_height = 720;
    std::string scenes = "scenes";
    /// The languages of the string tables in text/, the first the default; empty: the files of text/, in name
    /// order.
    std::vector<std::string> languages;
};

/// The game's title made a name for a folder: its ASCII letters and digits, each run of anything else (spaces,
/// dots, slashes, control characters, other scripts) one "-", none at either end, at most 48 characters. Empty
/// when the title has no letter or digit. The title itself is only ever shown.
std::string title_id(std::string_view title);

std::optional<GameInfo> parse_game_info(std::string_view file_name, std::string_view bytes, LoadError& error);

/// A content folder: game.json, its folder of scene files, which is the content's list of scenes, and its
/// string tables, `text/<language>.json` (the content's list of languages: a language is only ever looked up
/// in it). Only
/// regular files inside the content folder are scenes: FIFOs, devices, folders and links that lead outside,
/// named like scene files, are never opened and are listed in `skipped`.
class Content : public SceneSource {
public:
    /// Opens `dir`; returns null and fills `error` when game.json is missing or malformed.
    static std::unique_ptr<Content> open(const std::filesystem::path& dir, const Registry& registry, LoadError& error);

    const GameInfo& info() const { return info_; }
    /// The engine's configuration for this content: its screen, the rest as the engine's defaults.
    EngineConfig engine_config() const
    {
        EngineConfig config;
        config.screen_width = info_.screen_width;
        config.screen_height = info_.screen_height;
        return config;
    }
    /// The images and sounds the scenes name, looked up inside the folder only.
    const ContentFiles& files() const { return files_; }
    /// The string tables of text/ and the running language, which every scene load and reading after a change
    /// uses (a scene already loaded keeps its texts).
    const StringTables& texts() const { return texts_; }
    /// Makes `language` the running one when the content has it; false, changing nothing, when it does not.
    bool set_language(std::string_view language) { return texts_.set_language(language); }
    /// A report for each scene file that is not read, in file-name order ("scenes/X.json: skipped, ...").
    const std::vector<LoadError>& skipped() const { return skipped_; }
    std::vector<std::string> scene_names() const;
    bool has_scene(std::string_view name) const override;
    /// The file a scene of the list is read from (to watch it for changes); nothing for another name. Each load
    /// reads it by the listing's rules again: a link put in its place that leads outside the folder, or
    /// anything but a regular file within the size cap, does not load.
    std::optional<std::filesystem::path> scene_file(std::string_view name) const;
    std::unique_ptr<Scene> load(std::string_view name, std::string& error) override;
    /// Whether a scene's pictures and sounds are there to load it: what `set_ready` says, else always.
    bool ready(std::string_view name) override { return !ready_ || ready_(name); }
    /// For a front end that brings a scene's files in while the game runs: asked before each scene load of
    /// the engine, which is held until it says yes (it must never wait).
    void set_ready(std::function<bool(std::string_view scene)> ready) { ready_ = std::move(ready); }
    /// Reads every scene on past its mistakes (read_scene_bytes), in name order; a file that cannot be read
    /// gives its one error and no scene.
    std::vector<SceneReading> read_all() const;
    /// What the pictures and sounds of every scene read take together over the content's budget
    /// (`content_budget_problems`), each as a mistake of game.json.
    std::vector<LoadError> budget_problems(const std::vector<SceneReading>& readings) const;
    /// Every mistake of every scene, as read_all finds them, and the content's budget; true when all load.
    bool check_all(std::vector<LoadError>& errors) const;

private:
    Content(const std::filesystem::path& dir, std::filesystem::path root, GameInfo info,
            std::map<std::string, std::filesystem::path, std::less<>> scenes, std::vector<LoadError> skipped,
            StringTables texts, const Registry& registry);
    ContentFiles files_;
    std::filesystem::path root_; // the folder with its links followed: every scene read must lie inside it
    GameInfo info_;
    std::map<std::string, std::filesystem::path, std::less<>> scenes_; // as listed in the scene folder
    std::vector<LoadError> skipped_;
    StringTables texts_;
    const Registry& registry_;
    std::function<bool(std::string_view)> ready_;
};

} // namespace ts
