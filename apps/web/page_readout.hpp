#pragma once

// What the page reads of the running game as JSON: the probe its tests look at, and the accessible layer that
// access.js keeps as buttons over the canvas.

#include <string>
#include <string_view>

namespace ts {
class Comfort;
class Engine;
struct GameInfo;
} // namespace ts

/// The game as the page shows it: its engine and content (either may be null before a game runs), the comfort
/// layer, whether a game runs, the language of its texts, and the canvas in device pixels with its scale to CSS
/// pixels.
struct PageView {
    const ts::Engine* engine;
    const ts::GameInfo* info;
    const ts::Comfort& comfort;
    bool playing;
    std::string_view language;
    int canvas_w, canvas_h;
    float css_scale;
};

/// What the page's tests look at: the scene, the time scale, where the content, the pause button and the
/// comfort controls are (in CSS pixels, each control with its name), whether the settings panel or the log is
/// open and the text size, whether the player can act and a tap skips, whether a scene load waits for its
/// files, and the object `id` (or a world point `@X,Y`): whether it is shown and where it is on the page.
std::string probe_json(const PageView& view, const std::string& id);

/// The accessible layer for the page (access.js): its entries in CSS pixels with their names, roles and states,
/// the focus and the settings that show it, whenever it changed since `known`; and each time the announcements
/// made since the last call (taken from the announcer).
std::string access_json(ts::Comfort& comfort, float css_scale, bool playing, double known);
