#pragma once
// Ties the entity hierarchy to the object hierarchy where scene data would name an entity's parent:
// as it wakes, the entity of its object becomes a child (MakeChildOf) of the entity of the nearest
// ancestor object with an entity proxy. Put on a template's root, the link is made for each copy
// when the copy wakes under its new parent. Without an entity of its own, or without an ancestor
// entity, nothing is linked. Main thread only.
#include "engine/scene/SceneComponent.h"

namespace WildWeave {

class EntityParentLink : public Engine::SceneComponent {
public:
    EntityParentLink();
    // After the entity proxies (which make their entities as they wake).
    static constexpr int ExecutionOrder = -99000;

protected:
    void Awake() override;
};

} // namespace WildWeave
