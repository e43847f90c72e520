#pragma once
// Stacks its children from the top of its rectangle downwards in sibling order (or the reverse), each
// child's height its layout height (its LayoutElement's preferred height, its label's preferred height,
// ...). Defaults: the group controls its children's heights but not their widths, expands neither, and
// aligns the column at the top centre (UpperCenter), so a child keeps its own width and sits centred
// across. preferredHeight is the children's heights with padding and spacing, as of the latest layout.
//
// Children without a rectangle, inactive ones and those whose LayoutElement ignores layout are skipped.
#include "engine/ui/LayoutGroup.h"

namespace Engine {

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup();
    VerticalLayoutGroup(const VerticalLayoutGroup&) = default;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

} // namespace Engine
