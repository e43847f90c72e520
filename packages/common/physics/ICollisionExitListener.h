#pragma once
// Hears, through ColliderEvents, a collision of a scene object it is not on ending.
#include "engine/physics/Collision.h"
#include "engine/scene/SceneObject.h"

namespace Verrin::Common::ColliderEvents {

class ICollisionExitListener {
public:
    virtual ~ICollisionExitListener() = default;
    // thisGameObject owns the collider the engine reported on.
    virtual void OnOtherCollisionExit(Engine::SceneObject& thisGameObject, const Engine::Collision& collision) = 0;

protected:
    ICollisionExitListener() = default;
    ICollisionExitListener(const ICollisionExitListener&) = default;
    ICollisionExitListener& operator=(const ICollisionExitListener&) = default;
};

} // namespace Verrin::Common::ColliderEvents
