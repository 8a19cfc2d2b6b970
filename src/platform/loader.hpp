#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content_files.hpp"
#include "platform/engine.hpp"

namespace ts {

class Registry;
class Scene;

/// A mistake in the content, located by file and JSON path.
struct LoadError {
    std::string file;
    std::string path; // JSON pointer of the bad value, "" for the whole file
    std::string message;
    std::string text() const;
};

struct SceneLoad {
    std::unique_ptr<Scene> scene;
    std::optional<LoadError> error;
};

/// Builds a scene from the bytes of a scene file. Never throws and never reads out of bounds, whatever the
/// bytes are; on any mistake the scene is not built and the error says where and what. With `files`, every
/// image and sound the scene names must be a file of that content folder (PNG headers are read for the
/// images' sizes, so frames and sheets are held against them; nothing is decoded); without, only the names
/// are checked.
SceneLoad load_scene_bytes(std::string_view file_name, std::string_view bytes, const Registry& registry,
                           const ContentFiles* files = nullptr);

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
};

std::optional<GameInfo> parse_game_info(std::string_view file_name, std::string_view bytes, LoadError& error);

/// A content folder: game.json and its folder of scene files, which is the content's list of scenes. Only
/// regular files inside the content folder are scenes: FIFOs, devices, folders and links that lead outside,
/// named like scene files, are never opened and are listed in `skipped`.
class Content : public SceneSource {
public:
    /// Opens `dir`; returns null and fills `error` when game.json is missing or malformed.
    static std::unique_ptr<Content> open(const std::filesystem::path& dir, const Registry& registry, LoadError& error);

    const GameInfo& info() const { return info_; }
    /// The images and sounds the scenes name, looked up inside the folder only.
    const ContentFiles& files() const { return files_; }
    /// A report for each scene file that is not read, in file-name order ("scenes/X.json: skipped, ...").
    const std::vector<LoadError>& skipped() const { return skipped_; }
    std::vector<std::string> scene_names() const;
    bool has_scene(std::string_view name) const override;
    /// The file a scene of the list is read from (to watch it for changes); nothing for another name.
    std::optional<std::filesystem::path> scene_file(std::string_view name) const;
    std::unique_ptr<Scene> load(std::string_view name, std::string& error) override;
    /// Loads every scene and reports each mistake; true when all load.
    bool check_all(std::vector<LoadError>& errors);

private:
    Content(const std::filesystem::path& dir, GameInfo info,
            std::map<std::string, std::filesystem::path, std::less<>> scenes, std::vector<LoadError> skipped,
            const Registry& registry);
    ContentFiles files_;
    GameInfo info_;
    std::map<std::string, std::filesystem::path, std::less<>> scenes_; // resolved paths
    std::vector<LoadError> skipped_;
    const Registry& registry_;
};

} // namespace ts
