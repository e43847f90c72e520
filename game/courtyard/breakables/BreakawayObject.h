#pragma once
// One part of a fracturable object that can come off: the intact part (shown until then), other objects
// hidden with it, its pieces (inactive until then), the chance that it can come off at all and the
// normalised health (0..1) at or below which it does.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/SceneObject.h"

namespace WildWeave {

struct BreakawayObject {
    Engine::Handle<Engine::SceneObject> WholeObject;
    std::vector<Engine::Handle<Engine::SceneObject>> ExtraObjectsToDisable;
    std::vector<Engine::Handle<Engine::SceneObject>> BrokenObjects;
    float ChanceToBreak = 0.0f;
    float MinHealthForBreak = 0.0f;

    // A fresh draw: true when ChanceToBreak is above a uniform value in [0, 1), so 1 always and 0 never.
    bool ShouldBreak() const;
};

} // namespace WildWeave
