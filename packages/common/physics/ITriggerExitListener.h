#pragma once
// Hears, through ColliderEvents, another collider leaving a trigger of a scene object it is not on.
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace Verrin::Common::ColliderEvents {

class ITriggerExitListener {
public:
    virtual ~ITriggerExitListener() = default;
    // thisGameObject owns the collider the engine reported on.
    virtual void OnOtherTriggerExit(Engine::SceneObject& thisGameObject, Engine::Collider& otherCollider) = 0;

protected:
    ITriggerExitListener() = default;
    ITriggerExitListener(const ITriggerExitListener&) = default;
    ITriggerExitListener& operator=(const ITriggerExitListener&) = default;
};

} // namespace Verrin::Common::ColliderEvents
