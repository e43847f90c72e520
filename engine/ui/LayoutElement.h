#pragma once
// The sizes a UI element asks of the layout group it sits in, overriding what other elements on its
// object (a label) report: priority 1. A negative size means "not set": the other elements' value, or
// 0, stands. Setters refuse values that are not finite (ArgumentException) and change nothing.
#include "engine/scene/Behaviour.h"
#include "engine/ui/Layout.h"

namespace Engine {

class LayoutElement final : public Behaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    LayoutElement();
    LayoutElement(const LayoutElement&) = default;

    float minWidth() const override { return _minWidth; }
    void SetMinWidth(float width);
    float minHeight() const override { return _minHeight; }
    void SetMinHeight(float height);
    float preferredWidth() const override { return _preferredWidth; }
    void SetPreferredWidth(float width);
    float preferredHeight() const override { return _preferredHeight; }
    void SetPreferredHeight(float height);
    float flexibleWidth() const override { return _flexibleWidth; }
    void SetFlexibleWidth(float width);
    float flexibleHeight() const override { return _flexibleHeight; }
    void SetFlexibleHeight(float height);
    int layoutPriority() const override { return _priority; }
    void SetLayoutPriority(int priority) noexcept { _priority = priority; }
    // Left out by the group altogether.
    bool ignoreLayout() const override { return _ignoreLayout; }
    void SetIgnoreLayout(bool value) noexcept { _ignoreLayout = value; }

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}

protected:
    // A UI element always has a rectangle.
    void OnComponentCreated() override;

private:
    float _minWidth = -1.0f;
    float _minHeight = -1.0f;
    float _preferredWidth = -1.0f;
    float _preferredHeight = -1.0f;
    float _flexibleWidth = -1.0f;
    float _flexibleHeight = -1.0f;
    int _priority = 1;
    bool _ignoreLayout = false;
};

} // namespace Engine
