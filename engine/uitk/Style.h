#pragma once
// An element's inline style: what the box layout reads (sizes, padding, margins, flex direction, wrap,
// grow, absolute placement) and a few look properties kept as data. Sizes are panel pixels; an unset
// size is "auto" (from the content for the main axis, stretched on the cross axis unless aligned).
#include <optional>

#include "engine/math/Color.h"

namespace Engine::UIElements {

enum class DisplayStyle { Flex = 0, None = 1 };
enum class FlexDirection { Column = 0, Row = 1 };
enum class Wrap { NoWrap = 0, Wrap = 1 };
enum class Position { Relative = 0, Absolute = 1 };
enum class Align { Stretch = 0, FlexStart = 1, Center = 2, FlexEnd = 3 };
// How a text element treats its line breaks and long lines (PreWrap keeps breaks and wraps).
enum class WhiteSpace { Normal = 0, NoWrap = 1, Pre = 2, PreWrap = 3 };
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

struct Edges {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    static constexpr Edges All(float v) { return {v, v, v, v}; }
    constexpr float horizontal() const { return left + right; }
    constexpr float vertical() const { return top + bottom; }
};

struct Style {
    DisplayStyle display = DisplayStyle::Flex;
    std::optional<float> width, height;
    float minWidth = 0.0f, minHeight = 0.0f;
    std::optional<float> maxWidth, maxHeight;
    Edges padding, margin;
    FlexDirection flexDirection = FlexDirection::Column;
    Wrap flexWrap = Wrap::NoWrap;
    float flexGrow = 0.0f;
    Align alignItems = Align::Stretch;
    Position position = Position::Relative;
    // Absolute placement against the parent's box; with both left and right set the width follows.
    std::optional<float> left, top, right, bottom;
    // Inherited by descendants that set none; the toolkit's default is 20.
    std::optional<float> fontSize;
    Color backgroundColor = Color(0, 0, 0, 0);
    float borderRadius = 0.0f;
    // Text look, kept as data (measuring reads neither): unset colour means the style sheet's.
    std::optional<Color> color;
    FontStyle fontStyle = FontStyle::Normal;
    WhiteSpace whiteSpace = WhiteSpace::Normal;
};

} // namespace Engine::UIElements
