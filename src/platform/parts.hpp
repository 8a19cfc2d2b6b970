#pragma once

#include <cstdint>
#include <string>

#include "platform/math.hpp"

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

/// Plays while its object is active in hierarchy; the front end synthesises it.
struct Sound {
    float tone = 440;
    float length = 0.3f;
    bool loop = false;
    bool noise = false;
};

enum class Shape : std::uint8_t { Rect, Ellipse };

struct Visual {
    Shape shape = Shape::Rect;
    Vec2 size{1, 1};
    std::uint32_t color = 0xffffff; // 0xrrggbb
    float alpha = 1;
    int order = 0;
    std::string label;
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
