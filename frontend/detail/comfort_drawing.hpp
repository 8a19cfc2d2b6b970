#pragma once

// What the comfort layer's parts share to draw: the interface's colours, the shapes and words of a draw list,
// and the measures of the open panels (the settings, the log, the hint), which placing the controls and drawing
// the panels both read. Private to the front-end core.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/run/engine.hpp"
#include "frontend/draw_list.hpp"
#include "frontend/view.hpp"

namespace ts::comfort_drawing {

inline constexpr std::uint32_t kGlow = 0xffcf7a; // the interface glow
inline constexpr std::uint32_t kDark = 0x101418;
inline constexpr std::uint32_t kLight = 0xf0f0f0;

// The content-pixel rectangle of a world box.
inline Rect screen_rect(const Engine& engine, const Box& b)
{
    Vec2 p = engine.world_to_screen({b.min_x, b.max_y});
    Vec2 q = engine.world_to_screen({b.max_x, b.min_y});
    return {std::min(p.x, q.x), std::min(p.y, q.y), std::fabs(q.x - p.x), std::fabs(q.y - p.y)};
}

// The part of `r` inside `within`, or none.
inline std::optional<Rect> clipped(const Rect& r, const Rect& within)
{
    const float x0 = std::max(r.x, within.x), y0 = std::max(r.y, within.y);
    const float x1 = std::min(r.x + r.w, within.x + within.w), y1 = std::min(r.y + r.h, within.y + within.h);
    if (x1 <= x0 || y1 <= y0)
        return std::nullopt;
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

inline Rect to_output(const Letterbox& box, const Rect& r)
{
    Vec2 p = box.to_output({r.x, r.y});
    return {p.x, p.y, r.w * box.scale, r.h * box.scale};
}

inline void outline(std::vector<DrawItem>& items, const Rect& r, float width, std::uint32_t color, float alpha)
{
    DrawItem d;
    d.kind = DrawItem::Kind::Rect;
    d.color = color;
    d.alpha = alpha;
    for (Rect side :
         {Rect{r.x - width, r.y - width, r.w + 2 * width, width}, Rect{r.x - width, r.y + r.h, r.w + 2 * width, width},
          Rect{r.x - width, r.y, width, r.h}, Rect{r.x + r.w, r.y, width, r.h}}) {
        d.rect = side;
        items.push_back(d);
    }
}

inline void fill(std::vector<DrawItem>& items, DrawItem::Kind kind, const Rect& r, std::uint32_t color, float alpha)
{
    DrawItem d;
    d.kind = kind;
    d.rect = r;
    d.color = color;
    d.alpha = alpha;
    items.push_back(d);
}

inline void text(std::vector<DrawItem>& items, std::string_view words, float x, float y, float px, std::uint32_t color,
                 float wrap = 0)
{
    DrawItem d;
    d.kind = DrawItem::Kind::Text;
    d.rect = {x, y, 0, 0};
    d.text = words;
    d.px = std::clamp(static_cast<int>(std::lround(px)), kSmallestFont, kLargestFont);
    d.wrap = static_cast<int>(wrap);
    d.color = color;
    d.shadow = !wants_dark_letters(color);
    items.push_back(d);
}

enum Row {
    Music,
    Effects,
    Ambience,
    Mute,
    TextSize,
    FastForward,
    RevealRow,
    ReducedMotion,
    Fullscreen,
    HighContrast,
    Captions,
    SwitchScan,
    LanguageRow,
    kRows
};
inline constexpr const char* kRowNames[kRows] = {
    "Music",          "Effects",    "Ambience",      "Mute",     "Text size",   "Fast-forward", "Hotspot reveal",
    "Reduced motion", "Fullscreen", "High contrast", "Captions", "Switch scan", "Language"};
inline bool is_toggle(int row) { return row == Mute || (row >= RevealRow && row != LanguageRow); }

// The open panels' measures in output pixels. Their unit is a CSS pixel on a phone held sideways and grows with
// a taller content, so a panel looks alike on every screen; a button is never smaller than a fingertip.
struct PanelSizes {
    float control; // a button's height, and a stepper's width
    float gap;     // between neighbours and around the panel's edge
    float text;    // the words at the settings' text size
};

PanelSizes panel_sizes(const Letterbox& box, int text_size);

inline float line_of(float px) { return static_cast<float>(line_height(static_cast<int>(std::lround(px)))); }

// The settings panel: a title with the close button beside it over two columns of rows, each a name, its
// value and its buttons. A row is as tall as two lines of its name; where the rows would not fit the output,
// their words are made smaller until they do, never the buttons.
struct PanelLayout {
    struct Place {
        int row = 0;
        Rect name, value, minus, plus; // a toggle's button spans minus and plus
    };
    Rect panel, title, close;
    float text = 0;
    std::array<Place, kRows> rows{};
    int count = 0;
};

/// The fullscreen row only on the desktop, the language row only for a content of two languages or more.
PanelLayout settings_layout(const Letterbox& box, const Rect& output, int text_size, bool desktop,
                            bool languages = false);

// The log: a title with the close button beside it over the lines, newest first.
struct LogLayout {
    Rect panel, title, close, lines;
    float text = 0;
};

LogLayout log_layout(const Letterbox& box, const Rect& output, int text_size);

/// The hint panel's button for its next tier, at the foot of the panel.
Rect more_button(const LogLayout& l);

/// Words fitted to their place with the measure (wrapped at its width, then made smaller), centred in it, or
/// from its left edge; without a measure, at their size in its middle.
void placed_text(std::vector<DrawItem>& items, std::string_view words, const Rect& at, float px, std::uint32_t color,
                 TextMeasure* measure, bool from_left = false);

/// The frame of a panel over the whole output: the output dimmed, the panel with its glowing edge, its title and
/// its close button.
void panel_frame(std::vector<DrawItem>& items, const Letterbox& box, const Rect& output, const Rect& panel,
                 std::string_view title, const Rect& title_at, float title_px, const Rect* close, float text_px,
                 TextMeasure* measure, std::string_view close_word = "Close");

} // namespace ts::comfort_drawing
