#pragma once
// Hears, through ColliderEvents, a collision of a scene object continuing (each physics step).
#include "engine/physics/Collision.h"
#include "engine/scene/SceneObject.h"

namespace Verrin::Common::ColliderEvents {

class ICollisionStayListener {
public:
    virtual ~ICollisionStayListener() = default;
    // thisGameObject owns the collider the engine reported on.
    virtual void OnOtherCollisionStay(Engine::SceneObject& thisGameObject, const Engine::Collision& collision) = 0;

protected:
    ICollisionStayListener() = default;
    ICollisionStayListener(const ICollisionStayListener&) = default;
    ICollisionStayListener& operator=(const ICollisionStayListener&) = default;
};

} // namespace Verrin::Common::ColliderEvents
