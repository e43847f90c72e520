#pragma once
// Hears, through ColliderEvents, another collider staying in a trigger of a scene object (each physics step).
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace Verrin::Common::ColliderEvents {

class ITriggerStayListener {
public:
    virtual ~ITriggerStayListener() = default;
    // thisGameObject owns the collider the engine reported on.
    virtual void OnOtherTriggerStay(Engine::SceneObject& thisGameObject, Engine::Collider& otherCollider) = 0;

protected:
    ITriggerStayListener() = default;
    ITriggerStayListener(const ITriggerStayListener&) = default;
    ITriggerStayListener& operator=(const ITriggerStayListener&) = default;
};

} // namespace Verrin::Common::ColliderEvents
