#pragma once
// Makes the rich-text component on its object ask its layout group for at least its preferred width
// and/or height (as minimum sizes); it asks nothing else (preferred and flexible 0, priority 0).
#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RichText.h"

namespace Verrin::UI {

class TextLayoutElement final : public Engine::Behaviour, public Engine::ILayoutElement {
public:
    TextLayoutElement();
    TextLayoutElement(const TextLayoutElement&) = default;

    bool usePreferredWidth() const noexcept { return _usePreferredWidth; }
    void SetUsePreferredWidth(bool value) noexcept { _usePreferredWidth = value; }
    bool usePreferredHeight() const noexcept { return _usePreferredHeight; }
    void SetUsePreferredHeight(bool value) noexcept { _usePreferredHeight = value; }

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override;
    float preferredWidth() const override { return 0.0f; }
    float flexibleWidth() const override { return 0.0f; }
    float minHeight() const override;
    float preferredHeight() const override { return 0.0f; }
    float flexibleHeight() const override { return 0.0f; }
    int layoutPriority() const override { return 0; }

protected:
    // The rich-text component it needs: added when missing.
    void OnComponentCreated() override;

private:
    // The rich-text component on the object, found on first use; null while there is none.
    const Engine::RichText* Text() const;

    bool _usePreferredWidth = false;
    bool _usePreferredHeight = false;
    mutable Engine::Handle<Engine::RichText> _textMesh;
};

} // namespace Verrin::UI
