#pragma once
// The rule-based box layout. Every displayed element gets a rectangle in its parent's box:
// - Size: a set width or height wins (clamped to min and max); otherwise the main axis takes the
//   content (text by fixed-advance metrics, or the children along the flex direction, plus padding)
//   and the cross axis stretches to the line unless the parent aligns its items.
// - Children flow along the flex direction inside the padding, each after its margins; free space on
//   a line is shared by flex-grow; with wrap, a child that does not fit starts a new line (a line holds
//   at least one child). Overflow is allowed: nothing shrinks.
// - Absolute children sit at left/top (or right/bottom) of the parent's box, out of the flow.
// - A scrolling element (a scroll view's viewport) lays its children unbounded on the scrolled axes,
//   at least as large as itself, moved by minus the scroll offset.
// Display none leaves an element and its sub-tree with empty rectangles.
#include <cstdint>

#include "engine/math/Vector2.h"

namespace Engine::UIElements {

class VisualElement;

class BoxLayout {
public:
    // Lays out the tree under `root`, whose own rectangle is its set size at (0, 0); `pass` stamps
    // the measurements of this pass.
    static void Run(VisualElement& root, uint32_t pass);
    // The element's size from its content and style alone (what the parent's flow starts from).
    static Vector2 Measure(VisualElement& element, uint32_t pass);
};

// Fixed-advance text metrics: each character (code point) is half the font size wide, each line 1.2
// times the font size high; an empty text is one line high and no width.
namespace TextMetrics {
inline constexpr float AdvancePerFontSize = 0.5f;
inline constexpr float LineHeightPerFontSize = 1.2f;
Vector2 Measure(const char* utf8, std::size_t length, float fontSize) noexcept;
} // namespace TextMetrics

} // namespace Engine::UIElements
