/*
 * Computes the rectangle of every element in a tree with a flexbox-like model, then reports the
 * rectangles that changed. Run drives two phases: Measure works from the children up to find the
 * size an element wants, and Arrange works from the parent down to hand out final positions.
 * Measured sizes are stored on the elements under a pass number, so Arrange can ask for them again
 * at no cost. Change events go out after the whole tree is arranged, so handlers see finished
 * geometry.
 */
#include "engine/uitk/BoxLayout.h"

#include <algorithm>
#include <vector>

#include "engine/uitk/Panel.h"
#include "engine/uitk/VisualElement.h"

namespace Engine::UIElements {

namespace TextMetrics {
// Counts code points by skipping UTF-8 continuation bytes, and takes the width from the longest
// line. The line count starts at 1, so empty text still has the height of one line. For "ab\nc"
// the result is 2 characters wide and 2 lines high.
Vector2 Measure(const char* utf8, std::size_t length, float fontSize) noexcept {
    std::size_t lines = 1, column = 0, widest = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c == '\n') {
            ++lines;
            column = 0;
            continue;
        }
        if ((c & 0xC0) == 0x80) continue; // continuation byte
        widest = std::max(widest, ++column);
    }
    return {static_cast<float>(widest) * fontSize * AdvancePerFontSize,
            static_cast<float>(lines) * fontSize * LineHeightPerFontSize};
}
} // namespace TextMetrics

namespace {

// The upper limit is applied last and wins when the two conflict: with lo 50 and hi 30 the result
// is 30.
float Clamp(float v, float lo, const std::optional<float>& hi) {
    v = std::max(v, lo);
    if (hi) v = std::min(v, *hi);
    return v;
}

// Hidden and absolutely positioned children take no room in their parent's measured size.
bool InFlow(const VisualElement& e) {
    return e.resolvedStyle().display != DisplayStyle::None && e.resolvedStyle().position == Position::Relative;
}

// One in-flow child with its sizes and margins already turned to the parent's direction, so the
// line code needs few row or column cases. In a row the main start margin is the left one, in a
// column the top one.
struct Item {
    VisualElement* element;
    float main;  // basis, then final size along the main axis
    float cross; // measured size across
    float marginMainStart, marginMainEnd, marginCrossStart, marginCrossEnd;
};

} // namespace

class BoxLayoutImpl {
public:
    // Stores the rectangle relative to the parent and also in world space. The parent's world
    // position must be final first, which is why Arrange places a child before it descends into
    // it.
    static void SetRect(VisualElement& e, float x, float y, float w, float h, Vector2 parentWorld) {
        e._layout = Rect(x, y, w, h);
        e._world = Rect(parentWorld.x + x, parentWorld.y + y, w, h);
    }

    // Collapses the element and those below it to zero size at the parent's corner, so no old
    // rectangle is left behind and the change is reported like any other.
    static void Hide(VisualElement& e, Vector2 parentWorld) {
        e.Visit([&](VisualElement& d) {
            d._layout = Rect(0, 0, 0, 0);
            d._world = Rect(parentWorld.x, parentWorld.y, 0, 0);
            return true;
        });
    }

    // Expects the element's own rectangle to be set already. The scratch vector works as a stack
    // shared by all levels: this call uses the entries from base to end, deeper calls push above
    // them, and the tail is cut off on return.
    static void Arrange(VisualElement& e, uint32_t pass, std::vector<Item>& scratch) {
        const Style& s = e.resolvedStyle();
        const Rect box = e._layout;
        const Vector2 origin = e._world.position();
        const float innerW = box.width() - s.padding.horizontal();
        const float innerH = box.height() - s.padding.vertical();
        const bool row = s.flexDirection == FlexDirection::Row;
        const Vector2 offset = e._scrollOffset;
        const bool scrolls = e._scrollVertical || e._scrollHorizontal;

        const std::size_t base = scratch.size();
        for (auto& child : e._children) {
            VisualElement& c = *child;
            if (c.resolvedStyle().display == DisplayStyle::None) {
                Hide(c, origin);
                continue;
            }
            if (c.resolvedStyle().position == Position::Absolute) continue;
            const Vector2 m = BoxLayout::Measure(c, pass);
            const Edges& mg = c.resolvedStyle().margin;
            scratch.push_back(Item{&c, row ? m.x : m.y, row ? m.y : m.x, row ? mg.left : mg.top, row ? mg.right : mg.bottom,
                                   row ? mg.top : mg.left, row ? mg.bottom : mg.right});
        }
        const std::size_t end = scratch.size();

        const float innerMain = row ? innerW : innerH;
        const float innerCross = row ? innerH : innerW;
        // Along a scrolling main axis there is no limit to fill, so items neither wrap nor share
        // free space.
        const bool unboundedMain = scrolls && (row ? e._scrollHorizontal : e._scrollVertical);
        float crossPos = row ? s.padding.top : s.padding.left;
        std::size_t lineStart = base;
        while (lineStart < end) {
            // Gather one line.
            std::size_t lineEnd = lineStart;
            float used = 0.0f;
            while (lineEnd < end) {
                const Item& it = scratch[lineEnd];
                const float need = it.main + it.marginMainStart + it.marginMainEnd;
                // The check for a non-empty line lets an item wider than the box have a line of
                // its own; without it the line would stay empty and the outer loop would never
                // advance. With 100 of room and items of 40, the third would reach 120 and starts
                // a new line.
                if (s.flexWrap == Wrap::Wrap && !unboundedMain && lineEnd > lineStart && used + need > innerMain) break;
                used += need;
                ++lineEnd;
            }
            float lineCross = 0.0f;
            // A single unwrapped line spans the whole inner box, so alignment works against the
            // box. A wrapped line is as thick as its largest item with margins.
            if (s.flexWrap == Wrap::NoWrap) {
                lineCross = innerCross;
            } else {
                for (std::size_t i = lineStart; i < lineEnd; ++i) {
                    const Item& it = scratch[i];
                    lineCross = std::max(lineCross, it.cross + it.marginCrossStart + it.marginCrossEnd);
                }
            }
            // Share free space by grow.
            float grow = 0.0f;
            for (std::size_t i = lineStart; i < lineEnd; ++i) grow += scratch[i].element->resolvedStyle().flexGrow;
            const float free = (unboundedMain ? 0.0f : innerMain - used);
            float mainPos = row ? s.padding.left : s.padding.top;
            for (std::size_t i = lineStart; i < lineEnd; ++i) {
                Item& it = scratch[i];
                const Style& cs = it.element->resolvedStyle();
                float main = it.main;
                // Free space is split in proportion to grow. With 100 of room, sizes 20 and 30 and
                // grow 1 and 3, the free 50 becomes 12.5 and 37.5, giving 32.5 and 67.5. When free
                // is negative nothing shrinks and the items overflow.
                if (grow > 0.0f && free > 0.0f) main += free * cs.flexGrow / grow;
                // Content along the scrolling axis is at least as long as the visible area, less
                // its margins.
                if (unboundedMain && scrolls) main = std::max(main, innerMain - it.marginMainStart - it.marginMainEnd);
                const std::optional<float>& fixedCross = row ? cs.height : cs.width;
                const float avail = lineCross - it.marginCrossStart - it.marginCrossEnd;
                float cross = it.cross;
                Align align = s.alignItems;
                // Stretch replaces the measured size, even with a smaller one, but an explicitly
                // set size across is kept.
                if (!fixedCross && align == Align::Stretch) cross = std::max(avail, row ? cs.minHeight : cs.minWidth);
                float crossOffset = 0.0f;
                if (align == Align::Center) crossOffset = (avail - cross) / 2.0f;
                if (align == Align::FlexEnd) crossOffset = avail - cross;
                mainPos += it.marginMainStart;
                const float cx = crossPos + it.marginCrossStart + crossOffset;
                float x = row ? mainPos : cx, y = row ? cx : mainPos;
                float w = row ? main : cross, h = row ? cross : main;
                if (scrolls) {
                    if (e._scrollVertical && !row) h = std::max(h, innerH);
                    // Scrolling moves only the placed rectangle, not the running position, so
                    // spacing between items is unaffected: an item at y 50 with an offset of 30
                    // lands at 20.
                    x -= offset.x;
                    y -= offset.y;
                }
                SetRect(*it.element, x, y, w, h, origin);
                mainPos += main + it.marginMainEnd;
            }
            crossPos += lineCross;
            lineStart = lineEnd;
        }
        // Children are arranged after the whole line work, so the scratch of this level stays put.
        for (std::size_t i = base; i < end; ++i) Arrange(*scratch[i].element, pass, scratch);
        scratch.resize(base);

        // Absolute children are placed against the full box, without padding, and take no part in
        // the lines above.
        for (auto& child : e._children) {
            VisualElement& c = *child;
            if (c.resolvedStyle().display == DisplayStyle::None || c.resolvedStyle().position != Position::Absolute) continue;
            const Style& cs = c.resolvedStyle();
            const Vector2 m = BoxLayout::Measure(c, pass);
            float w = m.x, h = m.y;
            // Two opposite edges with no set width define the width: in a box of 200 with left 10
            // and right 30 it is 160, and never below 0.
            if (!cs.width && cs.left && cs.right) w = std::max(0.0f, box.width() - *cs.left - *cs.right);
            if (!cs.height && cs.top && cs.bottom) h = std::max(0.0f, box.height() - *cs.top - *cs.bottom);
            // Left wins over right. With right alone the child is placed back from the far edge:
            // box 200, right 30 and width 50 give x 120. With neither it sits at 0.
            const float x = cs.left ? *cs.left : (cs.right ? box.width() - *cs.right - w : 0.0f);
            const float y = cs.top ? *cs.top : (cs.bottom ? box.height() - *cs.bottom - h : 0.0f);
            SetRect(c, x - (scrolls ? offset.x : 0.0f), y - (scrolls ? offset.y : 0.0f), w, h, origin);
            Arrange(c, pass, scratch);
        }
    }
};

Vector2 BoxLayout::Measure(VisualElement& e, uint32_t pass) {
    // Each pass needs a number different from the last one, or sizes from the earlier pass would
    // be returned as current.
    if (e._measureStamp == pass) return e._measured;
    const Style& s = e.resolvedStyle();
    Vector2 inner = e.MeasureContent();
    // A scrolling element with both sizes set gets nothing from its children here, so they are
    // left to be measured when Arrange asks for them.
    if (!(e._scrollVertical || e._scrollHorizontal) || !(s.width && s.height)) {
        const bool row = s.flexDirection == FlexDirection::Row;
        float main = 0.0f, cross = 0.0f;
        for (auto& child : e._children) {
            if (!InFlow(*child)) continue;
            const Vector2 m = Measure(*child, pass);
            const Edges& mg = child->resolvedStyle().margin;
            if (row) {
                main += m.x + mg.horizontal();
                cross = std::max(cross, m.y + mg.vertical());
            } else {
                main += m.y + mg.vertical();
                cross = std::max(cross, m.x + mg.horizontal());
            }
        }
        // Repeats the line breaking of Arrange to find the height, so both must break at the same
        // points. With 100 of room and three children of 40 by 20, the lines are 80 and 40 wide,
        // giving 80 by 40.
        if (row && s.flexWrap == Wrap::Wrap && s.width) {
            // Wrapped lines within the set width.
            const float room = *s.width - s.padding.horizontal();
            float line = 0.0f, lineCross = 0.0f, total = 0.0f, widest = 0.0f;
            bool any = false;
            for (auto& child : e._children) {
                if (!InFlow(*child)) continue;
                const Vector2 m = Measure(*child, pass);
                const Edges& mg = child->resolvedStyle().margin;
                const float need = m.x + mg.horizontal();
                // Keeps a first child that is too wide from closing an empty line before it.
                if (any && line + need > room) {
                    total += lineCross;
                    widest = std::max(widest, line);
                    line = lineCross = 0.0f;
                }
                line += need;
                lineCross = std::max(lineCross, m.y + mg.vertical());
                any = true;
            }
            // The last line was never closed inside the loop, so it is added here.
            main = std::max(widest, line);
            cross = total + lineCross;
        }
        const Vector2 children = row ? Vector2(main, cross) : Vector2(cross, main);
        // A scrolling element does not grow with what it scrolls.
        if (!e._scrollVertical) inner.y = std::max(inner.y, children.y);
        if (!e._scrollHorizontal) inner.x = std::max(inner.x, children.x);
    }
    // A set width already includes padding, while a content width has it added: content 30 with
    // padding 5 on both sides gives 40. Margins are left out; the parent adds them.
    const float w = Clamp(s.width ? *s.width : inner.x + s.padding.horizontal(), s.minWidth, s.maxWidth);
    const float h = Clamp(s.height ? *s.height : inner.y + s.padding.vertical(), s.minHeight, s.maxHeight);
    e._measured = Vector2(w, h);
    e._measureStamp = pass;
    return e._measured;
}

namespace {
// Scratch kept between passes so a steady layout allocates nothing; a nested pass (from a handler of
// another panel) uses fresh buffers.
struct LayoutBuffers {
    std::vector<std::pair<VisualElement*, Rect>> before;
    std::vector<Item> items;
    std::vector<std::shared_ptr<VisualElement>> changed;
    std::vector<Rect> old;
    bool busy = false;
};
thread_local LayoutBuffers t_layout;
} // namespace

void BoxLayout::Run(VisualElement& root, uint32_t pass) {
    LayoutBuffers local;
    // The busy flag stays set while handlers run, so a layout started by one of them cannot
    // overwrite the lists this pass is still walking.
    LayoutBuffers& b = t_layout.busy ? local : t_layout;
    b.busy = true;
    // Clears the buffers on every way out, including an exception from a handler. Clearing keeps
    // the vectors' capacity for the next pass.
    struct Release {
        LayoutBuffers& b;
        ~Release() {
            b.before.clear();
            b.items.clear();
            b.changed.clear();
            b.old.clear();
            b.busy = false;
        }
    } release{b};
    // Old rectangles, to tell which changed.
    auto& before = b.before;
    // Must come before any rectangle is written, since the layout overwrites them in place.
    root.Visit([&](VisualElement& e) {
        before.emplace_back(&e, e._layout);
        return true;
    });
    const Vector2 size = Measure(root, pass);
    BoxLayoutImpl::SetRect(root, 0, 0, size.x, size.y, Vector2::zero());
    if (root.resolvedStyle().display == DisplayStyle::None)
        BoxLayoutImpl::Hide(root, Vector2::zero());
    else {
        BoxLayoutImpl::Arrange(root, pass, b.items);
    }
    auto& changed = b.changed;
    auto& old = b.old;
    for (auto& [e, r] : before)
        if (!(e->_layout == r))
            if (auto s = e->weak_from_this().lock()) {
                changed.push_back(std::move(s));
                old.push_back(r);
            }
    for (std::size_t i = 0; i < changed.size(); ++i) {
        // An earlier handler may have detached this element or moved it to another panel; it then
        // gets no event from this pass.
        if (changed[i]->panel() != root.panel()) continue;
        GeometryChangedEvent g;
        g.oldRect = old[i];
        g.newRect = changed[i]->_layout;
        changed[i]->SendEvent(g);
    }
}

} // namespace Engine::UIElements
