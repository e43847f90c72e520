#pragma once
// Hears, through ColliderEvents, another collider entering a trigger of a scene object it is not on.
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace Verrin::Common::ColliderEvents {

class ITriggerEnterListener {
public:
    virtual ~ITriggerEnterListener() = default;
    // thisGameObject owns the collider the engine reported on.
    virtual void OnOtherTriggerEnter(Engine::SceneObject& thisGameObject, Engine::Collider& otherCollider) = 0;

protected:
    ITriggerEnterListener() = default;
    ITriggerEnterListener(const ITriggerEnterListener&) = default;
    ITriggerEnterListener& operator=(const ITriggerEnterListener&) = default;
};

} // namespace Verrin::Common::ColliderEvents
