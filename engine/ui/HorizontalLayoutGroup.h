#pragma once
// Lines its children up from the left of its rectangle rightwards in sibling order (or the reverse).
// Defaults: the group controls its children's widths and heights and expands both (each child at least
// 1 flexible), aligned at the upper left. preferredWidth and preferredHeight are what the children ask
// for with padding and spacing, as of the latest layout.
//
// Children without a rectangle, inactive ones and those whose LayoutElement ignores layout are skipped.
#include "engine/ui/LayoutGroup.h"

namespace Engine {

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup();
    HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

} // namespace Engine
