#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "frontend/view.hpp"

namespace ts {

class Engine;

/// One thing to draw, in output pixels. A front end rasterizes the list in order and decides nothing else.
struct DrawItem {
    enum class Kind : std::uint8_t { Rect, Ellipse, Text };
    Kind kind = Kind::Rect;
    /// Rect and Ellipse: the rectangle the shape (or image) fills. Text: `x`, `y` is the centre of the text.
    Rect rect;
    /// 0xRRGGBB: the shape's colour, or the letters'.
    std::uint32_t color = 0;
    float alpha = 1;

    /// An image drawn into `rect` instead of the shape, when the visual names one: the content's file (named
    /// relative to the content folder), the pixel rectangle of it shown (x, y, w, h), and whether it is
    /// mirrored left to right (a negative world x scale) or flipped upside down (a negative y scale).
    std::string_view image;
    int frame[4] = {0, 0, 0, 0};
    bool mirror = false;
    bool flip = false;

    /// Text: the words (valid until the scene changes), the pixel size, the width the lines wrap at (0: no
    /// wrapping; lines are centred), and whether a dark shadow sits under light letters.
    std::string_view text;
    int px = 0;
    int wrap = 0;
    bool shadow = false;
};

/// How wide a front end's font writes a text at a pixel size; 0 when it cannot.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual int width(std::string_view text, int px) = 0;
};

/// The smallest and largest pixel sizes texts are written at.
inline constexpr int kSmallestFont = 4;
inline constexpr int kLargestFont = 300;

/// The distance from one line of a text to the next at a pixel size, as the front ends space them.
int line_height(int px);

/// How much room a text takes: its widest line and the height of its lines.
struct TextExtent {
    int width = 0;
    int height = 0;
};

/// The room `text` takes at `px`, wrapped at `wrap` pixels as the front ends wrap it: at each newline, and at the
/// last space before a line would pass the width, words kept whole (0: no wrapping).
TextExtent text_extent(std::string_view text, int px, int wrap, TextMeasure& measure);

/// The largest size up to `px` at which `text`, wrapped at `width`, fits `width` x `height` (a height of 0:
/// any); the smallest size where none does.
int fit_text(std::string_view text, int px, float width, float height, TextMeasure& measure);

/// Builds what the running scene shows: every object active in hierarchy with a visual, by visual order then
/// scene order, through the main camera, placed by its pivot, with its label in the middle; and the text
/// elements, wrapped in their boxes.
///
/// A text element lies just above the visuals of one order: its own visual's, or else the highest among the
/// visuals of its siblings and its ancestors (the box it is written on); with none of those, above every
/// visual. It is written dark on a light visual under its centre and light (with a shadow) otherwise. A label
/// keeps its words whole and stays inside its visual, and a text element with a box inside that box: one that
/// would pass it is wrapped, then made smaller.
class DrawList {
public:
    /// The list for the scene as it stands, in the letterbox's output pixels, its texts at `text_percent` of
    /// their size before they are fitted. Without a measure (no font) no texts are listed.
    const std::vector<DrawItem>& build(const Engine& engine, const Letterbox& box, TextMeasure* measure,
                                       int text_percent = 100);
    const std::vector<DrawItem>& items() const { return items_; }
    /// Reduced motion: the visuals marked as flashes (lightning) are left out.
    void still_flashes(bool on) { still_flashes_ = on; }
    /// High contrast: the game's own texts (speech bubbles, narration, the dialog box, comment panels) are
    /// written black on an opaque white plate on a light ground and white on a black plate otherwise, and the
    /// visual they are written on is drawn opaque. Labels drawn on their visual stay as they are.
    void strong_texts(bool on) { strong_texts_ = on; }

private:
    using TextKey = std::tuple<std::string, int, int, int>; // text, pixel size, wrap width, height
    struct Drawn {
        Rect rect;
        std::uint32_t color;
        std::size_t item; // its place in items_
    };

    /// `fit_text`, kept from frame to frame.
    int fitted_size(const std::string& text, int px, int wrap, int height, TextMeasure& measure);
    void add_text(std::string_view text, float px_size, float wrap, Vec2 centre, std::uint32_t color, float alpha,
                  bool shadow);

    std::vector<DrawItem> items_;
    std::vector<Drawn> drawn_;
    std::map<TextKey, int> fitted_;
    bool still_flashes_ = false;
    bool strong_texts_ = false;
};

/// Dark letters (true) on a light colour, light ones on a dark colour.
bool wants_dark_letters(std::uint32_t color);

} // namespace ts
