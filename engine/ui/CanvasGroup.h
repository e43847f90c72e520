#pragma once
// Fades and gates a subtree of a canvas UI. A graphic's drawn alpha is its own times the alpha of every
// enabled group on its object and above it, up to and including the first that ignores its parent
// groups; interactable and blocksRaycasts combine the same way (all must allow).
//
// alpha is kept within 0..1; a value that is not finite is refused (ArgumentException) and changes
// nothing.
#include "engine/scene/Behaviour.h"

namespace Engine {

class CanvasGroup final : public Behaviour {
public:
    CanvasGroup();
    CanvasGroup(const CanvasGroup&) = default;

    float alpha() const noexcept { return _alpha; }
    void SetAlpha(float alpha);
    bool interactable() const noexcept { return _interactable; }
    void SetInteractable(bool value) noexcept { _interactable = value; }
    bool blocksRaycasts() const noexcept { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) noexcept { _blocksRaycasts = value; }
    bool ignoreParentGroups() const noexcept { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) noexcept { _ignoreParentGroups = value; }

    // The combined values at a component's object (1 and true with no group).
    static float EffectiveAlpha(const Component& on);
    static bool IsInteractable(const Component& on);
    static bool BlocksRaycasts(const Component& on);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

} // namespace Engine
