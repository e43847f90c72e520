#pragma once
// Sizes its own rectangle to what the elements on its object ask for, per axis: not at all, the minimum
// or the preferred size (LayoutUtility), with the rectangle's anchors as they are. Runs in the layout
// pass (LayoutRebuilder), once per frame in the late update when no layout group above it runs it.
#include "engine/scene/SceneComponent.h"
#include "engine/ui/Layout.h"

namespace Engine {

enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

class ContentSizeFitter final : public SceneComponent, public ILayoutSelfController {
public:
    ContentSizeFitter();
    ContentSizeFitter(const ContentSizeFitter&) = default;

    FitMode horizontalFit() const noexcept { return _horizontal; }
    void SetHorizontalFit(FitMode mode) noexcept { _horizontal = mode; }
    FitMode verticalFit() const noexcept { return _vertical; }
    void SetVerticalFit(FitMode mode) noexcept { _vertical = mode; }

    void SetLayoutHorizontal() override { Fit(RectAxis::Horizontal, _horizontal); }
    void SetLayoutVertical() override { Fit(RectAxis::Vertical, _vertical); }

    void LateUpdate() override;

protected:
    void OnComponentCreated() override;

private:
    void Fit(RectAxis axis, FitMode mode);

    FitMode _horizontal = FitMode::Unconstrained;
    FitMode _vertical = FitMode::Unconstrained;
};

} // namespace Engine
