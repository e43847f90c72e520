#pragma once
// Hears, through ColliderEvents, a collision of a scene object it is not on beginning.
#include "engine/physics/Collision.h"
#include "engine/scene/SceneObject.h"

namespace Verrin::Common::ColliderEvents {

class ICollisionEnterListener {
public:
    virtual ~ICollisionEnterListener() = default;
    // thisGameObject owns the collider the engine reported on.
    virtual void OnOtherCollisionEnter(Engine::SceneObject& thisGameObject, const Engine::Collision& collision) = 0;

protected:
    ICollisionEnterListener() = default;
    ICollisionEnterListener(const ICollisionEnterListener&) = default;
    ICollisionEnterListener& operator=(const ICollisionEnterListener&) = default;
};

} // namespace Verrin::Common::ColliderEvents
