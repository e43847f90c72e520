/*
 * Combines the group settings that apply to a component by walking from its object up the parent
 * chain. The three static queries share this one walk and differ only in what they do with each
 * group.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {
// Calls `visit` with each enabled group from `on`'s object upwards, up to the first that ignores its
// parents; stops early when `visit` returns false.
template <class Visit>
void ForGroups(const Component& on, Visit visit) {
    for (const Transform* t = &on.transform(); t != nullptr; t = t->parent()) {
        const CanvasGroup* group = t->GetComponent<CanvasGroup>();
        // A disabled group is passed over entirely, so its ignoreParentGroups flag does not end
        // the walk either.
        if (group == nullptr || !group->isActiveAndEnabled()) continue;
        // The group is visited before its flag is tested, so one that ignores its parents still
        // counts itself.
        if (!visit(*group) || group->ignoreParentGroups()) return;
    }
}
} // namespace

CanvasGroup::CanvasGroup() {
    static const bool registered = (ComponentTypes::Register<CanvasGroup>(), true);
    (void)registered;
}

void CanvasGroup::SetAlpha(float alpha) {
    // Tested first because std::clamp would let a NaN through; a finite 1.5 becomes 1.
    if (!std::isfinite(alpha)) throw ArgumentException("A canvas group's alpha must be finite.", "alpha");
    _alpha = std::clamp(alpha, 0.0f, 1.0f);
}

float CanvasGroup::EffectiveAlpha(const Component& on) {
    float alpha = 1.0f;
    ForGroups(on, [&](const CanvasGroup& g) {
        // Groups of 0.5 and 0.4 give 0.2.
        alpha *= g.alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::IsInteractable(const Component& on) {
    bool allowed = true;
    // The assignment is also the return value, so the first refusal is kept and ends the walk.
    ForGroups(on, [&](const CanvasGroup& g) { return allowed = g.interactable(); });
    return allowed;
}

bool CanvasGroup::BlocksRaycasts(const Component& on) {
    bool blocks = true;
    ForGroups(on, [&](const CanvasGroup& g) { return blocks = g.blocksRaycasts(); });
    return blocks;
}

} // namespace Engine
