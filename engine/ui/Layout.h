#pragma once
// The canvas layout system: what an element asks for, who places it, and the pass that runs them.
//
// An ILayoutElement component reports minimum, preferred and flexible sizes per axis (negative: no
// opinion). Among the enabled elements of one object the highest layoutPriority with an opinion wins;
// the preferred size is never below the minimum. An ILayoutController sets rectangles: an ILayoutGroup
// places its object's children, an ILayoutSelfController sizes its own object.
//
// A rebuild of a subtree (LayoutRebuilder) runs, for the horizontal axis and then the vertical one: the
// elements' input calculation bottom-up (children before parents, so a group sees its children's sizes),
// then the controllers top-down (on each object self-controllers before groups, then its children).
// Layout groups and content fitters rebuild from the top-most controlled object once per frame in the
// late update; ForceRebuildLayoutImmediate does it at once. Components that are not Behaviours count as
// enabled. Main thread only.
#include "engine/ui/RectTransform.h"

namespace Engine {

// Where content sits in a larger rectangle: layout groups' child alignment, a label's alignment.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    virtual int layoutPriority() const = 0;
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

class ILayoutGroup : public ILayoutController {};
class ILayoutSelfController : public ILayoutController {};

// A component whose object a layout group leaves out when ignoreLayout() is true.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

struct LayoutUtility {
    // What the enabled elements on the rectangle's object ask for; 0 when none has an opinion.
    static float GetMinSize(const RectTransform& rect, RectAxis axis);
    static float GetPreferredSize(const RectTransform& rect, RectAxis axis);
    static float GetFlexibleSize(const RectTransform& rect, RectAxis axis);
    // True when an enabled ILayoutIgnorer on the object says so.
    static bool IsIgnored(const RectTransform& rect);
};

struct LayoutRebuilder {
    // Calculates and sets the layout of `root` and everything below it now.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    // Where a frame's rebuild for `rect` starts: the top of the unbroken run of parents above it that
    // carry an enabled layout group; `rect` itself when its parent has none.
    static RectTransform& LayoutRoot(RectTransform& rect);
};

} // namespace Engine
