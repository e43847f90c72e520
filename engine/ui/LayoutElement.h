#pragma once
// The size a UI element asks of the layout group it sits in. A negative size means "not set": the group
// then uses the element's rectangle as it is. Setters refuse values that are not finite
// (ArgumentException) and change nothing.
#include "engine/scene/Behaviour.h"

namespace Engine {

class LayoutElement final : public Behaviour {
public:
    LayoutElement();
    LayoutElement(const LayoutElement&) = default;

    float preferredWidth() const noexcept { return _preferredWidth; }
    void SetPreferredWidth(float width);
    float preferredHeight() const noexcept { return _preferredHeight; }
    void SetPreferredHeight(float height);
    // Left out by the group altogether.
    bool ignoreLayout() const noexcept { return _ignoreLayout; }
    void SetIgnoreLayout(bool value) noexcept { _ignoreLayout = value; }

protected:
    // A UI element always has a rectangle.
    void OnComponentCreated() override;

private:
    float _preferredWidth = -1.0f;
    float _preferredHeight = -1.0f;
    bool _ignoreLayout = false;
};

} // namespace Engine
