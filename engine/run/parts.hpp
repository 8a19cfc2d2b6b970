#pragma once

#include <cstdint>
#include <string>

#include "engine/math.hpp"

// The optional parts of a scene object, as the scene data describes them.

namespace ts {

class Component;
struct OperationInfo;

struct Collider {
    Vec2 size{1, 1};
    Vec2 offset{};
    bool trigger = false;
    /// Higher orders win the pick.
    int order = 0;
};

/// A user-interface text whose length the game counts in UTF-16 code units.
struct TextElement {
    std::string value;
    float size = 0.4f;
    Vec2 box{};
};

/// Which of the front end's volume settings a sound follows.
enum class SoundGroup : std::uint8_t { Effects, Music, Ambience };

/// Plays while its object is active in hierarchy: its file, or else a tone the front end synthesises.
struct Sound {
    float tone = 440;
    float length = 0.3f;
    bool loop = false;
    bool noise = false;
    /// A WAV or OGG of the content folder, named relative to it; empty for a synthesised tone.
    std::string file;
    float volume = 1; // 0..1
    SoundGroup group = SoundGroup::Effects;
    /// What the sound tells a player who cannot hear it ("[the telephone rings]"); empty for none.
    std::string caption;
};

/// A rectangle of an image in pixels, from its top left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

enum class Shape : std::uint8_t { Rect, Ellipse };

struct Visual {
    Shape shape = Shape::Rect;
    Vec2 size{1, 1};
    std::uint32_t color = 0xffffff; // 0xrrggbb
    float alpha = 1;
    int order = 0;
    std::string label;
    /// A flash of light (lightning): with reduced motion the front ends leave it undrawn.
    bool flash = false;

    /// A PNG of the content folder, named relative to it, drawn to `size` instead of the shape; empty for the
    /// shape.
    std::string image;
    /// The image's pixel size, from its header when the content folder loads the scene; 0 until then.
    int image_width = 0;
    int image_height = 0;
    /// The part of the image shown when it is no sheet; w == 0 for the whole image.
    PixelRect frame;
    /// A sheet of `columns` × `rows` equal cells (0 for none); `cell` is the one shown, row-major from the top
    /// left. Animator clips change it.
    int columns = 0;
    int rows = 0;
    int cell = 0;
    /// The point of the drawn size, as fractions from its left and its bottom, that sits at the position.
    Vec2 pivot{0.5f, 0.5f};

    bool has_sheet() const { return !image.empty() && columns > 0 && rows > 0; }
    /// The part of the image shown now: the current cell of a sheet, the frame, or the whole image.
    PixelRect source() const
    {
        if (columns > 0 && rows > 0) {
            int w = image_width / columns, h = image_height / rows;
            int c = cell >= 0 && cell < columns * rows ? cell : 0;
            return {c % columns * w, c / columns * h, w, h};
        }
        if (frame.w > 0)
            return frame;
        return {0, 0, image_width, image_height};
    }
};

struct Camera {
    float half_height = 5;
};

/// The argument a button passes to its bound operation.
struct OperationArg {
    enum class Kind : std::uint8_t { None, Int, Float, Text } kind = Kind::None;
    int int_value = 0;
    float float_value = 0;
    std::string text;
};

/// A tap on the object invokes `operation` on `target`, resolved when the scene is loaded.
struct ButtonBinding {
    Component* target = nullptr;
    const OperationInfo* operation = nullptr;
    OperationArg arg;
};

} // namespace ts
