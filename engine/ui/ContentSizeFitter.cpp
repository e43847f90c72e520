/*
 * Turns the layout sizes reported on its own object into a rectangle size, one axis per call, and
 * starts a rebuild in the late update when nothing above it does.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

ContentSizeFitter::ContentSizeFitter() {
    static const bool registered = (ComponentTypes::Register<ContentSizeFitter>(), true);
    (void)registered;
}

void ContentSizeFitter::OnComponentCreated() {
    if (GetComponent<RectTransform>() == nullptr) sceneObject().AddComponent<RectTransform>();
}

void ContentSizeFitter::Fit(RectAxis axis, FitMode mode) {
    RectTransform* rect = GetComponent<RectTransform>();
    // Unconstrained leaves the axis at whatever size it already has.
    if (rect == nullptr || mode == FitMode::Unconstrained) return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis) : LayoutUtility::GetPreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(axis, size);
}

void ContentSizeFitter::LateUpdate() {
    RectTransform* own = GetComponent<RectTransform>();
    // Under a parent with an enabled layout group the root is an ancestor, so this fitter leaves
    // the rebuild to it.
    if (own != nullptr && &LayoutRebuilder::LayoutRoot(*own) == own) LayoutRebuilder::ForceRebuildLayoutImmediate(*own);
}

} // namespace Engine
