#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace ts {

/// A picture size given on the command line as WxH ("844x390"), each side from 1 to the largest screenshot.
std::optional<std::pair<int, int>> parse_size(std::string_view text);

struct PreviewOptions {
    std::filesystem::path content_dir;
    /// A scene of the content's list of scenes.
    std::string scene;
    std::filesystem::path out;
    std::string font;
    bool overlay = false;
    int width = 0; // 0: the content's screen size
    int height = 0;
    /// The language the scene's texts are shown in (--lang); none: the content's first.
    std::optional<std::string> language;
};

/// Draws one scene after its first frame, on an empty store, offscreen into a PNG; with the overlay its
/// colliders, pick order, walls, camera reach and tappable names over it. Returns 0, or 2 with the reason on
/// `err`.
int preview_scene(const PreviewOptions& options, std::ostream& out, std::ostream& err);

} // namespace ts
