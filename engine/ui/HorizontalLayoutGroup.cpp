/*
 * Forwards the four layout steps to the axis routines it inherits, one axis at a time.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/scene/ComponentTypes.h"

namespace Engine {

HorizontalLayoutGroup::HorizontalLayoutGroup() {
    static const bool registered = (ComponentTypes::Register<HorizontalLayoutGroup>(), true);
    (void)registered;
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base step comes before the children are measured. A rebuild runs the horizontal input
    // first, so the other three methods do not repeat it.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(RectAxis::Horizontal, false);
}

void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(RectAxis::Vertical, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(RectAxis::Horizontal, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(RectAxis::Vertical, false); }

} // namespace Engine
