/*
 * Sets up the shared layout base as a column: each pass forwards to it for one axis with the flag
 * set to true.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/scene/ComponentTypes.h"

namespace Engine {

VerticalLayoutGroup::VerticalLayoutGroup() {
    // The static initialiser runs once, at the first construction; the comma expression gives the
    // void call a bool to store.
    static const bool registered = (ComponentTypes::Register<VerticalLayoutGroup>(), true);
    (void)registered;
    SetChildControlWidth(false);
    SetChildForceExpandWidth(false);
    SetChildForceExpandHeight(false);
    SetChildAlignment(TextAnchor::UpperCenter);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    // Must come first, as CalcAlongAxis works on the children this call gathers.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(RectAxis::Horizontal, true);
}

void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(RectAxis::Vertical, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(RectAxis::Horizontal, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(RectAxis::Vertical, true); }

} // namespace Engine
